// The pose rules: the windup lean and the mirroring by attack state, and the sprite frame by rule, each as a
// table of states.

#include <gtest/gtest.h>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/EnemySpec.h"

namespace {

double smooth(double phase) {
  const double t = std::min(1.0, phase / 0.85);
  return t * t * (3.0 - 2.0 * t);
}

EnemySpec entry(const std::string& id, const std::string& tier = "normal", bool key_poses = false, int frames = 4) {
  EnemySpec s;
  s.id = id;
  s.tier = tier;
  s.key_poses = key_poses;
  s.frames = frames;
  return s;
}

}  // namespace

TEST(EnemyPoses, WindupLeanByAttackState) {
  struct Case {
    ActionKind kind;
    double windup;
    double warn;
    Vec2 aim;
    double lean;  // px back along the aim, before the ground projection
    Vec2 scale;
  };
  const double g = smooth(0.5);
  const Case cases[] = {
      {ActionKind::dash, 1.0, 0.0, {1.0, 0.0}, 0.0, {1.0, 1.0}},  // no windup
      {ActionKind::dash, 1.0, 0.5, {1.0, 0.0}, 1.8 * g, {1.0 + 0.06 * g, 1.0 - 0.07 * g}},
      {ActionKind::dash, 1.0, 0.15, {0.0, 1.0}, 1.8, {1.06, 0.93}},  // gathered from 0.85 on
      {ActionKind::area, 1.0, 0.5, {0.0, 1.0}, 0.65 * g, {1.0 - 0.025 * g, 1.0 + 0.035 * g}},
      {ActionKind::projectile, 0.6, 0.0001, {-1.0, 0.0}, 0.65, {0.975, 1.035}},
      {ActionKind::hop, 0.0, 0.3, {1.0, 0.0}, 0.0, {1.0, 1.0}},   // no windup length: not begun
      {ActionKind::dash, 1.0, 2.0, {1.0, 0.0}, 0.0, {1.0, 1.0}},  // more left than the windup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnemyAction::kind_text(c.kind)) + " warn " + std::to_string(c.warn));
    EnemyUnit u;
    u.attack.kind = c.kind;
    u.attack.windup = c.windup;
    u.warn = c.warn;
    u.aim = c.aim;
    const WindupLean lean = EnemyActions::anticipation(u);
    EXPECT_NEAR(lean.offset.x, -c.aim.x * c.lean, 1e-12);
    EXPECT_NEAR(lean.offset.y, -c.aim.y * c.lean * 0.72, 1e-12) << "on the ground plane";
    EXPECT_NEAR(lean.scale.x, c.scale.x, 1e-12);
    EXPECT_NEAR(lean.scale.y, c.scale.y, 1e-12);
  }
}

