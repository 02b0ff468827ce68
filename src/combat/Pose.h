#pragma once
// The shape of one of the traveler's actions at one instant (built by `Definition::pose`): where the hand is, how
// far the weapon is out, whether the hit window is open, the hit capsules, and the points the weapon's drawing
// follows. The action machine keeps the current one as `frame`; the world view draws it; the wheel skill's field
// makes the same record for its blades. Angles are radians, points world pixels.

#include <array>

#include "base/InlineList.h"
#include "base/Vec2.h"
#include "combat/HitShape.h"

struct Pose {
  // The whip's 16 capsules and 13 path points are the largest of any action.
  static constexpr size_t MAX_CAPSULES = 16;
  static constexpr size_t MAX_PATH = 13;

  Vec2 anchor;             // the hand point: the traveler's position
  Vec2 direction;          // the action's heading
  double progress = 0.0;   // age / duration, 0..0.99999
  double extension = 0.0;  // how far the weapon is out: 0.12..1 (the devour 0..1 and back)
  bool active = false;     // the age lies in the hit window (both ends included)
  InlineList<HitShape, MAX_CAPSULES> capsules;
  InlineList<Vec2, MAX_PATH> path;  // claw and arrow 2 points, whip 13, wheel the two blades
  Vec2 tip;
  double rotation = 0.0;                    // heading of the tip
  Vec2 center;                              // claw and arrow: a point near the tip
  double radius = 0.0;                      // claw: the blade radius
  double orbit_radius = 0.0;                // wheel: the widest blade distance
  std::array<double, 2> blade_rotations{};  // wheel: the drawing angle of each blade
  int group = 0;                            // wheel skill field: the hit group of this instant
  bool returning = false;                   // wheel skill field: the blades are on their way back
};
