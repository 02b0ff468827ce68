#include "shell/Main.h"

#include <gtest/gtest.h>

#include "audio/MixerSound.h"
#include "combat/Combat.h"
#include "combat/SkillAim.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "platform/OsSource.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "shell/InputRouter.h"
#include "shell/MouseTouch.h"
#include "support/FakeFileSystem.h"
#include "support/FakeHost.h"
#include "support/RunHash.h"
#include "support/ScriptedLoader.h"
#include "support/SoftwareTarget.h"
#include "world/Art.h"
#include "world/World.h"

namespace {

class MainTest : public ::testing::Test {
 protected:
  // Builds the root on a desktop (or, first, on whatever the test set up in `host.screen`), with a profile kept
  // on the fake file system (the review mode makes its own).
  void build() {
    main = std::make_unique<Main>(host);
    const bool review = host.screen.debug && host.screen.has_argument("--art-review");
    if (!review) {
      main->profile = std::make_shared<Profile>();
      main->profile->attach_storage(files, "/data");
      main->profile->load_profile(true);
    }
    main->enter();
  }
  // From now on every write to the disk fails (a full disk).
  void disk_full() {
    files.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; }, 28);
  }
  ::Run& game() { return *main->game; }
  Profile& profile() { return *main->profile; }
  // A run in play with cores earned and not yet banked (40 rewarded kills make 2 cores).
  void play_with_earnings() {
    ASSERT_TRUE(game().start(7, "claw"));
    ASSERT_EQ(game().state, RunState::play);
    game().reward_kills = 40;
    ASSERT_EQ(game().earned_cores(), 2);
  }
  void key(Key k, bool pressed, bool repeat = false) { main->input(InputEvent::key_event(k, pressed, repeat)); }
  // A keyed button of the interface's current build.
  InkButton* button(const std::string& key) {
    for (Control* c : main->hud->buttons) {
      if (c->name == key) return dynamic_cast<InkButton*>(c);
    }
    return nullptr;
  }

  FakeFileSystem files;
  SoftwareTarget target{16, 16};
  ScriptedLoader loader;
  FakeHost host{loader, target.renderer()};
  std::unique_ptr<Main> main;
};

}  // namespace

TEST_F(MainTest, BuildsAndWiresTheRunAroundItsServices) {
  build();
  EXPECT_EQ(host.cap, 60);
  EXPECT_EQ(game().sound, main->sound.get());
  EXPECT_EQ(game().profile, main->profile.get());
  EXPECT_EQ(game().source, &OsSource::instance());
  EXPECT_EQ(main->sound->game, &game());
  EXPECT_TRUE(game().in_scene);
  EXPECT_EQ(main->hud->context, &main->layout_context);
  EXPECT_FALSE(main->controls->mobile);
  EXPECT_FALSE(main->review_mode);
  EXPECT_EQ(main->game_rect, Rect(0, 0, 1280, 720));
  EXPECT_EQ(main->controls->view_size, Vec2(640, 360));
  EXPECT_EQ(main->world->view_size, Vec2(640, 360));
  // Where the side room's board shows the traveler reaches the router every frame, for the mouse's pinball aim.
  main->world->room_player = {300, 200};
  main->frame(1.0 / 60.0);
  EXPECT_EQ(main->controls->room_player, Vec2(300, 200));

  // The run's state changes clear the router: a key held through a change is released.
  ASSERT_TRUE(game().start(3, "claw"));
  key(Key::d, true);
  game().toggle_pause();
  EXPECT_EQ(main->controls->command().move, Vec2());
}

