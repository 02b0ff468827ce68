/*
 * Drives a run one fixed step at a time and checks what a step does with its commands, timers and
 * endings. A test starts a run with a fixed seed, writes the fields it needs straight into it,
 * feeds commands through tick or step, and reads the same fields back. Start comes before those
 * writes, except for a profile setting, which is put in place first. The determinism test compares
 * whole replays by their hash instead of reading fields.
 */
#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "combat/Forms.h"
#include "enemies/Crowd.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "rooms/logic/SideRoom.h"
#include "run/Depth.h"
#include "run/RunRules.h"
#include "support/RunFixture.h"
#include "support/RunHash.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The key is picked by pointer to member, so press(&RunCommand::dodge) sets that flag and leaves
// the rest of the command at its defaults.
RunCommand press(bool RunCommand::*key) {
  RunCommand c;
  c.*key = true;
  return c;
}

// Fixes the seed and the weapon, so a test differs from the next by what it writes afterwards. The
// check is EXPECT_TRUE because gtest's ASSERT macros cannot be used in a constructor; after a
// failed start the test body still runs.
struct StartedRun : RunFixture {
  StartedRun() { EXPECT_TRUE(run.start(7, "claw")); }
};

}  // namespace

TEST(RunTick, DoesNothingOutsidePlay) {
  StartedRun f;
  f.run.toggle_pause();
  const double before = f.run.elapsed;
  // The press goes in while paused and must not reach the buffer either, or the dodge would fire
  // on resuming.
  f.step(10, press(&RunCommand::dodge));
  EXPECT_EQ(f.run.elapsed, before);
  EXPECT_EQ(f.run.dodge_buffer, 0.0);
}

TEST(RunTick, ADodgeAndADevourInOneStepKeepOnlyTheDodge) {
  StartedRun f;
  f.run.capture_buffer = 0.08;  // a devour already waiting
  RunCommand both;
  both.dodge = true;
  both.devour = true;
  // The devour buffer holds 0.08 s before this step, so a zero afterwards shows that the dodge
  // emptied it. From an empty buffer the check could not tell clearing from doing nothing.
  f.run.tick(kStep, both);
  EXPECT_EQ(f.run.capture_buffer, 0.0) << "the dodge drops a waiting devour";
  EXPECT_GT(f.run.dodge_time, 0.0) << "the dodge started at once";
  EXPECT_EQ(f.run.dodge_buffer, 0.0);
  EXPECT_EQ(f.run.evolution->attempts, 0) << "the devour press was not counted";
}

TEST(RunTick, AFailedPressStaysBufferedUntilItRunsOut) {
  StartedRun f;
  f.run.dodge_cooldown = 0.05;  // the dodge cannot start for three steps
  // The cooldown of 0.05 s is three steps of 1/60 s, so this press fails and is kept. The three
  // steps after it send no new press, so a dodge that starts there comes from the buffer.
  f.run.tick(kStep, press(&RunCommand::dodge));
  EXPECT_GT(f.run.dodge_buffer, 0.0);
  EXPECT_EQ(f.run.dodge_time, 0.0);
  f.step(3);
  EXPECT_GT(f.run.dodge_time, 0.0) << "retried once the cooldown ended";

  StartedRun g;
  g.run.tick(kStep, press(&RunCommand::devour));
  EXPECT_GT(g.run.capture_buffer, 0.0) << "nothing to devour: the press waits";
  // Seven more steps are about 0.117 s, past the 0.1 s a press may wait. The exact zero means the
  // buffer stops there instead of going negative.
  g.step(7);
  EXPECT_EQ(g.run.capture_buffer, 0.0) << "and runs out after 0.1 s";
}

TEST(RunTick, TheAttackKeyTogglesCeasefireInAutomaticMode) {
  StartedRun f;
  f.run.tick(kStep, press(&RunCommand::attack));
  EXPECT_TRUE(f.run.ceasefire);
  EXPECT_EQ(f.run.notice, "已停手 · 旅人与影灯等待");
  // The tolerance is far below one step of about 0.0167 s, so a value that is one countdown off
  // would fail.
  EXPECT_NEAR(f.run.notice_time, 1.6, 1e-12);
  EXPECT_FALSE(f.run.attack_requested());
  f.run.tick(kStep, press(&RunCommand::attack));
  EXPECT_FALSE(f.run.ceasefire);
  EXPECT_EQ(f.run.notice, "继续自动攻击");
  EXPECT_TRUE(f.run.attack_requested());
}

