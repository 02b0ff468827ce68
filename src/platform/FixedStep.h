#pragma once
// The fixed simulation step: frame times go into an accumulator, whole steps come out, and what is left over is
// the interpolation fraction that drawing uses between the last two steps. A stall gives at most `max_steps`
// steps in one frame and drops the rest, so a slow frame never spirals into slower ones. SDL-free.

class FixedStep {
 public:
  explicit FixedStep(double step = 1.0 / 60.0, int max_steps = 4) : step_(step), max_steps_(max_steps) {}

  // Adds a frame's seconds; the number of steps to run now.
  int advance(double frame_seconds);
  // The part of a step accumulated since the last one, 0 up to just under 1.
  double fraction() const { return accumulator_ / step_; }
  double step() const { return step_; }
  void reset() { accumulator_ = 0.0; }

 private:
  double step_;
  int max_steps_;
  double accumulator_ = 0.0;
};
