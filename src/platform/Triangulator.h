#pragma once
// Cuts a simple polygon (no self-crossing; either winding; an open list whose last point joins the first) into
// triangles by ear clipping. The canvas fills polygons with it and clips pictures to outlines with it; callers
// that draw the same outline every frame keep the answer. SDL-free.

#include <cstdint>
#include <span>
#include <vector>

#include "run/Vec2.h"

class Triangulator {
 public:
  // Indices into `points`, three per triangle, each triangle wound like the polygon. Fewer than three points, or
  // a polygon without area, gives no triangles. O(n^2) for the outlines the game draws.
  static std::vector<uint32_t> triangulate(std::span<const Vec2> points);
  // Twice the signed area (shoelace); positive when the points turn from +x toward +y.
  static double doubled_area(std::span<const Vec2> points);
};
