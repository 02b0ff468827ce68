#pragma once
// On a desktop started with `--touch-preview` the left mouse button plays a finger, so that the touch controls
// and their layout can be tried without a touch screen: a press, the motion while it is held and its release
// become one touch. The root passes each mouse event through it before the input router sees it.

#include <optional>

#include "platform/InputEvent.h"

class MouseTouch {
 public:
  // The touch index of the mouse's finger: well above the indices of real fingers that are down at once.
  static constexpr int INDEX = 20;

  // The touch event a mouse event stands for; nothing for any other event, and for motion with the button up.
  std::optional<InputEvent> as_touch(const InputEvent& event);
  // Forgets a held button (the window lost the mouse).
  void reset() { down_ = false; }

 private:
  bool down_ = false;
};