TEST(RunTick, ManualModeBuffersTheAttack) {
  RunFixture f;
  // The setting goes into the profile before start, so the run begins in manual mode. There the
  // attack key fills a buffer and leaves ceasefire alone.
  f.with_profile().settings.auto_attack = false;
  ASSERT_TRUE(f.run.start(7, "claw"));
  f.run.tick(kStep, press(&RunCommand::attack));
  EXPECT_FALSE(f.run.ceasefire);
  EXPECT_NEAR(f.run.attack_buffer, 0.15, 1e-12);
  EXPECT_TRUE(f.run.attack_requested());
  // Ten steps are about 0.167 s. Nine would add up to 0.15 s, where rounding decides whether
  // anything is left.
  f.step(10);
  EXPECT_FALSE(f.run.attack_requested()) << "0.15 s later the press is gone";
  RunCommand hold;
  // Holding is a separate input from pressing: with the buffer run out, the held key alone makes
  // the request.
  hold.attack_held = true;
  f.run.tick(kStep, hold);
  EXPECT_TRUE(f.run.attack_requested());
}

TEST(RunTick, TimeStandsStillOutsideTheMainArea) {
  for (const AreaMode mode : {AreaMode::transition, AreaMode::side, AreaMode::return_ready}) {
    StartedRun f;
    // One normal step in the main area first, so the clocks compared below have already moved.
    f.run.tick(kStep);
    f.run.area_mode = mode;
    f.run.transition_target = Area::main;
    // The side mode is stepped with a room in place; the other two modes have none to run.
    if (mode == AreaMode::side) f.run.room = std::make_unique<SideRoom>("catch", 3, "r");
    // Ten seconds is far more than the six steps below, so the rest cannot end and hand control
    // back to the main area during the check.
    f.run.return_ready_left = 10.0;
    f.run.invincible = 0.5;
    const double elapsed = f.run.elapsed;
    const double stage = f.run.stage_elapsed;
    const Vec2 pos = f.run.player_pos;
    // Movement and a dodge are both asked for, so an unchanged position and an empty buffer mean
    // the input was ignored, not absent.
    RunCommand c;
    c.move = {1.0, 0.0};
    c.dodge = true;
    f.step(6, c);
    EXPECT_EQ(f.run.elapsed, elapsed) << Run::area_mode_text(mode);
    EXPECT_EQ(f.run.stage_elapsed, stage) << Run::area_mode_text(mode);
    EXPECT_EQ(f.run.player_pos, pos) << Run::area_mode_text(mode);
    EXPECT_EQ(f.run.invincible, 0.5) << Run::area_mode_text(mode);
    EXPECT_EQ(f.run.dodge_buffer, 0.0) << Run::area_mode_text(mode);
  }
}

TEST(RunTick, ReturnReadyRestsThenGoesBackToTheMap) {
  StartedRun f;
  f.run.area_mode = AreaMode::return_ready;
  f.run.return_ready_left = 0.6;
  int notified = 0;
  f.run.state_changed.connect([&] { ++notified; });
  // 0.6 s is 36 steps: after 35 about 0.017 s is left, and after 37 the rest is over. The 36th is
  // not checked by itself, because rounding could put the end on either side of it.
  f.step(35);
  EXPECT_EQ(f.run.area_mode, AreaMode::return_ready);
  f.step(2);
  EXPECT_EQ(f.run.area_mode, AreaMode::main);
  EXPECT_EQ(notified, 1);
}

TEST(RunTick, TheBossAndTheTravelerFallingTogetherIsADefeat) {
  StartedRun f;
  f.run.boss_spawned = true;
  f.run.boss_defeated = true;
  f.run.hp = 0.0;
  f.run.lethal_pending = true;
  // Both endings are due in this step. Defeat wins, while the reason text still says that the boss
  // fell.
  f.run.tick(kStep);
  EXPECT_EQ(f.run.state, RunState::lose);
  EXPECT_EQ(f.run.result_reason, "首领已倒下。");
  EXPECT_EQ(f.sound.count(CueName::lose), 1);
}

