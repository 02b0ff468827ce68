// The traveler's outline: one simple polygon, counter-clockwise on screen, inside its region, cut into triangles
// that cover exactly its area; and the fitted mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "world/logic/Contour.h"
#include "base/PolygonMath.h"
#include "world/logic/TravelerShape.h"

// The corner checks only hold for points on whole pixels within the region, both borders included.
// The area share is a coarse guard: an outline that collapsed or filled the whole rectangle could
// still be simple.
TEST(Contour, OutlineIsOneSimpleCounterClockwisePolygonInsideItsRegion) {
  const auto polygons = Contour::polygons();
  ASSERT_EQ(polygons.size(), 1U);
  const auto& outline = polygons[0];
  ASSERT_GT(outline.size(), 200U);
  for (const Vec2 p : outline) {
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.y, std::floor(p.y));
    EXPECT_GE(p.x, 0.0);
    EXPECT_GE(p.y, 0.0);
    EXPECT_LE(p.x, Contour::REGION.w);
    EXPECT_LE(p.y, Contour::REGION.h);
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    // Adding the size before subtracting one keeps the unsigned index from wrapping below zero at
    // i = 0. A repeated point fails here too, since a zero-length edge makes the cross product
    // zero.
    const Vec2 a = outline[(i + outline.size() - 1) % outline.size()];
    const Vec2 b = outline[i];
    const Vec2 c = outline[(i + 1) % outline.size()];
    EXPECT_NE((b - a).cross(c - b), 0.0) << "no three consecutive points collinear, at " << i;
  }
  EXPECT_TRUE(PolygonMath::is_simple(outline));
  const double area = PolygonMath::signed_area(outline);
  EXPECT_LT(area, 0.0) << "counter-clockwise on screen";
  // With y growing downward a counter-clockwise outline has negative area, so the sign is turned
  // before dividing.
  const double share = -area / (Contour::REGION.w * Contour::REGION.h);
  EXPECT_GT(share, 0.3);
  EXPECT_LT(share, 0.7);
}

TEST(Contour, TrianglesCoverExactlyTheOutline) {
  const auto& outline = Contour::polygons()[0];
  const auto& triangles = Contour::triangles()[0];
  ASSERT_FALSE(triangles.empty());
  double sum = 0.0;
  for (const auto& t : triangles) {
    const Vec2 tri[3] = {outline[static_cast<size_t>(t[0])], outline[static_cast<size_t>(t[1])],
                         outline[static_cast<size_t>(t[2])]};
    const double a = PolygonMath::signed_area(tri);
    // The sum alone would not be enough: a triangle wound the other way subtracts its area and
    // could cancel an overlap elsewhere.
    EXPECT_LT(a, 0.0) << "every triangle wound like the outline, so none overlaps another";
    sum += a;
  }
  EXPECT_NEAR(sum, PolygonMath::signed_area(outline), 1e-6);
}

TEST(Contour, OutlineFollowsTheSilhouette) {
  // The outline never cuts into the figure; it adds only the small gaps it closes (between staff and cloak).
  const auto& outline = Contour::polygons()[0];
  // Even-odd test: each edge crossed to the right of p flips the answer. In a square from 0 to 10,
  // p = (5, 5) crosses only the edge at x = 10, so it is inside. Horizontal edges fail the first
  // condition, which also keeps the division from dividing by zero.
  const auto inside_outline = [&](Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
      const Vec2 a = outline[i], b = outline[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  int cut = 0;
  int added = 0;
  int figure = 0;
  for (int y = 0; y < 532; y += 3) {
    for (int x = 0; x < 480; x += 3) {
      // Sampling at pixel centres keeps p.y off the whole-number corners, so no ray runs through a
      // corner.
      const Vec2 p = {x + 0.5, y + 0.5};
      const bool in_figure = TravelerShape::inside(p);
      const bool in_outline = inside_outline(p);
      figure += in_figure;
      cut += in_figure && !in_outline;
      added += in_outline && !in_figure;
    }
  }
  EXPECT_EQ(cut, 0);
  // Integer division: with 10000 figure samples, at most 499 added ones pass.
  EXPECT_LT(added, figure / 20);
}

TEST(Contour, FitKeepsTheAspectAndCentres) {
  const Rect wide = Contour::fit({0, 0, 1000, 532});
  EXPECT_DOUBLE_EQ(wide.h, 532);
  EXPECT_DOUBLE_EQ(wide.w, 480);
  EXPECT_DOUBLE_EQ(wide.x, 260) << "equal margins left and right";
  // The width limits here: 240 / 480 = 0.5, so the height is 532 x 0.5 = 266 and y is 20 + 367 =
  // 387.
  const Rect tall = Contour::fit({10, 20, 240, 1000});
  EXPECT_DOUBLE_EQ(tall.w, 240);
  EXPECT_DOUBLE_EQ(tall.h, 266);
  EXPECT_DOUBLE_EQ(tall.y, 20 + (1000 - 266) / 2.0) << "equal margins above and below";

  // This target is exactly half the region, so there are no margins and points are halved, while
  // the texture coordinates still come from the unscaled outline.
  const ContourMesh mesh = Contour::mesh({0, 0, 240, 266});
  const auto& outline = Contour::polygons()[0];
  ASSERT_EQ(mesh.points.size(), outline.size());
  EXPECT_EQ(mesh.uv.size(), outline.size());
  EXPECT_EQ(mesh.triangles.size(), Contour::triangles()[0].size());
  EXPECT_DOUBLE_EQ(mesh.points[0].x, outline[0].x / 2);
  EXPECT_DOUBLE_EQ(mesh.uv[0].x, (outline[0].x + 150) / 1774);
  EXPECT_DOUBLE_EQ(mesh.uv[0].y, (outline[0].y + 96) / 887);
}

TEST(PolygonMath, RejectsWhatCannotBeCut) {
  // The first and third edges cross at (5, 5).
  const Vec2 bow_tie[4] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  EXPECT_FALSE(PolygonMath::is_simple(bow_tie));
  const Vec2 line[2] = {{0, 0}, {1, 1}};
  EXPECT_TRUE(PolygonMath::triangulate(line).empty());
  // An L shape: 6 corners, 4 triangles, covering its area.
  const Vec2 ell[6] = {{0, 0}, {0, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 0}};
  // A simple polygon with n corners is cut into n - 2 triangles. The area is 20 x 20 less the
  // missing 10 x 10 corner, 300, negative for this winding.
  const auto tris = PolygonMath::triangulate(ell);
  EXPECT_EQ(tris.size(), 4U);
  double sum = 0;
  for (const auto& t : tris) {
    const Vec2 tri[3] = {ell[t[0]], ell[t[1]], ell[t[2]]};
    sum += PolygonMath::signed_area(tri);
  }
  EXPECT_DOUBLE_EQ(sum, PolygonMath::signed_area(ell));
  EXPECT_DOUBLE_EQ(PolygonMath::signed_area(ell), -300.0);
}
