#include "base/Vec2.h"

#include <gtest/gtest.h>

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
