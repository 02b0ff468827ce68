#pragma once
// A fixed turn to either side, its cosine and sine taken once: walkers that veer by a constant angle to their own
// side (`side` -1 or +1) every step would otherwise pay for the same two trigonometric calls each time. The numbers
// are those `Vec2::rotated` computes for the angle `side` x `angle`, so a turn gives exactly its result; any other
// side falls back to it.

#include <cmath>

#include "base/Vec2.h"

class SideTurn {
 public:
  explicit SideTurn(double angle)
      : angle_(angle),
        left_{std::cos(-angle), std::sin(-angle)},
        right_{std::cos(angle), std::sin(angle)} {}

  // `v` turned by `side` x the angle.
  Vec2 apply(Vec2 v, int side) const {
    if (side != 1 && side != -1) return v.rotated(side * angle_);
    return v.turned(side < 0 ? left_ : right_);
  }

 private:
  double angle_;
  Vec2 left_;   // cosine and sine of -angle
  Vec2 right_;  // cosine and sine of +angle
};