// The tuning file beside the assets sets the values of every run; a value it may not set is reported on the
// standard error and keeps its compiled-in value.
TEST_F(MainTest, TheTuningFileTunesEveryRunAndReportsWhatItRefuses) {
  auto file = std::make_shared<Asset>();
  file->kind = AssetKind::data;
  file->bytes = std::make_shared<const std::string>(R"({"boss_time": 200, "effect_limit": 30, "enemy_limit": -4})");
  loader.add_builtin("data/prototype.json", file);
  testing::internal::CaptureStderr();
  build();
  const std::string reported = testing::internal::GetCapturedStderr();
  // Other services may say things of their own on the standard error; the tuning file's lines are these.
  const std::string line = "data/prototype.json: enemy_limit: needs a whole number from 0 to 100000; kept 240\n";
  EXPECT_NE(reported.find(line), std::string::npos) << reported;
  EXPECT_EQ(reported.find("data/prototype.json"), reported.rfind("data/prototype.json")) << "one line only";
  EXPECT_EQ(game().tuning->boss_time, 200.0);
  EXPECT_EQ(game().tuning->enemy_limit, 240);
  ASSERT_TRUE(game().start(3, "claw"));
  EXPECT_EQ(game().rules->boss_time, 200.0);
  EXPECT_EQ(game().rules->effect_limit, 30);
  EXPECT_EQ(game().combat->effect_limit, 30);
}

TEST_F(MainTest, TheRunSeesTheWindowOnlyThroughTheRecordedCommands) {
  // Commands recorded in a window of 640 view units: walking to the arena's right edge, where the view's width
  // decides where the camera stops.
  RunRecording recording;
  recording.seed = 17;
  RunCommand walk;
  walk.move = {1.0, 0.2};
  recording.commands.assign(500, walk);
  const uint64_t recorded = replay(recording);
  // Windows 960, 1280 and 1560 pixels wide show 480, 640 and 780 units: each router puts its own view into the
  // commands it builds, and the recorded commands replay alike in every one of them.
  for (const double width : {960.0, 1280.0, 1560.0}) {
    SCOPED_TRACE(width);
    host.screen.pixels = {width, 720};
    host.screen.window = {width, 720};
    build();
    EXPECT_EQ(main->controls->command().view_size, Vec2(width / 2.0, 360));
    EXPECT_EQ(main->world->view_size, Vec2(width / 2.0, 360));
    game().profile = nullptr;  // as the recording was made
    ASSERT_TRUE(game().start(recording.seed, recording.weapon));
    for (const RunCommand& c : recording.commands) game().tick(1.0 / 60.0, c);
    EXPECT_EQ(run_state_hash(game()), recorded);
  }
}

TEST_F(MainTest, TheFrameRateSettingSetsTheRenderHeightWithTheSameView) {
  build();
  EXPECT_EQ(main->world_viewport.height(), 720);
  EXPECT_EQ(main->world_viewport.width(), 1280);
  EXPECT_EQ(main->world_scale, 2.0);
  EXPECT_TRUE(main->art->flow().high_detail);
  // A settings change is saved, and every save attempt applies the settings.
  profile().settings.fps = 30;
  profile().dirty = true;
  ASSERT_TRUE(profile().save());
  EXPECT_EQ(host.cap, 30);
  EXPECT_EQ(main->world_viewport.height(), 540);
  EXPECT_EQ(main->world_viewport.width(), 960);
  EXPECT_EQ(main->world_scale, 1.5);
  EXPECT_FALSE(main->art->flow().high_detail) << "shadow strokes in less detail at 30 frames";
  EXPECT_EQ(main->controls->view_size, Vec2(640, 360)) << "the view always shows 360 units of height";
  EXPECT_EQ(main->window_to_canvas({640, 360}), Vec2(320, 180));
}

