#include "shell/InputRouter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Format.h"
#include "combat/ChargedSkill.h"
#include "combat/SkillAim.h"
#include "rooms/logic/SideRoom.h"
#include "run/Depth.h"
#include "shell/UILayout.h"
#include "shell/logic/HudInput.h"
#include "shell/logic/InputHost.h"
#include "support/RunFixture.h"

namespace {

using A = ControlAction;

// An interface that records what the router hands it and takes every touch.
struct RecordingHud : HudInput {
  bool pointer_press(int id, Vec2 point) override {
    calls.push_back(format("press %d %.0f,%.0f", id, point.x, point.y));
    return takes;
  }
  bool pointer_drag(int id, Vec2 point, Vec2 relative) override {
    calls.push_back(format("drag %d %.0f,%.0f by %.0f,%.0f", id, point.x, point.y, relative.x, relative.y));
    return takes;
  }
  bool pointer_release(int id, Vec2 point, bool canceled) override {
    calls.push_back(format("release %d %.0f,%.0f%s", id, point.x, point.y, canceled ? " canceled" : ""));
    return takes;
  }
  void cancel_pointer() override { calls.push_back("cancel"); }
  void open_attributes() override { calls.push_back("attributes"); }

  std::vector<std::string> calls;
  bool takes = true;
};

// A window of 1280 x 720 pixels showing the world canvas (360 high) at twice its size.
struct HalfHost : InputHost {
  Vec2 window_to_canvas(Vec2 window_point) const override { return window_point / 2.0; }
};

InputEvent finger(int index, bool pressed, Vec2 position, bool canceled = false) {
  InputEvent e = InputEvent::touch_event(index, pressed, position);
  e.canceled = canceled;
  return e;
}

InputEvent finger_move(int index, Vec2 position, Vec2 motion = {}) {
  InputEvent e = InputEvent::touch_event(index, true, position);
  e.kind = InputKind::touch_motion;
  e.motion = motion;
  return e;
}

InputEvent mouse_move(Vec2 position) {
  InputEvent e;
  e.kind = InputKind::mouse_motion;
  e.position = position;
  return e;
}

// A run in play driven by a router, wired as the root wires them: the run's state changes clear the input, and
// entering an area forgets the touches. The window is 1280 x 720 pixels at 160 dpi, so window pixels, UI units and
// dp are all the same.
struct RouterRun : RunFixture {
  explicit RouterRun(bool touch_device = true) {
    context.configure({1280, 720}, {0, 0, 1280, 720}, 160, touch_device);
    router.mobile = touch_device;
    router.context = &context;
    router.hud = &hud;
    router.layout.configure(context, "standard", {});
    run.state_changed.connect([this] { router.clear(); });
    run.area_entered.connect([this] { router.reset_after_resume(); });
    EXPECT_TRUE(run.start(7, "claw"));
    run.energy = 100.0;  // a full charge: the skill may be aimed
    router.command();    // the start's clear is seen
    hud.calls.clear();
  }

  // One fixed step with the router's command, as the root steps the run; returns the command.
  RunCommand step() {
    const RunCommand c = router.command();
    run.tick(1.0 / 60.0, c);
    return c;
  }
  // The run's skill aim following the router's next command: the cast its release gives, if any.
  std::optional<CastRequest> aim_step() {
    const RunCommand c = router.command();
    return run.aim->follow(c.aim, c.pointer_world, run);
  }

  Vec2 at(A action) const { return router.layout.center(action); }
  bool down(int index, Vec2 p) { return router.touch(finger(index, true, p), run); }
  bool up(int index, Vec2 p, bool canceled = false) { return router.touch(finger(index, false, p, canceled), run); }
  bool move(int index, Vec2 p) { return router.touch(finger_move(index, p), run); }
  void key_down(Key k) { router.key_event(k, true); }
  void key_up(Key k) { router.key_event(k, false); }
  bool click(int button, bool pressed, Vec2 p) {
    return router.mouse(InputEvent::mouse_event(button, pressed, p), run, host);
  }
  // Opens a side room of a kind in a phase, as the run shows it.
  SideRoom& side_room(const char* kind, RoomPhase phase) {
    run.room = std::make_unique<SideRoom>(kind, 3);
    run.room->phase = phase;
    run.area_mode = AreaMode::side;
    run.display_area = Area::side;
    return *run.room;
  }

