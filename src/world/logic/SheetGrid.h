#pragma once
// Builders of the regular layouts the sheet tables use, evaluated at compile time: a grid of cells each inset by a
// gutter (so that linear filtering of one region never reaches its neighbour), and the figure sheets of four frames
// a row with a foot point near the bottom centre of every frame. The sheet painters of the asset tool paint inside
// exactly these rectangles, so the tables are the one source of truth for where a frame lies.

#include <array>
#include <cstddef>

#include "world/logic/SheetRecord.h"

namespace sheet_grid {

// The gutter every builder leaves on each side of a cell, in reference pixels.
inline constexpr int GUTTER = 6;

// N regions over a w x h picture, `columns` per row and `rows` rows of equal cells, row by row, each cell inset by
// `gutter` on every side. Coordinates are whole pixels.
template <size_t N>
constexpr std::array<Rect, N> cells(int w, int h, int columns, int rows, int gutter = GUTTER) {
  std::array<Rect, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const int c = static_cast<int>(i) % columns;
    const int r = static_cast<int>(i) / columns;
    const int x0 = c * w / columns;
    const int x1 = (c + 1) * w / columns;
    const int y0 = r * h / rows;
    const int y1 = (r + 1) * h / rows;
    out[i] = {static_cast<double>(x0 + gutter), static_cast<double>(y0 + gutter),
              static_cast<double>(x1 - x0 - 2 * gutter), static_cast<double>(y1 - y0 - 2 * gutter)};
  }
  return out;
}

// One foot point per region: centred across, `foot` pixels above the region's lower edge.
template <size_t N>
constexpr std::array<Vec2, N> bottom_pivots(const std::array<Rect, N>& regions, double foot) {
  std::array<Vec2, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = {regions[i].w / 2.0, regions[i].h - foot};
  return out;
}

// One foot point per region at its centre (pieces drawn centred on their point).
template <size_t N>
constexpr std::array<Vec2, N> centre_pivots(const std::array<Rect, N>& regions) {
  std::array<Vec2, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = {regions[i].w / 2.0, regions[i].h / 2.0};
  return out;
}

// A figure sheet: one figure a row, four frames a row, the foot near the bottom centre of each frame and the row
// heights given (the reference body height of each figure).
template <size_t Rows>
struct FigureSheet {
  std::array<Rect, Rows * 4> regions{};
  std::array<Vec2, Rows * 4> pivots{};
  std::array<double, Rows> row_heights{};
};

// The foot stands this fraction of the cell height above the cell's lower edge, leaving room below for shadows
// of a lunge and above for raised limbs.
inline constexpr double FOOT_FRACTION = 0.07;

template <size_t Rows>
constexpr FigureSheet<Rows> figures(int w, int h, const std::array<double, Rows>& heights) {
  FigureSheet<Rows> sheet;
  sheet.regions = cells<Rows * 4>(w, h, 4, static_cast<int>(Rows));
  const double foot = static_cast<double>(h) / static_cast<double>(Rows) * FOOT_FRACTION;
  sheet.pivots = bottom_pivots(sheet.regions, foot);
  sheet.row_heights = heights;
  return sheet;
}

// The record of a figure sheet: four frames a row.
template <size_t Rows>
constexpr SheetRecord figure_record(std::string_view key, SheetSize size, const FigureSheet<Rows>& s) {
  return SheetRecord::pivoted(key, size, s.regions, s.pivots, 4, s.row_heights);
}

// Row heights that are the same fraction of every cell's height.
template <size_t Rows>
constexpr std::array<double, Rows> uniform_heights(int h, double fraction) {
  std::array<double, Rows> out{};
  const int cell = h / static_cast<int>(Rows);
  for (size_t i = 0; i < Rows; ++i) out[i] = static_cast<double>(static_cast<int>(cell * fraction));
  return out;
}

}  // namespace sheet_grid
