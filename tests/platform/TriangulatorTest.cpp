/*
 * Checks triangulation by index count and covered area instead of by exact triangles, so any valid
 * cut of an outline passes, while outlines without area have to give an empty list.
 */
#include "platform/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Takes three indices per triangle and sums absolute areas, so an overlap raises the total instead
// of cancelling against a triangle of the other winding.
double covered_area(const std::vector<Vec2>& points, const std::vector<uint32_t>& triangles) {
  double sum = 0.0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = points[triangles[i]], b = points[triangles[i + 1]], c = points[triangles[i + 2]];
    sum += std::fabs((b - a).cross(c - a)) / 2.0;
  }
  return sum;
}

// A staircase outline like a pixel-traced figure: many right-angle steps, concave on one side.
std::vector<Vec2> staircase(int steps) {
  // staircase(2) gives (0,0), (10,0), (10,10), (20,10), (20,20), (0,20): six points with an area
  // of 300.
  std::vector<Vec2> points{{0, 0}};
  for (int i = 0; i < steps; ++i) {
    points.push_back({i * 10.0 + 10.0, i * 10.0});
    points.push_back({i * 10.0 + 10.0, i * 10.0 + 10.0});
  }
  points.push_back({0, steps * 10.0});
  return points;
}

}  // namespace

TEST(Triangulator, CoversExactlyTheAreaOfSimpleOutlines) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},                             // square
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}},                             // the other winding
      {{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}},             // concave L
      {{0, 0}, {10, 4}, {20, 0}, {16, 10}, {20, 20}, {10, 16}, {0, 20}, {4, 10}},  // four reflex corners
      staircase(40),
  };
  for (size_t s = 0; s < shapes.size(); ++s) {
    const auto triangles = Triangulator::triangulate(shapes[s]);
    // A simple outline of n points splits into n - 2 triangles: the L has 6 points, so 12 indices.
    EXPECT_EQ(triangles.size(), (shapes[s].size() - 2) * 3) << "shape " << s;
    EXPECT_NEAR(covered_area(shapes[s], triangles), std::fabs(Triangulator::doubled_area(shapes[s])) / 2.0, 1e-9)
        << "shape " << s << ": triangles overlap or leave a gap";
  }
}

TEST(Triangulator, RefusesWhatHasNoArea) {
  EXPECT_TRUE(Triangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  // Three points on one line enclose nothing.
  EXPECT_TRUE(Triangulator::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
}
