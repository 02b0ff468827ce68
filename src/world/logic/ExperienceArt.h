#pragma once
// The walk-cycle sheets (one figure a row, pairing row for row with the enemy pose sheets), the ruin props and the
// map floors (26 records); the walk-cycle looks, each named by an enemy id followed by "_run" (80); and the walk
// rows that say how many frames a cycle has and how far it walks (80). Constant data.

#include <optional>
#include <span>
#include <string_view>

#include "world/logic/Appearance.h"
#include "world/logic/MotionRow.h"
#include "world/logic/SheetRecord.h"

class ExperienceArt {
 public:
  static std::span<const SheetRecord> sheets();
  static std::span<const AppearanceRow> appearances();
  static std::span<const MotionRow> motions();
  // The walk row of an enemy id, if it has one.
  static std::optional<MotionRow> motion(std::string_view enemy_id);
};
