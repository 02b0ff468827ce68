#include "combat/Targeting.h"

#include <gtest/gtest.h>

#include "support/CrowdFixture.h"

// The first form of auto-aim: the candidate of highest priority, led by its movement; a freshly weakened unit in
// devour reach is left for the devour in automatic mode only; nothing in reach aims nowhere.
TEST(Targeting, AimsAtTheFirstCandidateAndSparesTheWeak) {
  CrowdFixture f;
  const Vec2 at = f.run.player_pos;
  EXPECT_EQ(f.run.auto_attack_direction(0, 1), Vec2{});
  EXPECT_EQ(f.run.auto_target_id, -1);

  auto near = f.place("thorn_bud", at + Vec2{0.0, 30.0});
  auto far = f.place("wax_slug", at + Vec2{55.0, 0.0});
  f.run.elapsed = 5.0;
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1).y, 1.0, 1e-9) << "the touching one first";
  EXPECT_EQ(f.run.auto_target_id, near->id);
  EXPECT_DOUBLE_EQ(f.run.auto_target_changed_at, 5.0);

  near->hp = near->max_hp * 0.5;
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1).x, 1.0, 1e-9) << "the weakened one is left for the devour";
  EXPECT_EQ(f.run.auto_target_id, far->id);
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1, true).y, 1.0, 1e-9) << "a manual attack does not spare it";
  f.run.elapsed = 6.1;
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1).y, 1.0, 1e-9) << "after a second of grace it is fair game";

  // A walking unit is led by where it will be; one running faster than 180 px/s is aimed at where it stands.
  far->motion_velocity = {0.0, 100.0};
  EXPECT_EQ(Targeting::predict(f.run, *far, 0.0, 0.1), (far->pos + Vec2{0.0, 10.0}));
  far->motion_velocity = {0.0, 400.0};
  EXPECT_EQ(Targeting::predict(f.run, *far, 0.0, 0.1), far->pos);
}
