#pragma once
// Paints the traveler, one design everywhere: the sixteen frames of each hero sheet (walking toward the viewer,
// away, to the right; then the strike's start, the light and heavy strike and the sideways dodge) for the four
// growth stages, and the full reference portrait of the splash and title, whose figure is exactly the silhouette
// the outline polygon is traced from: a hooded cloak with a teal hem, a rust scarf, and a staff hanging a lamp.

#include <cairo.h>

#include "world/logic/SheetRecord.h"

class TravelerPainter {
 public:
  // One hero frame in the current user frame: foot at the origin, 1 unit = the figure's height (39 view units in
  // the game), so the hands land on the hand points of the pose rules.
  static void frame(cairo_t* cr, int frame, int stage);
  // The painted extent of a frame around its foot, in body heights.
  static Rect extent(int frame, int stage);
  // The reference portrait: its backdrop over the whole picture (reference pixels) and the figure in its
  // rectangle, clipped to the outline.
  static void portrait(cairo_t* cr);
};
