#pragma once
// A thin line across its box through the middle, broken at the centre by a small open diamond: between sections
// and under titles. Horizontal, or vertical when flagged. Takes no pointer.

#include "base/Color.h"
#include "platform/ui/Control.h"

class Divider : public Control {
 public:
  static constexpr Color COLOR{0.85, 0.8, 0.68, 0.38};

  Divider();
  void draw(Canvas& canvas) const override;

  bool vertical = false;
};
