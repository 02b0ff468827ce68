#pragma once
// The combat-effect sheet, the first relic icons and two map floors (4 records). Constant data merged by the art
// catalogue after `Regions`.

#include <span>

#include "world/logic/SheetRecord.h"

class CombatArtSheets {
 public:
  static std::span<const SheetRecord> sheets();
};
