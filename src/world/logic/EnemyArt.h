#pragma once
// The enemy pose sheets (19 records: the roster, boss and exclusive monsters, one figure a row of four frames)
// and one four-frame pose look per enemy id (78), every picture facing left. The run's rules copy a look's facing
// into each row of the enemy table (`source_facing`); the art catalogue merges sheets and looks into its own tables.
// Constant data.

#include <span>
#include <string_view>

#include "world/logic/Appearance.h"
#include "world/logic/SheetRecord.h"

class EnemyArt {
 public:
  // Every pose sheet, in table order.
  static std::span<const SheetRecord> sheets();
  // Every enemy look, in table order.
  static std::span<const AppearanceRow> appearances();
  // The facing of an enemy's look: -1 for an enemy with a look, 1 when the id has none.
  static int facing(std::string_view enemy_id);
};
