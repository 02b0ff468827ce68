/*
 * Draws two line halves and an outlined diamond about the centre of the widget's own box, worked
 * out from its size at each draw.
 */
#include "hud/Divider.h"

#include <array>

#include "platform/Canvas.h"

namespace {

constexpr double kDiamond = 3.5;  // half-diagonal

}  // namespace

Divider::Divider() {
  mouse_filter = MouseFilter::ignore;
}

void Divider::draw(Canvas& canvas) const {
  const Vec2 c = Rect::from({}, rect.size()).center();
  // The gap around the centre: 9 units each side across, 8 along a vertical line.
  const double gap = vertical ? 8.0 : 9.0;
  if (vertical) {
    canvas.draw_line({c.x, 0}, {c.x, c.y - gap}, COLOR, 1.0);
    canvas.draw_line({c.x, c.y + gap}, {c.x, rect.h}, COLOR, 1.0);
  } else {
    canvas.draw_line({0, c.y}, {c.x - gap, c.y}, COLOR, 1.0);
    canvas.draw_line({c.x + gap, c.y}, {rect.w, c.y}, COLOR, 1.0);
  }
  // The points reach 3.5 from the centre, so the line stops 5.5 short of the diamond across and
  // 4.5 short along a vertical.
  const std::array<Vec2, 4> diamond = {c + Vec2{0, -kDiamond}, c + Vec2{kDiamond, 0}, c + Vec2{0, kDiamond},
                                       c + Vec2{-kDiamond, 0}};
  canvas.draw_polyline(diamond, COLOR, 1.0, true, true);
}
