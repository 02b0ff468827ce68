#pragma once
// The traveler's full figure cut out of the reference portrait by its outline (`Contour`): makes the cut-out
// picture and paints it fitted into any rectangle as one textured mesh, so only the figure is drawn and never the
// portrait's backdrop. Also a passive element that paints itself with its `source` over its whole area. The art
// catalogue makes its cut-out at start; the splash, title, HUD portraits and previews paint with it.

#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "base/Rect.h"

class Traveler {
 public:
  static constexpr const char* PATH = "assets/art/ui_traveler_reference.png";

  // The figure's rectangle of a loaded portrait, scaled from the design size to the picture's real size.
  static Picture texture(const TexturePtr& portrait);
  // Paints the figure fitted into `rect` (aspect kept, centred), multiplied by `tint`.
  static void paint(Canvas& canvas, const Picture& cutout, const Rect& rect, Color tint = {});

  // The display element: draws nothing until `source` is set.
  Picture source;
  Rect area;
  void draw(Canvas& canvas) const;
};
