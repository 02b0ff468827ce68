#include "Loudness.h"

#include <algorithm>
#include <cmath>

double Loudness::of(const std::vector<float>& v, int rate) {
  const auto w = static_cast<size_t>(WINDOW * rate);
  if (v.empty()) return -120.0;
  const size_t span = std::min(w, v.size());
  // A running sum of squares over a sliding window, stepped every 10 ms.
  double best = 0.0;
  const size_t hop = std::max<size_t>(1, static_cast<size_t>(0.01 * rate));
  for (size_t start = 0; start + span <= v.size(); start += hop) {
    double sum = 0.0;
    for (size_t i = start; i < start + span; ++i) sum += static_cast<double>(v[i]) * v[i];
    best = std::max(best, sum / span);
  }
  return best > 0.0 ? 10.0 * std::log10(best) : -120.0;
}

void Loudness::set(std::vector<float>& v, int rate, double target) {
  constexpr double CEILING = 0.891;  // -1 dBFS
  for (int pass = 0; pass < 3; ++pass) {
    const double now = of(v, rate);
    if (now <= -119.0) return;
    const double k = std::pow(10.0, (target - now) / 20.0);
    for (auto& s : v) {
      const double x = s * k;
      const double a = std::fabs(x);
      // Below the knee the sample passes untouched; above it, it bends smoothly toward the ceiling.
      const double knee = CEILING * 0.7;
      const double y = a <= knee ? a : knee + (CEILING - knee) * std::tanh((a - knee) / (CEILING - knee));
      s = static_cast<float>(x < 0 ? -y : y);
    }
  }
}
