#include "shell/MouseTouch.h"

std::optional<InputEvent> MouseTouch::as_touch(const InputEvent& event) {
  const bool left = event.kind == InputKind::mouse_button && event.button == 1;
  const bool drag = event.kind == InputKind::mouse_motion && down_;
  if (!left && !drag) return std::nullopt;
  // A release without a press (the button went down outside the window) is no touch.
  if (left && !event.pressed && !down_) return std::nullopt;
  InputEvent touch;
  touch.kind = drag ? InputKind::touch_motion : InputKind::touch;
  touch.touch = INDEX;
  touch.pressed = left && event.pressed;
  touch.position = event.position;
  touch.motion = event.motion;
  if (left) down_ = event.pressed;
  return touch;
}
