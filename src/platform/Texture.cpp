/*
 * Makes, replaces and frees SDL textures behind shared objects that keep their identity while the
 * pixels under them change. Two helpers build the raw textures, one from a surface and one as a
 * cleared drawing target; the factories wrap the result, while `reload` and `remake_target` swap
 * it into an existing object. `read_pixels` goes the other way, drawing the texture into a
 * temporary target and reading that back.
 */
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

SDL_Texture* make_target(SDL_Renderer* renderer, int width, int height) {
  // SDL cannot make a target without area, so an empty size ends here as null, which `target` and
  // `remake_target` pass on as failure.
  if (renderer == nullptr || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // A new target holds whatever memory it was given: cleared so that nothing shows before it is drawn into.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, texture) == 0) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The caller's target is put back, so a target can be made in the middle of drawing into
    // another.
    SDL_SetRenderTarget(renderer, previous);
  }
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
  // The surface is only read: it still belongs to the caller, who frees it.
  return std::make_shared<Texture>(texture, surface->w, surface->h);
}

bool Texture::reload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = make_texture(renderer, surface);
  if (texture == nullptr) return false;
  // The old texture goes only once the new one exists, so a failed reload leaves the picture as it
  // was. The size is taken anew because the surface may differ from the last one.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = texture;
  width_ = surface->w;
  height_ = surface->h;
  released_ = false;
  return true;
}

SDL_Surface* Texture::read_pixels(SDL_Renderer* renderer, const SDL_Rect* area) const {
  if (renderer == nullptr || texture_ == nullptr) return nullptr;
  // The copy has the size of the area, so an area of 32 x 16 is drawn one to one into a 32 x 16
  // target, without scaling.
  const int w = area != nullptr ? area->w : width_;
  const int h = area != nullptr ? area->h : height_;
  if (w <= 0 || h <= 0) return nullptr;
  // Copied unblended into a target of its size and read from there, so the pixels (alpha included) come out as
  // they are: a loaded picture cannot be read directly.
  SDL_Texture* copy = make_target(renderer, w, h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool read = false;
  if (copy != nullptr && surface != nullptr) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_RenderSetClipRect(renderer, nullptr);
    // The blend mode belongs to the texture, which others share, so it is noted here and put back
    // straight after the copy.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture_, &mode);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture_, area, nullptr);
    SDL_SetTextureBlendMode(texture_, mode);
    // SDL reads from the current target, so this must come before the previous one is restored.
    read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(renderer, previous);
  }
  if (copy != nullptr) SDL_DestroyTexture(copy);
  // A surface that was not filled is freed here, so the caller gets either whole pixels or null.
  if (!read && surface != nullptr) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  return surface;
}

void Texture::release() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  // The null pointer keeps the destructor, `reload` or a second release from destroying the same
  // texture twice.
  texture_ = nullptr;
  released_ = true;
}

std::shared_ptr<Texture> Texture::target(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* texture = make_target(renderer, width, height);
  if (texture == nullptr) return nullptr;
  return std::make_shared<Texture>(texture, width, height);
}

bool Texture::remake_target(SDL_Renderer* renderer) {
  SDL_Texture* texture = make_target(renderer, width_, height_);
  if (texture == nullptr) return false;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = texture;
  return true;
}

int Texture::premultiplied_blend() {
  // Worked per channel: red 0.5 at alpha 0.5 over red 1.0 gives 0.5 + 1.0 * (1 - 0.5) = 1.0; red
  // 0.2 at alpha 0 over 0.5 gives 0.7, pure added light.
  return static_cast<int>(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                     SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
}

bool Texture::blends_premultiplied(SDL_Renderer* renderer) {
  if (renderer == nullptr) return false;
  // A one-texel texture that is never drawn: SDL reports an unsupported blend when the mode is
  // set, so asking is enough.
  SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (probe == nullptr) return false;
  const bool ok = SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(premultiplied_blend())) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

std::shared_ptr<Texture> Texture::stand_in(int width, int height) {
  return std::make_shared<Texture>(nullptr, width, height);
}