TEST_F(MainTest, AWindowTooWideForAPictureKeepsTheViewWithThePictureItHas) {
  build();
  ASSERT_EQ(main->world_viewport.width(), 1280);
  // A window one pixel high: its offscreen picture would be 720 x 720 million pixels, which no renderer makes.
  host.screen.pixels = {1000000, 1};
  host.screen.window = {1000000, 1};
  main->resized();
  EXPECT_EQ(main->world_viewport.width(), 1280) << "the old picture stays";
  EXPECT_EQ(main->world_viewport.height(), 720);
  EXPECT_EQ(main->controls->view_size, Vec2(640, 360)) << "and so does the view drawn into it";
  EXPECT_EQ(main->world->view_size, Vec2(640, 360));
  EXPECT_EQ(main->world_scale, 2.0);

  // A shape the renderer can make takes both on together again.
  host.screen.pixels = {1440, 720};
  host.screen.window = {1440, 720};
  main->resized();
  EXPECT_EQ(main->world_viewport.width(), 1440);
  EXPECT_EQ(main->controls->view_size, Vec2(720, 360));
  EXPECT_EQ(main->world->view_size, Vec2(720, 360));
}

TEST_F(MainTest, ACloseInPlayPausesBanksSavesAndQuitsAMomentLater) {
  build();
  play_with_earnings();
  const int cores = profile().cores;
  main->lifecycle(Lifecycle::close);
  EXPECT_EQ(game().state, RunState::pause);
  EXPECT_EQ(profile().cores, cores + 2);
  EXPECT_FALSE(profile().dirty) << "saved";
  EXPECT_TRUE(main->quitting);
  EXPECT_TRUE(main->sound->stopped);
  EXPECT_FALSE(host.quit_requested) << "the quit waits 0.08 s";
  host.advance(0.05);
  EXPECT_FALSE(host.quit_requested);
  host.advance(0.04);
  EXPECT_TRUE(host.quit_requested);

  // After it, the run no longer steps and further requests do nothing.
  game().state = RunState::play;
  const double elapsed = game().elapsed;
  main->physics_step(1.0 / 60.0);
  EXPECT_EQ(game().elapsed, elapsed);
  host.timers.clear();
  main->request_quit();
  EXPECT_TRUE(host.timers.empty());
}

TEST_F(MainTest, ClosingDuringALevelUpChoiceBanksAndSavesToo) {
  build();
  play_with_earnings();
  game().state = RunState::upgrade;
  main->request_quit();
  EXPECT_EQ(game().state, RunState::pause);
  EXPECT_EQ(game().pause_origin, RunState::upgrade);
  EXPECT_EQ(game().banked_cores, 2);
  EXPECT_FALSE(profile().dirty);
  EXPECT_TRUE(main->quitting);
}

TEST_F(MainTest, APendingSettingsChangeIsSavedOnQuitAndDiscardingSkipsEverything) {
  build();
  main->hud->settings_dirty = true;
  int saves = 0;
  profile().changed.connect([&] { ++saves; });
  main->request_quit();
  EXPECT_FALSE(main->hud->settings_dirty);
  EXPECT_EQ(saves, 1);

  MainTest::build();
  play_with_earnings();
  main->request_quit(true);
  EXPECT_EQ(game().state, RunState::play) << "no pause, no banking";
  EXPECT_EQ(game().banked_cores, 0);
  EXPECT_TRUE(main->quitting);
}

TEST_F(MainTest, AFailedSaveOnQuitOpensTheSaveExitDialog) {
  build();
  play_with_earnings();
  disk_full();
  main->lifecycle(Lifecycle::close);
  EXPECT_EQ(game().state, RunState::pause);
  EXPECT_EQ(game().banked_cores, 2) << "the cores are banked into the profile in memory";
  EXPECT_TRUE(profile().dirty);
  EXPECT_FALSE(profile().error.empty());
  EXPECT_FALSE(main->quitting) << "the game keeps running";
  EXPECT_TRUE(main->stepping);
  EXPECT_TRUE(host.timers.empty());
  EXPECT_FALSE(main->sound->stopped);
  Hud& hud = *main->hud;
  EXPECT_EQ(hud.overlay_kind, OverlayKind::save_exit);
  ASSERT_NE(button("save_exit_back"), nullptr);
  ASSERT_NE(button("retry_save"), nullptr);
  ASSERT_NE(button("save_exit_confirm"), nullptr);
  EXPECT_EQ(button("save_exit_confirm")->text, "仍要退出");

  // Back: the dialog closes over the paused run.
  button("save_exit_back")->activate();
  EXPECT_EQ(hud.overlay_kind, OverlayKind::none);
  EXPECT_EQ(hud.page(), PageName::pause);
  EXPECT_FALSE(main->quitting);

  // Closing again opens it again; a retry once the disk has room saves, and the dialog then offers a plain quit.
  main->lifecycle(Lifecycle::close);
  ASSERT_EQ(hud.overlay_kind, OverlayKind::save_exit);
  files.clear_failures();
  button("retry_save")->activate();
  EXPECT_FALSE(profile().dirty);
  EXPECT_EQ(hud.overlay_kind, OverlayKind::save_exit);
  ASSERT_NE(button("save_exit_confirm"), nullptr);
  EXPECT_EQ(button("save_exit_confirm")->text, "退出游戏");
  button("save_exit_confirm")->activate();
  EXPECT_TRUE(main->quitting);
  host.advance(0.1);
  EXPECT_TRUE(host.quit_requested);
}

