#pragma once
// A clipped window onto taller (or wider) content: its children are laid out in content units and shown moved by
// the scroll offset. It scrolls by the wheel and by dragging, and a drag that starts on a button inside it scrolls
// instead of pressing the button. The offset stays within the content.

#include "platform/ui/Control.h"

class ScrollArea : public Control {
 public:
  ScrollArea();

  // Moves the content by an amount, held within the content's size.
  void scroll_by(Vec2 amount);
  Vec2 max_scroll() const;

  Vec2 child_offset() const override { return -scroll; }
  bool takes_drag() const override { return true; }
  void pointer_down(Vec2 local, int pointer) override;
  void pointer_move(Vec2 local, int pointer) override;
  bool wheel(Vec2 steps) override;

  Vec2 scroll;
  Vec2 content_size;
  double wheel_step = 48.0;  // units per wheel step

 private:
  Vec2 drag_from_;
};
