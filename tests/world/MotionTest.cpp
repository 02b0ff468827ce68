/*
 * Sets single fields on default enemy units and checks whether Motion reads them as walking,
 * attacking or a given frame.
 */
#include "world/Motion.h"

#include <gtest/gtest.h>

#include "enemies/EnemyUnit.h"
#include "run/EnemySpec.h"

TEST(Motion, MovingAndAttacking) {
  EnemyUnit u;
  u.moving_distance = 0.01;
  EXPECT_TRUE(Motion::moving(u));
  // The distance stays at 0.01, so the knock alone turns the answer; it is cleared before the stun
  // is tried.
  u.knock = {1.0, 0.0};
  EXPECT_FALSE(Motion::moving(u)) << "being knocked back is not walking";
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
  // That is 1.5 cycles a second. Quarter 3 gives frame 1 and quarter 2 gives frame 2, so the
  // quarter is not itself the frame.
  still.age = 0.5;  // 0.75 cycles: quarter 3
  EXPECT_EQ(Motion::legacy_frame(hunter, still), 1) << "ambient looks cycle while standing";

  EnemyUnit walker;
  walker.moving_distance = 1.0;
  walker.walk_distance = 16.0;  // half a cycle of 32 px: quarter 2
  EXPECT_EQ(Motion::legacy_frame(blob, walker), 2);
  EXPECT_EQ(Motion::legacy().size(), 13U);
}
