#pragma once
// The painted frame of the pause dialog, 760 x 500 design units: an ink wash pressed toward a deep blue-black
// spilling past the frame, a ribbon under the first entry in a tint that follows that entry's press and focus, and
// thin gold strokes fading toward and away from the centre. Pure drawing: takes no pointer and holds no game state;
// the pause dialog places its entries over it.

#include "base/Color.h"
#include "platform/ui/Control.h"

class Paint;

class PauseMenu : public Control {
 public:
  static constexpr Vec2 SIZE{760.0, 500.0};
  static constexpr Color STROKE = Color::hex("f1bc57");

  explicit PauseMenu(Paint& paint);

  // The ribbon brightens a little while its entry has the focus and darkens while it is pressed.
  void set_ribbon_state(bool pressed, bool focused);
  void draw(Canvas& canvas) const override;

  Color ribbon_tint;
  // How far (frame units) the dialog moved its second and third rows down to keep tall touch areas apart; the
  // strokes between the rows follow them.
  double row_shift = 0.0;
  double last_row_shift = 0.0;

 private:
  Paint& paint_;
};
