#include "platform/Triangulator.h"

#include <cmath>
#include <numeric>

namespace {

double turn(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - b); }

// Inside or on the edge of the triangle (a, b, c), whose turn has the sign `sign`.
bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double sign) {
  return sign * (b - a).cross(p - a) >= 0.0 && sign * (c - b).cross(p - b) >= 0.0 &&
         sign * (a - c).cross(p - c) >= 0.0;
}

}  // namespace

double Triangulator::doubled_area(std::span<const Vec2> points) {
  double sum = 0.0;
  for (size_t i = 0; i < points.size(); ++i) sum += points[i].cross(points[(i + 1) % points.size()]);
  return sum;
}

std::vector<uint32_t> Triangulator::triangulate(std::span<const Vec2> points) {
  std::vector<uint32_t> out;
  if (points.size() < 3) return out;
  const double area = doubled_area(points);
  if (area == 0.0 || !std::isfinite(area)) return out;
  const double sign = area > 0.0 ? 1.0 : -1.0;

  std::vector<uint32_t> ring(points.size());
  std::iota(ring.begin(), ring.end(), 0u);
  out.reserve((points.size() - 2) * 3);

  size_t i = 0;
  size_t misses = 0;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    const uint32_t ia = ring[(i + n - 1) % n];
    const uint32_t ib = ring[i % n];
    const uint32_t ic = ring[(i + 1) % n];
    const Vec2 a = points[ia];
    const Vec2 b = points[ib];
    const Vec2 c = points[ic];
    bool ear = sign * turn(a, b, c) > 0.0;
    if (ear) {
      // Only a reflex corner of the remaining ring can lie inside a convex one; points that coincide with a
      // corner of the candidate (touching outlines) do not block it.
      for (size_t k = 0; k < n && ear; ++k) {
        const uint32_t ip = ring[k];
        if (ip == ia || ip == ib || ip == ic) continue;
        const Vec2 p = points[ip];
        if (p == a || p == b || p == c) continue;
        const Vec2 prev = points[ring[(k + n - 1) % n]];
        const Vec2 next = points[ring[(k + 1) % n]];
        if (sign * turn(prev, p, next) > 0.0) continue;
        if (in_triangle(p, a, b, c, sign)) ear = false;
      }
    }
    if (ear || misses >= n) {
      // After a full lap without an ear (rounding on a degenerate outline) the corner is cut anyway, so the loop
      // always ends; a flat corner adds a triangle without area.
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
      misses = 0;
      if (i >= ring.size()) i = 0;
    } else {
      ++misses;
      i = (i + 1) % n;
    }
  }
  out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}
