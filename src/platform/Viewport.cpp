#include "platform/Viewport.h"

#include <SDL.h>

#include <algorithm>

bool Viewport::resize(SDL_Renderer* renderer, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (renderer == nullptr) return false;
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) return false;
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  texture_ = std::make_shared<Texture>(target, width, height);
  width_ = width;
  height_ = height;
  once_ = true;
  return true;
}

bool Viewport::rebuild(SDL_Renderer* renderer) {
  if (texture_ == nullptr) return false;
  return resize(renderer, width_, height_);
}
