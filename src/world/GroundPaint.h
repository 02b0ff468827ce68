#pragma once
// Circles and arcs lying on the ground plane: drawn in a frame moved to their centre and squashed vertically by
// the depth projection (0.72), so a circle of world radius r shows as the ellipse the ground would make of it, and
// an arc facing a world direction shows facing that direction. Used by every painter that marks the ground (rings,
// warnings, aims, debug shapes). Each call draws inside a save and restore: the caller's transform holds after it.

#include "base/Color.h"
#include "base/Vec2.h"

class Canvas;

class GroundPaint {
 public:
  // A filled disc when `width` is negative, else a smoothed ring of that width with ceiling(0.9 x radius)
  // segments held to 24..64; `scale` multiplies the whole shape.
  static void ground_circle(Canvas& canvas, Vec2 center, double radius, Color color, double width = -1.0,
                            double scale = 1.0);
  // An arc from `start` to `end` (world angles, radians) in 32 segments of a width, not smoothed.
  static void ground_arc(Canvas& canvas, Vec2 center, double radius, double start, double end, Color color,
                         double width = 1.5, double scale = 1.0);
};
