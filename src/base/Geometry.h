#pragma once
// Distances between points and segments, shared by every capsule test (obstacles, hazards, hit shapes). A
// segment whose ends coincide is a point, so a round pillar is a capsule of length 0.

#include "base/Numbers.h"
#include "base/Vec2.h"

class Geometry {
 public:
  // Squared lengths below this are degenerate segments (points); world coordinates are whole pixels and
  // fractions of them, so this is far below any real segment.
  static constexpr double DEGENERATE = 1e-12;

  // The point of the segment a-b nearest to p. Here in the header: every hit and obstacle test of a step asks it,
  // thousands of times, and a call across files costs more than the sum.
  static Vec2 closest_on_segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double length_squared = ab.length_squared();
    if (length_squared <= DEGENERATE) return a;
    return a + ab * clampd((p - a).dot(ab) / length_squared, 0.0, 1.0);
  }
  // A segment with the terms of its own that a distance to another segment reads: kept, they serve for many.
  struct Segment {
    Vec2 start;
    Vec2 along;                   // end - start
    double length_squared = 0.0;  // along . along
  };
  static Segment segment(Vec2 p, Vec2 q) {
    const Vec2 along = q - p;
    return {p, along, along.dot(along)};
  }
  // The squared distance between the nearest points of the segments p1-q1 and p2-q2 (0 when they cross).
  static double segment_distance_squared(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2) {
    return segment_distance_squared(segment(p1, q1), p2, q2);
  }
  // The same from a kept first segment. Here in the header: the arena's line test asks it of every obstacle near
  // a sight line, and inline there it takes no call.
  [[gnu::always_inline]] static double segment_distance_squared(const Segment& first, Vec2 p2, Vec2 q2) {
    // The nearest pair by the segments' parameters s (on the first) and t (on p2-q2), each clamped to [0, 1]; the
    // degenerate cases fall back to a point-to-segment distance.
    const Vec2 p1 = first.start;
    const Vec2 d1 = first.along;
    const Vec2 d2 = q2 - p2;
    const Vec2 r = p1 - p2;
    const double a = first.length_squared;
    const double e = d2.dot(d2);
    const double f = d2.dot(r);
    if (a <= DEGENERATE && e <= DEGENERATE) return r.length_squared();
    double s = 0.0;
    double t = 0.0;
    if (a <= DEGENERATE) {
      t = clampd(f / e, 0.0, 1.0);
    } else {
      const double c = d1.dot(r);
      if (e <= DEGENERATE) {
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
};
