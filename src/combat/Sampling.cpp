/*
 * Converts times to sample indices, absorbing tiny rounding errors.
 */
#include "combat/Sampling.h"

#include <cmath>

int Sampling::last_due(double age) {
  // A hair under 0.1 s still gives 12.
  return static_cast<int>(std::floor((age + SLACK) * RATE));
}

int Sampling::first_at(double instant) {
  return static_cast<int>(std::ceil((instant - SLACK) * RATE));
}
