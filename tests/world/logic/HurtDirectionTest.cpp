// Which way the chevron of the latest hurt points, and when there is none.

#include "world/logic/HurtDirection.h"

#include <gtest/gtest.h>

#include <vector>

#include "run/DamageEvent.h"

namespace {

DamageEvent from(Vec2 origin, bool has_origin = true) {
  DamageEvent e;
  e.source.origin = origin;
  e.source.has_origin = has_origin;
  e.damage = 5.0;
  return e;
}

}  // namespace

TEST(HurtDirection, PointsAlongTheProjectedHeadingOfTheLastHurt) {
  const Vec2 player{500, 500};
  // The last hurt counts; the heading is squashed like the ground before it is made a unit.
  const std::vector<DamageEvent> history = {from({100, 100}), from({600, 600})};
  const auto heading = HurtDirection::heading(0.2, history, player);
  ASSERT_TRUE(heading.has_value());
  const Vec2 expected = Vec2{100, 72}.normalized();
  EXPECT_NEAR(heading->x, expected.x, 1e-9);
  EXPECT_NEAR(heading->y, expected.y, 1e-9);
}

TEST(HurtDirection, NoneWithoutAFlashAHistoryAnOriginOrALength) {
  const Vec2 player{500, 500};
  const std::vector<DamageEvent> east = {from({600, 500})};
  EXPECT_FALSE(HurtDirection::heading(0.0, east, player));
  EXPECT_FALSE(HurtDirection::heading(0.2, {}, player));
  // A bare hurt's origin is a default (0, 0), not a place to point at.
  EXPECT_FALSE(HurtDirection::heading(0.2, std::vector<DamageEvent>{from({0, 0}, false)}, player));
  // An origin on the traveler: a zero heading draws nothing (never NaN).
  EXPECT_FALSE(HurtDirection::heading(0.2, std::vector<DamageEvent>{from(player)}, player));
  EXPECT_FALSE(HurtDirection::heading(0.2, std::vector<DamageEvent>{from(player + Vec2{0.001, 0})}, player));
  EXPECT_TRUE(HurtDirection::heading(0.2, std::vector<DamageEvent>{from(player + Vec2{0.5, 0})}, player));
}
