#pragma once
// A picture in a box: a crop of a picture scaled to fit the box whole, or to fill it (overflow cut by clipping),
// placed by a focus point (0.5, 0.5 centres it), tinted. Page backgrounds, icons and portraits. Takes no pointer;
// draws nothing for an empty crop.

#include "base/Color.h"
#include "platform/Picture.h"
#include "platform/ui/Control.h"

class PictureView : public Control {
 public:
  PictureView();

  // Where the crop is drawn in the box's units, by the fitting rule.
  Rect placed() const;
  void draw(Canvas& canvas) const override;

  Picture picture;  // its region is the crop
  bool fill = false;
  Vec2 focus{0.5, 0.5};
  Color tint;
};
