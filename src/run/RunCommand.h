#pragma once
// Everything one fixed step reads from the player, as one value: the movement vector, the held attack, the
// one-shot presses (true in exactly one command after the key or button went down), the skill aim and the pinball
// aim as the pointer holds them, the mouse's point on the ground, whether the input was dropped since the last
// step, and the size of the view the player sees. The input router builds one per step; `Run::tick` and a side
// room's `update` read it; the determinism harness records and replays the stream of them. Nothing else from
// outside reaches the step.

#include <optional>

#include "base/Rect.h"
#include "base/Vec2.h"

// The skill aim as a pointer holds it. The router fills it from the pointer's events; the run's `SkillAim` follows
// it in the step (and decides from it whether an aim may start, how it aims and what a release casts).
struct AimInput {
  bool held = false;                  // a pointer holds the skill aim now
  bool began = false;                 // one-shot: that pointer went down on the skill control since the last command
  bool released = false;              // one-shot: it was lifted (not cancelled) since the last command: cast
  bool pressed_while_aiming = false;  // one-shot: another pointer pressed the skill control meanwhile (refused)
  bool desktop = false;               // the aim follows the mouse's point on the ground (the right mouse button)
  int pointer_id = -1;
  Vec2 origin_ui;            // where the pointer went down, UI units
  Vec2 pointer_ui;           // where it is now (or was lifted), UI units
  double farthest_ui = 0.0;  // the farthest it has been from `origin_ui` since it went down, UI units
  double dp_scale = 1.0;     // UI units per dp of the control layout
  Rect cancel_zone;          // releasing over it casts nothing, UI units
};

// The pinball room's aim as a pointer holds it; the room follows it in its `update`.
struct RoomAim {
  bool aiming = false;            // a pointer holds the aim now
  bool pressed = false;           // one-shot: a pointer took the aim since the last command (it may be lifted again)
  std::optional<Vec2> direction;  // where it points, once it points anywhere (unit vector)
};

struct RunCommand {
  Vec2 move;                 // length 0..1
  bool attack_held = false;  // the attack control is held
  bool attack = false;
  bool devour = false;
  bool dodge = false;
  bool skill = false;
  bool interact = false;
  AimInput aim;
  RoomAim room_aim;
  Vec2 pointer_world;            // the mouse's point on the ground, world pixels
  bool cleared = false;          // one-shot: the input was dropped (buffered attack, held attack and aims go)
  Vec2 view_size{640.0, 360.0};  // the view in drawing units: (360 x the window's aspect, 360)
};
