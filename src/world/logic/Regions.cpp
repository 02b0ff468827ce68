/*
 * Builds the region, pivot and row tables of the older sheets at compile time and gathers them
 * into one list of records. Plain sheets carry only regions; pivoted ones add a pivot per region
 * and measurements per grid row. Several sheets share one layout constant, so a change to a layout
 * reaches each record that names it.
 */
#include "world/logic/Regions.h"

#include <array>

#include "world/logic/SheetGrid.h"

namespace {

using sheet_grid::cells;

// The older traveler sheet: four rows of hand-measured frames, bottom-centred (no pivots).
constexpr std::array<Rect, 16> HERO = {{
    {42, 43, 215, 258}, {360, 43, 215, 258}, {677, 43, 215, 258}, {994, 43, 215, 258},
    {66, 351, 211, 256}, {384, 351, 211, 256}, {701, 351, 211, 256}, {1018, 351, 211, 256},
    {55, 655, 196, 254}, {373, 655, 196, 254}, {690, 655, 196, 254}, {1007, 655, 196, 254},
    {45, 954, 232, 248}, {363, 954, 232, 248}, {680, 954, 232, 248}, {997, 954, 232, 248},
}};

// The grown traveler: 64 x 64 world-unit cells at height 39 (one reference pixel is 1/6 unit), the foot 32 units
// from the left edge and 55 from the top of each cell.
constexpr auto TRAVELER_FULL = cells<16>(1536, 1536, 4, 4, 0);
// At 6 pixels a unit, the foot at 32 and 55 units becomes (192, 330) inside a cell of 1536 / 4 =
// 384 pixels.
constexpr std::array<Vec2, 16> TRAVELER_PIVOTS = [] {
  std::array<Vec2, 16> out{};
  for (auto& p : out) p = {192, 330};
  return out;
}();
// Height 39 x 6 pixels = 234, the same for all four rows.
constexpr std::array<double, 4> TRAVELER_ROWS = {234, 234, 234, 234};

// Eight records below share this layout, from ground threats to bosses and effects, so it cannot
// be adjusted for one of them without moving the regions of the others.
constexpr auto WIDE_8 = cells<8>(1774, 887, 4, 2);
// Five by two gives ten places, of which nine are regions; the last place has none.
constexpr auto LANTERN_9 = cells<9>(1774, 887, 5, 2);
constexpr auto PAIR_2 = cells<2>(1774, 887, 2, 1);
constexpr auto ENEMIES_16 = cells<16>(1254, 1254, 4, 4);
constexpr auto UI_ICONS_32 = cells<32>(1774, 887, 8, 4);
constexpr auto STAT_12 = cells<12>(1448, 1086, 4, 3);
constexpr auto TITLE_BACKGROUND = cells<1>(1672, 941, 1, 1, 0);
constexpr auto TITLE_LOGO = cells<1>(2045, 769, 1, 1, 0);
constexpr auto FLOOR = cells<1>(1448, 1086, 1, 1, 0);
constexpr auto RIBBON = cells<1>(2172, 724, 1, 1);
constexpr auto SHIELD = cells<2>(1691, 930, 2, 1);
constexpr auto STRIP_4 = cells<4>(2172, 724, 4, 1);
constexpr auto GRID_9 = cells<9>(1254, 1254, 3, 3);
// The same numbers as `ENEMIES_16` under a separate name, so the weapon sheet can change its grid
// without touching the enemies.
constexpr auto GRID_16 = cells<16>(1254, 1254, 4, 4);

// Pivoted older figure sheets.
constexpr auto BOSSES_CHAPTERS = cells<8>(1774, 887, 4, 2);
constexpr auto BOSSES_CHAPTERS_PIVOTS = sheet_grid::bottom_pivots(BOSSES_CHAPTERS, 24);
// One entry per grid row, here two for eight regions in four columns. A changed row count needs a
// changed list.
constexpr std::array<double, 2> BOSSES_CHAPTERS_ROWS = {446, 359};

constexpr auto EXTENDED = cells<32>(1774, 887, 8, 4);
constexpr auto EXTENDED_PIVOTS = sheet_grid::bottom_pivots(EXTENDED, 14);
// With eight regions a row, regions 0 to 7 belong to 178, 8 to 15 to 195, and so on.
constexpr std::array<double, 4> EXTENDED_ROWS = {178, 195, 158, 206};

constexpr auto PROPS = cells<8>(1774, 887, 4, 2);
constexpr auto PROPS_PIVOTS = sheet_grid::bottom_pivots(PROPS, 0);
constexpr std::array<double, 2> PROPS_ROWS = {464, 282};

constexpr auto SAMPLE = cells<12>(1448, 1086, 4, 3);
constexpr auto SAMPLE_PIVOTS = sheet_grid::bottom_pivots(SAMPLE, 22);
constexpr std::array<double, 3> SAMPLE_ROWS = {222, 253, 260};

// Flow frames are drawn centred on their point: the pivot is the region's centre.
constexpr auto FLOW = cells<16>(1299, 1211, 4, 4);
constexpr auto FLOW_PIVOTS = sheet_grid::centre_pivots(FLOW);
constexpr std::array<double, 4> FLOW_ROWS = {189, 151, 157, 129};
// Flow frames are the only ones here that also carry a width per row, in the same row order as the
// heights.
constexpr std::array<double, 4> FLOW_WIDTHS = {314, 326, 317, 277};

constexpr auto WEAPON_TIERS = cells<12>(1448, 1086, 4, 3);

// Each record repeats its picture's size, which has to agree with the size its layout was built
// from: `WIDE_8` goes with 1774 x 887. The record count is part of the array's type, so adding a
// sheet means raising 32 as well. The three full traveler sheets share regions, pivots and
// heights, so a frame number means the same cell and foot point in each.
constexpr std::array<SheetRecord, 32> SHEETS = {{
    SheetRecord::plain("threat_ground_v1", {1774, 887}, WIDE_8),
    SheetRecord::plain("shadow_lantern_v1", {1774, 887}, LANTERN_9),
    SheetRecord::plain("shadow_lantern_icons_v1", {1774, 887}, PAIR_2),
    SheetRecord::plain("devour_icons_v1", {1774, 887}, WIDE_8),
    SheetRecord::plain("devour_evolution_v1", {1774, 887}, WIDE_8),
    SheetRecord::plain("hero", {1270, 1239}, HERO),
    SheetRecord::plain("enemies", {1254, 1254}, ENEMIES_16),
    SheetRecord::plain("boss", {1774, 887}, WIDE_8),
    SheetRecord::plain("elites", {1774, 887}, WIDE_8),
    SheetRecord::plain("elites_heavy", {1774, 887}, WIDE_8),
    SheetRecord::plain("ui_icons", {1774, 887}, UI_ICONS_32),
    SheetRecord::plain("combat_icons", {1448, 1086}, STAT_12),
    SheetRecord::plain("title_background", {1672, 941}, TITLE_BACKGROUND),
    SheetRecord::plain("title_logo", {2045, 769}, TITLE_LOGO),
    SheetRecord::plain("courtyard_floor", {1448, 1086}, FLOOR),
    SheetRecord::plain("ribbon_gold", {2172, 724}, RIBBON),
    SheetRecord::plain("shield_parts", {1691, 930}, SHIELD),
    SheetRecord::plain("whip_blades", {2172, 724}, STRIP_4),
    SheetRecord::pivoted("bosses_chapters", {1774, 887}, BOSSES_CHAPTERS, BOSSES_CHAPTERS_PIVOTS, 4, BOSSES_CHAPTERS_ROWS),
    SheetRecord::pivoted("enemies_extended", {1774, 887}, EXTENDED, EXTENDED_PIVOTS, 8, EXTENDED_ROWS),
    SheetRecord::pivoted("arena_props", {1774, 887}, PROPS, PROPS_PIVOTS, 4, PROPS_ROWS),
    SheetRecord::pivoted("enemies_sample", {1448, 1086}, SAMPLE, SAMPLE_PIVOTS, 4, SAMPLE_ROWS),
    SheetRecord::plain("shadow_arsenal", {1774, 887}, WIDE_8),
    SheetRecord::plain("shadow_fx", {1774, 887}, WIDE_8),
    SheetRecord::pivoted("shadow_flow_frames", {1299, 1211}, FLOW, FLOW_PIVOTS, 4, FLOW_ROWS, FLOW_WIDTHS),
    SheetRecord::plain("traveler_growth_v0110", {1254, 1254}, GRID_9),
    SheetRecord::plain("weapon_growth_v0110", {1254, 1254}, GRID_16),
    SheetRecord::plain("weapon_end_v19", {2172, 724}, STRIP_4),
    SheetRecord::plain("weapon_growth_v19", {1448, 1086}, WEAPON_TIERS),
    SheetRecord::pivoted("traveler_full_v19_6", {1536, 1536}, TRAVELER_FULL, TRAVELER_PIVOTS, 4, TRAVELER_ROWS),
    SheetRecord::pivoted("traveler_full_v19_16", {1536, 1536}, TRAVELER_FULL, TRAVELER_PIVOTS, 4, TRAVELER_ROWS),
    SheetRecord::pivoted("traveler_full_v19_26", {1536, 1536}, TRAVELER_FULL, TRAVELER_PIVOTS, 4, TRAVELER_ROWS),
}};

}  // namespace

// The view refers to constant storage, so callers may keep it.
std::span<const SheetRecord> Regions::sheets() { return SHEETS; }
