#pragma once
// Plane geometry of simple polygons given as point lists (closed implicitly between the last and first point):
// signed area, simplicity, and cutting into triangles for textured filling. Screen coordinates with y downward: a
// polygon that runs counter-clockwise on screen has a negative `signed_area`. Stateless.

#include <array>
#include <span>
#include <vector>

#include "base/Vec2.h"

class PolygonMath {
 public:
  // The shoelace sum / 2: positive for a clockwise run on screen (y down), negative for counter-clockwise.
  static double signed_area(std::span<const Vec2> points);
  // No repeated point, no two edges meeting except neighbours at their shared end, at least three points.
  static bool is_simple(std::span<const Vec2> points);
  // Simple and with an area: what a filled shape needs to show at all (points on one line have none).
  static bool fillable(std::span<const Vec2> points);
  // Ear clipping: index triples whose triangles tile the polygon, each wound like the polygon; empty when the
  // polygon cannot be cut (fewer than three points, or not simple). Collinear points are passed over.
  static std::vector<std::array<int, 3>> triangulate(std::span<const Vec2> points);
};
