#pragma once
// The geometry of shadow streams, apart from their painting: the bent path a stream follows between two points,
// how many stroke pieces a stream of a length is cut into, and the point at a distance along a path. The stroke
// painter (`Flow`) lays its frames on what these give; they are pure so that the rules are tested without a
// canvas. Units are whatever the caller's points are in (view units on the field).

#include <span>

#include "base/InlineList.h"
#include "base/Vec2.h"

class StreamPath {
 public:
  static constexpr size_t MAX_STEPS = 16;
  using Points = InlineList<Vec2, MAX_STEPS + 1>;

  // The points of a bent path from `start` to `end`: `steps` + 1 points (steps held to 1..16, and to 8 at low
  // detail). The middle bows to the side by `bend`, rippling with `phase`; the ends stay where they are.
  static Points curve(Vec2 start, Vec2 end, double bend, double phase = 0.0, int steps = 16, bool high_detail = true);
  // The stroke pieces of a stream `length` long: min(3, ceiling(length / 40)) at high detail, min(2, ceiling(length
  // / 55)) at low; a 200-unit stream has three pieces of about 67. None for a length below 1.
  static int pieces(double length, bool high_detail = true);
  // The length along the points up to each point, from 0 at the first; `out` holds as many entries as fit.
  static void cumulative(std::span<const Vec2> points, std::span<double> out);
  // The point `distance` along the points (the last point beyond the end, the first before the start), with the
  // cumulative lengths from `cumulative`.
  static Vec2 sample(std::span<const Vec2> points, std::span<const double> lengths, double distance);
};
