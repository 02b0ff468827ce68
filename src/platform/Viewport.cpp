#include "platform/Viewport.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

std::pair<int, int> Viewport::fitted(int width, int height, int max_width, int max_height) {
  width = std::max(1, width);
  height = std::max(1, height);
  double factor = 1.0;
  if (max_width > 0 && width > max_width) factor = std::min(factor, static_cast<double>(max_width) / width);
  if (max_height > 0 && height > max_height) factor = std::min(factor, static_cast<double>(max_height) / height);
  if (factor >= 1.0) return {width, height};
  return {std::max(1, static_cast<int>(width * factor)), std::max(1, static_cast<int>(height * factor))};
}

bool Viewport::resize(SDL_Renderer* renderer, int width, int height) {
  if (renderer == nullptr) return false;
  // A window of an extreme shape asks for more than a texture can hold: the view gets fewer pixels instead of
  // none, and keeps its proportions.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) info = {};
  std::tie(width, height) = fitted(width, height, info.max_texture_width, info.max_texture_height);
  TexturePtr target = Texture::target(renderer, width, height);
  if (target == nullptr) return false;
  texture_ = std::move(target);
  width_ = width;
  height_ = height;
  once_ = true;
  return true;
}

bool Viewport::rebuild(SDL_Renderer* renderer) {
  if (texture_ == nullptr) return false;
  return resize(renderer, width_, height_);
}
