#include "base/Vec2.h"

#include "base/SideTurn.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>

TEST(Vec2, ConventionsOfTheWorld) {
  // y grows downward: a positive quarter turn takes +x to +y (down the screen).
  const Vec2 turned = Vec2(1, 0).rotated(std::numbers::pi / 2);
  EXPECT_NEAR(turned.x, 0.0, 1e-12);
  EXPECT_NEAR(turned.y, 1.0, 1e-12);
  EXPECT_EQ(Vec2(3, 4).perpendicular(), Vec2(4, -3));
  EXPECT_NEAR(Vec2::from_angle(std::numbers::pi / 2).y, 1.0, 1e-12);
  EXPECT_GT(Vec2(1, 0).cross(Vec2(0, 1)), 0.0);
}

TEST(Vec2, LengthsAndNormalising) {
  EXPECT_EQ(Vec2(3, 4).length(), 5.0);
  EXPECT_EQ(Vec2(3, 4).normalized(), Vec2(0.6, 0.8));
  EXPECT_EQ(Vec2().normalized(), Vec2()) << "the zero vector stays zero";
  EXPECT_EQ(Vec2(6, 8).limit_length(5), Vec2(3, 4));
  EXPECT_EQ(Vec2(0.3, 0.4).limit_length(5), Vec2(0.3, 0.4));
  EXPECT_EQ(Vec2(0, 0).distance_to(Vec2(3, 4)), 5.0);
  EXPECT_EQ(Vec2(0, 0).lerp(Vec2(10, 20), 0.25), Vec2(2.5, 5));
}

// A kept side turn gives the very numbers the turn computed on the spot would: replays depend on it.
TEST(Vec2, SideTurnsAreTheRotationsToTheirSide) {
  for (const double angle : {0.43, 0.75, 0.9, 55.0 * std::numbers::pi / 180.0}) {
    const SideTurn turn(angle);
    for (const Vec2 v : {Vec2(1, 0), Vec2(-0.6, 0.8), Vec2(0.123456789, -0.987654321), Vec2(0, 0), Vec2(-0.0, 3)}) {
      for (const int side : {-1, 1, 0, 2}) {
        const Vec2 expected = v.rotated(side * angle);
        const Vec2 got = turn.apply(v, side);
        EXPECT_EQ(std::bit_cast<uint64_t>(got.x), std::bit_cast<uint64_t>(expected.x)) << angle << " " << side;
        EXPECT_EQ(std::bit_cast<uint64_t>(got.y), std::bit_cast<uint64_t>(expected.y)) << angle << " " << side;
      }
    }
  }
}
