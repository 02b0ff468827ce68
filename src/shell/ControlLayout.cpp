#include "shell/ControlLayout.h"

#include <algorithm>

#include "profile/Settings.h"
#include "shell/UILayout.h"

namespace {

// Lengths in dp.
constexpr double kEdge = 20.0;         // from the safe area's right and bottom edges
constexpr double kBottomLift = 22.0;   // the buttons sit this much higher again, clear of a phone's gesture bar
constexpr double kSavedInset = 6.0;    // a saved disc keeps this far inside the safe area
// Two saved buttons may come this close, edge to edge. The editor keeps 10 dp; a layout it accepted at exactly
// 10 must survive the round trip through the settings' decimal numbers.
constexpr double kSavedGap = 9.9;
constexpr double kEditorGap = 10.0;
constexpr double kCancelSide = 56.0;
constexpr double kCancelEdge = 32.0;   // the cancel zone's centre keeps this far from every safe edge
constexpr double kTitleRoom = 40.0;    // above a round button: the title a button writes over its disc, and a gap

// A clamp that takes the lower bound when the bounds cross (a screen too small for the margins).
double clamp_low(double value, double lo, double hi) { return std::max(lo, std::min(value, hi)); }

Vec2 clamp_low(Vec2 p, const Rect& area, double margin) {
  return {clamp_low(p.x, area.x + margin, area.x + area.w - margin),
          clamp_low(p.y, area.y + margin, area.y + area.h - margin)};
}

Rect square(Vec2 center, double side) { return {center.x - side / 2.0, center.y - side / 2.0, side, side}; }

}  // namespace

ControlLayout::ButtonSize ControlLayout::button_size(ControlAction button) {
  switch (button) {
    case ControlAction::attack: return {86.0, 64.0, 120.0};
    case ControlAction::devour: return {64.0, 48.0, 104.0};
    case ControlAction::dodge: return {58.0, 48.0, 104.0};
    case ControlAction::skill: return {58.0, 48.0, 104.0};
    default: return {0.0, 0.0, 0.0};
  }
}

double ControlLayout::size_factor(std::string_view size_setting) { return size_setting == "standard" ? 1.0 : 1.12; }

void ControlLayout::configure(const UILayout& context, std::string_view size_setting,
                              const ControlLayoutSetting& saved) {
  dp_scale = context.dp_scale;
  const double f = size_factor(size_setting);
  const auto dp = [&context](double length) { return context.dp(length); };
  const Rect& safe = context.safe;
  const double right = safe.x + safe.w - dp(kEdge);
  const double bottom = safe.y + safe.h - dp(kEdge) - dp(kBottomLift);

  // The default cluster: attack in the corner, the others around it up and to the left.
  const double attack_side = dp(button_size(ControlAction::attack).diameter * f);
  const Vec2 attack{right - attack_side / 2.0, bottom - attack_side / 2.0};
  box(ControlAction::attack) = square(attack, attack_side);
  const auto around = [&](ControlAction button, Vec2 offset) {
    box(button) = square(attack + offset * dp(f), dp(button_size(button).diameter * f));
  };
  around(ControlAction::devour, {-86.0, 6.0});
  around(ControlAction::dodge, {4.0, -84.0});
  around(ControlAction::skill, {-66.0, -66.0});
  box(ControlAction::pause) = {right - dp(56.0), safe.y + dp(12.0), dp(48.0), dp(48.0)};
  box(ControlAction::attributes) = {safe.x + dp(12.0), safe.y + dp(12.0), dp(216.0), dp(88.0)};
  box(ControlAction::interact) = {safe.center().x - dp(85.0), safe.y + safe.h - dp(104.0), dp(170.0), dp(48.0)};

  // The player's placement, used only when the four buttons pass the rules together; otherwise all four go back
  // (the saved setting itself stays as it is).
  if (!saved.empty()) {
    const std::array<Rect, 7> defaults = rects;
    for (const ControlAction button : ROUND_BUTTONS) {
      const ButtonPlacement* p = saved.placement(button);
      if (p == nullptr) continue;
      const ButtonSize size = button_size(button);
      const double side = dp(clamp_low(p->size.value_or(size.diameter * f), size.min, size.max));
      const Vec2 wanted = safe.position() + Vec2(clamp_low(p->x, 0.0, 1.0) * safe.w, clamp_low(p->y, 0.0, 1.0) * safe.h);
      box(button) = square(clamp_low(wanted, safe, side / 2.0 + dp(kSavedInset)), side);
    }
    if (round_buttons_misplaced(safe, dp(kSavedGap))) rects = defaults;
  }

  // On a narrow screen the interact box at the bottom centre would lie under the round buttons.
  box(ControlAction::interact) = above_round_buttons(rect(ControlAction::interact));

  stick_radius = dp(56.0 * f);
  knob_radius = dp(22.0 * f);
  stick_center = {safe.x + dp(kEdge) + stick_radius, bottom - stick_radius};
  stick_zone = {safe.x, safe.y, safe.w / 2.0, safe.h};

  const Vec2 cancel = clamp_low(center(ControlAction::skill) + Vec2(-154.0, -82.0) * dp(1.0), safe, dp(kCancelEdge));
  skill_cancel_rect = square(cancel, dp(kCancelSide));

  // The stage box sits between the attributes and pause buttons, centred on the screen when there is room.
  const Rect& attributes = rect(ControlAction::attributes);
  const double left_bound = attributes.x + attributes.w + dp(10.0);
  const double right_bound = rect(ControlAction::pause).x - dp(12.0);
  if (right_bound - left_bound < dp(72.0)) {
    // Too narrow for even its smallest width there (an upright phone): it goes under the attributes box,
    // centred on the safe area, where it overlaps neither button.
    const double width = std::min(dp(200.0), safe.w - dp(24.0));
    info_rects = {attributes,
                  {safe.center().x - width / 2.0, attributes.y + attributes.h + dp(8.0), width, dp(76.0)}};
    return;
  }
  const double half = std::min(dp(100.0), std::max(dp(36.0), (right_bound - left_bound) / 2.0));
  const double stage_x = clamp_low(safe.center().x, left_bound + half, right_bound - half);
  info_rects = {attributes, {stage_x - half, safe.y + dp(8.0), half * 2.0, dp(76.0)}};
}

