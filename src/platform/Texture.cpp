#include "platform/Texture.h"

#include <SDL.h>

namespace {

// Alpha-blended and filtered linearly, like every picture of the game.
SDL_Texture* make_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (renderer == nullptr || surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {}

Texture::~Texture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

std::shared_ptr<Texture> Texture::from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = make_texture(renderer, surface);
  if (texture == nullptr) return nullptr;
  return std::make_shared<Texture>(texture, surface->w, surface->h);
}

bool Texture::reload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = make_texture(renderer, surface);
  if (texture == nullptr) return false;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = texture;
  width_ = surface->w;
  height_ = surface->h;
  return true;
}

std::shared_ptr<Texture> Texture::stand_in(int width, int height) {
  return std::make_shared<Texture>(nullptr, width, height);
}
