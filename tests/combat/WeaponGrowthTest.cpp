/*
 * Pins down how a weapon's total growth becomes its look. The total selects a tier, the tier sets
 * the body scale, and a snapshot adds accent colour and strength; a separate lookup recovers the
 * scale from saved stats. Out-of-range input is clamped rather than rejected.
 */
#include "combat/WeaponGrowth.h"

#include <gtest/gtest.h>

#include "growth/RunStats.h"

TEST(WeaponGrowth, TierSteps) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {2, 0},  {3, 1},  {5, 1},
                                       {6, 2},  {9, 2}, {10, 3}, {14, 3}, {16, 3}};
  for (const auto& [total, tier] : cases) EXPECT_EQ(WeaponGrowth::tier(total), tier) << total;
}

TEST(WeaponGrowth, SnapshotScaleAccentAndStrength) {
  const GrowthLook ten = WeaponGrowth::snapshot(0, 10);
  EXPECT_EQ(ten.weapon_tier, 3);
  EXPECT_DOUBLE_EQ(ten.body_scale, 1.25);
  EXPECT_DOUBLE_EQ(ten.accent_strength, 1.0);
  EXPECT_EQ(ten.accent_color, Color::hex("ce718f"));
  const GrowthLook fourteen = WeaponGrowth::snapshot(2, 14);
  EXPECT_DOUBLE_EQ(fourteen.accent_strength, 1.0);
  EXPECT_EQ(fourteen.weapon_total, 14);
  // Weapon index 9 is clamped to the last accent, 3. A total of 4 is in tier 1, hence 1.08, while
  // strength follows the total itself: 4 / 10 = 0.4.
  const GrowthLook small = WeaponGrowth::snapshot(9, 4);
  EXPECT_EQ(small.accent_color, WeaponGrowth::ACCENTS[3]);
  EXPECT_DOUBLE_EQ(small.body_scale, 1.08);
  EXPECT_DOUBLE_EQ(small.accent_strength, 0.4);
  EXPECT_EQ(WeaponGrowth::snapshot(-4, 0).accent_color, WeaponGrowth::ACCENTS[0]);
}

TEST(WeaponGrowth, ScaleOfPrefersTheRecordedScaleElseTheTier) {
  EXPECT_DOUBLE_EQ(WeaponGrowth::scale_of(RunStats{}), 1.0);
  RunStats tiered;
  tiered.weapon_tier = 2;
  EXPECT_DOUBLE_EQ(WeaponGrowth::scale_of(tiered), 1.16);
  tiered.weapon_tier = 8;
  EXPECT_DOUBLE_EQ(WeaponGrowth::scale_of(tiered), 1.25);
  tiered.body_scale = 1.5;
  EXPECT_DOUBLE_EQ(WeaponGrowth::scale_of(tiered), 1.5);
}
