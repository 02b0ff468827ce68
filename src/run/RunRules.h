#pragma once
// The run's tuning values and enemy table. Every run works on its own deep copy (`rules` of `Run`), so nothing a
// run changes reaches the next one.

#include <string>
#include <string_view>
#include <vector>

#include "run/EnemySpec.h"
#include "run/Vec2.h"

class RunRules {
 public:
  Vec2 arena_size{1280.0, 960.0};  // px; the start point (its half) and the camera clamp
  double boss_time = 240.0;        // stage time at which the stage boss comes; also a stage's length
  int enemy_limit = 240;           // living units at most
  int effect_limit = 48;
  int floater_limit = 12;
  int remnant_limit = 48;
  int enemy_bolt_limit = 96;
  std::vector<int> boss_rewards{20, 30, 50};

  // The run's enemy table.
  std::vector<EnemySpec> enemy_specs;

  // Index of the spec with an id; 0 for an unknown id (callers check the id of the spec they get).
  int spec_index(std::string_view enemy_id) const;
};
