#pragma once
// One enemy projectile in flight, straight or along a route of points (a reflected shot). It keeps the record of
// who fired it until it hits.

#include <vector>

#include "base/Rect.h"
#include "base/Vec2.h"
#include "run/DamageEvent.h"

struct EnemyBolt {
  Vec2 pos;
  Vec2 dir;            // unit vector of travel
  double speed = 0.0;  // px/s
  double damage = 0.0;
  double life = 5.0;  // s left: 5 straight, 3 on a route
  DamageSource source;
  std::vector<Vec2> route;  // empty for a straight bolt; starts at the launch point
  size_t segment = 1;       // the route point being flown to
  // Storage for the sight test, neither saved nor hashed: a box over the flight ahead that no obstacle's bounds
  // touch (none while its size is negative), and the moves left before another is sought after one was not found.
  Rect clear{0.0, 0.0, -1.0, -1.0};
  int clear_wait = 0;
  // Derived from `clear` wherever it is set: the span both ends of a move must lie in for the move's box to lie
  // inside it (empty, low above high, while there is none).
  Vec2 clear_low{1.0, 1.0};
  Vec2 clear_high{-1.0, -1.0};
};
