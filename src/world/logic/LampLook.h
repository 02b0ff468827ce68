#pragma once
// How a shadow lamp of the devour evolution looks at a moment: its frame of the lantern sheet, its fade in and
// out, the flash and lean of a shot, its bob and which way it faces. A lamp that never fired keeps `last_shot` at
// -1000, which makes its shot age huge, not negative: firing frames show only for shot ages from 0 to below
// 0.27 s, and any other age (never fired, or a shot time after the clock) is the idle flicker. Pure; the lamp
// painter draws what it gives.

#include "base/Vec2.h"

struct LampLook {
  static constexpr double NEVER_SHOT = -1000.0;

  int frame = 7;          // region of the lantern sheet
  double fade = 1.0;      // 0..1: fades in over 0.15 s from its birth and out over its last 0.7 s
  double flash = 0.0;     // 0..1: brightening just after a shot
  double lean = 0.0;      // radians toward the shot's side
  double bob = 0.0;       // units the lamp floats off its height
  bool mirrored = false;  // the shot went left

  // The look at evolution clock `clock` of a lamp born at `born`, ending at `ends`, last shooting at `last_shot`
  // along `shot_dir` (zero: to the right), with its id and its index among the lamps.
  static LampLook at(double clock, double born, double ends, double last_shot, Vec2 shot_dir, int id, int index);
};
