// A run replays from its seed and its recorded command stream alone: every input the step reads travels in the
// commands (the aims, the mouse's ground point, cleared input, the view size), and nothing else reaches it.

#include <gtest/gtest.h>

#include "audio/logic/QuietSound.h"
#include "combat/SkillAim.h"
#include "rooms/logic/SideRoom.h"
#include "profile/Checkpoint.h"
#include "run/Run.h"
#include "support/RunHash.h"

namespace {

// A session with every kind of input: walking to the arena's right edge (where the view's width decides the
// camera), presses, a touch-style skill aim pressed, dragged and released, a desktop aim following the mouse's
// ground point, a cleared input, and at the end an aim still held. `view` is the size the window gave; `drag` is
// where the touch aim is released, which casts the skill when the run has the energy.
std::vector<RunCommand> session(Vec2 view, Vec2 drag = {40, -30}) {
  std::vector<RunCommand> out;
  const auto add = [&](int steps, RunCommand c) {
    c.view_size = view;
    for (int i = 0; i < steps; ++i) {
      out.push_back(c);
      c.attack = c.devour = c.dodge = c.skill = c.interact = c.cleared = false;
      c.aim.began = c.aim.released = c.aim.pressed_while_aiming = false;
    }
  };
  RunCommand walk;
  walk.move = {1.0, 0.0};
  add(400, walk);
  RunCommand press = walk;
  press.dodge = true;
  press.attack = true;
  add(30, press);

  RunCommand aim;
  aim.aim.held = true;
  aim.aim.began = true;
  aim.aim.pointer_id = 0;
  aim.aim.origin_ui = {1000, 500};
  aim.aim.pointer_ui = {1000, 500};
  aim.aim.cancel_zone = {100, 100, 56, 56};
  add(10, aim);
  aim.aim.pointer_ui = Vec2(1000, 500) + drag;
  aim.aim.farthest_ui = drag.length();
  add(10, aim);
  aim.aim.held = false;
  aim.aim.released = true;
  add(1, aim);

  RunCommand desktop;
  desktop.aim.held = true;
  desktop.aim.began = true;
  desktop.aim.desktop = true;
  desktop.aim.pointer_id = -11;
  desktop.pointer_world = {900, 400};
  add(10, desktop);
  desktop.cleared = true;
  desktop.aim = {};
  add(5, desktop);

  RunCommand held;
  held.aim.held = true;
  held.aim.began = true;
  held.aim.pointer_id = 1;
  held.aim.origin_ui = {1000, 500};
  held.aim.pointer_ui = {1060, 460};
  held.aim.farthest_ui = 72;
  add(5, held);
  return out;
}

constexpr double kFullEnergy = 100.0;

uint64_t live_hash(const RunRecording& recording) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.start(recording.seed, recording.weapon);
  run.energy = kFullEnergy;
  RunRecording again;
  RunRecorder recorder(run, again);
  for (const RunCommand& c : recording.commands) recorder.step(c);
  EXPECT_EQ(again.commands.size(), recording.commands.size());
  return run_state_hash(run);
}

}  // namespace

TEST(Determinism, TheRecordedCommandStreamReplaysTheRun) {
  RunRecording recording;
  recording.seed = 31;
  recording.commands = session({640, 360});
  const uint64_t live = live_hash(recording);
  EXPECT_EQ(replay(recording, kFullEnergy), live);
  EXPECT_EQ(replay(recording, kFullEnergy), live) << "and again";

  // The aim and the cast it gives travel in the commands: another drag is another state.
  RunRecording other_aim = recording;
  other_aim.commands = session({640, 360}, {-60, 40});
  EXPECT_NE(replay(other_aim, kFullEnergy), live);
}

TEST(Determinism, TheViewSizeIsAnInputCarriedInTheCommands) {
  // The same seed and commands recorded at three window widths: each replays to itself, and the widths differ
  // (at the arena's edge the view's width decides where the camera stops).
  std::vector<uint64_t> hashes;
  for (const double width : {480.0, 640.0, 780.0}) {
    RunRecording recording;
    recording.seed = 31;
    recording.commands = session({width, 360});
    hashes.push_back(replay(recording, kFullEnergy));
    EXPECT_EQ(replay(recording, kFullEnergy), live_hash(recording)) << width;
  }
  EXPECT_NE(hashes[0], hashes[1]);
  EXPECT_NE(hashes[1], hashes[2]);
}

TEST(Determinism, AStartOnAUsedRunIsAStartOnAFreshOne) {
  // A run taken into and out of a side room, through two stages, with an aim held into a pause, then started
  // again.
  QuietSound sound;
  ::Run used;
  used.sound = &sound;
  ASSERT_TRUE(used.start(5, "claw"));
  RunCommand walk;
  walk.move = {0.6, 0.8};
  walk.view_size = {780, 360};
  for (int i = 0; i < 120; ++i) used.tick(1.0 / 60.0, walk);

  used.portal = Portal{used.player_pos, 45.0};
  used.interact();
  used.tick(1.0 / 60.0, walk);
  ASSERT_EQ(used.state, RunState::side_offer);
  used.accept_side_offer();
  for (int i = 0; i < 60 && used.area_mode != AreaMode::side; ++i) used.tick(1.0 / 60.0, walk);
  ASSERT_EQ(used.area_mode, AreaMode::side);
  for (int i = 0; i < 240; ++i) used.tick(1.0 / 60.0, walk);
  used.room->finish(true);
  RunCommand leave;
  leave.interact = true;
  for (int i = 0; i < 200 && used.area_mode != AreaMode::main; ++i) used.tick(1.0 / 60.0, leave);
  ASSERT_EQ(used.area_mode, AreaMode::main);
  ASSERT_FALSE(used.room_receipts.empty());

  for (int stage = 0; stage < 2; ++stage) {
    used.boss_defeated = true;
    used.tick(1.0 / 60.0, walk);
    ASSERT_EQ(used.state, RunState::milestone);
    used.continue_stage();
    ASSERT_EQ(used.state, RunState::play);
    for (int i = 0; i < 60; ++i) used.tick(1.0 / 60.0, walk);
  }
  RunCommand aim;
  aim.aim.held = aim.aim.began = true;
  aim.aim.pointer_id = 2;
  used.energy = 100.0;
  used.tick(1.0 / 60.0, aim);
  ASSERT_TRUE(used.aim->active);
  used.auto_target_id = 3;  // as targeting leaves them
  used.auto_target_changed_at = used.elapsed;
  used.toggle_pause();
  ASSERT_EQ(used.state, RunState::pause);

  ::Run fresh;
  fresh.sound = &sound;
  ASSERT_TRUE(used.start(9, "claw"));
  ASSERT_TRUE(fresh.start(9, "claw"));
  EXPECT_EQ(run_state_hash(used), run_state_hash(fresh));
  // The whole snapshot too, but for the id: every start makes a new one.
  Checkpoint snapshot = used.checkpoint();
  EXPECT_NE(snapshot.run_id, fresh.checkpoint().run_id);
  snapshot.run_id = fresh.checkpoint().run_id;
  EXPECT_EQ(snapshot, fresh.checkpoint());
  EXPECT_GT(used.upgrade_token, fresh.upgrade_token) << "the offer serial alone goes on";
  for (int i = 0; i < 300; ++i) {
    used.tick(1.0 / 60.0, walk);
    fresh.tick(1.0 / 60.0, walk);
  }
  EXPECT_EQ(run_state_hash(used), run_state_hash(fresh)) << "and they go on alike";
}
