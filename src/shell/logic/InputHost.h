#pragma once
// What the input router asks of the application root for mouse aiming: where a window point lies in the world
// view's canvas (360 view units high). The root implements it from where it shows the world picture.

#include "base/Vec2.h"

class InputHost {
 public:
  virtual ~InputHost() = default;

  // A window point in the world view's canvas units.
  virtual Vec2 window_to_canvas(Vec2 window_point) const = 0;
};