  UILayout context;
  InputRouter router;
  RecordingHud hud;
  HalfHost host;
};

}  // namespace

// --- Keys ---------------------------------------------------------------------------------------------------------

TEST(InputRouterKeys, APressCountsInExactlyOneCommand) {
  RouterRun f(false);
  f.key_down(Key::j);
  RunCommand first = f.router.command();
  EXPECT_TRUE(first.attack);
  EXPECT_TRUE(first.attack_held);
  // Held: the level stays, the press does not come again, and neither echoes nor a second press add one.
  f.router.key_event(Key::j, true, true);
  f.router.key_event(Key::j, true);
  RunCommand held = f.router.command();
  EXPECT_FALSE(held.attack);
  EXPECT_TRUE(held.attack_held);
  f.key_up(Key::j);
  EXPECT_FALSE(f.router.command().attack_held);
  f.key_down(Key::j);
  EXPECT_TRUE(f.router.command().attack);

  // Two presses of K between two steps give one devour.
  f.key_down(Key::k);
  f.key_up(Key::k);
  f.key_down(Key::k);
  EXPECT_TRUE(f.router.command().devour);
  EXPECT_FALSE(f.router.command().devour);
}

TEST(InputRouterKeys, EachBindingAsksForItsAction) {
  struct Case {
    Key key;
    bool RunCommand::*flag;
  };
  for (const Case& c :
       {Case{Key::j, &RunCommand::attack}, Case{Key::k, &RunCommand::devour}, Case{Key::space, &RunCommand::dodge},
        Case{Key::l, &RunCommand::skill}, Case{Key::e, &RunCommand::interact}}) {
    RouterRun f(false);
    f.key_down(c.key);
    const RunCommand command = f.router.command();
    int set = 0;
    for (bool RunCommand::*flag :
         {&RunCommand::attack, &RunCommand::devour, &RunCommand::dodge, &RunCommand::skill, &RunCommand::interact}) {
      set += command.*flag ? 1 : 0;
    }
    EXPECT_TRUE(command.*c.flag) << static_cast<int>(c.key);
    EXPECT_EQ(set, 1) << static_cast<int>(c.key);
  }
}

TEST(InputRouterKeys, MovementFromHeldKeys) {
  struct Case {
    std::vector<Key> keys;
    Vec2 move;
  };
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {{Key::d}, {1, 0}},
      {{Key::left}, {-1, 0}},
      {{Key::w, Key::d}, {h, -h}},
      {{Key::down, Key::a}, {-h, h}},
      {{Key::a, Key::d}, {0, 0}},
      {{Key::w, Key::s, Key::right}, {1, 0}},
      {{Key::d, Key::right}, {1, 0}},
  };
  for (const Case& c : cases) {
    RouterRun f(false);
    for (const Key k : c.keys) f.key_down(k);
    const Vec2 move = f.router.command().move;
    EXPECT_NEAR(move.x, c.move.x, 1e-12) << c.keys.size();
    EXPECT_NEAR(move.y, c.move.y, 1e-12) << c.keys.size();
  }
  // Releasing one of two keys of the same direction stops that direction: each key is its own.
  RouterRun f(false);
  f.key_down(Key::d);
  f.key_down(Key::right);
  f.key_up(Key::d);
  EXPECT_EQ(f.router.command().move, Vec2(1, 0));
}

// --- Touch --------------------------------------------------------------------------------------------------------

TEST(InputRouterTouch, StickFollowsTheFirstTouchInTheLeftHalf) {
  RouterRun f;
  const Vec2 origin{200, 400};
  EXPECT_TRUE(f.down(0, origin));
  EXPECT_EQ(f.router.stick_id, 0);
  // Within 0.15 of the 56 dp radius: idle.
  f.move(0, origin + Vec2(8, 0));
  EXPECT_EQ(f.router.command().move, Vec2());
  // Half way through the live range.
  f.move(0, origin + Vec2(0, 56 * (0.15 + 0.85 / 2)));
  EXPECT_NEAR(f.router.command().move.y, 0.5, 1e-12);
  // At the radius or beyond: length 1.
  f.move(0, origin + Vec2(-56 * 3, 0));
  EXPECT_NEAR(f.router.command().move.x, -1.0, 1e-12);
  // A second touch in the left half does nothing; the origin stays where the first went down.
  EXPECT_FALSE(f.down(1, {300, 300}));
  EXPECT_EQ(f.router.stick_origin, origin);
  // Lifting the stick's touch stops the walk at once.
  EXPECT_TRUE(f.up(0, origin));
  EXPECT_EQ(f.router.command().move, Vec2());
  // A touch in the right half away from every control is not the stick's.
  EXPECT_FALSE(f.down(2, {900, 300}));
}

