#pragma once
// One capsule of ruin wall or centre piece on a map: the arena collides with it and the world view draws ruins
// from it. Built only by `obstacle` of `Expedition`, which derives the boxes and drawing values from the ends.

#include "base/Rect.h"
#include "base/Vec2.h"

struct Obstacle {
  static constexpr double SAFETY = 28.0;  // px: the largest body radius the safety box answers for

  Vec2 a{};  // ends of the capsule's core segment; equal for a round centre piece
  Vec2 b{};
  double radius = 0.0;  // px
  Rect bounds{};        // the segment's box grown by `radius`: pre-test of segment and point queries
  Rect safety{};        // the segment's box grown by `radius` + SAFETY: pre-test for pushing bodies up to SAFETY
  Vec2 pos{};           // drawing foot point: the segment's midpoint 8 px lower
  double height = 0.0;  // drawn height, px
  double width = 0.0;   // drawn width, px
};
