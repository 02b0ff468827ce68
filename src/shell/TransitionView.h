#pragma once
// The overlay of the area transition: while the run crosses to or from a side room, ink closes in from the edges
// of the window to its centre and opens again, following the run's `transition_amount` (0 open, 1 closed). Drawn
// above everything, never takes the pointer, and only reads the run. A vertex-coloured mesh: a dark band whose
// soft inner edge is a circle shrinking with the closure.

#include "platform/Canvas.h"

class Run;

class TransitionView {
 public:
  explicit TransitionView(const Run& game) : game(game) {}

  // Only while the run's area mode is "transition".
  bool visible() const;
  // Draws over a window of `size` pixels (the canvas in window pixels).
  void draw(Canvas& canvas, Vec2 size) const;

  const Run& game;
};