void ControlLayout::configure(const UILayout& context, const Settings& settings) {
  configure(context, settings.mobile_controls_size,
            ControlLayoutSetting::from_json(JsonReader(settings.control_layout)));
}

bool ControlLayout::round_buttons_misplaced(const Rect& safe, double gap) const {
  const Rect& pause = rect(ControlAction::pause);
  const Rect& attributes = rect(ControlAction::attributes);
  for (size_t i = 0; i < ROUND_BUTTONS.size(); ++i) {
    const ControlAction a = ROUND_BUTTONS[i];
    const Rect& r = rect(a);
    if (!safe.encloses(r) || r.x < safe.center().x || r.overlaps(pause) || r.overlaps(attributes)) return true;
    for (size_t j = i + 1; j < ROUND_BUTTONS.size(); ++j) {
      const ControlAction b = ROUND_BUTTONS[j];
      if (center(a).distance_to(center(b)) < radius(a) + radius(b) + gap) return true;
    }
  }
  return false;
}

Rect ControlLayout::above_round_buttons(Rect box) const {
  const double room = kTitleRoom * dp_scale;
  // Moving above one button can bring the box onto a higher one: repeat until it crosses none.
  for (bool moved = true; moved;) {
    moved = false;
    for (const ControlAction button : ROUND_BUTTONS) {
      const Rect& r = rect(button);
      const Rect reach{r.x, r.y - room, r.w, r.h + room};
      if (!box.overlaps(reach)) continue;
      box.y = reach.y - box.h;
      moved = true;
    }
  }
  return box;
}

bool ControlLayout::contains(ControlAction action, Vec2 point) const {
  if (!is_round_button(action)) return rect(action).contains(point);
  const double r = radius(action);
  return center(action).distance_squared_to(point) <= r * r;
}

ButtonVisuals ControlLayout::action_visuals(ControlAction action) const {
  const double r = radius(action);
  const Vec2 c = center(action);
  const double d = dp_scale;
  return {square(c - Vec2(0.0, 0.3 * r), 1.02 * r),
          {c.x - 0.86 * r, c.y + 0.32 * r, 1.72 * r, 18.0 * d},
          {c.x - r - 6.0 * d, c.y - r - 24.0 * d, 2.0 * r + 12.0 * d, 20.0 * d}};
}

bool ControlLayout::accepts(ControlAction button, const Rect& proposed, const UILayout& context) const {
  const Rect& safe = context.safe;
  if (!safe.encloses(proposed.grown(context.dp(4.0)))) return false;
  if (proposed.x < safe.center().x) return false;
  const Rect clearance = proposed.grown(context.dp(8.0));
  if (clearance.overlaps(rect(ControlAction::pause)) || clearance.overlaps(rect(ControlAction::attributes))) {
    return false;
  }
  for (const ControlAction other : ROUND_BUTTONS) {
    if (other == button) continue;
    if (proposed.center().distance_to(center(other)) < proposed.w / 2.0 + radius(other) + context.dp(kEditorGap)) {
      return false;
    }
  }
  return true;
}

ControlLayoutSetting ControlLayout::stored(const UILayout& context) const {
  const Rect& safe = context.safe;
  ControlLayoutSetting s;
  for (const ControlAction button : ROUND_BUTTONS) {
    const Vec2 c = center(button);
    s.place(button, {(c.x - safe.x) / safe.w, (c.y - safe.y) / safe.h, rect(button).w / context.dp_scale});
  }
  return s;
}
