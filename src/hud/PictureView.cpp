/*
 * Fits a crop into its box with one factor for both axes, so the picture is never distorted.
 */
#include "hud/PictureView.h"

#include <algorithm>

#include "platform/Canvas.h"

PictureView::PictureView() {
  mouse_filter = MouseFilter::ignore;
}

Rect PictureView::placed() const {
  const Vec2 crop = picture.region.size();
  if (crop.x <= 0.0 || crop.y <= 0.0) return {};
  const double sx = rect.w / crop.x;
  const double sy = rect.h / crop.y;
  const double factor = fill ? std::max(sx, sy) : std::min(sx, sy);
  const Vec2 drawn = crop * factor;
  // Filling makes this zero or negative: a 200 x 100 crop in a 100 x 100 box leaves -100 across,
  // and focus 0.5 starts it at -50.
  const Vec2 free = rect.size() - drawn;
  return Rect::from({free.x * focus.x, free.y * focus.y}, drawn);
}

void PictureView::draw(Canvas& canvas) const {
  if (!picture.valid()) return;
  if (fill) {
    canvas.save();
    canvas.clip_to(Rect::from({}, rect.size()));
    canvas.draw_picture(picture, placed(), tint);
    canvas.restore();
  } else {
    canvas.draw_picture(picture, placed(), tint);
  }
}
