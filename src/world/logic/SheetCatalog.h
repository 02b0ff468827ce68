#pragma once
// The merged sprite-sheet tables: the sheets of `Regions`, `CombatArtSheets`, `GrowthArt`, `EnemyArt` and
// `ExperienceArt` (83 records, a later record replacing an earlier one of the same key) and the looks of
// `BASE_APPEARANCES`, `EnemyArt` and `ExperienceArt` plus the candle pillar (178, a later look replacing an
// earlier one of the same id: only `keeper_echo` is replaced). Also the one rule that places any frame of any look
// at a height. Pure data and arithmetic: the art catalogue builds on it with the loaded pictures, and the asset
// tool paints every frame inside the regions it gives.

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "world/logic/Appearance.h"
#include "world/logic/SheetRecord.h"
#include "world/logic/SpriteLayout.h"

class SheetCatalog {
 public:
  // The traveler and older enemy looks (20), in table order.
  static std::span<const AppearanceRow> base_appearances();
  // The merged tables, built on first use.
  static const SheetCatalog& merged();

  // Every sheet, in merge order (a replaced record keeps its first place).
  const std::vector<SheetRecord>& sheets() const { return sheets_; }
  // Every look, in merge order.
  const std::vector<AppearanceRow>& appearances() const { return looks_; }
  // The sheet of a key, or nothing.
  const SheetRecord* sheet(std::string_view key) const;
  // The look of an id, or nothing.
  const Appearance* appearance(std::string_view id) const;

  // The regions of a sheet scaled per axis to a picture of the given size.
  static std::vector<Rect> scaled_regions(const SheetRecord& sheet, SheetSize picture);
  // The place of frame `frame` of a look at height `height`, given the sheet's crops scaled to its picture.
  // Pivoted sheets scale by the row's reference height; others stand bottom-centred with a width rounded to a
  // whole unit. Relies on the look's run of regions lying inside its sheet.
  static SpriteLayout place(const SheetRecord& sheet, const Appearance& look, int frame, double height,
                            std::span<const Rect> crops);

 private:
  SheetCatalog();

  std::vector<SheetRecord> sheets_;
  std::vector<AppearanceRow> looks_;
  std::unordered_map<std::string_view, size_t> sheet_index_;
  std::unordered_map<std::string_view, size_t> look_index_;
};
