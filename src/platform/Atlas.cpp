#include "platform/Atlas.h"

#include <algorithm>

#include <SDL.h>

#include "platform/AtlasLayout.h"

int Atlas::largest_side(SDL_Renderer* renderer) {
  // 4096 keeps a page within what phones make; a renderer that reports less bounds it further (0: no limit).
  int side = 4096;
  SDL_RendererInfo info{};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

Atlas Atlas::pack(SDL_Renderer* renderer, std::span<const TexturePtr> sources, int side, bool premultiply) {
  Atlas atlas;
  const bool premultiplied = premultiply && (renderer == nullptr || Texture::blends_premultiplied(renderer));
  std::vector<AtlasLayout::Size> sizes;
  sizes.reserve(sources.size());
  for (const TexturePtr& s : sources) {
    // With a renderer only pictures with pixels can be copied; without one every page is a stand-in anyway.
    const bool usable = s != nullptr && (renderer == nullptr || s->sdl() != nullptr);
    sizes.push_back(usable ? AtlasLayout::Size{s->width(), s->height()} : AtlasLayout::Size{});
  }
  // Room is kept under the shelves for the white block.
  const AtlasPlan plan = AtlasLayout::pack(sizes, side - WHITE - 2 * BORDER, BORDER);
  for (const AtlasPage& p : plan.pages) {
    // The white block goes under the shelves, at the left, with its own clear border.
    const int width = std::max(p.width, WHITE + 2 * BORDER);
    const int height = p.height + WHITE + 2 * BORDER;
    TexturePtr page = renderer != nullptr ? Texture::target(renderer, width, height) : Texture::stand_in(width, height);
    if (page != nullptr) {
      const Vec2 middle{BORDER + WHITE / 2.0, height - BORDER - WHITE / 2.0};
      page->set_white_point({middle.x / width, middle.y / height});
      page->set_premultiplied(premultiplied);
    }
    atlas.pages_.push_back(std::move(page));
  }
  atlas.sources_.assign(sources.begin(), sources.end());
  for (const AtlasSlot& slot : plan.slots) {
    Place place;
    if (slot.page >= 0 && atlas.pages_[static_cast<size_t>(slot.page)] != nullptr) {
      place = {atlas.pages_[static_cast<size_t>(slot.page)],
               {static_cast<double>(slot.x), static_cast<double>(slot.y)}};
    }
    atlas.places_.push_back(std::move(place));
  }
  if (renderer != nullptr) {
    for (size_t p = 0; p < atlas.pages_.size(); ++p) {
      if (atlas.pages_[p] != nullptr) atlas.fill(renderer, p);
    }
  }
  return atlas;
}

bool Atlas::redraw(SDL_Renderer* renderer) {
  bool all = true;
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (pages_[p] == nullptr || !pages_[p]->remake_target(renderer) || !fill(renderer, p)) all = false;
  }
  return all;
}

bool Atlas::fill(SDL_Renderer* renderer, size_t page) {
  SDL_Texture* target = pages_[page]->sdl();
  if (renderer == nullptr || target == nullptr) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target) != 0) return false;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  const SDL_BlendMode premultiplying =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (places_[i].page != pages_[page] || sources_[i]->sdl() == nullptr) continue;
    SDL_Texture* source = sources_[i]->sdl();
    // At its own size onto the clear page: the page holds the source's pixels, alpha included, as they are, or
    // with each colour multiplied by its alpha.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, pages_[page]->premultiplied() ? premultiplying : SDL_BLENDMODE_NONE);
    const SDL_Rect to{static_cast<int>(places_[i].offset.x), static_cast<int>(places_[i].offset.y),
                      sources_[i]->width(), sources_[i]->height()};
    SDL_RenderCopy(renderer, source, nullptr, &to);
    SDL_SetTextureBlendMode(source, mode);
  }
  const SDL_Rect white{BORDER, pages_[page]->height() - BORDER - WHITE, WHITE, WHITE};
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRect(renderer, &white);
  SDL_SetRenderTarget(renderer, previous);
  return true;
}
