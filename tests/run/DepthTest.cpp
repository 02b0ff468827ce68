/*
 * Checks the ground projection, which keeps x and scales y by 0.72, the visible ground derived
 * from it, and the bounded segment count of rings.
 */
#include "run/Depth.h"

#include <gtest/gtest.h>

TEST(Depth, ProjectionRoundTripsAndSquashesOnlyTheVertical) {
  const Vec2 points[] = {{0.0, 0.0}, {123.5, -77.25}, {-640.0, 480.0}, {1e-3, 1e6}};
  for (const Vec2 p : points) {
    const Vec2 back = Depth::unproject(Depth::project(p));
    EXPECT_DOUBLE_EQ(back.x, p.x);
    EXPECT_DOUBLE_EQ(back.y, p.y);
  }
  EXPECT_EQ(Depth::project({10.0, 100.0}), Vec2(10.0, 72.0));
}

TEST(Depth, HalfViewAtSixteenByNine) {
  // The view is 640 by 360; its half height of 180 divided by 0.72 gives 250.
  const Vec2 half = Depth::half_world_view({360.0 * 16.0 / 9.0, 360.0});
  EXPECT_DOUBLE_EQ(half.x, 320.0);
  EXPECT_DOUBLE_EQ(half.y, 250.0) << "360 drawing units are 500 px of ground";
}

TEST(Depth, RingSegmentsFollowTheRadiusWithinTheirBounds) {
  const std::pair<double, int> cases[] = {{10.0, 24}, {100.0, 64}, {40.0, 36}, {0.0, 24}, {27.0, 25}, {1e9, 64}};
  for (const auto& [radius, segments] : cases) EXPECT_EQ(Depth::ring_segments(radius), segments) << radius;
}
