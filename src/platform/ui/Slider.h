#pragma once
// A horizontal slider over a range: a press or drag sets the value from the pointer's place along it, the left and
// right keys step it while it has the focus. `on_changed` fires when the value really changes. `painter` draws it
// in the interface's skin; without one it draws a plain track and knob.

#include <functional>

#include "platform/ui/Control.h"
#include "base/Color.h"

class Slider : public Control {
 public:
  Slider();

  // Sets the value (held within the range, snapped to the step); fires `on_changed` when it changed.
  void set_value(double value);
  // Where the value lies, 0 at the minimum and 1 at the maximum.
  double ratio() const;

  void draw(Canvas& canvas) const override;
  void pointer_down(Vec2 local, int pointer) override;
  void pointer_move(Vec2 local, int pointer) override;
  bool key(const InputEvent& event) override;

  double value = 0.0;
  double minimum = 0.0;
  double maximum = 1.0;
  double step = 0.0;  // 0: continuous
  double key_step = 0.05;  // a fraction of the range per key press
  std::function<void(double)> on_changed;
  std::function<void(Canvas&, const Slider&)> painter;
};
