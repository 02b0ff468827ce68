/*
 * Checks how a unit's state picks the picture of its walk: whether it counts as walking or
 * attacking, which look is drawn and which frame of that look. Units are built by hand with just
 * the fields a case needs, and the defaults mean no knock, stun, windup or hit reaction. The
 * distance walked drives the frame of a walker, while age drives that of a floater.
 */
#include "world/logic/Motion.h"

#include <gtest/gtest.h>

#include "enemies/EnemyUnit.h"
#include "run/EnemySpec.h"

TEST(Motion, MovingAndAttacking) {
  EnemyUnit u;
  u.moving_distance = 0.01;
  EXPECT_TRUE(Motion::moving(u));
  u.knock = {1.0, 0.0};
  EXPECT_FALSE(Motion::moving(u)) << "being knocked back is not walking";
  // Cleared before the stun is set, since a knock left in place would already give false and hide
  // what the stun does.
  u.knock = {};
  u.stun = 0.1;
  EXPECT_FALSE(Motion::moving(u));
  u.stun = 0.0;
  u.moving_distance = 0.005;
  EXPECT_FALSE(Motion::moving(u)) << "0.005 itself is standing";

  EnemyUnit a;
  EXPECT_FALSE(Motion::attacking(a));
  a.recover = 0.2;
  EXPECT_TRUE(Motion::attacking(a));
}

TEST(Motion, LegacyFrames) {
  EnemySpec blob;
  blob.id = "blob";
  EnemySpec hunter;
  hunter.id = "hunter";
  EnemyUnit still;
  EXPECT_EQ(Motion::legacy_frame(blob, still), 0);
  still.age = 0.5;  // 0.75 cycles: quarter 3
  EXPECT_EQ(Motion::legacy_frame(hunter, still), 1) << "ambient looks cycle while standing";

  EnemyUnit walker;
  walker.moving_distance = 1.0;
  walker.walk_distance = 16.0;  // half a cycle of 32 px: quarter 2
  EXPECT_EQ(Motion::legacy_frame(blob, walker), 2);
  EXPECT_EQ(Motion::legacy().size(), 13U);
}

TEST(Motion, WalkCycleLooks) {
  EnemySpec thorn;
  thorn.id = "thorn_bud";
  EnemySpec moth;
  moth.id = "paper_moth";  // floats
  EnemySpec blob;
  blob.id = "blob";  // no walk cycle

  EnemyUnit still;
  EXPECT_EQ(Motion::run_appearance(thorn, still), "") << "a standing walker shows its pose frame";
  EXPECT_EQ(Motion::run_appearance(moth, still), "paper_moth_run") << "a floater cycles while standing";
  still.react = 0.1;
  EXPECT_EQ(Motion::run_appearance(moth, still), "") << "not while reacting to a hit";

  EnemyUnit walker;
  walker.moving_distance = 1.0;
  EXPECT_EQ(Motion::run_appearance(thorn, walker), "thorn_bud_run");
  EXPECT_EQ(Motion::run_appearance(blob, walker), "");
  walker.warn = 0.3;
  EXPECT_EQ(Motion::run_appearance(thorn, walker), "") << "a windup switches to the pose at once";
}

TEST(Motion, WalkCycleFrames) {
  struct Case {
    std::string_view id;
    double walk;
    double age;
    int frame;
  };
  const Case cases[] = {
      {"thorn_bud", 0.0, 0.0, 0},
      {"thorn_bud", 17.0, 0.0, 2},      // half of a 34-unit stride
      {"thorn_bud", 34.0 + 8.5, 0.0, 1},
      {"leaf_weasel", 24.5, 0.0, 7},    // 8 frames per 28 units
      {"paper_moth", 100.0, 0.5, 2},    // floaters run on time: 0.7 cycles
      {"shard_flea", 3 * 8.5, 0.0, 1},  // loops show 0, 1, 3, 1
      {"shard_flea", 2 * 8.5, 0.0, 3},
      {"blob", 17.0, 0.0, 2},           // no row: stride 34 and 4 frames
      {"thorn_bud", -8.5, 0.0, 3},      // never negative
  };
  // The frame is the part of a stride left over, times the frame count, rounded down. 42.5 / 34 is
  // 1.25 strides, so frame 1 of 4. The moth's 100 units are ignored: 0.7 x 4 = 2.8 gives frame 2.
  // Minus 8.5 is -0.25 strides, which wraps to 0.75 and frame 3.
  for (const auto& c : cases) {
    EnemySpec spec;
    spec.id = std::string(c.id);
    EnemyUnit unit;
    unit.walk_distance = c.walk;
    unit.age = c.age;
    EXPECT_EQ(Motion::frame(spec, unit), c.frame) << c.id << " " << c.walk;
  }
}
