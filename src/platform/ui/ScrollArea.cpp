/*
 * Keeps one scroll offset and shows the children moved by its negative. Wheel, drag and `show` all
 * go through `scroll_to`, which clamps the offset to limits worked out from the children at that
 * moment. Nothing is cached, so a changed layout counts at the next call, but the stored offset
 * itself moves only when something scrolls.
 */
#include "platform/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

ScrollArea::ScrollArea() {
  clips = true;
  mouse_filter = MouseFilter::stop;
}

Vec2 ScrollArea::content_extent() const {
  Vec2 extent = content_size;
  for (const auto& child : children()) {
    // Hidden children don't extend the content, so hiding the last one shortens the scroll range.
    if (!child->visible) continue;
    const Vec2 end = child->rect.position() + child->rect.size() * child->scale;
    extent = {std::max(extent.x, end.x), std::max(extent.y, end.y)};
  }
  return extent;
}

Vec2 ScrollArea::max_scroll() const {
  const Vec2 extent = content_extent();
  return {scroll_x ? std::max(0.0, extent.x - rect.w) : 0.0, scroll_y ? std::max(0.0, extent.y - rect.h) : 0.0};
}

void ScrollArea::scroll_to(Vec2 offset) {
  const Vec2 limit = max_scroll();
  scroll = {std::clamp(offset.x, 0.0, limit.x), std::clamp(offset.y, 0.0, limit.y)};
}

void ScrollArea::scroll_by(Vec2 amount) {
  scroll_to(scroll + amount);
}

bool ScrollArea::can_drag_along(Vec2 motion) const {
  const Vec2 limit = max_scroll();
  // Equal motion on both axes counts as vertical.
  return std::fabs(motion.x) > std::fabs(motion.y) ? limit.x > 0.0 : limit.y > 0.0;
}

void ScrollArea::show(const Control& descendant) {
  // The descendant's rectangle in content units: its offset from the content's origin.
  const double factor = global_scale();
  if (factor <= 0.0) return;
  const Rect mine = global_rect();
  const Rect its = descendant.global_rect();
  bool inside = false;
  for (const Control* p = descendant.parent(); p != nullptr; p = p->parent()) inside = inside || p == this;
  if (!inside) return;
  // The global rectangle already includes the scroll, so adding it back gives a place in the
  // content that doesn't depend on the current offset.
  const Vec2 top_left = (its.position() - mine.position()) / factor + scroll;
  const Vec2 size = its.size() / factor;
  Vec2 next = scroll;
  if (top_left.x < next.x)
    next.x = top_left.x;
  else if (top_left.x + size.x > next.x + rect.w)
    next.x = top_left.x + size.x - rect.w;
  // In a window 100 high scrolled to 50, an item at 180 with a height of 30 ends at 210, past 150,
  // so the offset becomes 110.
  if (top_left.y < next.y)
    next.y = top_left.y;
  else if (top_left.y + size.y > next.y + rect.h)
    next.y = top_left.y + size.y - rect.h;
  scroll_to(next);
}

void ScrollArea::pointer_down(Vec2 local, int) {
  drag_from_ = local;
  held = true;
}

void ScrollArea::pointer_up(Vec2, int, bool) {
  held = false;
}
void ScrollArea::pointer_cancel(int) {
  held = false;
}

void ScrollArea::pointer_move(Vec2 local, int) {
  // Moving the pointer up by 10 raises the offset by 10, so the content follows it.
  scroll_by(drag_from_ - local);
  // Updated even when the offset is at its limit, so reversing the drag moves the content at once.
  drag_from_ = local;
}

bool ScrollArea::wheel(Vec2 steps) {
  const Vec2 before = scroll;
  // The wheel's y is positive away from the user: the content moves down, the offset up. A wheel on an area that
  // scrolls only sideways turns it sideways.
  Vec2 amount{-steps.x * wheel_step, -steps.y * wheel_step};
  if (!scroll_y && scroll_x && amount.x == 0.0) amount = {amount.y, 0.0};
  scroll_by(amount);
  // The wheel counts as used even at the end of the range, as long as some axis can scroll.
  return scroll != before || max_scroll() != Vec2{};
}

void ScrollArea::draw_over(Canvas& canvas) const {
  if (bar_width <= 0.0) return;
  const Vec2 limit = max_scroll();
  const Vec2 extent = content_extent();
  const bool active = hovered() || held;
  const Color color = active ? thumb_active_color : thumb_color;
  if (limit.y > 0.0) {
    const double track = rect.h - 2.0 * bar_margin;
    // With a height of 200, a margin of 3 and content of 400, the track is 194 and the thumb 97;
    // at offset 100 of 200 it starts at 3 + 97 * 0.5 = 51.5.
    const double length = std::max(bar_width * 2.0, track * rect.h / extent.y);
    const double at = bar_margin + (track - length) * scroll.y / limit.y;
    const Rect thumb{rect.w - bar_width, at, bar_width, length};
    canvas.fill_rounded_rect(thumb, bar_width / 2.0, color);
  }
  if (limit.x > 0.0) {
    const double track = rect.w - 2.0 * bar_margin;
    const double length = std::max(bar_width * 2.0, track * rect.w / extent.x);
    const double at = bar_margin + (track - length) * scroll.x / limit.x;
    const Rect thumb{at, rect.h - bar_width, length, bar_width};
    canvas.fill_rounded_rect(thumb, bar_width / 2.0, color);
  }
}
