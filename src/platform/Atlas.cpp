/*
 * Plans where rectangles of source pictures go, creates the pages, then copies the pixels in by
 * rendering to each page. Packing whole sources is the cell path with one full-size cell per
 * source. The sources, cells and places are kept after packing, so a redraw repeats only the
 * copying and every place stays as it was. Cells, places and layout slots share one index, which
 * is why unusable entries are carried along empty instead of being dropped.
 */
#include "platform/Atlas.h"

#include <algorithm>
#include <cstdint>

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

// A renderer whose info cannot be read counts as inexact, so its cells are not trimmed.
bool Atlas::draws_parts_exactly(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (renderer == nullptr) return true;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

// A null source becomes a 0 by 0 cell, which keeps the cell index equal to the source index.
Atlas Atlas::pack(SDL_Renderer* renderer, std::span<const TexturePtr> sources, int side, bool premultiply) {
  std::vector<Cell> whole;
  whole.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    whole.push_back(
        {i, 0, 0, sources[i] != nullptr ? sources[i]->width() : 0, sources[i] != nullptr ? sources[i]->height() : 0});
  }
  return pack_cells(renderer, sources, whole, side, premultiply);
}

Atlas Atlas::pack_cells(SDL_Renderer* renderer, std::span<const TexturePtr> sources, std::span<const Cell> cells,
                        int side, bool premultiply) {
  Atlas atlas;
  const bool premultiplied = premultiply && (renderer == nullptr || Texture::blends_premultiplied(renderer));
  std::vector<AtlasLayout::Size> sizes;
  sizes.reserve(cells.size());
  for (const Cell& c : cells) {
    // With a renderer only pictures with pixels can be copied; without one every page is a stand-in anyway.
    const TexturePtr& s = c.source < sources.size() ? sources[c.source] : nullptr;
    const bool usable = s != nullptr && (renderer == nullptr || s->sdl() != nullptr) && c.x >= 0 && c.y >= 0 &&
                        c.x + c.w <= s->width() && c.y + c.h <= s->height();
    sizes.push_back(usable ? AtlasLayout::Size{c.w, c.h} : AtlasLayout::Size{});
  }
  // Room is kept under the shelves for the white block.
  const AtlasPlan plan = AtlasLayout::pack(sizes, side - WHITE - 2 * BORDER, BORDER);
  for (const AtlasPage& p : plan.pages) {
    // The white block goes under the shelves, at the left, with its own clear border.
    const int width = std::max(p.width, WHITE + 2 * BORDER);
    // For shelves 100 high the page is 108 high: the white block fills rows 102 to 105, and its
    // middle, the white point, is at 104.
    const int height = p.height + WHITE + 2 * BORDER;
    TexturePtr page = renderer != nullptr ? Texture::target(renderer, width, height) : Texture::stand_in(width, height);
    if (page != nullptr) {
      const Vec2 middle{BORDER + WHITE / 2.0, height - BORDER - WHITE / 2.0};
      page->set_white_point({middle.x / width, middle.y / height});
      page->set_premultiplied(premultiplied);
    }
    // A page that could not be made is stored as null, so that the page numbers in the slots still
    // match.
    atlas.pages_.push_back(std::move(page));
  }
  atlas.sources_.assign(sources.begin(), sources.end());
  atlas.cells_.assign(cells.begin(), cells.end());
  for (const AtlasSlot& slot : plan.slots) {
    Place place;
    // A negative page number marks a slot that was left out; its place keeps a null page.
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

// Scans for the extremes of the pixels whose alpha is not zero, then widens them by the margin and
// clamps to the cell. For a cell at x 10, 20 wide, with opaque columns 14 to 17 and a margin of 2,
// the result starts at 12 and is 8 wide.
Atlas::Cell Atlas::opaque_bounds(const SDL_Surface& pixels, const Cell& within, int margin) {
  // The bounds start inside out, so x1 stays below x0 when no opaque pixel is found.
  int x0 = within.x + within.w, y0 = within.y + within.h, x1 = within.x - 1, y1 = within.y - 1;
  for (int y = std::max(0, within.y); y < std::min(pixels.h, within.y + within.h); ++y) {
    // The pitch counts bytes, so the row is reached through a byte pointer before it is read as
    // 32-bit pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pixels) + y * pixels.pitch);
    for (int x = std::max(0, within.x); x < std::min(pixels.w, within.x + within.w); ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // A fully clear cell shrinks to one pixel at its corner, or to nothing along a side that was
  // already empty.
  if (x1 < x0) return {within.source, within.x, within.y, std::min(1, within.w), std::min(1, within.h)};
  x0 = std::max(within.x, x0 - margin);
  y0 = std::max(within.y, y0 - margin);
  x1 = std::min(within.x + within.w - 1, x1 + margin);
  y1 = std::min(within.y + within.h - 1, y1 + margin);
  return {within.source, x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool Atlas::redraw(SDL_Renderer* renderer) {
  bool all = true;
  for (size_t p = 0; p < pages_.size(); ++p) {
    // The texture has to be made again before it can be filled. A failure is noted but the
    // remaining pages are still tried.
    if (pages_[p] == nullptr || !pages_[p]->remake_target(renderer) || !fill(renderer, p)) all = false;
  }
  return all;
}

// Clears one page, copies in the cells placed on it and paints its white block. The page must not
// be null, which both callers check beforehand.
bool Atlas::fill(SDL_Renderer* renderer, size_t page) {
  SDL_Texture* target = pages_[page]->sdl();
  if (renderer == nullptr || target == nullptr) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target) != 0) return false;
  // A clip rectangle left in force would cut off the copies.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // Colour is scaled by the source alpha while alpha itself is kept: a red of 200 at alpha 128 is
  // stored as about 100, still with alpha 128.
  const SDL_BlendMode premultiplying =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
  for (size_t i = 0; i < cells_.size(); ++i) {
    const Cell& cell = cells_[i];
    // The page test has to come first: a left-out cell has a null page and stops there, before its
    // source index, which may be out of range, is used.
    if (places_[i].page != pages_[page] || sources_[cell.source]->sdl() == nullptr) continue;
    SDL_Texture* source = sources_[cell.source]->sdl();
    // At its own size onto the clear page: the page holds the source's pixels, alpha included, as they are, or
    // with each colour multiplied by its alpha.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // The blend mode belongs to a texture that others also draw with, so it is saved here and put
    // back after the copy.
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, pages_[page]->premultiplied() ? premultiplying : SDL_BLENDMODE_NONE);
    const SDL_Rect from{cell.x, cell.y, cell.w, cell.h};
    const SDL_Rect to{static_cast<int>(places_[i].offset.x), static_cast<int>(places_[i].offset.y), cell.w, cell.h};
    SDL_RenderCopy(renderer, source, &from, &to);
    SDL_SetTextureBlendMode(source, mode);
  }
  const SDL_Rect white{BORDER, pages_[page]->height() - BORDER - WHITE, WHITE, WHITE};
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRect(renderer, &white);
  // Callers may have been drawing to another target, so theirs is restored.
  SDL_SetRenderTarget(renderer, previous);
  return true;
}
