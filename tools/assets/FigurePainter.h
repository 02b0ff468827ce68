#pragma once
// Paints one frame of a monster: picks its body plan from the figure book and turns the frame's pose (idle,
// wind-up, strike, recover, broken, or a phase of the walk cycle) into what the plan draws. The figure stands
// with its foot at the origin, one unit tall, facing left (the enemy pictures face left and the game mirrors
// them); elites and bosses carry a finer line.

#include <cairo.h>

#include "FigureBook.h"

// What a frame shows.
struct FigurePose {
  enum class Kind { idle, windup, strike, recover, walk, broken };
  Kind kind = Kind::idle;
  double phase = 0.0;  // walk phase, 0..1 over a cycle
  int variant = 0;     // a second strike or recover picture of eight-frame looks
};

class FigurePainter {
 public:
  // Paints the figure in the current user frame (origin at the foot, unit height, facing -x).
  static void paint(cairo_t* cr, const FigureSpec& spec, const FigurePose& pose);
  // The colour of the light that rims figures of a map.
  static Color rim_light(std::string_view map);
};
