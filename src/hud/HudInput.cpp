// The interface root's input: keys on menu pages, the focus order, touches followed one finger at a time, and the
// desktop mouse handed to the control tree.

#include <algorithm>
#include <cmath>

#include "audio/logic/Sound.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/logic/MenuKeys.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "run/Run.h"
#include "shell/UILayout.h"

namespace {

constexpr double kDragSlopDp = 8.0;

MenuKey menu_key(Key key) {
  switch (key) {
    case Key::k:
      return MenuKey::k;
    case Key::escape:
      return MenuKey::escape;
    case Key::tab:
      return MenuKey::tab;
    case Key::space:
      return MenuKey::space;
    case Key::l:
    case Key::e:
      return MenuKey::action;
    case Key::w:
    case Key::up:
      return MenuKey::up;
    case Key::a:
    case Key::left:
      return MenuKey::left;
    case Key::s:
    case Key::down:
      return MenuKey::down;
    case Key::d:
    case Key::right:
      return MenuKey::right;
    case Key::j:
    case Key::enter:
    case Key::keypad_enter:
      return MenuKey::press;
    default:
      return MenuKey::other;
  }
}

// The innermost of the areas (deepest in the tree) that can move along the motion, else the innermost.
ScrollArea* innermost(const std::vector<ScrollArea*>& areas, Vec2 motion) {
  ScrollArea* best = nullptr;
  ScrollArea* deepest = nullptr;
  for (ScrollArea* area : areas) {
    if (deepest == nullptr || area->depth() > deepest->depth()) deepest = area;
    if (area->can_drag_along(motion) && (best == nullptr || area->depth() > best->depth())) best = area;
  }
  return best != nullptr ? best : deepest;
}

}  // namespace

void Hud::focused(Control& control, bool shown) {
  const auto found = std::find(buttons.begin(), buttons.end(), &control);
  if (found == buttons.end()) return;  // a control of an inert underlay, or of a list a popup emptied
  focus_index = static_cast<int>(found - buttons.begin());
  nav.remember(control.name);
  if (!shown || phone()) return;
  // The nearest scroll area around it brings it into view.
  for (Control* p = control.parent(); p != nullptr; p = p->parent()) {
    if (auto* area = dynamic_cast<ScrollArea*>(p)) {
      area->show(control);
      break;
    }
  }
}

void Hud::move_focus(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  Control& control = *buttons[static_cast<size_t>(index)];
  root.focus(&control);
  focused(control, true);
}

bool Hud::handle_key(Key key) {
  UiRoot::Handling scope(root);
  // A slider the mouse took the focus to tells nobody: the focus order follows the tree's focus first.
  if (const auto found = std::find(buttons.begin(), buttons.end(), root.focused()); found != buttons.end()) {
    focus_index = static_cast<int>(found - buttons.begin());
  }
  KeyMoment moment;
  moment.key = menu_key(key);
  moment.page = nav.page;
  moment.save_exit_open = overlay_kind == OverlayKind::save_exit;
  moment.count = static_cast<int>(buttons.size());
  moment.index = focus_index;
  moment.focus_shown = focus_shown();
  if (!buttons.empty()) {
    const Control* current = buttons[static_cast<size_t>(std::clamp(focus_index, 0, moment.count - 1))];
    moment.on_slider = dynamic_cast<const Slider*>(current) != nullptr;
    moment.focused_disabled = current->disabled;
  }
  const KeyAnswer answer = MenuKeys::decide(moment);
  switch (answer.act) {
    case KeyAct::unused:
      return false;
    case KeyAct::used:
      return true;
    case KeyAct::back:
      go_back();
      return true;
    case KeyAct::open_attributes:
      open_attributes();
      return true;
    case KeyAct::focus:
      keys_used = true;
      move_focus(answer.index);
      if (game.sound != nullptr) game.sound->play(CueName::ui, "ui");
      return true;
    case KeyAct::press: {
      focus_index = answer.index;
      if (auto* button = dynamic_cast<Button*>(buttons[static_cast<size_t>(answer.index)])) button->activate();
      return true;
    }
    case KeyAct::adjust: {
      focus_index = answer.index;
      if (auto* s = dynamic_cast<Slider*>(buttons[static_cast<size_t>(answer.index)])) {
        const double amount = std::max(s->step, s->key_step * (s->maximum - s->minimum));
        s->set_value(s->value + answer.step * amount);
      }
      return true;
    }
  }
  return false;
}