TEST(InputRouterTouch, ButtonsActAndTheAttackButtonHolds) {
  RouterRun f;
  EXPECT_TRUE(f.down(0, f.at(A::devour)));
  RunCommand c = f.router.command();
  EXPECT_TRUE(c.devour);
  EXPECT_FALSE(c.attack_held);
  EXPECT_FALSE(f.router.command().devour);
  EXPECT_TRUE(f.up(0, f.at(A::devour))) << "the release of a touch that owned a control is consumed";

  EXPECT_TRUE(f.down(1, f.at(A::attack)));
  c = f.router.command();
  EXPECT_TRUE(c.attack);
  EXPECT_TRUE(c.attack_held);
  EXPECT_TRUE(f.move(1, f.at(A::attack) + Vec2(200, -300))) << "its drags stay consumed";
  EXPECT_TRUE(f.router.command().attack_held) << "held wherever the finger goes";
  f.up(1, {0, 0});
  EXPECT_FALSE(f.router.command().attack_held);

  EXPECT_TRUE(f.down(2, f.at(A::dodge)));
  EXPECT_TRUE(f.router.command().dodge);
  EXPECT_TRUE(f.down(3, f.at(A::attributes)));
  EXPECT_EQ(f.hud.calls, std::vector<std::string>{"attributes"});
}

TEST(InputRouterTouch, PauseBlocksTheTouchesThatAreDownUntilLifted) {
  RouterRun f;
  f.down(5, {200, 400});  // the stick
  EXPECT_TRUE(f.down(0, f.at(A::pause)));
  ASSERT_EQ(f.run.state, RunState::pause);
  EXPECT_EQ(f.router.stick_id, InputRouter::NO_STICK);
  EXPECT_EQ(f.router.blocked, (std::set<int>{0, 5}));
  f.hud.calls.clear();
  // Moving over a page button and lifting reaches nothing: the touch is blocked.
  EXPECT_TRUE(f.move(0, {640, 360}));
  EXPECT_TRUE(f.up(0, {640, 360}));
  EXPECT_TRUE(f.hud.calls.empty());
  // Once lifted, the next touch of that index goes to the page.
  EXPECT_TRUE(f.down(0, {640, 360}));
  EXPECT_EQ(f.hud.calls, std::vector<std::string>{"press 0 640,360"});
}

TEST(InputRouterTouch, OutsidePlayEveryTouchGoesToTheInterface) {
  RouterRun f;
  f.run.toggle_pause();
  f.hud.calls.clear();
  EXPECT_TRUE(f.down(0, {100, 100}));
  InputEvent drag = finger_move(0, {110, 100}, {10, 0});
  EXPECT_TRUE(f.router.touch(drag, f.run));
  f.hud.takes = false;
  EXPECT_FALSE(f.up(0, {110, 100})) << "not taken by the page, and it owned no control";
  EXPECT_EQ(f.hud.calls, (std::vector<std::string>{"press 0 100,100", "drag 0 110,100 by 10,0", "release 0 110,100"}));
}

TEST(InputRouterTouch, NothingAnswersDuringAnAreaTransition) {
  RouterRun f;
  f.run.area_mode = AreaMode::transition;
  EXPECT_TRUE(f.down(0, f.at(A::devour)));
  EXPECT_TRUE(f.down(1, {200, 400}));
  EXPECT_FALSE(f.router.command().devour);
  EXPECT_EQ(f.router.stick_id, InputRouter::NO_STICK);
  EXPECT_FALSE(f.router.pointer_action(f.at(A::pause), f.run));
}

