/*
 * Turns input events into calls on controls. A press hit-tests the tree, moves the focus and
 * records its target in `presses_` under the pointer id; later moves and the release go to the
 * recorded control, wherever the pointer is by then. Keys and text go to the focused control.
 * `hover_`, `focus_` and `presses_` hold plain pointers, so `forget` has to run before a control
 * dies. `depth_` counts nested handling, and work deferred while it is above zero waits until it
 * is back at zero.
 */
#include "platform/ui/UiRoot.h"

#include <algorithm>

#include "platform/Host.h"

namespace {

// The deepest, topmost control under a point (local to `control`) that takes the pointer.
Control* find(Control& control, Vec2 local) {
  // `ignore` takes the whole subtree out of the search, not just this control.
  if (!control.visible || control.mouse_filter == MouseFilter::ignore) return nullptr;
  const bool inside = Rect::from({}, control.rect.size()).contains(local);
  // Without `clips`, a child that sticks out of its parent can still be hit.
  if (control.clips && !inside) return nullptr;
  const Vec2 inner = local - control.child_offset();
  const auto& children = control.children();
  // Searched from last to first, so the later of two overlapping siblings wins.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const Control& child = **it;
    // The point is brought into the child's own space: for a child at x = 10 with scale 2, an
    // inner x of 30 becomes (30 - 10) / 2 = 10. A scale of 0 counts as 1 to avoid dividing by
    // zero.
    const double s = child.scale != 0.0 ? child.scale : 1.0;
    if (Control* found = find(**it, (inner - child.rect.position()) / s)) return found;
  }
  return inside && control.mouse_filter == MouseFilter::stop ? &control : nullptr;
}

}  // namespace

UiRoot::UiRoot(Host* host) : host_(host), top_(std::make_unique<Control>()) { top_->attach(this); }

UiRoot::~UiRoot() {
  // With the focus cleared first, a `forget` during the teardown makes no call to the host. The
  // tree is destroyed here in the body because `presses_`, declared after `top_`, would otherwise
  // be gone before the controls are.
  focus_ = nullptr;
  top_.reset();
}

void UiRoot::set_size(Vec2 size) { top_->rect = Rect::from({}, size); }

Control* UiRoot::hit(Vec2 point) const {
  const double s = top_->scale != 0.0 ? top_->scale : 1.0;
  return find(*top_, (point - top_->rect.position()) / s);
}

void UiRoot::set_hover(Control* control) {
  if (control == hover_) return;
  Control* old = hover_;
  // Stored before either hook runs, so both see the new state. `hover_` is read again for the
  // second call because the first hook may have removed that control, which sets it to null.
  hover_ = control;
  if (old != nullptr) old->hover_changed(false);
  if (hover_ != nullptr) hover_->hover_changed(true);
}

bool UiRoot::is_pressed(const Control* control) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [control](const auto& p) { return p.second.control == control && !p.second.dragging; });
}

void UiRoot::forget(const Control* control) {
  if (hover_ == control) hover_ = nullptr;
  if (focus_ == control) {
    focus_ = nullptr;
    // No `focus_changed` is sent to a control that is going away, so text input is switched off
    // here instead.
    if (host_ != nullptr) host_->set_text_input(false);
  }
  for (auto it = presses_.begin(); it != presses_.end();) {
    it = it->second.control == control ? presses_.erase(it) : std::next(it);
  }
}

void UiRoot::focus(Control* control) {
  if (control == focus_) return;
  Control* old = focus_;
  focus_ = control;
  // The old control is told first: when the focus passes between two text fields, the host's text
  // input goes off and then on. The other order would leave it off.
  if (old != nullptr) old->focus_changed(false);
  if (focus_ != nullptr) focus_->focus_changed(true);
}

void UiRoot::defer(std::function<void()> work) {
  if (depth_ > 0) deferred_.push_back(std::move(work));
  else work();
}

void UiRoot::run_deferred() {
  while (!deferred_.empty()) {
    // The batch is moved out before it runs, since a work item that feeds input can append to
    // `deferred_` or drain it, which would break a loop over that same vector.
    std::vector<std::function<void()>> work = std::move(deferred_);
    deferred_.clear();
    for (auto& w : work) w();
  }
}

