// How an enemy is drawn: the frame of its pose look by what it is doing, and its lean while it winds up.

#include <gtest/gtest.h>

#include <functional>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/Depth.h"
#include "run/EnemySpec.h"

namespace {

EnemySpec spec_of(const std::string& id, const std::string& tier = "normal", int frames = 4, bool key_poses = false) {
  EnemySpec s;
  s.id = id;
  s.tier = tier;
  s.frames = frames;
  s.key_poses = key_poses;
  return s;
}

// A unit that walked this step, 40 units in all (walk clock 1.25), aged 0.6 s.
EnemyUnit walker() {
  EnemyUnit u;
  u.moving_distance = 1.0;
  u.walk_distance = 40.0;
  u.age = 0.6;
  return u;
}

}  // namespace

TEST(EnemyPoses, FrameByWhatTheUnitDoes) {
  struct Case {
    const char* what;
    EnemySpec spec;
    std::function<void(EnemyUnit&)> set;
    int frame;
  };
  const auto standing = [](EnemyUnit& u) { u.moving_distance = 0.0; };
  const Case cases[] = {
      // An older look walks through its frame list: blob quarter floor(40 / 32 x 4) mod 4 = 1.
      {"older look walking", spec_of("blob"), [](EnemyUnit&) {}, 1},
      {"older look standing", spec_of("blob"), standing, 0},
      // Attacking, the older look leaves its list for the plain rules: a plain walker's frame.
      {"older look winding up", spec_of("blob"), [](EnemyUnit& u) { u.warn = 0.3; }, 1},
      {"binder winding up", spec_of("binder", "boss"),
       [](EnemyUnit& u) {
         u.warn = 0.3;
         u.moving_distance = 0;
       },
       2},
      {"colossus casting", spec_of("colossus", "boss"), [](EnemyUnit& u) { u.cast = 0.2; }, 3},
      // The binder is also an older look, cycling on its age: list 0, 1, 0, 1 at floor(0.6 x 1.5 x 4) mod 4 = 3.
      {"binder standing", spec_of("binder", "boss"), standing, 1},
      // The colossus has two walk frames: floor(30 / 32 x 2) mod 2.
      {"colossus walking", spec_of("colossus", "boss"), [](EnemyUnit& u) { u.walk_distance = 30; }, 1},
      {"colossus standing", spec_of("colossus", "boss"), standing, 0},
      {"keeper dashing", spec_of("keeper", "boss"), [](EnemyUnit& u) { u.dash = 0.2; }, 5},
      {"keeper echo walking", spec_of("keeper_echo", "boss"), [](EnemyUnit&) {}, 1},
      {"keeper echo standing", spec_of("keeper_echo", "boss"), standing, 0},
      {"keeper with key poses is any boss", spec_of("keeper", "boss", 4, true), [](EnemyUnit& u) { u.warn = 1; }, 1},
      {"boss guarding", spec_of("thorn_matron", "boss"), [](EnemyUnit& u) { u.guard = 0.5; }, 1},
      {"boss holding an area", spec_of("thorn_matron", "boss"), [](EnemyUnit& u) { u.hazard_left = 0.5; }, 2},
      {"boss dashing", spec_of("thorn_matron", "boss"), [](EnemyUnit& u) { u.dash = 0.2; }, 2},
      {"boss recovering", spec_of("thorn_matron", "boss"), [](EnemyUnit& u) { u.recover = 0.5; }, 3},
      {"boss idle", spec_of("thorn_matron", "boss"), [](EnemyUnit&) {}, 0},
      {"key poses broken", spec_of("iron_shell", "normal", 4, true),
       [](EnemyUnit& u) {
         u.broken = 1;
         u.warn = 1;
       },
       3},
      {"key poses winding up", spec_of("iron_shell", "normal", 4, true), [](EnemyUnit& u) { u.warn = 0.3; }, 1},
      {"key poses hopping", spec_of("twig_hopper", "normal", 4, true), [](EnemyUnit& u) { u.hop_left = 0.3; }, 2},
      {"key poses dashing", spec_of("iron_shell", "normal", 4, true), [](EnemyUnit& u) { u.dash = 0.2; }, 2},
      {"key poses recovering", spec_of("iron_shell", "normal", 4, true), [](EnemyUnit& u) { u.recover = 0.3; }, 3},
      {"the clam recovers shut", spec_of("silt_clam", "normal", 4, true), [](EnemyUnit& u) { u.recover = 0.3; }, 1},
      {"a thief casting", spec_of("soul_thief"), [](EnemyUnit& u) { u.cast = 0.3; }, 2},
      {"eight frames broken", spec_of("shard_flea", "normal", 8),
       [](EnemyUnit& u) {
         u.broken = 1;
         u.dash = 1;
       },
       7},
      {"eight frames dashing", spec_of("shard_flea", "normal", 8),
       [](EnemyUnit& u) {
         u.dash = 1;
         u.warn = 1;
       },
       6},
      {"eight frames aura", spec_of("shard_flea", "normal", 8), [](EnemyUnit& u) { u.aura_active = true; }, 4},
      {"eight frames walking", spec_of("shard_flea", "normal", 8), [](EnemyUnit&) {}, 1},
      // floor(40 / 32 x 4) mod 4 = 1 walking.
      {"plain walking", spec_of("thorn_bud"), [](EnemyUnit&) {}, 1},
      {"plain knocked back", spec_of("thorn_bud"),
       [](EnemyUnit& u) {
         u.knock = {30, 0};
       },
       0},
      {"plain standing", spec_of("thorn_bud"), standing, 0},
      // An older continuous look that winds up leaves its list and cycles on its age: floor(0.6 x 4) mod 4.
      {"hunter standing", spec_of("hunter", "elite"),
       [](EnemyUnit& u) {
         u.moving_distance = 0;
         u.warn = 1;
       },
       2},
  };
  for (const Case& c : cases) {
    EnemyUnit u = walker();
    c.set(u);
    EXPECT_EQ(EnemyActions::body_frame(c.spec, u), c.frame) << c.what;
  }
}

