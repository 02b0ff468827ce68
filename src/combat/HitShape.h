#pragma once
// One hit capsule of the traveler's weapon: a segment widened by a radius. A circle touches it when the point of
// the segment nearest the circle's centre lies within the two radii (equal counts). An outer capsule (the whip's
// outer blade) deals the definition's outer damage.

#include "base/Vec2.h"

struct HitShape {
  Vec2 a;
  Vec2 b;
  double radius = 0.0;
  bool outer = false;
};

// The answer of a touch test: whether a capsule touched, whether it was an outer one, and the contact point (the
// nearest point of the touching capsule's segment; (0, 0) without a touch).
struct TouchResult {
  bool hit = false;
  bool outer = false;
  Vec2 point;
};
