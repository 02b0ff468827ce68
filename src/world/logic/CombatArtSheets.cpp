/*
 * Divides each picture size into grid cells at compile time and pairs the cells with sheet keys in
 * one constant table, which the only method hands out as a view.
 */
#include "world/logic/CombatArtSheets.h"

#include <array>

#include "world/logic/SheetGrid.h"

namespace {

using sheet_grid::cells;

constexpr auto COMBAT_FX = cells<9>(1536, 1024, 3, 3);
constexpr auto FLOOR = cells<1>(1448, 1086, 1, 1, 0);
constexpr auto RELICS = cells<12>(1448, 1086, 4, 3);

// The two floors share one single-cell grid because their pictures have the same size.
constexpr std::array<SheetRecord, 4> SHEETS = {{
    SheetRecord::plain("combat_fx_v0120", {1536, 1024}, COMBAT_FX),
    SheetRecord::plain("corridor_floor_v0120_r2", {1448, 1086}, FLOOR),
    SheetRecord::plain("relics_v0120", {1448, 1086}, RELICS),
    SheetRecord::plain("well_floor_v0120_r2", {1448, 1086}, FLOOR),
}};

}  // namespace

std::span<const SheetRecord> CombatArtSheets::sheets() { return SHEETS; }
