#pragma once
// Rounding and number helpers shared by every rule that rounds. Rounding to a whole number is half away from
// zero everywhere in the game; floor is written as floor where it is meant.

#include <cstdint>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Radians in one degree: tables and texts give angles in degrees, the geometry takes radians.
inline constexpr double kDegree = std::numbers::pi / 180.0;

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

// count_down on two timers at once, with count_down's very results (not-a-number and -0 give 0). Where the two lie
// side by side, as the unit timers do, the compiler reads and writes them as one pair. The packed maximum of
// (t - step, 0) takes the first operand only where it is greater, which is count_down's comparison lane by lane;
// processors without SSE2 take the two scalar countdowns.
inline void count_down_pair(double& first, double& second, double step) {
#if defined(__SSE2__)
  const __m128d left = _mm_sub_pd(_mm_set_pd(second, first), _mm_set1_pd(step));
  const __m128d kept = _mm_max_pd(left, _mm_setzero_pd());
  _mm_storel_pd(&first, kept);
  _mm_storeh_pd(&second, kept);
#else
  first = count_down(first, step);
  second = count_down(second, step);
#endif
}
