// The one rule that places a frame of a look at a height, with the catalogue's worked examples.

#include <gtest/gtest.h>

#include <string>

#include "world/logic/SheetCatalog.h"

namespace {

struct Placed {
  const SheetRecord* sheet = nullptr;
  const Appearance* look = nullptr;
};

Placed find(std::string_view id) {
  const auto& catalog = SheetCatalog::merged();
  Placed p;
  p.look = catalog.appearance(id);
  if (p.look) p.sheet = catalog.sheet(p.look->key);
  return p;
}

SpriteLayout place(std::string_view id, int frame, double height, double picture_scale = 1.0) {
  const Placed p = find(id);
  EXPECT_TRUE(p.sheet && p.look) << id;
  if (!p.sheet || !p.look) return {};
  const SheetSize picture = {static_cast<int>(p.sheet->source_size.w * picture_scale),
                             static_cast<int>(p.sheet->source_size.h * picture_scale)};
  const auto crops = SheetCatalog::scaled_regions(*p.sheet, picture);
  return SheetCatalog::place(*p.sheet, *p.look, frame, height, crops);
}

void expect_near(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace

TEST(SheetCatalog, WorkedPlacements) {
  const auto grown = place("hero_stage_1", 0, 39);
  expect_near(grown.size, {64, 64}, "grown traveler size");
  expect_near(grown.offset, {-32, -55}, "grown traveler offset");

  const auto bud = place("thorn_bud", 2, 40);
  expect_near(bud.size, {48.8, 43.4}, "thorn_bud frame 2 size");
  expect_near(bud.offset, {-22.4, -43.8}, "thorn_bud frame 2 offset");

  // The base traveler's frame 0 is 215 x 258: 39 x 215 / 258 is exactly 32.5 units, and the game's one rounding
  // (half away from zero) makes it 33 wide, its foot at the middle of the lower edge.
  const auto base = place("hero", 0, 39);
  expect_near(base.size, {33, 39}, "base traveler size");
  expect_near(base.offset, {-16.5, -39}, "base traveler offset");
}

TEST(SheetCatalog, FramesWrapNonNegatively) {
  EXPECT_EQ(place("hero_stage_2", 17, 39).index, 1);
  EXPECT_EQ(place("thorn_bud", -1, 30).index, 3) << "frame -1 of a four-frame look is its last";
  EXPECT_EQ(place("thorn_bud", 9, 30).index, 1);
  const Appearance echo = *find("keeper_echo").look;
  EXPECT_EQ(echo.region(-1), 15);
  EXPECT_EQ(echo.region(-8), 12);
  EXPECT_EQ(place("candle_pillar", 5, 52).index, 3);
}

TEST(SheetCatalog, MirroringKeepsTheFoot) {
  // For every frame of every look: the unmirrored foot lies -offset.x from the rectangle's left edge; mirrored,
  // the picture flips, so the foot lies size.x + offset.x from its left edge, and that edge must be where the
  // mirrored offset puts it for the foot to stay on the same point.
  const auto& catalog = SheetCatalog::merged();
  for (const auto& row : catalog.appearances()) {
    for (int f = 0; f < row.look.count; ++f) {
      const auto layout = place(row.id, f, 40);
      const double foot_in_flipped = layout.size.x + layout.offset.x;
      EXPECT_NEAR(layout.mirrored_offset().x + foot_in_flipped, 0.0, 1e-9) << row.id << " " << f;
      EXPECT_EQ(layout.mirrored_offset().y, layout.offset.y);
      EXPECT_EQ(layout.offset_for(false), layout.offset);
    }
  }
  // A bottom-centred frame mirrors onto the same rectangle.
  const auto base = place("hero", 0, 39);
  EXPECT_EQ(base.mirrored_offset(), base.offset);
  // A pivoted frame whose foot is off-centre moves its rectangle.
  const auto bud = place("thorn_bud", 0, 40);
  EXPECT_NE(bud.mirrored_offset().x, bud.offset.x);
}

TEST(SheetCatalog, SmallerPicturesKeepPivotedSizes) {
  const auto full = place("thorn_bud", 2, 40, 1.0);
  const auto half = place("thorn_bud", 2, 40, 0.5);
  EXPECT_EQ(half.region, (Rect{264, 19.5, 122, 108.5})) << "crops at half the reference coordinates";
  expect_near(half.size, full.size, "same drawn size");
  expect_near(half.offset, full.offset, "same offset");
}

TEST(SheetCatalog, LayoutsNameTheirSheet) {
  const auto layout = place("keeper_echo", 1, 54);
  EXPECT_EQ(layout.key, "roster_support_v0120");
  EXPECT_EQ(layout.index, 13);
}
