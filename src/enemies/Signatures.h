#pragma once
// The bosses' signature variants on top of the shared boss moves. `boss_move` of `Expedition` passes every move
// it builds through `apply`. Stateless.

#include <string_view>

#include "enemies/EnemyAction.h"

class Signatures {
 public:
  // Stamps a boss's move with its signature variant for the stage, in place, and returns it.
  static EnemyAction& apply(std::string_view boss_id, EnemyAction& move, int stage_index);
};
