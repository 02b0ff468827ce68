/*
 * Turns an upgrade total into a tier that indexes the body scales, while the form picks the accent
 * colour; `scale_of` prefers a scale already stored in the statistics.
 */
#include "combat/WeaponGrowth.h"

#include <algorithm>

#include "growth/RunStats.h"

int WeaponGrowth::tier(int total) {
  if (total >= 10) return 3;
  if (total >= 6) return 2;
  if (total >= 3) return 1;
  return 0;
}

GrowthLook WeaponGrowth::snapshot(int form, int total) {
  GrowthLook look;
  look.weapon_total = total;
  look.weapon_tier = tier(total);
  look.body_scale = SCALES[static_cast<size_t>(look.weapon_tier)];
  look.accent_color = ACCENTS[static_cast<size_t>(std::clamp(form, 0, 3))];
  // Full strength arrives at 10, with tier 3; a total of 6 gives 0.6.
  look.accent_strength = std::clamp(total / 10.0, 0.0, 1.0);
  return look;
}

double WeaponGrowth::scale_of(const RunStats& stats) {
  if (stats.body_scale) return *stats.body_scale;
  return SCALES[static_cast<size_t>(std::clamp(stats.weapon_tier, 0, 3))];
}