TEST(InputRouterTouch, OnlyTouchDevicesWithALayoutContextTakeTouches) {
  RouterRun desktop(false);
  EXPECT_FALSE(desktop.down(0, desktop.at(A::devour)));
  RouterRun phone;
  phone.router.context = nullptr;
  EXPECT_FALSE(phone.down(0, phone.at(A::devour)));
  EXPECT_FALSE(phone.router.command().devour);
}

TEST(InputRouterTouch, SkillButtonAimsByDragAndCastsOnRelease) {
  RouterRun f;
  const Vec2 skill = f.at(A::skill);
  // A tap: the press starts the run's aim at its next step, and the release gives a smart cast once.
  EXPECT_TRUE(f.down(0, skill));
  EXPECT_TRUE(f.router.aiming(f.run));
  EXPECT_FALSE(f.aim_step());
  EXPECT_TRUE(f.run.aim->active);
  EXPECT_EQ(f.run.aim->pointer_id, 0);
  f.up(0, skill);
  std::optional<CastRequest> cast = f.aim_step();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "auto");
  EXPECT_FALSE(f.run.aim->active);
  EXPECT_FALSE(f.aim_step());

  // Press, drag right, release: an aimed cast along the drag.
  f.down(1, skill);
  EXPECT_TRUE(f.move(1, skill + Vec2(30, 0)));
  f.aim_step();
  EXPECT_TRUE(f.run.aim->manual);
  f.up(1, skill + Vec2(40, 0));
  cast = f.aim_step();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "manual");
  EXPECT_EQ(cast->direction, Vec2(1, 0));

  // A touch cancelled by the system casts nothing and ends the aim.
  f.down(2, skill);
  f.move(2, skill + Vec2(0, -60));
  f.aim_step();
  f.up(2, skill, true);
  EXPECT_FALSE(f.aim_step());
  EXPECT_FALSE(f.run.aim->active);

  // Released over the cancel zone: nothing.
  f.down(3, skill);
  f.up(3, f.router.layout.skill_cancel_rect.center());
  EXPECT_FALSE(f.aim_step());
}

TEST(InputRouterTouch, ARefusedAimIsReportedAndStartsNothing) {
  RouterRun f;
  f.run.ability->age = 0.0;  // a cast in progress closes the gate
  EXPECT_TRUE(f.down(0, f.at(A::skill)));
  f.aim_step();
  EXPECT_FALSE(f.run.aim->active);
  EXPECT_EQ(f.run.feedback_action, "skill") << "the refusal goes to the run's action feedback";
  EXPECT_FALSE(f.router.aiming(f.run)) << "the held touch no longer aims";
  f.up(0, f.at(A::skill));
  EXPECT_FALSE(f.aim_step());

  // A second finger on the skill button while one aims is refused the same way.
  f.run.ability->age = -1.0;
  f.run.feedback_action.clear();
  f.down(1, f.at(A::skill));
  f.aim_step();
  ASSERT_TRUE(f.run.aim->active);
  f.down(2, f.at(A::skill));
  f.aim_step();
  EXPECT_EQ(f.run.feedback_action, "skill");
  EXPECT_EQ(f.run.aim->pointer_id, 1);

  // Once a refused touch is lifted and the gate opens, the next press aims.
  f.up(1, f.at(A::skill));
  f.up(2, f.at(A::skill));
  f.aim_step();
  f.down(0, f.at(A::skill));
  f.aim_step();
  EXPECT_TRUE(f.run.aim->active);
}

TEST(InputRouterTouch, SideRoomsAnswerOnlyToTheirControls) {
  struct Case {
    const char* kind;
    RoomPhase phase;
    std::vector<A> answer;
  };
  const Case cases[] = {
      {"parkour", RoomPhase::play, {A::pause, A::dodge}},
      {"catch", RoomPhase::play, {A::pause, A::devour, A::dodge}},
      {"pinball", RoomPhase::play, {A::pause, A::devour, A::dodge, A::skill}},
      {"catch", RoomPhase::intro, {A::interact}},
      {"pinball", RoomPhase::result, {A::interact}},
  };
  for (const Case& c : cases) {
    RouterRun f;
    f.side_room(c.kind, c.phase);
    std::vector<A> answer;
    for (const A action : CONTROL_ACTIONS) {
      const Vec2 p = action == A::interact ? f.router.interaction_box(f.run).center() : f.at(action);
      if (f.router.pointer_action(p, f.run) == action) answer.push_back(action);
    }
    EXPECT_EQ(answer, c.answer) << c.kind << " " << SideRoom::phase_text(c.phase);
  }
  // In the parkour room a touch on the devour button starts nothing.
  RouterRun f;
  f.side_room("parkour", RoomPhase::play);
  EXPECT_FALSE(f.down(0, f.at(A::devour)));
  EXPECT_FALSE(f.router.command().devour);
}

