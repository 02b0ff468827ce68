#pragma once
// Paints the traveler: the sixteen frames of each hero sheet (walking toward the viewer, away, to the right; then
// the strike's start, the light and heavy strike and the sideways dodge) for the four growth stages, and the full
// reference portrait, whose figure is exactly the silhouette the outline polygon is traced from.

#include <cairo.h>

class TravelerPainter {
 public:
  // One hero frame in the current user frame: foot at the origin, 1 unit = the figure's height (39 view units in
  // the game), so the hands land on the hand points of the pose rules.
  static void frame(cairo_t* cr, int frame, int stage);
  // The reference portrait: its backdrop over the whole picture (reference pixels) and the figure in its
  // rectangle, clipped to the outline.
  static void portrait(cairo_t* cr);
};
