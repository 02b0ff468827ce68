/*
 * Measures, checks and triangulates polygons, working from the signs of cross products. The
 * simplicity test looks for repeated points, then compares pairs of edges that are not neighbours.
 * Triangulation walks a linked ring of vertex indices, cutting off one ear at a time until three
 * vertices remain.
 */
#include "base/PolygonMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The turn at b on the way from a to c: (0,0), (1,0), (1,1) gives +1, the reverse order -1, a
// straight run 0.
double cross3(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - b); }

// Whether p lies inside triangle abc or on one of its edges, for either winding. Used conservatively: a point on
// an ear's boundary blocks the ear.
bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const double d1 = (b - a).cross(p - a);
  const double d2 = (c - b).cross(p - b);
  const double d3 = (a - c).cross(p - c);
  const bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(has_neg && has_pos);
}

int orientation(Vec2 a, Vec2 b, Vec2 c) {
  const double v = (b - a).cross(c - a);
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Tests only the bounding box, so p must already be known to lie on the line ab: (2,0) would pass
// for the segment (0,0) to (2,2).
bool on_segment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segments_meet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const int o1 = orientation(a, b, c);
  const int o2 = orientation(a, b, d);
  const int o3 = orientation(c, d, a);
  const int o4 = orientation(c, d, b);
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && on_segment(a, b, c)) || (o2 == 0 && on_segment(a, b, d)) ||
         (o3 == 0 && on_segment(c, d, a)) || (o4 == 0 && on_segment(c, d, b));
}

}  // namespace

double PolygonMath::signed_area(std::span<const Vec2> points) {
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2.0;
}

bool PolygonMath::is_simple(std::span<const Vec2> points) {
  const size_t n = points.size();
  if (n < 3) return false;
  // Sorting by x, then y, puts equal points side by side, so one pass finds a repeat.
  std::vector<Vec2> sorted(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
      if (neighbours) continue;
      if (segments_meet(a, b, points[j], points[(j + 1) % n])) return false;
    }
  }
  return true;
}

std::vector<std::array<int, 3>> PolygonMath::triangulate(std::span<const Vec2> points) {
  std::vector<std::array<int, 3>> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  // Multiplying a turn by this makes convex corners positive whichever way the polygon runs.
  const double winding = signed_area(points) < 0 ? -1.0 : 1.0;
  std::vector<int> prev(static_cast<size_t>(n));
  std::vector<int> next(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    prev[static_cast<size_t>(i)] = (i + n - 1) % n;
    next[static_cast<size_t>(i)] = (i + 1) % n;
  }
  const auto at = [&](int i) { return points[static_cast<size_t>(i)]; };
  const auto is_ear = [&](int i) {
    const int a = prev[static_cast<size_t>(i)];
    const int c = next[static_cast<size_t>(i)];
    if (cross3(at(a), at(i), at(c)) * winding <= 0.0) return false;  // reflex or flat
    // Only reflex or flat vertices can lie in a convex ear; any that does blocks it.
    for (int k = next[static_cast<size_t>(c)]; k != a; k = next[static_cast<size_t>(k)]) {
      const int kp = prev[static_cast<size_t>(k)];
      const int kn = next[static_cast<size_t>(k)];
      if (cross3(at(kp), at(k), at(kn)) * winding > 0.0) continue;
      if (in_triangle(at(k), at(a), at(i), at(c))) return false;
    }
    return true;
  };

  int remaining = n;
  int i = 0;
  int misses = 0;
  while (remaining > 3) {
    const int a = prev[static_cast<size_t>(i)];
    const int c = next[static_cast<size_t>(i)];
    const double turn = cross3(at(a), at(i), at(c));
    // A zero turn that continues forward (positive dot product) adds no area, so the vertex is
    // dropped without a triangle; one that doubles back is not flat.
    const bool flat = turn == 0.0 && (at(i) - at(a)).dot(at(c) - at(i)) > 0.0;
    if (flat || is_ear(i)) {
      if (!flat) out.push_back({a, i, c});
      next[static_cast<size_t>(a)] = c;
      prev[static_cast<size_t>(c)] = a;
      --remaining;
      misses = 0;
      // Cutting i changed the corner at a, so a is tried next. For a unit square this gives
      // {3,0,1}, then {2,3,1}.
      i = a;
      continue;
    }
    // Each cut resets the count, so passing it means a full round of the ring found nothing to
    // cut; the triangles gathered so far are discarded.
    if (++misses > remaining) return {};  // no ear left: not a simple polygon
    i = c;
  }
  const int a = prev[static_cast<size_t>(i)];
  const int c = next[static_cast<size_t>(i)];
  // Also the only step for a three-point input; a last corner without a turn adds no triangle.
  if (cross3(at(a), at(i), at(c)) != 0.0) out.push_back({a, i, c});
  return out;
}

bool PolygonMath::fillable(std::span<const Vec2> points) {
  // The cheap tests come first, since is_simple compares edges pairwise. Three distinct points on
  // one line pass is_simple, so the area test must refuse them.
  return points.size() >= 3 && std::fabs(signed_area(points)) > 1e-6 && is_simple(points);
}
