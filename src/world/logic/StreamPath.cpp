#include "world/logic/StreamPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

StreamPath::Points StreamPath::curve(Vec2 start, Vec2 end, double bend, double phase, int steps, bool high_detail) {
  steps = std::clamp(steps, 1, static_cast<int>(MAX_STEPS));
  if (!high_detail) steps = std::min(steps, 8);
  // The side the path bows to: a quarter turn from the line joining the ends ((x, y) to (y, -x)).
  const Vec2 normal = (end - start).normalized().perpendicular();
  Points points;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double bow = std::sin(t * kPi) * (bend + std::sin(t * 2.0 * kPi - phase) * bend * 0.28);
    points.push_back(start + (end - start) * t + normal * bow);
  }
  return points;
}

int StreamPath::pieces(double length, bool high_detail) {
  if (!(length >= 1.0)) return 0;
  // Long streams are not cut finer: three pieces (two at low detail) however long, each stretched to fit.
  if (high_detail) return static_cast<int>(std::min(3.0, std::ceil(length / 40.0)));
  return static_cast<int>(std::min(2.0, std::ceil(length / 55.0)));
}

void StreamPath::cumulative(std::span<const Vec2> points, std::span<double> out) {
  const size_t n = std::min(points.size(), out.size());
  double total = 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) total += points[i - 1].distance_to(points[i]);
    out[i] = total;
  }
}

Vec2 StreamPath::sample(std::span<const Vec2> points, std::span<const double> lengths, double distance) {
  const size_t n = std::min(points.size(), lengths.size());
  if (n == 0) return {};
  if (distance <= 0.0) return points[0];
  for (size_t i = 1; i < n; ++i) {
    if (distance <= lengths[i]) {
      const double span = lengths[i] - lengths[i - 1];
      const double t = span > 0.0 ? (distance - lengths[i - 1]) / span : 1.0;
      return points[i - 1].lerp(points[i], t);
    }
  }
  return points[n - 1];
}
