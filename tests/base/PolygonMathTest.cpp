/*
 * Checks the splitting of outlines into triangles and the test for outlines that can be filled. A
 * triangulation is judged by area and not by which triangles were chosen: a gap lowers the sum and
 * an overlap raises it. Flat, pointlike and self-crossing outlines go to fillable(), which must
 * refuse them.
 */
#include "base/PolygonMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Adds half the absolute cross product of two edges of each triangle, so opposite windings cannot
// cancel out. Corners (0,0), (10,0), (10,10) give 100 / 2 = 50. The indices are not checked and
// must lie within points.
double covered_area(const std::vector<Vec2>& points, const std::vector<std::array<int, 3>>& triangles) {
  double sum = 0.0;
  for (const auto& t : triangles) {
    const Vec2 a = points[static_cast<size_t>(t[0])], b = points[static_cast<size_t>(t[1])];
    const Vec2 c = points[static_cast<size_t>(t[2])];
    sum += std::fabs((b - a).cross(c - a)) / 2.0;
  }
  return sum;
}

// A staircase outline like a pixel-traced figure: many right-angle steps, concave on one side.
std::vector<Vec2> staircase(int steps) {
  // Each step adds two points, and the last point closes the left side. Two steps give (0,0),
  // (10,0), (10,10), (20,10), (20,20), (0,20).
  std::vector<Vec2> points{{0, 0}};
  for (int i = 0; i < steps; ++i) {
    points.push_back({i * 10.0 + 10.0, i * 10.0});
    points.push_back({i * 10.0 + 10.0, i * 10.0 + 10.0});
  }
  points.push_back({0, steps * 10.0});
  return points;
}

}  // namespace

TEST(PolygonMath, TrianglesCoverExactlyTheAreaOfSimpleOutlines) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},                                        // square
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}},                                        // the other winding
      {{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}},                        // concave L
      {{0, 0}, {10, 4}, {20, 0}, {16, 10}, {20, 20}, {10, 16}, {0, 20}, {4, 10}},  // four reflex corners
      {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},                                // a flat corner
      staircase(40),
  };
  for (size_t s = 0; s < shapes.size(); ++s) {
    const auto triangles = PolygonMath::triangulate(shapes[s]);
    ASSERT_FALSE(triangles.empty()) << "shape " << s;
    // The sign of signed_area follows the winding, and the table holds both windings, so its
    // absolute value is compared.
    EXPECT_NEAR(covered_area(shapes[s], triangles), std::fabs(PolygonMath::signed_area(shapes[s])), 1e-9)
        << "shape " << s << ": triangles overlap or leave a gap";
  }
}

TEST(PolygonMath, FillableShapesHaveAnArea) {
  const std::vector<Vec2> fan = {{0, 0}, {10, -5}, {12, 0}, {10, 5}};
  const std::vector<Vec2> line = {{0, 0}, {5, 0}, {10, 0}};  // a fan squeezed flat
  const std::vector<Vec2> point = {{3, 3}, {3, 3}, {3, 3}, {3, 3}};
  // The two lobes wind opposite ways and are equal in size, so the signed area is 0 although the
  // outline spans a square.
  const std::vector<Vec2> bow = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};  // crosses itself
  EXPECT_TRUE(PolygonMath::fillable(fan));
  EXPECT_FALSE(PolygonMath::fillable(line));
  EXPECT_FALSE(PolygonMath::fillable(point));
  EXPECT_FALSE(PolygonMath::fillable(bow));
  EXPECT_FALSE(PolygonMath::fillable(std::vector<Vec2>(fan.begin(), fan.begin() + 2)));
}