TEST(InputRouterTouch, InteractionBoxMovesAboveTheBottomEdgeDuringSideRoomPlay) {
  RouterRun f;
  EXPECT_EQ(f.router.interaction_box(f.run), f.router.layout.rect(A::interact));
  f.side_room("catch", RoomPhase::play);
  EXPECT_EQ(f.router.interaction_box(f.run), Rect(560, 666, 160, 48));
}

TEST(InputRouterTouch, PinballAimFollowsTheSkillTouch) {
  RouterRun f;
  SideRoom& room = f.side_room("pinball", RoomPhase::play);
  room.facing = {1, 0};
  const Vec2 skill = f.at(A::skill);
  // Without the ball in hand the press starts no aim.
  f.down(0, skill);
  f.step();
  EXPECT_FALSE(room.aiming);
  f.up(0, skill);
  EXPECT_FALSE(f.step().skill) << "and its release shoots nothing";

  room.ball_held = true;
  f.down(1, skill);
  f.step();
  EXPECT_TRUE(room.aiming);
  EXPECT_EQ(room.aim_direction, Vec2(1, 0)) << "starts where the traveler faces";
  f.move(1, skill + Vec2(0, -9));
  f.step();
  EXPECT_EQ(room.aim_direction, Vec2(1, 0)) << "within 10 dp the aim stays";
  f.move(1, skill + Vec2(0, -30));
  f.step();
  EXPECT_EQ(room.aim_direction, Vec2(0, -1));
  f.up(1, skill + Vec2(-30, 0));
  EXPECT_TRUE(f.step().skill);
  EXPECT_FALSE(room.aiming);
  EXPECT_EQ(room.aim_direction, Vec2(-1, 0)) << "the release point aims last";
  EXPECT_FALSE(room.ball_held) << "the room shoots on the release";
  room.ball_held = true;  // and has the ball back for the next aims

  // A cancelled touch puts the aim down without a shot.
  f.down(2, skill);
  f.step();
  EXPECT_TRUE(room.aiming);
  f.up(2, skill, true);
  EXPECT_FALSE(f.step().skill);
  EXPECT_FALSE(room.aiming);

  // A press and its release between two steps still aim and shoot.
  f.down(3, skill);
  f.move(3, skill + Vec2(0, 40));
  f.up(3, skill + Vec2(0, 40));
  EXPECT_TRUE(f.step().skill);
  EXPECT_EQ(room.aim_direction, Vec2(0, 1));
  EXPECT_FALSE(room.aiming);
}

// --- Clearing -----------------------------------------------------------------------------------------------------

TEST(InputRouterClear, DropsEverythingAndBlocksHeldTouches) {
  RouterRun f;
  f.key_down(Key::d);
  f.key_down(Key::k);
  f.down(0, {200, 400});
  f.down(1, f.at(A::attack));
  f.down(2, f.at(A::skill));
  f.step();
  ASSERT_TRUE(f.run.aim->active);
  f.run.attack_buffer = 0.2;
  f.hud.calls.clear();

  f.router.clear();
  RunCommand c = f.router.command();
  EXPECT_TRUE(c.cleared);
  EXPECT_EQ(c.move, Vec2());
  EXPECT_FALSE(c.devour || c.attack || c.attack_held || c.aim.held || c.aim.began);
  EXPECT_TRUE(f.router.owners.empty());
  EXPECT_EQ(f.hud.calls, std::vector<std::string>{"cancel"});
  EXPECT_TRUE(f.router.keys.empty()) << "a key still down must be pressed again";
  // The step with that command drops the run's side of the input.
  f.run.tick(1.0 / 60.0, c);
  EXPECT_EQ(f.run.attack_buffer, 0.0);
  EXPECT_FALSE(f.run.attack_held);
  EXPECT_FALSE(f.run.aim->active);
  EXPECT_FALSE(f.router.command().cleared) << "seen by one step only";

  // Touches held through the clear stay blocked until lifted, even over a button.
  EXPECT_TRUE(f.move(0, f.at(A::devour)));
  EXPECT_TRUE(f.up(1, f.at(A::devour)));
  EXPECT_FALSE(f.router.command().devour);
  EXPECT_EQ(f.router.stick_id, InputRouter::NO_STICK);
  EXPECT_TRUE(f.down(1, f.at(A::devour)));
  EXPECT_TRUE(f.router.command().devour);
  // A touch made after the clear is not blocked.
  EXPECT_TRUE(f.down(3, {200, 400}));
  EXPECT_EQ(f.router.stick_id, 3);
}

