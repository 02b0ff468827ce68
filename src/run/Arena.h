#pragma once
// The ground of one run: the fixed 1280 x 960 px rectangle of the map with its obstacles, clearance tests, body
// movement that slides along walls, the free-point search used by every placement, and the path field that
// steers enemies around obstacles toward the traveler. The run builds one for its map at every start.

#include <string>
#include <string_view>

#include "run/Vec2.h"

class Arena {
 public:
  static constexpr Vec2 SIZE{1280.0, 960.0};

  explicit Arena(std::string_view map_id = "courtyard");

  // Whether a body of radius r at p touches no obstacle and stays inside the arena.
  bool is_clear(Vec2 p, double radius) const;
  // Moves a body of radius r from `from` by `delta`, stopping at obstacles and walls; returns the new position.
  Vec2 move(Vec2 from, Vec2 delta, double radius) const;
  // The clear point nearest to an origin for radius r, at least `min_distance` from `avoid`: the clamped origin,
  // else the first of 15 rings of 16 directions 24 px apart; (-1, -1) when there is none.
  Vec2 free_point(Vec2 origin, double radius = 12.0, Vec2 avoid = {-10000.0, -10000.0},
                  double min_distance = 0.0) const;
  // Advances the path field toward the traveler.
  void update(Vec2 player_pos, double delta);

  std::string map_id;
  double flow_clock = 0.0;  // seconds since the path field was last rebuilt
};
