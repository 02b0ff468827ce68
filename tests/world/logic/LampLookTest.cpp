// How a shadow lamp looks over its life: the frames of a shot and the idle flicker, a lamp that never fired, its
// fade in and out, the flash and the facing of its shot.

#include "world/logic/LampLook.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LampLook, ShotFramesThenTheFlicker) {
  struct Case {
    double age;  // since the shot
    int frame;
  };
  // Ages just past each bound (the subtraction from the clock rounds). Clock 10.0 and index 1: the flicker frame is
  // (floor(10 x 5) + 1) mod 4 = 3.
  const Case cases[] = {{0.0, 4}, {0.069, 4}, {0.0701, 5}, {0.139, 5}, {0.1401, 7}, {0.269, 7}, {0.2701, 3}, {5.0, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(LampLook::at(10.0, 0.0, 20.0, 10.0 - c.age, {1, 0}, 3, 1).frame, c.frame) << c.age;
  }
}

TEST(LampLook, ALampThatNeverFiredFlickers) {
  // Its shot age is clock + 1000, huge: no shot frame, no flash, no lean.
  for (const double clock : {0.0, 0.1, 3.3}) {
    const LampLook look = LampLook::at(clock, 0.0, 20.0, LampLook::NEVER_SHOT, {}, 0, 0);
    EXPECT_EQ(look.frame, static_cast<int>(std::floor(clock * 5.0)) % 4) << clock;
    EXPECT_EQ(look.flash, 0.0);
    EXPECT_EQ(look.lean, 0.0);
    EXPECT_FALSE(look.mirrored);
  }
  // A shot stamped after the clock (a negative age) is no shot either.
  const LampLook early = LampLook::at(1.0, 0.0, 20.0, 1.05, {-1, 0}, 0, 0);
  EXPECT_EQ(early.frame, 1);
  EXPECT_EQ(early.flash, 0.0);
  EXPECT_EQ(early.lean, 0.0);
}

TEST(LampLook, FadesFlashesAndLeansTowardItsShot) {
  EXPECT_NEAR(LampLook::at(0.075, 0.0, 20.0, -1000, {}, 0, 0).fade, 0.5, 1e-9);  // half way in
  EXPECT_NEAR(LampLook::at(19.65, 0.0, 20.0, -1000, {}, 0, 0).fade, 0.5, 1e-9);  // half way out
  EXPECT_NEAR(LampLook::at(5.0, 0.0, 20.0, -1000, {}, 0, 0).fade, 1.0, 1e-9);
  EXPECT_EQ(LampLook::at(20.5, 0.0, 20.0, -1000, {}, 0, 0).fade, 0.0);
  const LampLook left = LampLook::at(5.08, 0.0, 20.0, 5.0, {-1, 0.2}, 0, 0);
  EXPECT_TRUE(left.mirrored);
  EXPECT_NEAR(left.flash, 0.5, 1e-9);
  EXPECT_LT(left.lean, 0.0);
  EXPECT_NEAR(left.lean, -std::sin(0.08 / 0.27 * M_PI) * 0.07, 1e-9);
  const LampLook right = LampLook::at(5.08, 0.0, 20.0, 5.0, {1, 0}, 0, 0);
  EXPECT_FALSE(right.mirrored);
  EXPECT_GT(right.lean, 0.0);
  // A short heading still faces its way: only a zero one counts as absent (to the right).
  const LampLook short_left = LampLook::at(5.08, 0.0, 20.0, 5.0, {-0.1, 0.0}, 0, 0);
  EXPECT_TRUE(short_left.mirrored);
  EXPECT_LT(short_left.lean, 0.0);
  // The bob follows the clock and the lamp's id.
  EXPECT_NEAR(LampLook::at(2.0, 0.0, 20.0, -1000, {}, 4, 0).bob, std::sin(2.0 * 3.0 + 4) * 1.4, 1e-9);
}
