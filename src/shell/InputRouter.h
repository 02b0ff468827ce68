#pragma once
// Turns keys, mouse buttons and touches into the one `RunCommand` of each fixed step. It owns the on-screen control
// geometry (`layout`), records how a pointer holds the skill aim and the pinball room's aim, and hands every touch
// that arrives outside play to the interface. The root makes one when the game starts (`mobile` is fixed then),
// gives it the UI layout context and the interface, tells it the view size at every layout, passes it every input
// event as it arrives, and in "play" builds each step's command with `command` and steps the run with it. It reads
// the run to decide what a pointer means, and changes the run only through the run's operations (the pause
// button); everything else reaches the run inside the command. It has no per-frame work.
//
// A one-shot press is true in exactly one command after its key or control went down, and not again until it is
// released and pressed anew. After `clear` the touches still down stay blocked until they are lifted, so a finger
// that was on a button when a page opened cannot act on the next screen.

#include <map>
#include <optional>
#include <set>

#include "base/Rect.h"
#include "base/Vec2.h"
#include "platform/InputEvent.h"
#include "run/RunCommand.h"
#include "shell/ControlLayout.h"
#include "shell/logic/ControlAction.h"

class HudInput;
class InputHost;
class Run;
class UILayout;

class InputRouter {
 public:
  // Pointer ids of the mouse buttons; touches use their touch index (0 and up).
  static constexpr int LEFT_MOUSE = -10;
  static constexpr int RIGHT_MOUSE = -11;
  static constexpr int NO_STICK = -1;
  static constexpr int NO_SIDE_POINTER = -999;

  // The one-shot presses waiting for the next command.
  struct Requests {
    bool attack = false;
    bool devour = false;
    bool dodge = false;
    bool skill = false;
    bool interact = false;
  };

  // A key by its physical place went down or up. A press that is an echo or of a key already held does nothing;
  // J, K, Space, L and E ask for attack, devour, dodge, skill and interact.
  void key_event(Key key, bool pressed, bool echo = false);
  // The step's command; drains the one-shot presses and the aims' one-shot parts.
  RunCommand command();
  // The walking vector: the stick's on touch devices, else from the held keys (length at most 1).
  Vec2 movement() const;
  // The control under a UI point, if any answers there now.
  std::optional<ControlAction> pointer_action(Vec2 point, const Run& game) const;
  // Where a press interacts: a box above the bottom edge during side-room play, else the interact control.
  Rect interaction_box(const Run& game) const;
  // What a pressed control does at once: pause, open the attributes page, or ask for an action.
  void activate(ControlAction action, Run& game);
  // One touch event (touch devices only); true when consumed.
  bool touch(const InputEvent& event, Run& game);
  // One mouse event (every platform); true when consumed. The host maps window points for world aiming.
  bool mouse(const InputEvent& event, Run& game, const InputHost& host);
  // The world point under a window point.
  Vec2 mouse_world(Vec2 window_point, const Run& game, const InputHost& host) const;
  // Whether a pointer holds a skill aim that the run follows (or starts at its next step).
  bool aiming(const Run& game) const;
  // Lets go of the skill aim without a cast (the back key's first press while aiming); the pointer keeps its
  // control until it is lifted.
  void cancel_aim();
  // Drops all input: the skill and pinball aims, held keys, pending presses, the stick, pointer ownership and the
  // interface's pointer; touches now down stay blocked. The next command tells the run to drop its buffered and
  // held attack and its aims too.
  void clear();
  // `clear`, then forgets every touch that was down and every block.
  void reset_after_resume();

  bool mobile = false;  // touch controls: a phone, or `--touch-preview`; fixed at creation
  std::set<Key> keys;   // held now
  Requests requests;
  // Which control each pressed pointer holds. The stick's touch is `stick_id` instead.
  std::map<int, ControlAction> owners;
  int stick_id = NO_STICK;
  Vec2 stick_origin;  // where the stick's touch went down, UI units
  Vec2 stick;         // the stick's vector, length 0..1
  std::set<int> active_touches;
  std::set<int> blocked;
  int side_pointer = NO_SIDE_POINTER;
  Vec2 side_origin;
  // Where the side room's board shows the traveler, in UI units: the world view draws the board and the root
  // copies the point here every frame, so the mouse aims the pinball from the traveler.
  Vec2 room_player;
  // What goes into the next command besides the keys: how a pointer holds the skill aim and the pinball aim, the
  // mouse's point on the ground, whether the input was cleared, and the view size.
  AimInput aim;
  RoomAim room_aim;
  Vec2 pointer_world;
  bool cleared = false;
  Vec2 view_size{640.0, 360.0};  // the world view in drawing units, set by the root at every layout

  ControlLayout layout;
  const UILayout* context = nullptr;
  HudInput* hud = nullptr;

 private:
  bool held(Key a, Key b) const { return keys.contains(a) || keys.contains(b); }
  // Whether a pointer holds a control or the stick.
  bool owns(int id) const { return owners.contains(id) || id == stick_id; }
  bool touch_motion(const InputEvent& event, const Run& game);
  bool touch_button(const InputEvent& event, Run& game);
  void update_stick(Vec2 point);
  // The skill aim: a pointer pressed the skill control (a second pointer while one aims is refused), moved to a UI
  // point, or was lifted (cast unless cancelled).
  void press_aim(const Run& game, int id, Vec2 point, bool desktop);
  void drag_aim(Vec2 point);
  void lift_aim(Vec2 point, bool canceled);
  Vec2 ui_point(Vec2 window_point) const;
  // Pinball: start aiming, re-aim from the press point, shoot (unless cancelled), aim toward a UI point.
  void side_begin(const Run& game, int id, Vec2 point);
  void side_drag(Vec2 point);
  void side_release(const Run& game, bool canceled);
  void side_aim_toward(const Run& game, Vec2 point);
};
