#pragma once
// The later relic icons and the advanced build icons (2 records), with the build ids in icon order: region i of
// `build_upgrades_r1` is the icon of build id i. Constant data.

#include <span>
#include <string_view>

#include "world/logic/SheetRecord.h"

class GrowthArt {
 public:
  static std::span<const SheetRecord> sheets();
  // The advanced build ids in icon order (23).
  static std::span<const std::string_view> build_icon_ids();
};
