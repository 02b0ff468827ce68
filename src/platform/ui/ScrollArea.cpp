#include "platform/ui/ScrollArea.h"

#include <algorithm>

ScrollArea::ScrollArea() {
  clips = true;
  mouse_filter = MouseFilter::stop;
}

Vec2 ScrollArea::max_scroll() const {
  return {std::max(0.0, content_size.x - rect.w), std::max(0.0, content_size.y - rect.h)};
}

void ScrollArea::scroll_by(Vec2 amount) {
  const Vec2 limit = max_scroll();
  scroll = {std::clamp(scroll.x + amount.x, 0.0, limit.x), std::clamp(scroll.y + amount.y, 0.0, limit.y)};
}

void ScrollArea::pointer_down(Vec2 local, int) { drag_from_ = local; }

void ScrollArea::pointer_move(Vec2 local, int) {
  scroll_by(drag_from_ - local);
  drag_from_ = local;
}

bool ScrollArea::wheel(Vec2 steps) {
  const Vec2 before = scroll;
  // The wheel's y is positive away from the user: the content moves down, the offset up.
  scroll_by({-steps.x * wheel_step, -steps.y * wheel_step});
  return scroll != before || max_scroll() != Vec2{};
}
