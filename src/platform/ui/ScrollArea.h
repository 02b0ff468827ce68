#pragma once
// A clipped window onto taller (or wider) content: its children are laid out in content units and shown moved by
// the scroll offset. It scrolls by the wheel and by dragging, along the axes it allows, and a drag that starts on
// a button inside it scrolls instead of pressing the button. The content is as large as `content_size` or as far
// as its children reach, whichever is more; the offset stays within it. With a bar width it draws a thumb for each
// axis that can scroll.

#include "base/Color.h"
#include "platform/ui/Control.h"

class ScrollArea : public Control {
 public:
  ScrollArea();

  // Moves the content by an amount, held within the content's size and the allowed axes.
  void scroll_by(Vec2 amount);
  // Sets the offset, held the same way.
  void scroll_to(Vec2 offset);
  // The content's size: `content_size` or the children's extent, whichever is larger.
  Vec2 content_extent() const;
  Vec2 max_scroll() const;
  // Scrolls the least that brings a descendant's rectangle into view (nothing when it is not a descendant).
  void show(const Control& descendant);

  Vec2 child_offset() const override { return -scroll; }
  bool takes_drag() const override { return true; }
  // Whether the area can scroll along the main axis of a motion.
  bool can_drag_along(Vec2 motion) const override;
  void pointer_down(Vec2 local, int pointer) override;
  void pointer_move(Vec2 local, int pointer) override;
  void pointer_up(Vec2 local, int pointer, bool inside) override;
  void pointer_cancel(int pointer) override;
  bool wheel(Vec2 steps) override;
  void draw_over(Canvas& canvas) const override;

  Vec2 scroll;
  Vec2 content_size;
  bool scroll_x = true;
  bool scroll_y = true;
  double wheel_step = 48.0;  // units per wheel step
  // The thumbs: nothing is drawn with a width of 0. The track is invisible.
  double bar_width = 0.0;
  double bar_margin = 3.0;
  Color thumb_color{1.0, 1.0, 1.0, 0.45};
  Color thumb_active_color{1.0, 1.0, 1.0, 0.8};  // while hovered or held
  bool held = false;  // a pointer holds it (set by its own presses, or by an owner that routes touches itself)

 private:
  Vec2 drag_from_;
};
