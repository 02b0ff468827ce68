#pragma once
// How far the run's weapon has grown: the total of its basic upgrade ranks, the tier of that total, the body
// scale that enlarges its hit shapes and the accent colour it glows with. Built by `WeaponGrowth::snapshot`.

#include "base/Color.h"

struct GrowthLook {
  int weapon_total = 0;
  int weapon_tier = 0;  // 0..3
  double body_scale = 1.0;
  Color accent_color;
  double accent_strength = 0.0;  // 0..1
};
