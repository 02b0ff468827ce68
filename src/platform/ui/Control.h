#pragma once
// One node of the interface's retained control tree: a rectangle (its position in the parent's units, its size in
// its own), a uniform scale for itself and its children, a colour modulation, children drawn over it in order (or
// under it, for a skin behind a button's text), visibility, a disabled flag, whether it can hold the keyboard focus,
// and how it treats the pointer. The root (`UiRoot`) hit-tests, tracks hover, press and focus, and calls the input
// hooks in local units. Subclasses draw themselves and answer the hooks; a plain control is a container.

#include <memory>
#include <string>
#include <vector>

#include "platform/InputEvent.h"
#include "base/Color.h"
#include "base/Rect.h"

class Canvas;
class UiRoot;

// How a control treats the pointer: it takes presses (`stop`), lets them through to what lies below while its
// children may still take them (`pass`), or is invisible to the pointer with all its children (`ignore`).
enum class MouseFilter { stop, pass, ignore };

class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Adds a child (drawn above the earlier ones) and returns it.
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    adopt(std::move(child));
    return ref;
  }
  Control& adopt(std::unique_ptr<Control> child);
  // Frees every child (never from inside one of their own handlers: defer it through the root).
  void clear_children();
  Control* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
  UiRoot* root() const { return root_; }

  // The control's rectangle in root units (its size times every scale above and its own), the factor from its
  // local units to root units, and a root point in local units.
  Rect global_rect() const;
  double global_scale() const;
  Vec2 to_local(Vec2 root_point) const;
  // Whether a root point lies on the control as drawn: it is visible in the tree, the point is in its rectangle and
  // in the rectangle of every ancestor that clips its children.
  bool shows_point(Vec2 root_point) const;
  // How many controls lie above it.
  int depth() const;
  bool hovered() const;
  bool pressed() const;
  bool focused() const;
  // Visible, and so are all its parents.
  bool visible_in_tree() const;

  // Draws the control and its children under their offsets and clip.
  void draw_tree(Canvas& canvas) const;

  Rect rect;  // position in the parent's units, size in the control's own (before `scale`)
  double scale = 1.0;  // the control and its children are drawn scaled about its position
  Color modulate;      // multiplies every colour the control and its children draw
  bool behind = false;  // drawn before its parent's own drawing, not after it
  bool visible = true;
  bool disabled = false;
  bool focusable = false;
  bool clips = false;  // children (and itself) are clipped to its rectangle
  MouseFilter mouse_filter = MouseFilter::pass;
  std::string name;
  std::string tooltip;  // a hint for the pointer resting on it

  // --- Hooks, in local units ------------------------------------------------------------------------------------
  virtual void draw(Canvas& canvas) const { (void)canvas; }
  // Drawn after the children, in the control's own units (a scroll bar over the content).
  virtual void draw_over(Canvas& canvas) const { (void)canvas; }
  // Where the children are drawn relative to the control's origin (a scroll area moves them).
  virtual Vec2 child_offset() const { return {}; }
  // A press on the control; it keeps the pointer until the release.
  virtual void pointer_down(Vec2 local, int pointer) {
    (void)local;
    (void)pointer;
  }
  virtual void pointer_move(Vec2 local, int pointer) {
    (void)local;
    (void)pointer;
  }
  // The release of a press; `inside` when it ended over the control.
  virtual void pointer_up(Vec2 local, int pointer, bool inside) {
    (void)local;
    (void)pointer;
    (void)inside;
  }
  // The press was taken over (by a scroll area's drag, or the tree changed): no release will come.
  virtual void pointer_cancel(int pointer) { (void)pointer; }
  // Whether a drag that starts on it (or on a child) moves it instead (a scroll area), and whether it can move
  // along a drag's motion.
  virtual bool takes_drag() const { return false; }
  virtual bool can_drag_along(Vec2 motion) const {
    (void)motion;
    return takes_drag();
  }
  virtual bool wheel(Vec2 steps) {
    (void)steps;
    return false;
  }
  // A key or text event while the control has the focus; true when used.
  virtual bool key(const InputEvent& event) {
    (void)event;
    return false;
  }
  virtual bool text(const InputEvent& event) {
    (void)event;
    return false;
  }
  virtual void focus_changed(bool focused) { (void)focused; }
  virtual void hover_changed(bool hovered) { (void)hovered; }

 private:
  friend class UiRoot;
  void attach(UiRoot* root);

  Control* parent_ = nullptr;
  UiRoot* root_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
};