TEST(RunTick, AMilestoneClearsTheFieldAndHeals) {
  RunFixture f;
  Profile& p = f.with_profile();
  ASSERT_TRUE(f.run.start(7, "claw"));
  f.run.hp = 50.0;
  f.run.progress->pending_choices = 2;  // a level-up in the same step waits for later
  f.run.boss_spawned = true;
  f.run.boss_defeated = true;
  // An effect is planted and a dodge left running, so the empty list and the zero below show that
  // the milestone cleared them.
  f.run.combat->effect(EffectKind::hit, {}, {}, {}, 1.0);
  f.run.dodge_time = 0.1;
  // Emptied after start, so a checkpoint found below must have been written by this tick.
  p.active_run.reset();
  int notified = 0;
  f.run.state_changed.connect([&] { ++notified; });
  f.run.tick(kStep);
  EXPECT_EQ(f.run.state, RunState::milestone);
  EXPECT_TRUE(f.run.milestone_shown);
  // The heal adds a fifth of the maximum to the current health: with a maximum of 100, 50 becomes
  // 70.
  EXPECT_DOUBLE_EQ(f.run.hp, 50.0 + 0.2 * f.run.progress->stats.max_hp);
  EXPECT_TRUE(f.run.enemies->units.empty());
  EXPECT_TRUE(f.run.combat->effects.empty());
  EXPECT_EQ(f.run.dodge_time, 0.0);
  EXPECT_EQ(f.run.progress->pending_choices, 2);
  ASSERT_TRUE(p.active_run.has_value()) << "the checkpoint is written after the heal";
  EXPECT_EQ(p.active_run->checkpoint["state"], "milestone");
  EXPECT_DOUBLE_EQ(p.active_run->checkpoint["hp"].get<double>(), f.run.hp);
  EXPECT_EQ(f.sound.count(CueName::win), 1);
  EXPECT_EQ(notified, 1);

  // The heal never passes the maximum.
  RunFixture full;
  ASSERT_TRUE(full.run.start(7, "claw"));
  // One point below the maximum, so a fifth of it would overshoot without the cap.
  full.run.hp = full.run.progress->stats.max_hp - 1.0;
  full.run.boss_defeated = true;
  full.run.boss_spawned = true;
  full.run.tick(kStep);
  EXPECT_EQ(full.run.hp, full.run.progress->stats.max_hp);
}

TEST(RunTick, StageTimeStopsAtTheBossAndWhileItIsUp) {
  StartedRun f;
  // The 0.005 s left is less than one step, so the first step would pass boss_time. Exact equality
  // shows the clock is clamped to it.
  f.run.stage_elapsed = f.run.rules->boss_time - 0.005;
  f.step(3);
  EXPECT_EQ(f.run.stage_elapsed, f.run.rules->boss_time);
  // Moved away from boss_time, so standing still at 10 is due to the boss being up and not to the
  // cap.
  f.run.stage_elapsed = 10.0;
  f.run.boss_spawned = true;
  f.step(3);
  EXPECT_EQ(f.run.stage_elapsed, 10.0);
  EXPECT_NEAR(f.run.elapsed, 6 * kStep, 1e-12) << "run time goes on";
}

TEST(RunTick, APortalRequestIsDroppedWhenTheBossArrivesInTheSameStep) {
  StartedRun f;
  f.run.portal = Portal{f.run.player_pos + Vec2{10.0, 0.0}, 45.0};
  f.run.portal_seen = true;
  // Entry must be possible before the boss flag is set; otherwise the refusal below could have
  // another cause.
  ASSERT_TRUE(f.run.can_enter_portal());
  f.run.boss_spawned = true;  // as if the director had just brought the boss
  f.run.tick(kStep, press(&RunCommand::interact));
  EXPECT_EQ(f.run.state, RunState::play);
  EXPECT_FALSE(f.run.pending_side_entry);
  EXPECT_FALSE(f.run.portal.has_value()) << "the boss closes the portal";

  StartedRun g;
  g.run.portal = Portal{g.run.player_pos + Vec2{10.0, 0.0}, 45.0};
  g.run.portal_seen = true;
  g.run.tick(kStep, press(&RunCommand::interact));
  EXPECT_EQ(g.run.state, RunState::side_offer) << "without a boss the offer opens";
}

