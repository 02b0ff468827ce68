/*
 * Fits the figure into its box for painting and ignores the pointer.
 */
#include "hud/TravelerView.h"

#include <algorithm>

#include "world/Traveler.h"

TravelerView::TravelerView() {
  mouse_filter = MouseFilter::ignore;
}

Rect TravelerView::placed() const {
  const Vec2 region = figure.region.size();
  // An empty region would divide by zero below.
  if (region.x <= 0.0 || region.y <= 0.0) return {};
  // A 50x50 figure in a 100x200 box gets factor 2 and sits at (0, 100).
  const double factor = std::min(rect.w / region.x, rect.h / region.y);
  const Vec2 drawn = region * factor;
  return Rect::from({(rect.w - drawn.x) / 2.0, rect.h - drawn.y}, drawn);
}

void TravelerView::draw(Canvas& canvas) const {
  if (figure.valid()) Traveler::paint(canvas, figure, placed(), tint);
}