TEST(InputRouterClear, AClearDropsThePinballAim) {
  RouterRun f;
  SideRoom& room = f.side_room("pinball", RoomPhase::play);
  room.ball_held = true;
  f.down(0, f.at(A::skill));
  f.step();
  ASSERT_TRUE(room.aiming);
  f.router.clear();
  f.step();
  EXPECT_FALSE(room.aiming);
}

TEST(InputRouterClear, ResetAfterResumeForgetsTheTouchesToo) {
  RouterRun f;
  f.down(0, {200, 400});
  f.router.reset_after_resume();
  EXPECT_TRUE(f.router.blocked.empty());
  EXPECT_TRUE(f.router.active_touches.empty());
  // The finger's next press counts again, as the start of a new touch.
  EXPECT_TRUE(f.down(0, f.at(A::dodge)));
  EXPECT_TRUE(f.router.command().dodge);
}

TEST(InputRouterClear, TheRunsStateChangesClearAndEnteringAnAreaForgetsTheTouches) {
  RouterRun f;
  f.down(0, {200, 400});
  f.run.toggle_pause();
  EXPECT_EQ(f.router.blocked, std::set<int>{0}) << "a change of state blocks what is down";
  f.run.toggle_pause();
  // Back from a side room: the rest after the return ends with the touches forgotten.
  f.run.area_mode = AreaMode::return_ready;
  f.run.return_ready_left = 0.01;
  f.step();
  ASSERT_EQ(f.run.area_mode, AreaMode::main);
  EXPECT_TRUE(f.router.blocked.empty());
  EXPECT_TRUE(f.router.active_touches.empty());
}

// --- Mouse --------------------------------------------------------------------------------------------------------

TEST(InputRouterMouse, WorldPointUnderTheMouse) {
  RouterRun f(false);
  f.run.camera = {500, 400};
  // The window's centre is the camera; its corner is half the view away, with depth taken back out of y.
  EXPECT_EQ(f.router.mouse_world({640, 360}, f.run, f.host), Vec2(500, 400));
  EXPECT_EQ(f.router.mouse_world({1280, 720}, f.run, f.host), Vec2(500 + 320, 400 + 180 / Depth::GROUND_Y));
  // A wider view moves the corner further out; the command carries the view the router was told.
  f.router.view_size = {780, 360};
  EXPECT_EQ(f.router.mouse_world({1280, 720}, f.run, f.host), Vec2(500 + 640 - 390, 400 + 180 / Depth::GROUND_Y));
  EXPECT_EQ(f.router.command().view_size, Vec2(780, 360));
}