TEST_F(MainTest, TheSaveExitDialogQuitsWithoutSavingAndASecondCloseAlwaysQuits) {
  build();
  play_with_earnings();
  disk_full();
  main->lifecycle(Lifecycle::close);
  ASSERT_NE(button("save_exit_confirm"), nullptr);
  button("save_exit_confirm")->activate();
  EXPECT_TRUE(main->quitting) << "quit without saving";
  host.advance(0.1);
  EXPECT_TRUE(host.quit_requested);
  EXPECT_TRUE(profile().dirty);

  // The window's close asked for again while the dialog shows: the save is tried once more, then the game
  // closes however it went.
  files.clear_failures();
  MainTest::build();
  play_with_earnings();
  disk_full();
  main->lifecycle(Lifecycle::close);
  ASSERT_EQ(main->hud->overlay_kind, OverlayKind::save_exit);
  int saves = 0;
  profile().changed.connect([&] { ++saves; });
  main->lifecycle(Lifecycle::close);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(main->quitting);
}

TEST_F(MainTest, ASaveThatFailedOnSuspendIsMadeOnResume) {
  build();
  play_with_earnings();
  disk_full();
  main->lifecycle(Lifecycle::paused);
  EXPECT_TRUE(profile().dirty);
  EXPECT_FALSE(profile().error.empty());
  files.clear_failures();
  main->lifecycle(Lifecycle::resumed);
  EXPECT_FALSE(profile().dirty);
  EXPECT_TRUE(profile().error.empty());
  Profile reread;
  reread.attach_storage(files, "/data");
  reread.load_profile(false);
  EXPECT_EQ(reread.cores, profile().cores) << "the banked cores reached the disk";
}

TEST_F(MainTest, QuittingDoesNotSaveAProfileWhoseStorageIsBlocked) {
  build();
  profile().storage_valid = false;
  profile().dirty = true;
  int saves = 0;
  profile().changed.connect([&] { ++saves; });
  main->request_quit();
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(main->quitting);
}

TEST_F(MainTest, SuspendPausesSilencesAndBanksWithASave) {
  build();
  play_with_earnings();
  main->lifecycle(Lifecycle::paused);
  EXPECT_EQ(game().state, RunState::pause);
  EXPECT_TRUE(main->sound->suspended);
  EXPECT_EQ(game().banked_cores, 2);
  EXPECT_FALSE(profile().dirty);
  EXPECT_FALSE(main->quitting);

  main->lifecycle(Lifecycle::resumed);
  EXPECT_FALSE(main->sound->suspended);
  EXPECT_EQ(game().state, RunState::pause) << "resuming the program does not resume the run";
}

TEST_F(MainTest, SuspendAtTheTitleSavesOnlyADirtyProfile) {
  build();
  int saves = 0;
  profile().changed.connect([&] { ++saves; });
  main->lifecycle(Lifecycle::paused);
  EXPECT_EQ(saves, 0);
  main->lifecycle(Lifecycle::resumed);
  profile().dirty = true;
  main->lifecycle(Lifecycle::paused);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(profile().dirty);
}

