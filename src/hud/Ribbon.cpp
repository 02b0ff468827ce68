/*
 * Copies another control's box, converted from global units into those of the ribbon's parent.
 */
#include "hud/Ribbon.h"

#include "platform/Canvas.h"

Ribbon::Ribbon() {
  mouse_filter = MouseFilter::ignore;
}

void Ribbon::select(const Control& item) {
  const Rect target = item.global_rect();
  if (parent() == nullptr) {
    rect = target;
    return;
  }
  // Global sizes include the parent's scale: at scale 2, a target 100 wide becomes 50 here.
  const double factor = parent()->global_scale();
  rect = Rect::from(parent()->to_local(target.position()) - parent()->child_offset(),
                    factor > 0.0 ? target.size() / factor : target.size());
}

void Ribbon::draw(Canvas& canvas) const {
  if (picture.valid()) canvas.draw_picture(picture, Rect::from({}, rect.size()));
}
