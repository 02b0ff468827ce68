#include "platform/Atlas.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/AtlasLayout.h"
#include "support/SoftwareTarget.h"

namespace {

struct Box {
  int page, x0, y0, x1, y1;  // borders included
};

// Every placed picture lies on its page with its border, and no two bordered pictures share a pixel.
void expect_apart(const AtlasPlan& plan, const std::vector<AtlasLayout::Size>& sizes, int side, int border) {
  std::vector<Box> boxes;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const AtlasSlot& s = plan.slots[i];
    if (s.page < 0) continue;
    ASSERT_LT(s.page, static_cast<int>(plan.pages.size()));
    const AtlasPage& page = plan.pages[static_cast<size_t>(s.page)];
    const Box b{s.page, s.x - border, s.y - border, s.x + sizes[i].w + border, s.y + sizes[i].h + border};
    EXPECT_GE(b.x0, 0) << i;
    EXPECT_GE(b.y0, 0) << i;
    EXPECT_LE(b.x1, page.width) << i;
    EXPECT_LE(b.y1, page.height) << i;
    EXPECT_LE(page.width, side);
    EXPECT_LE(page.height, side);
    for (const Box& o : boxes) {
      const bool overlap = o.page == b.page && b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1;
      EXPECT_FALSE(overlap) << "picture " << i;
    }
    boxes.push_back(b);
  }
}

TEST(AtlasLayout, PicturesLieApartWithTheirBordersOnTheFewestPages) {
  // Sheets of the sizes the game ships (many alike, a few large), and odd small ones.
  std::vector<AtlasLayout::Size> sizes;
  for (int i = 0; i < 30; ++i) sizes.push_back({492, 369});
  for (int i = 0; i < 6; ++i) sizes.push_back({796, 597});
  for (int i = 0; i < 9; ++i) sizes.push_back({348 + i, 522 - 7 * i});
  sizes.push_back({7, 3});
  sizes.push_back({1, 1});
  const AtlasPlan plan = AtlasLayout::pack(sizes, 4096, 2);
  ASSERT_EQ(plan.slots.size(), sizes.size());
  expect_apart(plan, sizes, 4096, 2);
  EXPECT_EQ(plan.pages.size(), 1u);  // about 9 million pixels fit one page of 16.7 million
  for (const AtlasSlot& s : plan.slots) EXPECT_EQ(s.page, 0);
}

TEST(AtlasLayout, AFullPageStartsAnotherAndWhatFitsNoPageIsLeftOut) {
  struct Case {
    const char* name;
    std::vector<AtlasLayout::Size> sizes;
    int side;
    std::vector<int> pages;  // per picture
  };
  const std::vector<Case> cases = {
      // 100 + 2 borders: two fit across 210, the third goes below, the fourth on a new page.
      {"rows then pages", {{100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}}, 210, {0, 0, 0, 0, 1}},
      {"exactly a page", {{206, 206}}, 210, {0}},
      {"a border too wide", {{207, 10}, {10, 10}}, 210, {-1, 0}},
      {"no area", {{0, 10}, {10, -1}, {10, 10}}, 210, {-1, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AtlasPlan plan = AtlasLayout::pack(c.sizes, c.side, 2);
    expect_apart(plan, c.sizes, c.side, 2);
    for (size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(plan.slots[i].page, c.pages[i]) << i;
  }
}

// A picture with a different colour in every pixel, alpha included.
TexturePtr patterned(SDL_Renderer* renderer, int w, int h, uint32_t seed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = (seed * 2654435761u) ^ static_cast<uint32_t>(x * 73856093 + y * 19349663);
  }
  TexturePtr t = Texture::from_surface(renderer, surface);
  SDL_FreeSurface(surface);
  return t;
}

// The pixels of a texture as the renderer holds them.
std::vector<uint32_t> read(SDL_Renderer* renderer, const Texture& texture, SDL_Rect area) {
  std::vector<uint32_t> pixels(static_cast<size_t>(area.w) * area.h);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, texture.sdl());
  SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
  SDL_SetRenderTarget(renderer, previous);
  return pixels;
}

// What a source holds, copied unblended into a target of its size and read.
std::vector<uint32_t> pixels_of(SDL_Renderer* renderer, const Texture& source) {
  const TexturePtr copy = Texture::target(renderer, source.width(), source.height());
  SDL_SetRenderTarget(renderer, copy->sdl());
  SDL_SetTextureBlendMode(source.sdl(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, source.sdl(), nullptr, nullptr);
  SDL_SetTextureBlendMode(source.sdl(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer, nullptr);
  return read(renderer, *copy, {0, 0, source.width(), source.height()});
}

TEST(Atlas, PagesHoldExactCopiesWithClearBordersAndDrawThemAgainAfterAReset) {
  SoftwareTarget target(8, 8);
  SDL_Renderer* r = target.renderer();
  const std::vector<TexturePtr> sources = {patterned(r, 40, 30, 1), patterned(r, 25, 30, 2), Texture::stand_in(9, 9),
                                           patterned(r, 60, 12, 3), patterned(r, 200, 5, 4)};
  const Atlas atlas = Atlas::pack(r, sources, 128);
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.place(2).page, nullptr);  // a stand-in has no pixels to copy
  EXPECT_EQ(atlas.place(4).page, nullptr);  // wider than a page
  const auto check = [&](const Atlas& a) {
    for (const size_t i : {size_t{0}, size_t{1}, size_t{3}}) {
      SCOPED_TRACE(i);
      const Atlas::Place& place = a.place(i);
      ASSERT_EQ(place.page, a.pages()[0]);
      const SDL_Rect at{static_cast<int>(place.offset.x), static_cast<int>(place.offset.y), sources[i]->width(),
                        sources[i]->height()};
      EXPECT_EQ(read(r, *place.page, at), pixels_of(r, *sources[i]));
      // The border around it is clear on every side.
      for (const SDL_Rect edge : {SDL_Rect{at.x - Atlas::BORDER, at.y - Atlas::BORDER, at.w + 4, Atlas::BORDER},
                                  SDL_Rect{at.x - Atlas::BORDER, at.y + at.h, at.w + 4, Atlas::BORDER},
                                  SDL_Rect{at.x - Atlas::BORDER, at.y, Atlas::BORDER, at.h},
                                  SDL_Rect{at.x + at.w, at.y, Atlas::BORDER, at.h}}) {
        for (const uint32_t p : read(r, *place.page, edge)) EXPECT_EQ(p >> 24, 0u);
      }
    }
  };
  check(atlas);
  // The page's white texel, which plain shapes are drawn from, is opaque white.
  const TexturePtr& page = atlas.pages()[0];
  ASSERT_TRUE(page->white_point().has_value());
  const SDL_Rect white{static_cast<int>(page->white_point()->x * page->width()),
                       static_cast<int>(page->white_point()->y * page->height()), 1, 1};
  EXPECT_EQ(read(r, *page, white), std::vector<uint32_t>{0xffffffffu});
  // After the renderer lost its targets the page is made anew (another texture in the same picture) and filled.
  Atlas again = atlas;
  SDL_Texture* before = again.pages()[0]->sdl();
  EXPECT_TRUE(again.redraw(r));
  EXPECT_NE(again.pages()[0]->sdl(), before);
  check(again);
}

TEST(Atlas, WithoutARendererThePagesAreStandInsOfTheirSize) {
  const std::vector<TexturePtr> sources = {Texture::stand_in(50, 40), Texture::stand_in(30, 40), nullptr};
  const Atlas atlas = Atlas::pack(nullptr, sources, 256);
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0]->sdl(), nullptr);
  EXPECT_EQ(atlas.pages()[0]->width(), 50 + 30 + 4 * Atlas::BORDER);
  // Under the shelf, the white block with its border.
  EXPECT_EQ(atlas.pages()[0]->height(), 40 + 2 * Atlas::BORDER + Atlas::WHITE + 2 * Atlas::BORDER);
  EXPECT_EQ(atlas.place(1).page, atlas.pages()[0]);
  EXPECT_EQ(atlas.place(2).page, nullptr);
  EXPECT_FALSE(Atlas(atlas).redraw(nullptr));
}