TEST_F(MainTest, SuspendSavesASettingsChangeStillWaitingForItsDelayedSave) {
  build();
  profile().settings.music = 0.25;
  main->hud->delay_settings_save();
  main->lifecycle(Lifecycle::paused);
  EXPECT_FALSE(main->hud->settings_dirty);
  EXPECT_FALSE(profile().dirty);
  Profile reread;
  reread.attach_storage(files, "/data");
  reread.load_profile(false);
  EXPECT_EQ(reread.settings.music, 0.25) << "on the disk before the system may end the program";
}

TEST_F(MainTest, ResumeDropsHeldInputAndRetriesAFailedSave) {
  build();
  ASSERT_TRUE(game().start(5, "claw"));
  key(Key::w, true);
  main->lifecycle(Lifecycle::resumed);
  EXPECT_EQ(main->controls->command().move, Vec2()) << "a key held across the suspend is forgotten";

  int saves = 0;
  profile().changed.connect([&] { ++saves; });
  profile().dirty = true;
  main->lifecycle(Lifecycle::resumed);
  EXPECT_EQ(saves, 0) << "dirty alone waits for the next saving point";
  profile().error = "收益尚未保存 · 写入失败";
  main->lifecycle(Lifecycle::resumed);
  EXPECT_EQ(saves, 1) << "an earlier failed save is tried again";
}

TEST_F(MainTest, LosingFocusPausesPlayAndResetsALevelUpChoice) {
  build();
  ASSERT_TRUE(game().start(5, "claw"));
  main->lifecycle(Lifecycle::focus_lost);
  EXPECT_EQ(game().state, RunState::pause);

  game().state = RunState::upgrade;
  int changes = 0;
  game().state_changed.connect([&] { ++changes; });
  const int token = game().upgrade_token;
  main->lifecycle(Lifecycle::focus_lost);
  EXPECT_EQ(game().state, RunState::upgrade);
  EXPECT_EQ(game().upgrade_token, token + 1);
  EXPECT_EQ(changes, 1) << "the level-up page is rebuilt with nothing selected";
}

TEST_F(MainTest, BackRequestsCloserThan180MsCountOnceAndAnAimIsCancelledFirst) {
  build();
  ASSERT_TRUE(game().start(5, "claw"));
  game().energy = 100.0;  // a full charge: the skill may be aimed
  host.time.set(10.0);
  key(Key::escape, true);
  EXPECT_EQ(main->back_clock, 10000);
  EXPECT_EQ(game().state, RunState::pause);
  // On the pause page Escape is the page's own back key, which the root does not hold back.
  host.time.set(10.1);
  key(Key::escape, false);
  key(Key::escape, true);
  EXPECT_EQ(game().state, RunState::play);
  EXPECT_EQ(main->back_clock, 10000);
  host.time.set(10.15);
  main->lifecycle(Lifecycle::back);
  EXPECT_EQ(main->back_clock, 10000) << "a back request within 180 ms of the last one is ignored";
  EXPECT_EQ(game().state, RunState::play);
  host.time.set(10.2);
  main->lifecycle(Lifecycle::back);
  EXPECT_EQ(main->back_clock, 10200);
  EXPECT_EQ(game().state, RunState::pause);
  game().toggle_pause();

  // A skill aim held by the right mouse button: the back only lets it go, and the next step ends it.
  key(Key::escape, false);
  ASSERT_TRUE(main->input(InputEvent::mouse_event(3, true, {700, 360})));
  main->physics_step(1.0 / 60.0);
  ASSERT_TRUE(game().aim->active);
  host.time.set(11.0);
  main->go_back();
  EXPECT_FALSE(main->controls->aiming(game()));
  main->physics_step(1.0 / 60.0);
  EXPECT_FALSE(game().aim->active);
  EXPECT_EQ(main->back_clock, 10200) << "cancelling the aim is not a back";
}