TEST(EnemyPoses, MirroringByAttackState) {
  struct Case {
    const char* what;
    int last_dir;
    int source_facing;
    Vec2 aim;
    Vec2 guard_dir;
    double warn, dash, hop, guard;
    std::optional<bool> force;
    bool flipped;
  };
  const Case cases[] = {
      {"walking right", 1, 1, {-1.0, 0.0}, {-1.0, 0.0}, 0, 0, 0, 0, {}, false},
      {"walking left", -1, 1, {1.0, 0.0}, {1.0, 0.0}, 0, 0, 0, 0, {}, true},
      {"art facing left, walking left", -1, -1, {1.0, 0.0}, {1.0, 0.0}, 0, 0, 0, 0, {}, false},
      {"winding up to the left", 1, 1, {-0.5, 0.8}, {1.0, 0.0}, 0.3, 0, 0, 0, {}, true},
      {"dashing to the right", -1, 1, {0.9, 0.1}, {1.0, 0.0}, 0, 0.2, 0, 0, {}, false},
      {"hopping to the left", 1, 1, {-0.9, 0.1}, {1.0, 0.0}, 0, 0, 0.2, 0, {}, true},
      {"aim nearly vertical keeps the walk", -1, 1, {0.05, 1.0}, {1.0, 0.0}, 0.3, 0, 0, 0, {}, true},
      {"guarding to the left", 1, 1, {1.0, 0.0}, {-1.0, 0.0}, 0, 0, 0, 0.5, {}, true},
      {"guard wins over the windup", 1, 1, {1.0, 0.0}, {-1.0, 0.0}, 0.3, 0, 0, 0.5, {}, true},
      {"guard nearly vertical keeps the aim", 1, 1, {-1.0, 0.0}, {0.0, 1.0}, 0.3, 0, 0, 0.5, {}, true},
      {"forced mirrored", 1, 1, {1.0, 0.0}, {1.0, 0.0}, 0.3, 0, 0, 0, true, true},
      {"forced plain", -1, 1, {-1.0, 0.0}, {-1.0, 0.0}, 0.3, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    EnemyUnit u;
    u.last_dir = c.last_dir;
    u.source_facing = c.source_facing;
    u.aim = c.aim;
    u.guard_dir = c.guard_dir;
    u.warn = c.warn;
    u.dash = c.dash;
    u.hop_left = c.hop;
    u.guard = c.guard;
    u.force_flip = c.force;
    EXPECT_EQ(EnemyActions::visual_flip(u), c.flipped) << c.what;
  }
}

// Each rule of the sprite frame, first match wins.
TEST(EnemyPoses, BodyFrameByRule) {
  struct Case {
    const char* what;
    EnemySpec spec;
    // The unit's state.
    double warn = 0.0, dash = 0.0, hazard = 0.0, cast = 0.0, recover = 0.0, guard = 0.0, broken = 0.0, hop = 0.0;
    double walked = 0.0;  // walk distance, moving this step when above 0
    double age = 0.0;
    bool aura = false;
    Behavior behavior = Behavior::roster;
    int frame = 0;
  };
  const EnemySpec blob = entry("blob");
  const EnemySpec binder = entry("binder", "boss");
  const EnemySpec colossus = entry("colossus", "boss");
  const EnemySpec keeper = entry("keeper", "boss");
  const EnemySpec echo = entry("keeper_echo", "elite");
  const EnemySpec posed_keeper = entry("keeper", "boss", true);
  const EnemySpec boss = entry("well_eye", "boss");
  const EnemySpec roster = entry("thorn_bud", "normal", true);
  const EnemySpec clam = entry("silt_clam", "normal", true);
  const EnemySpec thief = entry("soul_thief");
  const EnemySpec eight = entry("lamp_eight", "elite", false, 8);
  const EnemySpec plain = entry("plain");
  const EnemySpec pouncer = entry("pouncer");
  // clang-format off
  const Case cases[] = {
      {.what = "older look walking: its own list", .spec = blob, .walked = 40.0, .frame = 1},
      {.what = "older look standing", .spec = blob, .frame = 0},
      {.what = "older look attacking leaves its list", .spec = blob, .warn = 0.3, .frame = 0},
      {.what = "binder winding up", .spec = binder, .warn = 0.3, .frame = 2},
      {.what = "binder striking", .spec = binder, .hazard = 0.3, .recover = 1.0, .frame = 3},
      {.what = "binder recovering cycles on time", .spec = binder, .recover = 1.0, .age = 0.6, .frame = 1},
      {.what = "colossus dashing", .spec = colossus, .dash = 0.3, .frame = 3},
      {.what = "colossus walking", .spec = colossus, .walked = 20.0, .frame = 1},
      {.what = "colossus standing", .spec = colossus, .frame = 0},
      {.what = "keeper winding up", .spec = keeper, .warn = 0.3, .frame = 4},
      {.what = "keeper dashing", .spec = keeper, .dash = 0.3, .frame = 5},
      {.what = "keeper's echo walking", .spec = echo, .walked = 40.0, .frame = 1},
      {.what = "keeper casting stands", .spec = keeper, .cast = 0.2, .frame = 0},
      {.what = "keeper with key poses is any boss", .spec = posed_keeper, .warn = 0.3, .frame = 1},
      {.what = "boss guarding", .spec = boss, .guard = 0.5, .frame = 1},
      {.what = "boss casting", .spec = boss, .cast = 0.2, .recover = 1.0, .frame = 2},
      {.what = "boss recovering", .spec = boss, .recover = 1.0, .frame = 3},
      {.what = "boss walking", .spec = boss, .walked = 40.0, .frame = 0},
      {.what = "key poses broken", .spec = roster, .warn = 0.3, .broken = 0.2, .frame = 3},
      {.what = "key poses guarding", .spec = roster, .guard = 0.3, .frame = 1},
      {.what = "key poses winding up", .spec = roster, .warn = 0.3, .frame = 1},
      {.what = "key poses hopping", .spec = roster, .recover = 1.0, .hop = 0.2, .frame = 2},
      {.what = "key poses recovering", .spec = roster, .recover = 1.0, .frame = 3},
      {.what = "a shell recovers closed", .spec = clam, .recover = 1.0, .frame = 1},
      {.what = "key poses walking", .spec = roster, .walked = 40.0, .frame = 0},
      {.what = "the thief is posed", .spec = thief, .cast = 0.2, .frame = 2},
      {.what = "eight frames broken whatever else", .spec = eight, .warn = 0.3, .dash = 0.3, .broken = 1.0, .frame = 7},
      {.what = "eight frames dashing", .spec = eight, .warn = 0.3, .dash = 0.3, .frame = 6},
      {.what = "eight frames guarding", .spec = eight, .guard = 0.3, .frame = 4},
      {.what = "eight frames aura on", .spec = eight, .aura = true, .behavior = Behavior::support, .frame = 4},
      {.what = "eight frames walking", .spec = eight, .walked = 56.0, .frame = 3},
      {.what = "plain walking", .spec = plain, .walked = 24.0, .frame = 3},
      {.what = "plain standing", .spec = plain, .frame = 0},
      {.what = "continuous look attacking cycles on time", .spec = pouncer, .recover = 1.0, .age = 0.5, .frame = 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    EnemyUnit u;
    u.warn = c.warn;
    u.dash = c.dash;
    u.hazard_left = c.hazard;
    u.cast = c.cast;
    u.recover = c.recover;
    u.guard = c.guard;
    u.broken = c.broken;
    u.hop_left = c.hop;
    u.walk_distance = c.walked;
    u.moving_distance = c.walked > 0.0 ? 1.0 : 0.0;
    u.age = c.age;
    u.aura_active = c.aura;
    u.behavior = c.behavior;
    EXPECT_EQ(EnemyActions::body_frame(c.spec, u), c.frame) << c.what;
  }
}
