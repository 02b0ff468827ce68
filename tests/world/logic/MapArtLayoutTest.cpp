// The ruin props a map is dressed with, from its obstacles.

#include "world/logic/MapArtLayout.h"

#include <gtest/gtest.h>

#include "enemies/Expedition.h"

namespace {

Obstacle capsule(Vec2 a, Vec2 b, double radius) {
  return Expedition::obstacle(a, b, radius, false);
}

}  // namespace

TEST(MapArtLayout, PiecesAlongWallsAndAtTheirEnds) {
  // A vertical wall of 160 has three tall pieces, the last at its end; a horizontal one three centred in thirds;
  // a point obstacle one pillar and nothing else.
  const Obstacle walls[] = {capsule({100, 100}, {100, 260}, 14), capsule({300, 500}, {460, 500}, 16),
                            Expedition::obstacle({700, 700}, {700, 700}, 20, true)};
  const auto items = MapArtLayout::items("courtyard", walls);
  ASSERT_EQ(items.size(), 3U + 2 + 3 + 2 + 1 + 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].key, MapArtItem::VERTICAL);
    EXPECT_NEAR(items[i].pos.y, 100 + 160.0 * (i + 1) / 3 + 8, 1e-9);
    EXPECT_EQ(items[i].dimensions, Vec2(2 * 14 + 5, 160.0 / 3 * 0.72 + 40));
  }
  EXPECT_EQ(items[3].pos, Vec2(100, 108)) << "end caps at both ends, 8 lower";
  EXPECT_EQ(items[4].pos, Vec2(100, 268));
  EXPECT_EQ(items[4].dimensions, Vec2(2.2 * 14, 45));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[5 + i].key, MapArtItem::PROPS);
    EXPECT_NEAR(items[5 + i].pos.x, 300 + 160.0 * (i + 0.5) / 3, 1e-9);
    EXPECT_EQ(items[5 + i].dimensions, Vec2(160.0 / 3 + 5, 42));
  }
  EXPECT_EQ(items[10].index, 5) << "the pillar";
  EXPECT_EQ(items[10].pos, Vec2(700, 708));
  EXPECT_NEAR(items[10].dimensions.x, 43, 1e-9);
  // The three corner pieces stand outside the arena; only the well has puddles, under the ground marks.
  EXPECT_EQ(items[11].pos, Vec2(-20, 180));
  EXPECT_EQ(items[12].pos, Vec2(1300, 755));
  EXPECT_EQ(items[13].dimensions, Vec2(78, 96));
  for (const auto& item : items) EXPECT_EQ(item.z, 0);
  const auto well = MapArtLayout::items("well", {});
  ASSERT_EQ(well.size(), 6U);
  EXPECT_EQ(well[3].index, 16);
  EXPECT_EQ(well[5].pos, Vec2(450, 560));
  EXPECT_EQ(well[5].dimensions, Vec2(72, 21));
  EXPECT_EQ(well[5].z, -2);
}

TEST(MapArtLayout, EachMapHasItsRow) {
  struct Case {
    const char* map;
    int wall, tall, pillar, cap, corner;
    double wall_height, pillar_height, cap_height;
  };
  const Case cases[] = {
      {"courtyard", 0, 0, 5, 3, 2, 42, 66, 45},
      {"corridor", 6, 1, 11, 9, 10, 52, 66, 57},
      {"well", 12, 2, 15, 14, 14, 42, 55, 45},
      {"elsewhere", 0, 0, 5, 3, 2, 42, 66, 45},
  };
  const Obstacle walls[] = {capsule({0, 0}, {72, 0}, 10), capsule({0, 0}, {0, 70}, 10),
                            Expedition::obstacle({5, 5}, {5, 5}, 10, true)};
  for (const Case& c : cases) {
    const auto items = MapArtLayout::items(c.map, walls);
    // One horizontal piece and its caps, one tall piece and its caps, the pillar, the corners.
    EXPECT_EQ(items[0].index, c.wall) << c.map;
    EXPECT_EQ(items[0].dimensions.y, c.wall_height) << c.map;
    EXPECT_EQ(items[1].index, c.cap) << c.map;
    EXPECT_EQ(items[1].dimensions.y, c.cap_height) << c.map;
    EXPECT_EQ(items[3].index, c.tall) << c.map;
    EXPECT_EQ(items[3].pos, Vec2(0, 78)) << c.map;
    EXPECT_EQ(items[6].index, c.pillar) << c.map;
    EXPECT_EQ(items[6].dimensions.y, c.pillar_height) << c.map;
    EXPECT_EQ(items[7].index, c.corner) << c.map;
  }
  EXPECT_EQ(MapArtLayout::prop(7, {1, 2}, {3, 4}), (MapArtItem{7, {1, 2}, {3, 4}, MapArtItem::PROPS, 0}));
}
