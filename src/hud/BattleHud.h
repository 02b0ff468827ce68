#pragma once
// The in-play overlay over the battlefield: the traveler's portrait, health and level; the stage title with the
// boss's bar or the boss clock; the portal hint; the five on-screen action buttons (attack, devour, dodge, skill,
// pause) drawn from their `ButtonState`; the skill aim's cancel target; the interact box; and the feedback or
// notice line. The interface root holds one and calls `paint` every drawn frame on the page `play`, and under the
// pause dialog and the end-expedition dialog when the run was paused from play. It paints with the origin at the
// safe area's corner in dp, and only reads the run, the input router and the layout.
//
// In a side room the overlay belongs to the side room's own screens; until they exist nothing is painted there.

#include <array>
#include <string>

#include "base/Color.h"
#include "base/Rect.h"
#include "hud/logic/ButtonState.h"

class Canvas;
class Hud;

class BattleHud {
 public:
  static constexpr Color BONE = Color::hex("eee5d2");
  static constexpr Color GOLD = Color::hex("e3bc70");
  static constexpr Color CYAN = Color::hex("86d2cb");
  static constexpr Color BOSS = Color::hex("d6a084");

  // Paints the overlay once.
  void paint(Hud& hud, Canvas& canvas);
  // A rectangle in UI units as the overlay's units: less the safe area's corner, divided by the dp scale.
  static Rect local_rect(const Hud& hud, const Rect& ui);
  // Where the notice and feedback line is drawn (overlay units): above the round buttons on a phone.
  static Rect notice_band(const Hud& hud);
  // One line of text with its baseline at the point, pixel-snapped, over a near-black shadow one unit lower.
  void label(Hud& hud, Canvas& canvas, const std::string& text, Vec2 point, double size, Color color,
             bool centred = false, bool heading = false);
  // Refreshes a button's state and paints it.
  void action(Hud& hud, Canvas& canvas, ControlAction button);

  // The buttons' states, by `ControlAction` (attack, devour, dodge, skill, pause).
  std::array<ButtonState, 5> states;

 private:
  void vitals(Hud& hud, Canvas& canvas);
  void stage(Hud& hud, Canvas& canvas, const Rect& box);
  void portal_hint(Hud& hud, Canvas& canvas, const Rect& stage_box);
  void cancel_target(Hud& hud, Canvas& canvas);
  void interact_box(Hud& hud, Canvas& canvas);
  void notice_line(Hud& hud, Canvas& canvas);
  void icon(Hud& hud, Canvas& canvas, ControlAction button, const ButtonState& state, const Rect& box, double r,
            Vec2 shift);
};
