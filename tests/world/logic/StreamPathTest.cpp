// The shape of shadow streams: how many pieces a stream is cut into at each detail, the bent path's ends and
// steps, and sampling along a path.

#include "world/logic/StreamPath.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

TEST(StreamPath, PiecesByLengthAndDetail) {
  struct Case {
    double length;
    bool high;
    int pieces;
  };
  // Long streams keep their three (or two) pieces and stretch them: 200 units make three of about 67.
  const Case cases[] = {
      {0.0, true, 0},    {0.99, true, 0},  {1.0, true, 1},    {40.0, true, 1},  {40.5, true, 2},
      {80.5, true, 3},   {200.0, true, 3}, {5000.0, true, 3}, {55.0, false, 1}, {55.5, false, 2},
      {200.0, false, 2}, {0.5, false, 0},  {NAN, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StreamPath::pieces(c.length, c.high), c.pieces) << c.length << (c.high ? " high" : " low");
  }
}

TEST(StreamPath, CurveKeepsItsEndsAndBowsToOneSide) {
  const Vec2 a{0, 0}, b{100, 0};
  const auto points = StreamPath::curve(a, b, 10.0);
  ASSERT_EQ(points.size(), 17u);
  EXPECT_NEAR(points[0].x, 0, 1e-9);
  EXPECT_NEAR(points[0].y, 0, 1e-9);
  EXPECT_NEAR(points[16].x, 100, 1e-9);
  EXPECT_NEAR(points[16].y, 0, 1e-9);
  // The side is (x, y) -> (y, -x) of the joining line: up the screen for a line running right. At the middle the
  // ripple's sine is sin(pi - 0) = 0, so it bows by the bend exactly.
  EXPECT_NEAR(points[8].x, 50, 1e-9);
  EXPECT_NEAR(points[8].y, -10, 1e-9);
  // At low detail a curve has at most 8 steps; fewer asked stay fewer.
  EXPECT_EQ(StreamPath::curve(a, b, 10.0, 0.0, 16, false).size(), 9u);
  EXPECT_EQ(StreamPath::curve(a, b, 10.0, 0.0, 4, false).size(), 5u);
  // One step is the straight line between the ends; fewer are held to one, more to sixteen.
  EXPECT_EQ(StreamPath::curve(a, b, 10.0, 0.0, 1).size(), 2u);
  EXPECT_EQ(StreamPath::curve(a, b, 10.0, 0.0, 0).size(), 2u);
  EXPECT_EQ(StreamPath::curve(a, b, 10.0, 0.0, 40).size(), 17u);
  // A curve between one point and itself stays on it instead of turning NaN.
  for (const Vec2 p : StreamPath::curve(a, a, 10.0)) EXPECT_TRUE(p.is_finite());
}

TEST(StreamPath, SamplesAlongThePathAndHoldsItsEnds) {
  const std::array<Vec2, 3> points = {Vec2{0, 0}, Vec2{30, 0}, Vec2{30, 40}};
  std::array<double, 3> lengths{};
  StreamPath::cumulative(points, lengths);
  EXPECT_DOUBLE_EQ(lengths[2], 70.0);
  const auto at = [&](double d) { return StreamPath::sample(points, lengths, d); };
  EXPECT_NEAR(at(15).x, 15, 1e-9);
  EXPECT_NEAR(at(50).x, 30, 1e-9);
  EXPECT_NEAR(at(50).y, 20, 1e-9);
  EXPECT_NEAR(at(500).y, 40, 1e-9);  // beyond the end: the last point
  EXPECT_NEAR(at(-5).x, 0, 1e-9);
}