bool Hud::input(const InputEvent& event) {
  if (context == nullptr) return false;
  InputEvent local = event;
  local.position = context->to_ui(event.position);
  if (event.kind == InputKind::mouse_motion) local.motion = event.motion / context->canvas_scale;
  return root.input(local);
}

bool Hud::pointer_press(int id, Vec2 point) {
  UiRoot::Handling scope(root);
  if (pointer_id != -1) return true;  // one finger at a time: a second one is ignored
  pointer_id = id;
  pointer_start = point;
  pointer_dragged = false;
  // A touch hides the focus the keys showed until a key is used again.
  keys_used = false;
  const auto search = dynamic.find("codex_search_input");
  if (search != dynamic.end()) {
    if (auto* field = dynamic_cast<TextField*>(search->second); field != nullptr && field->shows_point(point)) {
      root.focus(field);
      field->caret = field->value.size();
      return true;
    }
  }
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    auto* button = dynamic_cast<InkButton*>(*it);
    if (button == nullptr || button->disabled || !button->shows_point(point)) continue;
    pointer_button = button;
    root.focus(button);
    button->set_held(true);
    break;
  }
  for (ScrollArea* area : scrolls) {
    if (area->shows_point(point)) pointer_scrolls.push_back(area);
  }
  if (pointer_button == nullptr) {
    for (Slider* s : sliders) {
      if (s->disabled || !s->shows_point(point)) continue;
      pointer_slider = s;
      s->pointer_down(s->to_local(point), id);
      break;
    }
  }
  return true;
}

bool Hud::pointer_drag(int id, Vec2 point, Vec2 relative) {
  UiRoot::Handling scope(root);
  if (id != pointer_id) return true;
  if (pointer_slider != nullptr) {
    pointer_slider->pointer_move(pointer_slider->to_local(point), id);
    return true;
  }
  const double scale = context != nullptr && context->dp_scale > 0.0 ? context->dp_scale : 1.0;
  if (!pointer_dragged) {
    const bool travelled = point.distance_to(pointer_start) > kDragSlopDp * scale;
    const bool left_button = pointer_button != nullptr && !pointer_button->shows_point(point);
    if ((!pointer_scrolls.empty() && travelled) || left_button) {
      pointer_dragged = true;
      if (pointer_button != nullptr) pointer_button->set_held(false);
      // Areas nest (a row of cards in a list): the one that scrolls is the innermost that can move this way.
      pointer_scroll = innermost(pointer_scrolls, point - pointer_start);
      if (pointer_scroll != nullptr) pointer_scroll->held = true;
    }
  }
  if (pointer_dragged && pointer_scroll != nullptr) {
    // Against the finger, in the page's units, along the area's own axis.
    const Vec2 moved = relative / scale;
    if (pointer_scroll->scroll_x && !pointer_scroll->scroll_y)
      pointer_scroll->scroll_by({-std::round(moved.x), 0});
    else
      pointer_scroll->scroll_by({0, -std::round(moved.y)});
  }
  return true;
}

bool Hud::pointer_release(int id, Vec2 point, bool canceled) {
  UiRoot::Handling scope(root);
  if (id != pointer_id) return false;
  InkButton* button = pointer_button;
  const bool acts =
      button != nullptr && !canceled && !pointer_dragged && !button->disabled && button->shows_point(point);
  cancel_pointer();
  // The button still exists: any rebuild its press asks for waits until this handling is over.
  if (acts) button->activate();
  return true;
}

void Hud::cancel_pointer() {
  if (pointer_button != nullptr) pointer_button->set_held(false);
  if (pointer_scroll != nullptr) pointer_scroll->held = false;
  pointer_id = -1;
  pointer_button = nullptr;
  pointer_scroll = nullptr;
  pointer_scrolls.clear();
  pointer_slider = nullptr;
  pointer_dragged = false;
}
