#include "run/Arena.h"

#include <algorithm>
#include <numbers>

Arena::Arena(std::string_view map_id_in) : map_id(map_id_in) {}

bool Arena::is_clear(Vec2 p, double radius) const {
  return p.x >= radius && p.y >= radius && p.x < SIZE.x - radius && p.y < SIZE.y - radius;
}

Vec2 Arena::move(Vec2 from, Vec2 delta, double radius) const {
  const Vec2 to = from + delta;
  return {std::clamp(to.x, radius, SIZE.x - radius), std::clamp(to.y, radius, SIZE.y - radius)};
}

Vec2 Arena::free_point(Vec2 origin, double radius, Vec2 avoid, double min_distance) const {
  const auto acceptable = [&](Vec2 p) {
    return is_clear(p, radius) && p.distance_squared_to(avoid) >= min_distance * min_distance;
  };
  const Vec2 start{std::clamp(origin.x, 24.0 + radius, SIZE.x - 24.0 - radius),
                   std::clamp(origin.y, 24.0 + radius, SIZE.y - 24.0 - radius)};
  if (acceptable(start)) return start;
  for (int ring = 1; ring <= 15; ++ring) {
    for (int i = 0; i < 16; ++i) {
      const Vec2 p = start + Vec2::from_angle(i * 2.0 * std::numbers::pi / 16.0) * (ring * 24.0);
      if (acceptable(p)) return p;
    }
  }
  return {-1.0, -1.0};
}

void Arena::update(Vec2 player_pos, double delta) {
  (void)player_pos;
  flow_clock += delta;
}
