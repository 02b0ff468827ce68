#pragma once
// Where every on-screen control lies, in UI units: the four round action buttons (each a disc, kept as the square
// around it), the pause and attributes buttons, the interact box, the floating stick, the skill aim's cancel zone
// and the two information boxes of the battle HUD. The input router owns it and hit-tests with it; `configure`
// recomputes it at every screen layout and whenever the layout editor saves; the skill aim, the battle HUD, the
// layout editor and the side-room screens read it. A saved custom placement of the round buttons is used only
// when it passes the placement rules, else all four take their default places.

#include <array>
#include <string_view>

#include "base/Rect.h"
#include "base/Vec2.h"
#include "shell/logic/ButtonVisuals.h"
#include "shell/logic/ControlAction.h"
#include "shell/logic/ControlLayoutSetting.h"

class UILayout;
struct Settings;

// The battle HUD's information boxes.
struct InfoRects {
  Rect vitals;  // health and level, the attributes button's box
  Rect stage;   // stage title and boss timer, top centre
};

class ControlLayout {
 public:
  // Sizes in dp: default diameters (times the size factor), and the range a saved diameter is held to.
  struct ButtonSize {
    double diameter;
    double min;
    double max;
  };
  // Default diameter and saved range of a round button.
  static ButtonSize button_size(ControlAction button);
  // The size factor of the settings' `mobile_controls_size`: 1 for "standard", 1.12 for anything else.
  static double size_factor(std::string_view size_setting);

  // Recomputes every control for a screen, the button size setting and a saved placement (empty: defaults).
  void configure(const UILayout& context, std::string_view size_setting, const ControlLayoutSetting& saved);
  // The same from the player's settings: `mobile_controls_size` and the saved `control_layout`.
  void configure(const UILayout& context, const Settings& settings);

  // A control's box.
  const Rect& rect(ControlAction action) const { return rects[index(action)]; }
  Vec2 center(ControlAction action) const { return rect(action).center(); }
  // Half the box's width.
  double radius(ControlAction action) const { return rect(action).w / 2.0; }
  // Whether a UI point lies on a control: in the rectangle, or within the radius of a round button's centre.
  bool contains(ControlAction action, Vec2 point) const;
  // Where a round button draws its icon, caption and title.
  ButtonVisuals action_visuals(ControlAction action) const;
  // The editor's rule for a proposed box of a round button: with a margin it stays inside the safe area and on
  // its right half, clear of the pause and attributes buttons, and 10 dp from every other round button.
  bool accepts(ControlAction button, const Rect& proposed, const UILayout& context) const;
  // A box (UI units) lifted, where it crosses a round button or the title written above one, to just above the
  // highest it crosses: what lies over the bottom centre on a wide screen lies clear of the buttons on a narrow one.
  Rect above_round_buttons(Rect box) const;
  // The four round buttons as they are now, as a placement to save.
  ControlLayoutSetting stored(const UILayout& context) const;
  // Each control's box by `ControlAction`; a round button's box is the square around its disc.
  std::array<Rect, 7> rects{};
  InfoRects info_rects;
  Vec2 stick_center;
  double stick_radius = 56.0;
  double knob_radius = 22.0;
  Rect stick_zone;          // the left half of the safe area: a touch there starts the stick
  Rect skill_cancel_rect;   // releasing an aimed skill here casts nothing
  double dp_scale = 1.0;    // UI units per dp, copied from the UI layout

 private:
  static constexpr size_t index(ControlAction action) { return static_cast<size_t>(action); }
  Rect& box(ControlAction action) { return rects[index(action)]; }
  // Whether the round buttons' boxes break a placement rule: outside the safe area, on its left half, over the
  // pause or attributes button, or closer to another than their radii and `gap`.
  bool round_buttons_misplaced(const Rect& safe, double gap) const;
};
