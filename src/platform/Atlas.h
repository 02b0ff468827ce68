#pragma once
// Pictures packed into a few large pages at load, so that drawing from many of them in any order needs few
// texture switches. It owns its pages; the sources stay with whoever loaded them (they are copied, never moved).
// A source goes whole, or as the cells asked for (rectangles of it: a sheet's cells trimmed of their clear margins).
// The art catalogue packs its sheets once at start and asks for the copies again after the renderer lost its
// targets (`redraw`); drawing then uses a page and the source's or cell's place on it.
//
// Made with a renderer, a page is a target texture holding pixel-exact copies of its sources or cells (copied
// unblended, at their own size, each with a clear border), or their colour multiplied by alpha when asked and the
// renderer can blend such colour. Made without one, the pages are stand-ins of their size without pixels, for the
// recording canvas. Every page also holds a small block of white, so that plain coloured shapes drawn between its
// pictures need no other texture. A source the renderer cannot copy (a stand-in), a cell outside its source, or one
// larger than a page is left out.

#include <span>
#include <vector>

#include "base/Vec2.h"
#include "platform/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

class Atlas {
 public:
  // Clear pixels kept around every source.
  static constexpr int BORDER = 2;
  // The side of the block of opaque white under every page's shelves, which plain geometry is drawn from (the
  // page's `white_point` is its middle).
  static constexpr int WHITE = 4;
  // The largest page side: 4096, or less when the renderer cannot make a texture that large.
  static int largest_side(SDL_Renderer* renderer);
  // Whether a picture drawn as only a part of its rectangle lands exactly where the whole would have put it, so
  // that cells may be trimmed: not on the software renderer, which cuts each rectangle's corners down to whole
  // pixels (a trimmed cell would move by up to a pixel there); stand-in pages (no renderer) count as exact.
  static bool draws_parts_exactly(SDL_Renderer* renderer);

  // Where a source went: its page (null when it was left out) and its top-left corner there, in page pixels.
  struct Place {
    TexturePtr page;
    Vec2 offset;
  };

  // A rectangle of a source to copy, in the source's pixels (a sheet's cell trimmed of its clear margin).
  struct Cell {
    size_t source = 0;
    int x = 0, y = 0, w = 0, h = 0;
  };

  Atlas() = default;
  // Packs the sources whole, in pages of at most `side` square. With `premultiply`, the pages hold colour
  // multiplied by alpha where the renderer blends such colour (stand-in pages are marked so), which lets a bright
  // copy of a draw go in the same batch as the draw. `place` is then by source.
  static Atlas pack(SDL_Renderer* renderer, std::span<const TexturePtr> sources, int side, bool premultiply = false);
  // Packs rectangles of the sources instead; `place` is then by cell.
  static Atlas pack_cells(SDL_Renderer* renderer, std::span<const TexturePtr> sources, std::span<const Cell> cells,
                          int side, bool premultiply = false);
  // The smallest rectangle of `within` (in the surface's pixels, ARGB8888) outside which every pixel is clear,
  // grown by `margin` clear pixels and kept inside `within`; at least one pixel.
  static Cell opaque_bounds(const SDL_Surface& pixels, const Cell& within, int margin);
  // Makes every page again and copies its sources into it (after a target or device reset, once the sources
  // themselves are back); false when a page could not be made (it stays blank).
  bool redraw(SDL_Renderer* renderer);

  const Place& place(size_t index) const { return places_[index]; }
  const std::vector<TexturePtr>& pages() const { return pages_; }

 private:
  bool fill(SDL_Renderer* renderer, size_t page);

  std::vector<TexturePtr> sources_;
  std::vector<Cell> cells_;
  std::vector<Place> places_;  // one per cell
  std::vector<TexturePtr> pages_;
};