TEST(Atlas, CellsAreTrimmedToTheirPaintedPartWithAClearPixelAndCopiedAlone) {
  // A 12 x 8 sheet, clear but for two dots: (3, 2) and (5, 6).
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, 0x00ffffffu);  // clear, with colour in it
  const auto dot = [&](int x, int y, uint32_t argb) {
    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x] = argb;
  };
  dot(3, 2, 0xffff0000u);
  dot(5, 6, 0x0100ff00u);  // barely there still counts
  struct Case {
    const char* name;
    Atlas::Cell within;
    int margin;
    Atlas::Cell bounds;
  };
  const std::vector<Case> cases = {
      {"both dots and a clear pixel", {0, 0, 0, 12, 8}, 1, {0, 2, 1, 5, 7}},
      {"the margin stops at the cell", {0, 3, 2, 3, 5}, 1, {0, 3, 2, 3, 5}},
      {"no margin", {0, 0, 0, 12, 8}, 0, {0, 3, 2, 3, 5}},
      {"nothing painted: one pixel", {0, 8, 0, 4, 8}, 1, {0, 8, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Atlas::Cell b = Atlas::opaque_bounds(*surface, c.within, c.margin);
    EXPECT_EQ(std::vector<int>({b.x, b.y, b.w, b.h}),
              std::vector<int>({c.bounds.x, c.bounds.y, c.bounds.w, c.bounds.h}));
  }
  // Copied onto a page: only the cell, pixel for pixel, with clear pixels around it.
  SoftwareTarget target(8, 8);
  SDL_Renderer* r = target.renderer();
  const std::vector<TexturePtr> sources = {Texture::from_surface(r, surface)};
  SDL_FreeSurface(surface);
  const std::vector<Atlas::Cell> cells = {{0, 2, 1, 5, 7}, {0, 40, 0, 5, 5}};  // the second reaches past the sheet
  const Atlas atlas = Atlas::pack_cells(r, sources, cells, 64);
  EXPECT_EQ(atlas.place(1).page, nullptr);
  const Atlas::Place& place = atlas.place(0);
  ASSERT_NE(place.page, nullptr);
  const SDL_Rect at{static_cast<int>(place.offset.x) - 1, static_cast<int>(place.offset.y) - 1, 7, 9};
  const std::vector<uint32_t> got = read(r, *place.page, at);
  for (int y = 0; y < at.h; ++y) {
    for (int x = 0; x < at.w; ++x) {
      const int sx = x - 1 + 2, sy = y - 1 + 1;  // the sheet pixel there, if inside the cell
      const bool dot_red = sx == 3 && sy == 2, dot_green = sx == 5 && sy == 6;
      const uint32_t alpha = got[static_cast<size_t>(y * at.w + x)] >> 24;
      EXPECT_EQ(alpha, dot_red ? 0xffu : dot_green ? 0x01u : 0u) << x << ", " << y;
    }
  }
}

}  // namespace
