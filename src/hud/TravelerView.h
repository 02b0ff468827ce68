#pragma once
// The traveler's cut-out figure standing in a box: fitted whole by the figure's own aspect, its feet on the
// box's bottom edge and centred across it, tinted (a dark tint draws it as a silhouette). The title page stands it
// on its background; the departure and result pages show it as their still picture. Takes no pointer.

#include "base/Color.h"
#include "platform/Picture.h"
#include "platform/ui/Control.h"

class TravelerView : public Control {
 public:
  TravelerView();

  // Where the figure is drawn in the box's units.
  Rect placed() const;
  void draw(Canvas& canvas) const override;

  Picture figure;  // the cut-out (`ui_traveler` of the art catalogue)
  Color tint;
};
