#pragma once
// A picture stretched over its box that can be moved onto another control: the title menu's brush stroke that
// follows the focused entry. Takes no pointer.

#include "platform/Picture.h"
#include "platform/ui/Control.h"

class Ribbon : public Control {
 public:
  Ribbon();

  // Takes the position and size of a control anywhere in the same tree, as seen from the ribbon's parent.
  void select(const Control& item);
  void draw(Canvas& canvas) const override;

  Picture picture;
};
