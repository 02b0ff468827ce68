#pragma once
// A control whose drawing (and, when it takes the pointer, whose press and release) is given as functions: for
// the interface's one-off painted elements.

#include <functional>

#include "platform/ui/Control.h"

class CustomControl : public Control {
 public:
  void draw(Canvas& canvas) const override {
    if (paint) paint(canvas, *this);
  }
  void pointer_down(Vec2 local, int pointer) override {
    if (on_down) on_down(local, pointer);
  }
  void pointer_up(Vec2 local, int pointer, bool inside) override {
    if (on_up) on_up(local, pointer, inside);
  }

  std::function<void(Canvas&, const CustomControl&)> paint;
  std::function<void(Vec2, int)> on_down;
  std::function<void(Vec2, int, bool)> on_up;
};
