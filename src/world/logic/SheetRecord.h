#pragma once
// One sprite sheet: the size of the reference picture its numbers were measured on, its numbered regions and, for
// figure sheets, the foot point of every frame with the reference body height of each row. The numbers are in
// reference pixels; the art catalogue scales them per axis to the picture actually shipped. Constant data held by
// the sheet tables (`Regions`, `CombatArtSheets`, `GrowthArt`, `EnemyArt`, `ExperienceArt`).

#include <span>
#include <string_view>

#include "base/Rect.h"
#include "base/Vec2.h"

struct SheetSize {
  int w = 0;
  int h = 0;

  constexpr bool operator==(const SheetSize&) const = default;
};

struct SheetRecord {
  std::string_view key;                // the picture's file name without ".png"
  SheetSize source_size;               // the reference picture's size
  std::span<const Rect> regions;  // region i is index i
  std::span<const Vec2> pivots;        // empty, or one foot point per region, from the region's top-left corner
  int columns = 8;                     // regions per row, read only with pivots
  std::span<const double> row_heights; // one per row wherever pivots are present
  std::span<const double> row_widths;  // only on the shadow-flow sheet

  // A sheet without pivots (frames stand bottom-centred).
  static constexpr SheetRecord plain(std::string_view key, SheetSize size, std::span<const Rect> regions) {
    return {key, size, regions, {}, 8, {}, {}};
  }
  // A figure sheet: a foot point per region and a reference height per row of `columns`.
  static constexpr SheetRecord pivoted(std::string_view key, SheetSize size, std::span<const Rect> regions,
                                       std::span<const Vec2> pivots, int columns, std::span<const double> rows,
                                       std::span<const double> widths = {}) {
    return {key, size, regions, pivots, columns, rows, widths};
  }

  constexpr bool has_pivots() const { return !pivots.empty(); }
  constexpr int count() const { return static_cast<int>(regions.size()); }
  // The row of a region on a pivoted sheet.
  constexpr int row_of(int index) const { return index / (columns > 0 ? columns : 8); }
};
