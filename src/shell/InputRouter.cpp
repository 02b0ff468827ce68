/*
 * Turns key, touch and mouse events into the `RunCommand` the run steps on. Presses leave one-shot
 * flags in `requests`, while held keys, pointer owners, the stick and the two aims last across
 * steps; `command` copies both kinds out and then wipes the one-shot part. A pointer is tied at
 * its press to a control, the stick or an aim, and its later motion and lift follow that tie by
 * id, not by what lies under it. `clear` cuts all ties at once and blocks the fingers still down
 * until they lift.
 */
#include "shell/InputRouter.h"

#include <algorithm>

#include "combat/SkillAim.h"
#include "rooms/logic/SideRoom.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "shell/UILayout.h"
#include "shell/logic/HudInput.h"
#include "shell/logic/InputHost.h"

namespace {

// Fractions of the stick's radius: inside the dead zone the stick is idle, and its strength grows over the rest.
constexpr double kStickDeadZone = 0.15;
// The pinball aim turns only once the pointer is this far (dp) from where it went down.
constexpr double kSideAimDp = 10.0;

bool changing_area(const Run& game) {
  return game.area_mode == AreaMode::transition || game.area_mode == AreaMode::return_ready;
}

bool in_pinball(const Run& game) {
  return game.display_area == Area::side && game.room != nullptr && game.room->id == "pinball";
}

// The pointer id of a mouse button; 0 for the buttons the router does not use.
int mouse_pointer(int button) {
  if (button == 1) return InputRouter::LEFT_MOUSE;
  if (button == 3) return InputRouter::RIGHT_MOUSE;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Keys and the command

void InputRouter::key_event(Key key, bool pressed, bool echo) {
  // A release leaves `requests` alone, so a key tapped and let go between two commands still acts
  // once.
  if (!pressed) {
    keys.erase(key);
    return;
  }
  // After `clear` has emptied `keys`, a key still held down sends only echoes, so it counts again
  // only after a release and a new press.
  if (echo || keys.contains(key)) return;
  keys.insert(key);
  switch (key) {
    case Key::j:
      requests.attack = true;
      break;
    case Key::k:
      requests.devour = true;
      break;
    case Key::space:
      requests.dodge = true;
      break;
    case Key::l:
      requests.skill = true;
      break;
    case Key::e:
      requests.interact = true;
      break;
    // The movement keys raise no request; `movement` reads them from `keys`.
    default:
      break;
  }
}

RunCommand InputRouter::command() {
  RunCommand c;
  c.move = movement();
  // Held attack comes from J or from a pointer that went down on the attack button. It lasts until
  // that pointer lifts, wherever it has moved meanwhile.
  c.attack_held = keys.contains(Key::j) || std::any_of(owners.begin(), owners.end(),
                                                       [](const auto& o) { return o.second == ControlAction::attack; });
  c.attack = requests.attack;
  c.devour = requests.devour;
  c.dodge = requests.dodge;
  c.skill = requests.skill;
  c.interact = requests.interact;
  c.aim = aim;
  c.aim.dp_scale = layout.dp_scale;
  c.aim.cancel_zone = layout.skill_cancel_rect;
  c.room_aim = room_aim;
  c.pointer_world = pointer_world;
  c.cleared = cleared;
  c.view_size = view_size;

  // The one-shot parts are seen by exactly one step.
  requests = {};
  cleared = false;
  // An aim still held keeps its pointer, origin and farthest distance for the next step; only the
  // marks of this step's events go.
  if (aim.held) {
    aim.began = false;
    aim.released = false;
    aim.pressed_while_aiming = false;
  } else {
    // The copy in `c` already carries the release, so the ended aim can be forgotten whole.
    aim = {};
  }
  // The direction outlives the release by one command, so that the shot and its direction reach
  // the room together.
  room_aim.pressed = false;
  if (!room_aim.aiming) room_aim.direction.reset();
  return c;
}

Vec2 InputRouter::movement() const {
  if (mobile) return stick;
  const auto axis = [this](Key a, Key b) { return held(a, b) ? 1.0 : 0.0; };
  // Opposite keys cancel to 0, and a diagonal is no faster than a straight line: right and down
  // give (1, 1), cut to about (0.71, 0.71).
  return Vec2(axis(Key::d, Key::right) - axis(Key::a, Key::left), axis(Key::s, Key::down) - axis(Key::w, Key::up))
      .limit_length(1.0);
}

// ---------------------------------------------------------------------------------------------------------------
// Controls

std::optional<ControlAction> InputRouter::pointer_action(Vec2 point, const Run& game) const {
  if (changing_area(game)) return std::nullopt;
  const bool side = game.display_area == Area::side;
  const bool room_playing = side && game.room != nullptr && game.room->phase == RoomPhase::play;
  const std::string_view room_kind = side && game.room != nullptr ? std::string_view(game.room->id) : "";
  // The first match in the order of `CONTROL_ACTIONS` wins where boxes overlap.
  for (const ControlAction action : CONTROL_ACTIONS) {
    if (side) {
      // A side room answers only to what its game uses, and only to interact outside its play.
      if (!room_playing && action != ControlAction::interact) continue;
      if (action == ControlAction::attack || action == ControlAction::attributes) continue;
      if (action == ControlAction::skill && room_kind != "pinball") continue;
      if (action == ControlAction::devour && room_kind == "parkour") continue;
    }
    if (action == ControlAction::interact) {
      // With nothing to interact with, the box is not there for a touch, which may then still
      // start the stick.
      if (game.can_interact() && interaction_box(game).contains(point)) return action;
      continue;
    }
    if (layout.contains(action, point)) return action;
  }
  return std::nullopt;
}

// During a side room's play the box is 160 x 48 dp and starts 54 dp above the safe area's bottom,
// leaving 6 dp below it. Everywhere else, or before a UI layout is set, it is the control layout's
// own box.
Rect InputRouter::interaction_box(const Run& game) const {
  if (game.display_area == Area::side && game.room != nullptr && game.room->phase == RoomPhase::play &&
      context != nullptr) {
    const Rect& safe = context->safe;
    const double width = context->dp(160.0);
    return {safe.center().x - width / 2.0, safe.y + safe.h - context->dp(54.0), width, context->dp(48.0)};
  }
  return layout.rect(ControlAction::interact);
}

// Pause and attributes act at once; the others wait in `requests` for the next `command`.
void InputRouter::activate(ControlAction action, Run& game) {
  switch (action) {
    case ControlAction::pause:
      game.toggle_pause();
      break;
    case ControlAction::attributes:
      if (hud != nullptr) hud->open_attributes();
      break;
    case ControlAction::attack:
      requests.attack = true;
      break;
    case ControlAction::devour:
      requests.devour = true;
      break;
    case ControlAction::dodge:
      requests.dodge = true;
      break;
    case ControlAction::skill:
      requests.skill = true;
      break;
    case ControlAction::interact:
      requests.interact = true;
      break;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Touches

bool InputRouter::touch(const InputEvent& event, Run& game) {
  if (!mobile || context == nullptr) return false;
  if (event.kind != InputKind::touch && event.kind != InputKind::touch_motion) return false;
  if (game.state == RunState::play && changing_area(game)) return true;
  return event.kind == InputKind::touch_motion ? touch_motion(event, game) : touch_button(event, game);
}

bool InputRouter::touch_motion(const InputEvent& event, const Run& game) {
  const int index = event.touch;
  // A finger held down through `clear` stays inert here until `touch_button` sees it lift.
  if (blocked.contains(index)) return true;
  const Vec2 point = context->to_ui(event.position);
  if (index == stick_id) {
    update_stick(point);
    return true;
  }
  if (index == side_pointer) {
    side_drag(point);
    return true;
  }
  if (aiming(game) && aim.pointer_id == index) {
    drag_aim(point);
    return true;
  }
  if (game.state != RunState::play) {
    // The motion is a difference between two points, so it is only scaled, not converted as a
    // position.
    return hud != nullptr && hud->pointer_drag(index, point, event.motion / context->canvas_scale);
  }
  return owns(index);
}

bool InputRouter::touch_button(const InputEvent& event, Run& game) {
  const int index = event.touch;
  // A canceled touch is handled as a lift, whatever its pressed flag says.
  const bool down = event.pressed && !event.canceled;
  if (down) {
    // Recorded before any other decision, including presses meant for the HUD, because `clear`
    // blocks the fingers listed here.
    active_touches.insert(index);
  } else {
    active_touches.erase(index);
  }
  if (blocked.contains(index)) {
    if (!down) blocked.erase(index);
    return true;
  }
  const Vec2 point = context->to_ui(event.position);

  if (!down) {
    // Read first: the steps below cut the ties that the answer depends on.
    const bool owned = owns(index);
    if (index == side_pointer) {
      side_drag(point);
      side_release(game, event.canceled);
    }
    // Tests `held` and not `aiming`: an aim the run has refused must end with its finger too, or
    // it would stay held.
    if (aim.held && aim.pointer_id == index) lift_aim(point, event.canceled);
    if (index == stick_id) {
      stick_id = NO_STICK;
      stick = {};
    }
    owners.erase(index);
    // The HUD hears of the lift even when a control owned the finger, since the state may have
    // changed while it was down.
    if (game.state != RunState::play) {
      const bool used = hud != nullptr && hud->pointer_release(index, point, event.canceled);
      return used || owned;
    }
    return owned;
  }

  if (game.state != RunState::play) return hud != nullptr && hud->pointer_press(index, point);

  if (const std::optional<ControlAction> action = pointer_action(point, game)) {
    owners[index] = *action;
    if (*action != ControlAction::skill) {
      activate(*action, game);
    } else if (game.display_area == Area::side) {
      side_begin(game, index, point);
    } else {
      press_aim(game, index, point, false);
    }
    return true;
  }
  // Reached only when no control took the point, so a button inside the left half wins over the
  // stick. A second finger in the zone is left unused.
  if (layout.stick_zone.contains(point) && stick_id == NO_STICK) {
    stick_id = index;
    // The stick is centred where the finger lands, so it starts at rest.
    stick_origin = point;
    update_stick(point);
    return true;
  }
  return false;
}

void InputRouter::update_stick(Vec2 point) {
  // Strength starts from 0 at the edge of the dead zone, without a jump. With a radius of 56, a
  // finger 32.2 away gives l = 0.575 and a strength of (0.575 - 0.15) / 0.85 = 0.5; beyond the
  // radius it stays 1. The lower bound keeps a zero radius from dividing by zero.
  const Vec2 d = (point - stick_origin) / std::max(layout.stick_radius, 1e-9);
  const double l = d.length();
  stick = l < kStickDeadZone ? Vec2{}
                             : d.normalized() * std::clamp((l - kStickDeadZone) / (1.0 - kStickDeadZone), 0.0, 1.0);
}

// ---------------------------------------------------------------------------------------------------------------
// Pinball aim

void InputRouter::side_begin(const Run& game, int id, Vec2 point) {
  const SideRoom* room = game.room.get();
  // Without a held ball no aim starts and `side_pointer` stays as it was, so callers check it
  // afterwards.
  if (room == nullptr || room->phase != RoomPhase::play || !room->ball_held) return;
  side_pointer = id;
  side_origin = point;
  // The room starts the aim from where its traveler faces.
  room_aim = {true, true, std::nullopt};
}

void InputRouter::side_drag(Vec2 point) {
  const Vec2 offset = point - side_origin;
  // Within the 10 dp the last direction stands: none at first, or the one reached before the
  // finger came back.
  if (offset.length() > kSideAimDp * layout.dp_scale) room_aim.direction = offset.normalized();
}

void InputRouter::side_release(const Run& game, bool canceled) {
  if (game.room != nullptr) {
    room_aim.aiming = false;
    if (!canceled) requests.skill = true;  // the room shoots the ball on it
  }
  side_pointer = NO_SIDE_POINTER;
}

// Aims from the traveler to the pointer, unlike `side_drag`, which measures from where the finger
// went down. A pointer exactly on the traveler gives no direction, so the last one stays.
void InputRouter::side_aim_toward(const Run& game, Vec2 point) {
  if (game.room == nullptr) return;
  const Vec2 offset = point - room_player;
  if (offset.length_squared() > 0.0) room_aim.direction = offset.normalized();
}

// ---------------------------------------------------------------------------------------------------------------
// Skill aim

bool InputRouter::aiming(const Run& game) const {
  // A press the run has not stepped yet counts; afterwards only while the run's aim follows this pointer (it may
  // have refused the press, or stopped when the skill could no longer be cast).
  return aim.held && (aim.began || (game.aim != nullptr && game.aim->active && game.aim->pointer_id == aim.pointer_id));
}

void InputRouter::press_aim(const Run& game, int id, Vec2 point, bool desktop) {
  // A second press never takes over a running aim; it is only reported to the run with the next
  // command.
  if (aiming(game)) {
    aim.pressed_while_aiming = true;
    return;
  }
  aim = {};
  aim.held = true;
  aim.began = true;
  aim.desktop = desktop;
  aim.pointer_id = id;
  aim.origin_ui = point;
  aim.pointer_ui = point;
}

void InputRouter::drag_aim(Vec2 point) {
  aim.pointer_ui = point;
  // Keeps the largest distance, not the current one: a drag 40 out and back to 5 still counts as
  // 40.
  aim.farthest_ui = std::max(aim.farthest_ui, aim.origin_ui.distance_to(point));
}

// A canceled lift leaves both `held` and `released` false, so the run sees the aim end without a
// release. `began` is kept, so a press and lift between two commands arrive together.
void InputRouter::lift_aim(Vec2 point, bool canceled) {
  if (!canceled) drag_aim(point);
  aim.held = false;
  aim.released = !canceled;
}

// The owner entry stays; when that pointer lifts later, `held` is already false and no release is
// sent.
void InputRouter::cancel_aim() {
  aim.held = false;
  aim.began = false;
  aim.released = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Mouse

Vec2 InputRouter::ui_point(Vec2 window_point) const {
  return context != nullptr ? context->to_ui(window_point) : window_point;
}

Vec2 InputRouter::mouse_world(Vec2 window_point, const Run& game, const InputHost& host) const {
  // Measured from the middle of the view, which shows the camera's position; `view_size` must
  // therefore match the canvas.
  return game.camera + Depth::unproject(host.window_to_canvas(window_point) - view_size / 2.0);
}

bool InputRouter::mouse(const InputEvent& event, Run& game, const InputHost& host) {
  const bool button = event.kind == InputKind::mouse_button;
  const bool motion = event.kind == InputKind::mouse_motion;
  if (!button && !motion) return false;
  if (game.state != RunState::play) return false;
  if (changing_area(game)) return true;
  const Vec2 point = ui_point(event.position);
  // Updated before any branch, because a desktop aim reads this point instead of being dragged.
  pointer_world = mouse_world(event.position, game, host);

  if (in_pinball(game)) {
    if (motion && side_pointer != NO_SIDE_POINTER) {
      side_aim_toward(game, point);
      return true;
    }
    if (button &&
        (event.button == 3 || layout.contains(ControlAction::skill, point) || side_pointer != NO_SIDE_POINTER)) {
      if (event.pressed) {
        // The right button's id stands for the pinball aim whichever button began it, so a left
        // press on the skill button works the same way.
        side_begin(game, RIGHT_MOUSE, point);
        if (side_pointer == RIGHT_MOUSE) side_aim_toward(game, point);
      } else {
        side_release(game, false);
      }
      return true;
    }
  }

  // Only a mouse-held aim follows the mouse: on a touch-preview desktop a finger may hold it instead. A desktop
  // aim follows `pointer_world`; a touch-style one is dragged.
  const bool mouse_aim = aiming(game) && (aim.pointer_id == LEFT_MOUSE || aim.pointer_id == RIGHT_MOUSE);
  if (motion) {
    if (!mouse_aim) return false;
    if (!aim.desktop) drag_aim(point);
    return true;
  }

  const int id = mouse_pointer(event.button);
  const auto owner = owners.find(id);
  // Releases are matched by owner and not by position, so letting go away from the button still
  // ends the hold.
  const bool owns_attack = owner != owners.end() && owner->second == ControlAction::attack;
  const bool owns_skill = owner != owners.end() && owner->second == ControlAction::skill;
  if (event.pressed && event.button == 1 && game.display_area == Area::main &&
      layout.contains(ControlAction::attack, point)) {
    owners[LEFT_MOUSE] = ControlAction::attack;
    requests.attack = true;
    return true;
  }
  if (!event.pressed && owns_attack) {
    owners.erase(id);
    return true;
  }
  if (event.pressed && event.button == 3) {
    owners[RIGHT_MOUSE] = ControlAction::skill;
    press_aim(game, RIGHT_MOUSE, point, true);
    return true;
  }
  if (event.pressed && event.button == 1 && layout.contains(ControlAction::skill, point)) {
    owners[LEFT_MOUSE] = ControlAction::skill;
    press_aim(game, LEFT_MOUSE, point, false);
    return true;
  }
  if (!event.pressed && owns_skill) {
    // A press made during another pointer's aim owns the skill button without holding the aim.
    // With the right button aiming, a left click on the disc must not release that aim when it
    // lifts.
    if (aim.held && aim.pointer_id == id) lift_aim(point, false);
    owners.erase(id);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Clearing

void InputRouter::clear() {
  aim = {};
  room_aim = {};
  cleared = true;
  side_pointer = NO_SIDE_POINTER;
  // These fingers are still on the glass; unblocked, their next motion or lift would be taken as
  // fresh input.
  blocked.insert(active_touches.begin(), active_touches.end());
  keys.clear();
  requests = {};
  stick_id = NO_STICK;
  stick_origin = {};
  stick = {};
  owners.clear();
  if (hud != nullptr) hud->cancel_pointer();
}

void InputRouter::reset_after_resume() {
  clear();
  // Must follow `clear`, which fills `blocked` from `active_touches`. A finger whose lift never
  // arrived would otherwise have its next press swallowed.
  active_touches.clear();
  blocked.clear();
}