TEST_F(MainTest, RoutesTheRunKeysInPlayOnly) {
  build();
  key(Key::w, true);
  EXPECT_EQ(main->controls->command().move, Vec2()) << "at the title keys go to the interface";
  ASSERT_TRUE(game().start(5, "claw"));
  key(Key::w, true);
  key(Key::right, true);
  key(Key::j, true);
  RunCommand c = main->controls->command();
  EXPECT_NEAR(c.move.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(c.move.y, -std::sqrt(0.5), 1e-12);
  EXPECT_TRUE(c.attack);
  key(Key::j, true, true);
  EXPECT_FALSE(main->controls->command().attack) << "a repeat never presses again";
  key(Key::w, false);
  key(Key::right, false);
  EXPECT_EQ(main->controls->command().move, Vec2());
  EXPECT_FALSE(main->input(InputEvent::key_event(Key::q, true))) << "other keys are not the run's";
}

TEST_F(MainTest, TouchesWorkTheOnScreenControlsOnAPhone) {
  host.screen.phone = true;
  build();
  InputRouter& router = *main->controls;
  EXPECT_TRUE(router.mobile);
  EXPECT_FALSE(main->touch_preview);
  EXPECT_EQ(router.context, &main->layout_context);
  EXPECT_EQ(router.hud, main->hud.get());
  EXPECT_EQ(router.layout.dp_scale, main->layout_context.dp_scale);
  ASSERT_TRUE(game().start(5, "claw"));
  // Window pixels are UI units on this 1280 x 720 screen.
  const Vec2 devour = router.layout.center(ControlAction::devour);
  EXPECT_TRUE(main->input(InputEvent::touch_event(0, true, devour)));
  EXPECT_TRUE(main->input(InputEvent::touch_event(0, false, devour)));
  EXPECT_TRUE(router.command().devour);
  // A finger in the left half walks; the keys do not on a touch layout.
  EXPECT_TRUE(main->input(InputEvent::touch_event(1, true, {200, 400})));
  InputEvent drag = InputEvent::touch_event(1, true, {200 + 2 * router.layout.stick_radius, 400});
  drag.kind = InputKind::touch_motion;
  EXPECT_TRUE(main->input(drag));
  key(Key::w, true);
  EXPECT_EQ(router.command().move, Vec2(1, 0));
  // The pause button pauses, and the finger still down stays blocked on the pause page.
  EXPECT_TRUE(main->input(InputEvent::touch_event(2, true, router.layout.center(ControlAction::pause))));
  EXPECT_EQ(game().state, RunState::pause);
  EXPECT_EQ(router.blocked, (std::set<int>{1, 2}));
}

TEST_F(MainTest, TheTouchPreviewMakesTheLeftMouseButtonAFinger) {
  host.screen.args = {"--touch-preview"};
  build();
  InputRouter& router = *main->controls;
  EXPECT_TRUE(router.mobile);
  EXPECT_TRUE(main->touch_preview);
  ASSERT_TRUE(game().start(5, "claw"));
  EXPECT_TRUE(main->input(InputEvent::mouse_event(1, true, {200, 400})));
  EXPECT_EQ(router.stick_id, MouseTouch::INDEX);
  InputEvent motion;
  motion.kind = InputKind::mouse_motion;
  motion.position = {200, 400 - 2 * router.layout.stick_radius};
  EXPECT_TRUE(main->input(motion));
  EXPECT_EQ(router.command().move, Vec2(0, -1));
  EXPECT_TRUE(main->input(InputEvent::mouse_event(1, false, motion.position)));
  EXPECT_EQ(router.command().move, Vec2());
  EXPECT_TRUE(main->input(InputEvent::mouse_event(1, true, router.layout.center(ControlAction::dodge))));
  EXPECT_TRUE(router.command().dodge);
}

TEST_F(MainTest, TheDesktopMouseClicksTheControlsAndAimsTheSkill) {
  build();
  InputRouter& router = *main->controls;
  ASSERT_TRUE(game().start(5, "claw"));
  game().energy = 100.0;  // a full charge: the skill may be aimed
  EXPECT_TRUE(main->input(InputEvent::mouse_event(1, true, router.layout.center(ControlAction::devour))));
  EXPECT_TRUE(router.command().devour);
  EXPECT_FALSE(main->input(InputEvent::mouse_event(1, true, {640, 300}))) << "nothing under the mouse";

  // The right button aims at the ground under the mouse: the window is twice the world canvas here. The run's
  // aim follows it in the next step.
  game().camera = game().player_pos;
  EXPECT_TRUE(main->input(InputEvent::mouse_event(3, true, {640 + 80, 360})));
  main->physics_step(1.0 / 60.0);
  ASSERT_TRUE(game().aim->active);
  EXPECT_EQ(game().aim->world_cursor, game().camera + Vec2(40, 0));
  EXPECT_TRUE(main->input(InputEvent::mouse_event(3, false, {640 + 80, 360})));
  const RunCommand release = router.command();
  EXPECT_TRUE(release.aim.released);
  EXPECT_EQ(release.pointer_world, game().camera + Vec2(40, 0));

  EXPECT_TRUE(main->input(InputEvent::mouse_event(1, true, router.layout.center(ControlAction::pause))));
  EXPECT_EQ(game().state, RunState::pause);
}

TEST_F(MainTest, EveryLayoutPlacesTheControlsFromTheSettings) {
  build();
  InputRouter& router = *main->controls;
  const Rect standard = router.layout.rect(ControlAction::attack);
  profile().settings.control_layout = {{"attack", {{"x", 0.8}, {"y", 0.5}, {"size", 100}}}};
  main->layout();
  EXPECT_NEAR(router.layout.center(ControlAction::attack).y, 360, 1e-9);
  EXPECT_EQ(router.layout.rect(ControlAction::attack).w, 100.0);
  // A saved layout that breaks the rules is not used, and stays saved as it was.
  profile().settings.control_layout = {{"attack", {{"x", 0.1}, {"y", 0.5}}}};
  main->layout();
  EXPECT_EQ(router.layout.rect(ControlAction::attack), standard);
  EXPECT_EQ(profile().settings.control_layout["attack"]["x"], 0.1);
}

TEST_F(MainTest, ALayoutChangePausesPlayOnlyOnATouchLayoutOutsideReview) {
  struct Case {
    bool phone;
    bool review;
    RunState after;
  };
  for (const Case c :
       {Case{true, false, RunState::pause}, Case{false, false, RunState::play}, Case{true, true, RunState::play}}) {
    host.screen = FakeDisplay{};
    host.screen.phone = c.phone;
    host.screen.debug = c.review;
    if (c.review) host.screen.args = {"--art-review"};
    build();
    ASSERT_TRUE(game().start(5, "claw"));
    main->layout();
    EXPECT_EQ(game().state, RunState::play) << "the same screen is no change";
    host.screen.pixels = {720, 1280};
    host.screen.window = {720, 1280};
    host.screen.safe = {0, 0, 720, 1280};
    main->resized();
    EXPECT_EQ(game().state, c.after) << "phone " << c.phone << ", review " << c.review;
  }
}

TEST_F(MainTest, ReviewModeUsesAProfileThatOwnsEveryWeaponAndStartsRunsFull) {
  host.screen.debug = true;
  host.screen.args = {"--art-review"};
  build();
  EXPECT_TRUE(main->review_mode);
  EXPECT_TRUE(game().allow_foreign_preview);
  EXPECT_EQ(profile().unlocked_weapons.size(), 4u);
  EXPECT_EQ(profile().cores, 120);
  EXPECT_EQ(profile().selected_weapon, "whip");
  ASSERT_TRUE(game().start(5, ""));
  EXPECT_EQ(game().energy, 100.0);

  // Without a debug build the argument means nothing.
  host.screen.debug = false;
  build();
  EXPECT_FALSE(main->review_mode);
}
