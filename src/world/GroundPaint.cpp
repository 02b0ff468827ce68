/*
 * Both painters save the canvas, enter the ground frame, draw round its origin in world lengths
 * and restore, so the transform alone flattens the shape.
 */
#include "world/GroundPaint.h"

#include <numbers>

#include "platform/Canvas.h"
#include "run/Depth.h"

namespace {

// Translating first keeps the centre, already a view point, out of the squash; only lengths round
// it shrink.
void ground_frame(Canvas& canvas, Vec2 center, double scale) {
  canvas.translate(center);
  canvas.scale(Vec2{scale, Depth::GROUND_Y * scale});
}

}  // namespace

void GroundPaint::ground_circle(Canvas& canvas, Vec2 center, double radius, Color color, double width, double scale) {
  canvas.save();
  ground_frame(canvas, center, scale);
  // Zero is not the disc case: it goes on as a ring's width.
  if (width < 0.0) {
    canvas.fill_circle({}, radius, color);
  } else {
    // A closed ring of n segments passes through n + 1 points, the first again at the end.
    canvas.draw_arc({}, radius, 0.0, 2.0 * std::numbers::pi, Depth::ring_segments(radius) + 1, color, width, true);
  }
  canvas.restore();
}

void GroundPaint::ground_arc(Canvas& canvas, Vec2 center, double radius, double start, double end, Color color,
                             double width, double scale) {
  canvas.save();
  ground_frame(canvas, center, scale);
  canvas.draw_arc({}, radius, start, end, 33, color, width, false);
  canvas.restore();
}
