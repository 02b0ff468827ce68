#pragma once
// The root of a control tree: owns the top control, turns input events (positions already in UI units) into the
// controls' hooks (hit-testing, hover, one press per pointer, drags that a scroll area takes over, the keyboard
// focus, text for the focused field) and draws the tree. Work that would change the tree from inside a handler (a
// page rebuild) is handed to `defer` and runs after the handler has returned, never under it. The pointer ids are
// touch indexes and -1 for the mouse.

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/Control.h"

class Host;

class UiRoot {
 public:
  // `host` starts and stops text input for text fields (may be null).
  explicit UiRoot(Host* host = nullptr);
  ~UiRoot();
  UiRoot(const UiRoot&) = delete;
  UiRoot& operator=(const UiRoot&) = delete;

  Control& top() { return *top_; }
  // Sets the size of the top control (the whole interface, in UI units).
  void set_size(Vec2 size);

  // An input event with positions in UI units; true when a control took it.
  bool input(const InputEvent& event);
  void draw(Canvas& canvas);
  // Runs `work` once the current input handling is over (at once when none is under way).
  void defer(std::function<void()> work);
  // Whether input handling is under way (work handed to `defer` now waits).
  bool handling() const { return depth_ > 0; }

  // Marks input handled outside `input` (an owner that routes some input itself): while one lives, `defer` waits,
  // and the deferred work runs when the outermost one ends.
  class Handling {
   public:
    explicit Handling(UiRoot& root) : root_(root) { ++root_.depth_; }
    ~Handling() {
      if (--root_.depth_ == 0) root_.run_deferred();
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

   private:
    UiRoot& root_;
  };

  void focus(Control* control);
  // Sets the control under the mouse (null: none), telling the old and the new one.
  void set_hover(Control* control);
  Control* focused() const { return focus_; }
  Control* hovered() const { return hover_; }
  bool is_pressed(const Control* control) const;
  // The topmost control that takes the pointer at a point, or null.
  Control* hit(Vec2 point) const;
  Host* host() const { return host_; }

  // How far (UI units) a press must move before a scroll area takes it over as a drag.
  static constexpr double kDragSlop = 8.0;

 private:
  friend class Control;
  // A control is going away: forget every reference to it.
  void forget(const Control* control);
  void press(int pointer, Vec2 point);
  void move(int pointer, Vec2 point);
  void release(int pointer, Vec2 point);
  void run_deferred();

  struct Press {
    Control* control;
    Vec2 start;
    bool dragging;
  };

  Host* host_;
  std::unique_ptr<Control> top_;
  Control* hover_ = nullptr;
  Control* focus_ = nullptr;
  std::map<int, Press> presses_;
  Vec2 mouse_;
  int depth_ = 0;
  std::vector<std::function<void()>> deferred_;
};
