#pragma once
// Rounding and number helpers shared by every rule that rounds. Rounding to a whole number is half away from
// zero everywhere in the game; floor is written as floor where it is meant.

#include <cstdint>
#include <limits>

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Rounds half away from zero. Products of decimal factors that mean an exact half (50 x 1.15 = 57.5) land a hair
// below it in binary; a relative tolerance of 1e-9 (at most a millionth) counts them as the half they mean, so the
// shown and the paid number agree with the stated arithmetic. Never returns -0.
double round_half_away(double value);

// round_half_away as a 64-bit whole number, saturating at the ends of the range (not-a-number gives 0).
int64_t round_to_int(double value);

// Clamps to [lo, hi].
constexpr double clampd(double v, double lo, double hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// An angle in radians brought into [-pi, pi].
double wrap_angle(double radians);

// Moves a countdown toward zero by `step`, never below 0.
constexpr double count_down(double timer, double step) {
  return timer - step > 0.0 ? timer - step : 0.0;
}