TEST(InputRouterMouse, RightButtonAimsAtTheWorldCursor) {
  RouterRun f(false);
  f.run.camera = f.run.player_pos;
  EXPECT_TRUE(f.click(3, true, {640 + 100, 360}));
  EXPECT_EQ(f.router.owners.at(InputRouter::RIGHT_MOUSE), A::skill);
  f.aim_step();
  ASSERT_TRUE(f.run.aim->active);
  EXPECT_TRUE(f.run.aim->desktop);
  EXPECT_EQ(f.run.aim->world_cursor, f.run.player_pos + Vec2(50, 0));
  EXPECT_TRUE(f.router.mouse(mouse_move({640, 360 - 72}), f.run, f.host));
  f.aim_step();
  EXPECT_EQ(f.run.aim->world_cursor, f.run.player_pos + Vec2(0, -50));
  EXPECT_TRUE(f.click(3, false, {640, 360 + 72}));
  EXPECT_TRUE(f.router.owners.empty());
  const std::optional<CastRequest> cast = f.aim_step();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->mode, "manual");
  // The claw aims by heading: the release point gives the heading, its point lies on it.
  EXPECT_EQ(cast->direction, Vec2(0, 1)) << "the release point aims last";
  EXPECT_EQ(cast->point, f.run.player_pos + Vec2(0, 85));

  // Motion with no aim, and any event outside play, is not the router's.
  EXPECT_FALSE(f.router.mouse(mouse_move({10, 10}), f.run, f.host));
  f.run.toggle_pause();
  EXPECT_FALSE(f.click(3, true, {640, 360}));
}

TEST(InputRouterMouse, LeftButtonOnTheSkillButtonAimsLikeATouch) {
  RouterRun f(false);
  const Vec2 skill = f.at(A::skill);
  EXPECT_TRUE(f.click(1, true, skill));
  f.aim_step();
  ASSERT_TRUE(f.run.aim->active);
  EXPECT_FALSE(f.run.aim->desktop);
  EXPECT_EQ(f.run.aim->pointer_id, InputRouter::LEFT_MOUSE);
  EXPECT_TRUE(f.router.mouse(mouse_move(skill + Vec2(-20, 0)), f.run, f.host));
  f.aim_step();
  EXPECT_TRUE(f.run.aim->manual);
  EXPECT_TRUE(f.click(1, false, skill + Vec2(-40, 0)));
  const std::optional<CastRequest> cast = f.aim_step();
  ASSERT_TRUE(cast);
  EXPECT_EQ(cast->direction, Vec2(-1, 0));

  // Refused while a cast runs, and reported; the button is still held until released, and its release casts
  // nothing.
  f.run.ability->age = 0.0;
  EXPECT_TRUE(f.click(1, true, skill));
  f.aim_step();
  EXPECT_FALSE(f.run.aim->active);
  EXPECT_EQ(f.run.feedback_action, "skill");
  EXPECT_TRUE(f.click(1, false, skill));
  EXPECT_FALSE(f.aim_step());
  EXPECT_TRUE(f.router.owners.empty());
}

TEST(InputRouterMouse, LeftButtonHoldsTheAttackButton) {
  RouterRun f(false);
  EXPECT_TRUE(f.click(1, true, f.at(A::attack)));
  RunCommand c = f.router.command();
  EXPECT_TRUE(c.attack);
  EXPECT_TRUE(c.attack_held);
  EXPECT_TRUE(f.router.command().attack_held);
  EXPECT_TRUE(f.click(1, false, {10, 10}));
  EXPECT_FALSE(f.router.command().attack_held);
  // Elsewhere the left button is left to the root, which clicks the other controls through `pointer_action`.
  EXPECT_FALSE(f.click(1, true, f.at(A::devour)));
  EXPECT_EQ(f.router.pointer_action(f.at(A::devour), f.run), A::devour);
}

TEST(InputRouterMouse, PinballAimsFromThePlayerTowardTheCursor) {
  RouterRun f(false);
  SideRoom& room = f.side_room("pinball", RoomPhase::play);
  room.ball_held = true;
  f.router.room_player = {400, 300};
  EXPECT_TRUE(f.click(3, true, {400, 100}));
  EXPECT_EQ(f.router.side_pointer, InputRouter::RIGHT_MOUSE);
  f.step();
  EXPECT_TRUE(room.aiming);
  EXPECT_EQ(room.aim_direction, Vec2(0, -1));
  EXPECT_TRUE(f.router.mouse(mouse_move({600, 300}), f.run, f.host));
  f.step();
  EXPECT_EQ(room.aim_direction, Vec2(1, 0));
  EXPECT_TRUE(f.click(3, false, {600, 300}));
  EXPECT_TRUE(f.step().skill);
  EXPECT_FALSE(room.aiming);
  EXPECT_FALSE(f.run.aim->active) << "the run's own skill aim is not touched in the room";
}
