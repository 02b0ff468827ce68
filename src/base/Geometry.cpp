#include "base/Geometry.h"

#include "base/Numbers.h"

namespace {

constexpr double kDegenerate = Geometry::DEGENERATE;

}  // namespace

double Geometry::segment_distance_squared(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2) {
  // The nearest pair by the segments' parameters s (on p1-q1) and t (on p2-q2), each clamped to [0, 1]; the
  // degenerate cases fall back to a point-to-segment distance.
  const Vec2 d1 = q1 - p1;
  const Vec2 d2 = q2 - p2;
  const Vec2 r = p1 - p2;
  const double a = d1.dot(d1);
  const double e = d2.dot(d2);
  const double f = d2.dot(r);
  if (a <= kDegenerate && e <= kDegenerate) return r.length_squared();
  double s = 0.0;
  double t = 0.0;
  if (a <= kDegenerate) {
    t = clampd(f / e, 0.0, 1.0);
  } else {
    const double c = d1.dot(r);
    if (e <= kDegenerate) {
      s = clampd(-c / a, 0.0, 1.0);
    } else {
      const double b = d1.dot(d2);
      const double denom = a * e - b * b;
      // Parallel segments (denom 0): any s works; take the start and let t follow.
      s = denom > 0.0 ? clampd((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = clampd(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = clampd((b - c) / a, 0.0, 1.0);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length_squared();
}
