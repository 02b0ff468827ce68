#pragma once
// The enemy pose looks: one four-frame look per enemy id, all facing left in their pictures. The run's rules copy
// a look's facing into each enemy specification (`source_facing`); the art catalogue merges the looks into its own
// table. Constant data.

#include <span>
#include <string_view>

#include "world/Appearance.h"

class EnemyArt {
 public:
  // Every enemy look, in table order.
  static std::span<const AppearanceRow> appearances();
  // The facing of an enemy's look: -1 for an enemy with a look, 1 when the id has none.
  static int facing(std::string_view enemy_id);
};