TEST(EnemyPoses, WindupLean) {
  EnemyUnit u;
  u.aim = {1.0, 0.0};
  EXPECT_EQ(EnemyActions::anticipation(u), WindupLean{}) << "no windup: no lean";

  // Halfway through a dash windup: g = smoothstep(0, 0.85, 0.5); it leans 1.8 g back from its aim and squashes.
  u.attack.kind = ActionKind::dash;
  u.attack.windup = 1.0;
  u.warn = 0.5;
  const double t = 0.5 / 0.85;
  const double g = t * t * (3 - 2 * t);
  WindupLean lean = EnemyActions::anticipation(u);
  EXPECT_NEAR(lean.offset.x, -1.8 * g, 1e-12);
  EXPECT_NEAR(lean.scale.x, 1 + 0.06 * g, 1e-12);
  EXPECT_NEAR(lean.scale.y, 1 - 0.07 * g, 1e-12);

  // Any other attack leans less and stretches; the lean lies on the ground plane (projected).
  u.attack.kind = ActionKind::area;
  u.aim = {0.0, 1.0};
  u.warn = 0.1;  // phase 0.9: past 0.85, fully gathered
  lean = EnemyActions::anticipation(u);
  EXPECT_NEAR(lean.offset.y, -0.65 * Depth::GROUND_Y, 1e-12);
  EXPECT_NEAR(lean.scale.x, 0.975, 1e-12);
  EXPECT_NEAR(lean.scale.y, 1.035, 1e-12);

  // A windup of no length counts as 0.001: more warning left than that has not begun to gather.
  u.attack.windup = 0.0;
  EXPECT_EQ(EnemyActions::anticipation(u).scale, Vec2(1, 1));
}
