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
  // The squared distance between the nearest points of the segments p1-q1 and p2-q2 (0 when they cross).
  static double segment_distance_squared(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2);
};
