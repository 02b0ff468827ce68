#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double round_half_away(double value) {
  if (!std::isfinite(value)) return value;
  const double magnitude = std::fabs(value);
  const double whole = std::floor(magnitude);
  // Relative, but held to a millionth: from about 5 x 10^8 on, a bare relative tolerance would reach a whole half
  // and round every fraction up.
  const double tolerance = std::min(1e-9 * std::max(1.0, magnitude), 1e-6);
  const double rounded = (magnitude - whole + tolerance >= 0.5) ? whole + 1.0 : whole;
  if (rounded == 0.0) return 0.0;
  return value < 0.0 ? -rounded : rounded;
}

int64_t round_to_int(double value) {
  if (std::isnan(value)) return 0;
  const double r = round_half_away(value);
  if (r >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

double wrap_angle(double radians) {
  if (!std::isfinite(radians)) return radians;
  // remainder() lands in [-pi, pi] directly and exactly, whatever the number of turns.
  return std::remainder(radians, 2.0 * std::numbers::pi);
}
