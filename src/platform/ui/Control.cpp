/*
 * Keeps a tree of owned controls and converts between each one's local units and the root's.
 * Children are owned by their parent, while the parent and root links are plain pointers set on
 * adoption. `global_rect` repeats in arithmetic the transforms that `draw_tree` applies to the
 * canvas, so a change to one needs the same change in the other, or hits and pictures drift apart.
 */
#include "platform/ui/Control.h"

#include "platform/Canvas.h"
#include "platform/ui/UiRoot.h"

Control::~Control() {
  // Children go first, so each one makes the root forget it before this control does the same.
  children_.clear();
  if (root_ != nullptr) root_->forget(this);
}

Control& Control::adopt(std::unique_ptr<Control> child) {
  child->parent_ = this;
  // The root may still be null here: a subtree can be built apart, and adopting its top hands the
  // root down to all of it.
  child->attach(root_);
  children_.push_back(std::move(child));
  return *children_.back();
}

void Control::attach(UiRoot* root) {
  root_ = root;
  for (auto& child : children_) child->attach(root);
}

void Control::clear_children() {
  // Moved out first, so a destructor that reaches the root never meets a half-cleared list.
  std::vector<std::unique_ptr<Control>> gone = std::move(children_);
  children_.clear();
  gone.clear();
}

double Control::global_scale() const {
  double factor = scale;
  for (const Control* p = parent_; p != nullptr; p = p->parent_) factor *= p->scale;
  return factor;
}

Rect Control::global_rect() const {
  // The position is in the parent's units: the parent's origin plus its scale times the offset inside it.
  Vec2 origin = rect.position();
  // A child at x 10 in a top-level parent at x 100 with scale 2 and no child offset starts at 100
  // + 10 * 2 = 120. Its own scale changes its size, not its origin.
  for (const Control* p = parent_; p != nullptr; p = p->parent_) {
    origin = p->rect.position() + (p->child_offset() + origin) * p->scale;
  }
  return Rect::from(origin, rect.size() * global_scale());
}

Vec2 Control::to_local(Vec2 root_point) const {
  return (root_point - global_rect().position()) / global_scale();
}

bool Control::shows_point(Vec2 root_point) const {
  if (!visible_in_tree() || !global_rect().contains(root_point)) return false;
  for (const Control* p = parent_; p != nullptr; p = p->parent_) {
    if (p->clips && !p->global_rect().contains(root_point)) return false;
  }
  return true;
}

int Control::depth() const {
  int n = 0;
  for (const Control* p = parent_; p != nullptr; p = p->parent_) ++n;
  return n;
}

bool Control::hovered() const { return root_ != nullptr && root_->hovered() == this; }
bool Control::pressed() const { return root_ != nullptr && root_->is_pressed(this); }
bool Control::focused() const { return root_ != nullptr && root_->focused() == this; }

bool Control::visible_in_tree() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible) return false;
  }
  return true;
}

void Control::draw_tree(Canvas& canvas) const {
  if (!visible) return;
  canvas.save();
  canvas.translate(rect.position());
  if (scale != 1.0) canvas.scale(scale);
  if (modulate != Color{}) canvas.modulate_by(modulate);
  if (clips) canvas.clip_to(Rect::from({}, rect.size()));
  const auto children_of = [&](bool under) {
    // The inner save keeps the child offset away from `draw` and `draw_over`, which stay in the
    // control's own units.
    canvas.save();
    canvas.translate(child_offset());
    for (const auto& child : children_) {
      if (child->behind == under) child->draw_tree(canvas);
    }
    canvas.restore();
  };
  children_of(true);
  draw(canvas);
  children_of(false);
  draw_over(canvas);
  canvas.restore();
}
