// The sprite layer's drawing order: by foot points, regrouped by picture only where nothing overlapping is jumped.

#include "world/logic/SpriteOrder.h"

#include <gtest/gtest.h>

#include "base/Rng.h"

namespace {

SpriteSlot slot(double foot_y, int serial, Rect bounds, uintptr_t picture, int part = 0) {
  return {foot_y, serial, part, bounds, picture};
}

}  // namespace

TEST(SpriteOrder, FootPointsThenSerialsThenParts) {
  const SpriteSlot slots[] = {slot(50, 3, {}, 1), slot(40, 9, {}, 1), slot(50, 1, {}, 1, 1), slot(50, 1, {}, 1, 0)};
  SpriteOrder order;
  // All share a picture and nothing overlaps: the y order is the drawing order.
  EXPECT_EQ(order.arrange(slots), (std::vector<uint32_t>{1, 3, 2, 0}));
}

TEST(SpriteOrder, RegroupsByPictureWithoutCrossingOverlaps) {
  SpriteOrder order;
  // Four bodies alternating two pictures, far apart: two runs instead of four.
  const SpriteSlot apart[] = {slot(10, 0, {0, 0, 10, 10}, 1), slot(20, 1, {50, 0, 10, 10}, 2),
                              slot(30, 2, {100, 0, 10, 10}, 1), slot(40, 3, {150, 0, 10, 10}, 2)};
  const auto& a = order.arrange(apart);
  EXPECT_EQ(a, (std::vector<uint32_t>{0, 2, 1, 3}));
  EXPECT_EQ(SpriteOrder::changes(apart, a), 2);

  // The third body overlaps the second (of another picture), which stands in front of the first: it cannot be
  // moved before it.
  const SpriteSlot crossing[] = {slot(10, 0, {0, 0, 10, 10}, 1), slot(20, 1, {50, 0, 10, 10}, 2),
                                 slot(30, 2, {55, 5, 10, 10}, 1)};
  EXPECT_EQ(order.arrange(crossing), (std::vector<uint32_t>{0, 1, 2}));

  // A body of no picture (the traveler) joins nothing; others may still pass it where they do not overlap it.
  const SpriteSlot hero[] = {slot(10, 0, {0, 0, 10, 10}, 1), slot(20, 1, {0, 0, 10, 10}, 0),
                             slot(30, 2, {0, 0, 10, 10}, 0), slot(40, 3, {80, 0, 10, 10}, 1)};
  EXPECT_EQ(order.arrange(hero), (std::vector<uint32_t>{0, 3, 1, 2}));
}

TEST(SpriteOrder, EveryOverlappingPairKeepsItsOrderInACrowd) {
  Rng rng(11);
  std::vector<SpriteSlot> slots;
  for (int i = 0; i < 300; ++i) {
    const double x = rng.randf_range(0, 640), y = rng.randf_range(0, 360);
    slots.push_back(slot(y, i, {x - 12, y - 30, 24, 30}, 1 + rng.randi_range(0, 5)));
  }
  SpriteOrder order;
  const std::vector<uint32_t> drawn = order.arrange(slots);
  ASSERT_EQ(drawn.size(), slots.size());
  std::vector<int> place(slots.size(), -1);
  for (size_t i = 0; i < drawn.size(); ++i) place[drawn[i]] = static_cast<int>(i);
  for (size_t a = 0; a < slots.size(); ++a) {
    ASSERT_GE(place[a], 0);
    for (size_t b = 0; b < slots.size(); ++b) {
      if (a == b || !slots[a].bounds.overlaps(slots[b].bounds) || !SpriteOrder::before(slots[a], slots[b])) continue;
      ASSERT_LT(place[a], place[b]) << a << " must stay under " << b;
    }
  }
  // Six pictures in a crowd this thick still come down to a small part of the 300 changes of the y order.
  EXPECT_LT(SpriteOrder::changes(slots, drawn), 150);
}