TEST(RunTick, DodgeMovesFiftyEightPixelsAndLeavesAfterimages) {
  StartedRun f;
  RunCommand c;
  c.dodge = true;
  c.move = {0.0, 1.0};
  const Vec2 start = f.run.player_pos;
  // The key and direction are sent for this step alone. The later steps pass no command, so the
  // dodge has to keep its own direction.
  f.run.tick(kStep, c);
  f.step(8);
  EXPECT_EQ(f.run.dodge_dir, Vec2(0.0, 1.0));
  // One every 0.04 s, each living 0.16 s.
  int afterimages = 0;
  // Nine steps are 0.15 s: 0.15 / 0.04 gives three whole intervals, and the oldest image is still
  // within its 0.16 s.
  for (const auto& e : f.run.combat->effects) {
    if (e.kind == EffectKind::afterimage) {
      ++afterimages;
      ASSERT_TRUE(e.pose.has_value());
    }
  }
  EXPECT_EQ(afterimages, 3);
  f.step(4);
  EXPECT_NEAR(f.run.player_pos.distance_to(start), 58.0, 1e-9);
  EXPECT_EQ(f.sound.count(CueName::dash), 1);
}

TEST(RunTick, WalkingMovesAtTheSnapshotSpeedAndTheCameraFollows) {
  StartedRun f;
  RunCommand c;
  c.move = {3.0, 4.0};  // longer than 1: capped
  const Vec2 start = f.run.player_pos;
  // Sixty steps are one second, so the distance covered equals the speed. The input of length 5
  // counts as length 1 in the direction (0.6, 0.8).
  f.step(60, c);
  EXPECT_NEAR(f.run.player_pos.distance_to(start), f.run.movement_snapshot().final, 1e-6);
  EXPECT_TRUE(f.run.moving);
  EXPECT_NEAR(f.run.walk_clock, 8.0, 1e-9);
  EXPECT_EQ(f.run.facing, Vec2(0.6, 0.8));
  const Vec2 h = Depth::half_world_view(c.view_size);
  EXPECT_GE(f.run.camera.y, h.y);
  EXPECT_LE(f.run.camera.y, f.run.rules->arena_size.y - h.y);
}

TEST(RunTick, TheCameraCentresAnAxisWiderThanTheArena) {
  StartedRun f;
  RunCommand c;
  c.move = {1.0, 0.0};
  c.view_size = {360.0 * 4.0, 360.0};  // a very wide window: 1440 view units across a 1280 px arena
  // With a view wider than the arena the usual limits cross: half a view from the left edge lies
  // beyond half a view from the right one. The camera takes the middle, 640 of 1280, although the
  // player walks right.
  f.step(30, c);
  EXPECT_EQ(f.run.camera.x, f.run.rules->arena_size.x / 2.0);
}

TEST(RunTick, HurtsKeepTheLargestOfAStep) {
  StartedRun f;
  f.run.tick(kStep);
  // A step's hurts arrive between its start and its commit; feed them as the crowd would.
  f.run.pending_damage = 0.0;
  DamageSource a;
  a.name = "first";
  DamageSource b;
  b.name = "second";
  DamageSource c;
  c.name = "third";
  // The three hurts become one of 12, not their sum of 29. The third equals the second and does
  // not replace it, so a later hurt has to be strictly larger to win.
  f.run.hurt_player(5.0, {0, 1}, a);
  f.run.hurt_player(12.0, {1, 0}, b);
  f.run.hurt_player(12.0, {-1, 0}, c);
  const double hp = f.run.hp;
  f.run.commit_player_hurt();
  EXPECT_EQ(f.run.hp, hp - 12.0);
  ASSERT_EQ(f.run.damage_history.size(), 1U);
  EXPECT_EQ(f.run.damage_history.back().source.name, "second") << "of equal hurts the first stays";
  EXPECT_EQ(f.run.invincible, 0.55);
  // The 0.55 s from the last commit is still running, so even a larger hurt takes nothing.
  f.run.hurt_player(30.0, {0, 1});
  f.run.commit_player_hurt();
  EXPECT_EQ(f.run.hp, hp - 12.0) << "invincible after a hurt";
}

TEST(Determinism, TheSameSeedAndScriptGiveTheSameState) {
  std::vector<RunCommand> script(5);
  script[0].move = {1.0, 0.0};
  script[1].move = {0.5, -0.5};
  script[1].dodge = true;
  script[2].attack = true;
  script[3].devour = true;
  script[4].move = {-1.0, 1.0};
  const uint64_t a = replay_hash(31, script, 600);
  const uint64_t b = replay_hash(31, script, 600);
  EXPECT_EQ(a, b);
  // The two inequalities guard the equality above: a hash that ignored the seed or the input would
  // pass that one as well.
  EXPECT_NE(a, replay_hash(32, script, 600)) << "another seed plans another run";
  std::vector<RunCommand> other = script;
  other[0].move = {0.0, 1.0};
  EXPECT_NE(a, replay_hash(31, other, 600)) << "other input, other state";
}
