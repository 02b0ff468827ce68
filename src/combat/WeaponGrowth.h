#pragma once
// Turns the number of weapon upgrades taken in a run into the weapon's growth look: a tier, a body scale and an
// accent colour. Static data and operations only; the progression merges the look into the run statistics and
// every builder that scales by body size asks `scale_of`.

#include <array>

#include "base/Color.h"
#include "combat/GrowthLook.h"

struct RunStats;

class WeaponGrowth {
 public:
  // Body scale by growth tier 0..3.
  static constexpr std::array<double, 4> SCALES = {1.0, 1.08, 1.16, 1.25};
  // Accent colour by form: claw, whip, arrow, wheel.
  static constexpr std::array<Color, 4> ACCENTS = {Color::hex("ce718f"), Color::hex("79c9ae"), Color::hex("79c9ef"),
                                                   Color::hex("d6b775")};

  // Tier of a total of basic upgrade ranks: 3 from 10, 2 from 6, 1 from 3, else 0.
  static int tier(int total);
  // The growth look of a form (clamped to 0..3) at a total.
  static GrowthLook snapshot(int form, int total);
  // The statistics' body scale when they carry one, else the scale of their tier (clamped to 0..3).
  static double scale_of(const RunStats& stats);
};
