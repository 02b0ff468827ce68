#include "platform/FixedStep.h"

#include <cmath>

int FixedStep::advance(double frame_seconds) {
  if (!(frame_seconds > 0.0) || !std::isfinite(frame_seconds)) return 0;
  accumulator_ += frame_seconds;
  // A hair of tolerance: sixty frames of 1/60 s must give sixty steps, not fifty-nine and a remainder.
  const double tolerance = step_ * 1e-9;
  int steps = 0;
  while (accumulator_ + tolerance >= step_ && steps < max_steps_) {
    accumulator_ -= step_;
    ++steps;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  // Past the cap the backlog is dropped, keeping only the fraction of the step in progress.
  if (accumulator_ + tolerance >= step_) {
    accumulator_ = std::fmod(accumulator_, step_);
    if (accumulator_ + tolerance >= step_) accumulator_ = 0.0;
  }
  return steps;
}
