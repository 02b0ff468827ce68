#include "hud/logic/KitText.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Numbers.h"

std::string KitText::clock_text(double seconds) {
  const double whole = std::isfinite(seconds) ? std::floor(std::max(0.0, seconds)) : 0.0;
  // Held far below what a long would overflow at: a run never lasts a million hours.
  const long long total = static_cast<long long>(std::min(whole, 3.6e9));
  return format("%02lld:%02lld", total / 60, total % 60);
}

std::string KitText::sequence(std::span<const double> values, int precision) {
  precision = std::clamp(precision, 0, 9);
  const double unit = std::pow(10.0, precision);
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += " / ";
    // Rounded first with the one rounding rule, so 2.25 shows as 2.3 and never as printf's 2.2; no "-0".
    double v = std::isfinite(values[i]) ? round_half_away(values[i] * unit) / unit : 0.0;
    if (v == 0.0) v = 0.0;
    out += format("%.*f", precision, v);
  }
  return out;
}
