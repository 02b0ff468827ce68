/*
 * Checks how a heading, a walk clock and an optional gesture become a frame, a mirror flag and
 * hand positions, first through resolve with plain values, then through for_game on a started run.
 * The standing frames are 0 for down, 4 for up and 8 for sideways, with walking frames counted on
 * from there; 12 to 15 are the sideways gestures. The last test leaves each state set for the next
 * step, so its order matters.
 */
#include "world/logic/HeroPose.h"

#include <gtest/gtest.h>

#include "combat/ChargedSkill.h"
#include "combat/Forms.h"
#include "growth/Progression.h"
#include "support/RunFixture.h"

TEST(HeroPose, RowsFramesAndMirroring) {
  struct Case {
    Vec2 heading;
    double clock;
    bool moving;
    int frame;
    bool flip;
  };
  // Walking adds the clock modulo 4 to the row's first frame: 5.0 gives 8 + 1 = 9, and -1.0 wraps
  // to 3, giving 11. A plain remainder of -1 would land on 7, in the row facing up.
  const Case cases[] = {
      {{0, 1}, 0.0, false, 0, false},     // facing down, standing
      {{0, -1}, 2.5, true, 6, false},     // up, walking: 4 + floor(2.5) mod 4
      {{0, -0.5}, 0.0, false, 8, false},  // exactly -0.5 is still sideways
      {{-1, 0}, 5.0, true, 9, true},      // sideways left mirrors
      {{-0.1, 0}, 0.0, false, 8, false},  // x above -0.2 does not mirror
      {{1, 0}, -1.0, true, 11, false},    // a negative clock wraps non-negatively
  };
  for (const auto& c : cases) {
    const auto pose = HeroPose::resolve(c.heading, c.clock, c.moving, std::nullopt);
    EXPECT_EQ(pose.frame, c.frame) << c.heading.x << "," << c.heading.y;
    EXPECT_EQ(pose.flip, c.flip) << c.heading.x << "," << c.heading.y;
  }
}

TEST(HeroPose, GesturesAndDodges) {
  const HeroGesture light{{1, 0}, 0.5, false, false};
  const HeroGesture heavy_left{{-1, 0}, 0.5, true, false};
  const HeroGesture early{{1, 0}, 0.1, false, false};
  const HeroGesture upward{{0, -1}, 0.5, false, false};
  const HeroGesture dodge_left{{-1, 0}, 0.0, false, true};
  const HeroGesture dodge_up{{0, -1}, 0.0, false, true};

  EXPECT_EQ(HeroPose::resolve({1, 0}, 0, false, light).frame, 13);
  EXPECT_EQ(HeroPose::resolve({1, 0}, 0, false, early).frame, 12);
  // The gesture's direction decides the side, not the heading: the heading points right, yet the
  // picture is mirrored.
  const auto heavy = HeroPose::resolve({1, 0}, 0, false, heavy_left);
  EXPECT_EQ(heavy.frame, 14);
  EXPECT_TRUE(heavy.flip);
  // Upward gestures use the standing frame of the up row instead of a strike frame.
  EXPECT_EQ(HeroPose::resolve({1, 0}, 0, false, upward).frame, 4);
  EXPECT_EQ(HeroPose::resolve({1, 0}, 1.0, true, light).frame, 9) << "walking keeps the walk cycle";
  // Unlike a strike, a dodge replaces the walk cycle even while moving.
  const auto d = HeroPose::resolve({1, 0}, 1.0, true, dodge_left);
  EXPECT_EQ(d.frame, 15);
  EXPECT_TRUE(d.flip);
  const auto du = HeroPose::resolve({-1, 0}, 0.0, false, dodge_up);
  EXPECT_EQ(du.frame, 4);
  EXPECT_FALSE(du.flip);
}

TEST(HeroPose, HandsFollowTheFrameAndMirror) {
  EXPECT_EQ(HeroPose::socket(13, 1), Vec2(17.0, -16.5));
  EXPECT_EQ(HeroPose::socket(13, 1, true), Vec2(-17.0, -16.5));
  EXPECT_EQ(HeroPose::socket(99, 0), HeroPose::socket(15, 0)) << "frames clamp to 0..15";
  EXPECT_EQ(HeroPose::socket(-3, 0), HeroPose::socket(0, 0));
  const auto pose = HeroPose::resolve({-1, 0}, 0, false, std::nullopt, 2);
  // Hands are offsets from the foot at the origin, so a mirrored pose needs mirrored sockets, with
  // only x negated.
  EXPECT_EQ(pose.left_hand, HeroPose::socket(8, 0, true));
  EXPECT_EQ(pose.stage, 2);
  EXPECT_EQ(pose.foot, Vec2());
}

// The run's moment as a pose: the heading while walking or standing, which gesture wins, and the growth stage.
TEST(HeroPose, ForTheRunsMoment) {
  RunFixture f;
  ASSERT_TRUE(f.run.start(3, "claw"));
  ::Run& run = f.run;
  run.moving = true;
  // The two headings differ on purpose: facing would pick the down row, while move_facing gives 8
  // + floor(2.5) = 10, mirrored.
  run.move_facing = {-1, 0};
  run.facing = {0, 1};
  run.walk_clock = 2.5;
  HeroPoseRecord pose = HeroPose::for_game(run);
  EXPECT_EQ(pose.frame, 10) << "walking faces its walking direction";
  EXPECT_TRUE(pose.flip);

  // Standing in the middle of an attack: the strike frame, toward the attack's side.
  run.moving = false;
  ASSERT_TRUE(run.forms->begin_attack({-1, 0.2}, run));
  run.forms->age = run.forms->duration() * 0.5;
  pose = HeroPose::for_game(run);
  EXPECT_EQ(pose.frame, 13);
  EXPECT_TRUE(pose.flip);
  run.forms->age = run.forms->duration() * 0.1;
  EXPECT_EQ(HeroPose::for_game(run).frame, 12) << "the first 18 % of an attack is its start";

  // The charged skill outranks the attack and strikes heavily; a dodge outranks both.
  run.ability->age = 0.0;
  run.ability->direction = {1, 0};
  // The attack is still at a tenth of its time and points left, so it alone would give frame 12,
  // mirrored.
  run.ability->age = run.ability->duration() * 0.5;
  pose = HeroPose::for_game(run);
  EXPECT_EQ(pose.frame, 14);
  EXPECT_FALSE(pose.flip);
  run.dodge_time = 0.1;
  run.dodge_dir = {0, -1};
  EXPECT_EQ(HeroPose::for_game(run).frame, 4);

  run.progress->stats.hero_stage = 2;
  EXPECT_EQ(HeroPose::for_game(run).stage, 2);
}
