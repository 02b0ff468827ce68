#pragma once
// Distances between points and segments, shared by every capsule test (obstacles, hazards, hit shapes). A
// segment whose ends coincide is a point, so a round pillar is a capsule of length 0.

#include "base/Vec2.h"

class Geometry {
 public:
  // The point of the segment a-b nearest to p.
  static Vec2 closest_on_segment(Vec2 p, Vec2 a, Vec2 b);
  // The squared distance between the nearest points of the segments p1-q1 and p2-q2 (0 when they cross).
  static double segment_distance_squared(Vec2 p1, Vec2 q1, Vec2 p2, Vec2 q2);
};