void UiRoot::press(int pointer, Vec2 point) {
  Control* target = hit(point);
  // A press on empty space, or on a control that is disabled or not focusable, drops the focus.
  focus(target != nullptr && target->focusable && !target->disabled ? target : nullptr);
  if (target == nullptr) return;
  // Recorded before `pointer_down`, so `is_pressed` is already true inside the hook. A disabled
  // target is recorded too: it uses up the press but gets no hook.
  presses_[pointer] = {target, point, false};
  if (!target->disabled) target->pointer_down(target->to_local(point), pointer);
}

void UiRoot::move(int pointer, Vec2 point) {
  const auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  Press& p = it->second;
  // Exactly `kDragSlop` units is still a press; only more turns it into a drag.
  if (!p.dragging && point.distance_to(p.start) > kDragSlop) {
    // A press that travels is a drag for the innermost scroll area holding it that can move along the drag (a
    // horizontal row inside a vertical list scrolls sideways, the list up and down), else the innermost one; the
    // pressed control lets go.
    const Vec2 motion = point - p.start;
    Control* taker = p.control;
    while (taker != nullptr && !taker->can_drag_along(motion)) taker = taker->parent();
    if (taker == nullptr) {
      taker = p.control;
      while (taker != nullptr && !taker->takes_drag()) taker = taker->parent();
    }
    // When the pressed control is itself the taker, it simply keeps its press and `dragging` stays
    // false.
    if (taker != nullptr && taker != p.control) {
      Control* was = p.control;
      p.control = taker;
      p.dragging = true;
      if (!was->disabled) was->pointer_cancel(pointer);
      // `pointer_cancel` may have destroyed the taker, in which case `forget` erased this press.
      // Neither `p` nor `taker` may be touched then.
      if (presses_.count(pointer) == 0) return;
      // The taker starts from where the press began, so the distance already covered counts when
      // the move below reaches it.
      taker->pointer_down(taker->to_local(p.start), pointer);
    }
  }
  const auto again = presses_.find(pointer);
  if (again != presses_.end() && !again->second.control->disabled) {
    again->second.control->pointer_move(again->second.control->to_local(point), pointer);
  }
}

void UiRoot::release(int pointer, Vec2 point) {
  const auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  Control* control = it->second.control;
  // Erased before the hook runs: the control no longer counts as pressed inside `pointer_up`, and
  // a handler that destroys it cannot invalidate `it`.
  presses_.erase(it);
  if (control->disabled) return;
  const bool inside = control->global_rect().contains(point) && control->visible_in_tree();
  control->pointer_up(control->to_local(point), pointer, inside);
}

bool UiRoot::input(const InputEvent& event) {
  ++depth_;
  bool used = false;
  switch (event.kind) {
    case InputKind::mouse_button:
      if (event.button != 1) break;
      mouse_ = event.position;
      if (event.pressed) {
        press(-1, event.position);
        used = presses_.count(-1) != 0;
      } else {
        // Asked before `release`, which erases the entry; for a press it is asked afterwards, once
        // the entry exists.
        used = presses_.count(-1) != 0;
        release(-1, event.position);
      }
      break;
    case InputKind::mouse_motion:
      mouse_ = event.position;
      set_hover(hit(event.position));
      move(-1, event.position);
      used = presses_.count(-1) != 0;
      break;
    case InputKind::touch:
      if (event.pressed && !event.canceled) {
        press(event.touch, event.position);
        used = presses_.count(event.touch) != 0;
      } else {
        used = presses_.count(event.touch) != 0;
        if (event.canceled) {
          const auto it = presses_.find(event.touch);
          if (it != presses_.end()) {
            Control* c = it->second.control;
            presses_.erase(it);
            c->pointer_cancel(event.touch);
          }
        } else {
          release(event.touch, event.position);
        }
      }
      break;
    case InputKind::touch_motion:
      move(event.touch, event.position);
      used = presses_.count(event.touch) != 0;
      break;
    case InputKind::mouse_wheel:
      // The wheel acts at the last known mouse position and climbs from the control there through
      // its parents until one uses it.
      for (Control* c = hit(mouse_); c != nullptr && !used; c = c->parent()) used = c->wheel(event.motion);
      break;
    case InputKind::key:
      used = focus_ != nullptr && focus_->key(event);
      break;
    case InputKind::text:
    case InputKind::text_editing:
      used = focus_ != nullptr && focus_->text(event);
      break;
  }
  --depth_;
  // Runs after the count has dropped, so deferred work that calls `defer` again outside any
  // handling is carried out at once.
  if (depth_ == 0) run_deferred();
  return used;
}

void UiRoot::draw(Canvas& canvas) { top_->draw_tree(canvas); }
