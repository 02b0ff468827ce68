/*
 * Holds the enemies' pictures as two compile-time tables, sheet records and looks, and tells which
 * way an enemy's picture faces. A look names its sheet by key and its figure by row, and the
 * layout in the record with that key supplies the regions those numbers point to. Neither table
 * checks the other, so a changed key, row order or layout has to be carried over to the looks by
 * hand. The facing lookup scans the looks; the other two methods hand out views of the tables.
 */
#include "world/logic/EnemyArt.h"

#include <array>

#include "world/logic/FigureLayouts.h"

namespace {

using sheet_grid::figure_record;

// The courtyard normals: the first row (thorn_bud) measured by hand, the others on the grid.
constexpr auto COURTYARD_NORMAL = [] {
  // Works on a copy, so the shared layout keeps its grid values for other users. This local
  // constant bears the same name as the shared one, which is why the using list below leaves it
  // out: naming it there as well would clash.
  auto sheet = figure_layouts::COURTYARD_NORMAL;
  // Regions are x, y, width and height in picture pixels. The feet read as offsets from each
  // region's own corner: the second foot's x of 82 would lie left of its region, which starts at
  // 302. A foot may lie just past the lower edge, as the first does with 201 in a region 200 high.
  const Rect first[4] = {{61, 57, 152, 200}, {302, 94, 174, 164}, {528, 39, 244, 217}, {817, 58, 152, 200}};
  const Vec2 feet[4] = {{67, 201}, {82, 164}, {112, 219}, {79, 200}};
  // Entries 0 to 3 are the four frames of row 0; the other rows keep their grid values. Region and
  // pivot share an index, so both are replaced together, or a frame would stand on a foot measured
  // for another cut.
  for (int i = 0; i < 4; ++i) {
    sheet.regions[static_cast<size_t>(i)] = first[i];
    sheet.pivots[static_cast<size_t>(i)] = feet[i];
  }
  return sheet;
}();
using figure_layouts::APPROVED;
using figure_layouts::CORRIDOR_BOSS;
using figure_layouts::COURTYARD_BOSS;
using figure_layouts::ELITE;
using figure_layouts::EXCLUSIVE;
using figure_layouts::NORMAL;
using figure_layouts::SUPPORT;
using figure_layouts::WELL_BOSS;

// Sheets with the same arrangement share a layout: the three elite sheets use ELITE and the eight
// exclusive ones EXCLUSIVE. Changing a shared layout therefore moves the frames of every sheet
// listed with it, while the courtyard normals use the adjusted copy above. The picture size stands
// beside each layout and has to fit the grid that layout was cut from.
constexpr std::array<SheetRecord, 19> SHEETS = {{
    figure_record("roster_courtyard_normal_v0120", {1024, 1536}, COURTYARD_NORMAL),
    figure_record("roster_courtyard_elite_v0120", {1122, 1402}, ELITE),
    figure_record("roster_corridor_normal_v0120", {1024, 1536}, NORMAL),
    figure_record("roster_corridor_elite_v0120", {1122, 1402}, ELITE),
    figure_record("roster_well_normal_v0120", {1024, 1536}, NORMAL),
    figure_record("roster_well_elite_v0120", {1122, 1402}, ELITE),
    figure_record("roster_support_v0120", {1448, 1086}, SUPPORT),
    figure_record("roster_approved_v0120", {1448, 1086}, APPROVED),
    figure_record("roster_courtyard_boss_v0120", {1448, 1086}, COURTYARD_BOSS),
    figure_record("roster_corridor_boss_v0120", {1448, 1086}, CORRIDOR_BOSS),
    figure_record("roster_well_boss_v0120", {1132, 1389}, WELL_BOSS),
    figure_record("exclusive_g01_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g02_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g03_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g04_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g05_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g06_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g07_v0120", {1448, 1086}, EXCLUSIVE),
    figure_record("exclusive_g08_v0120", {1448, 1086}, EXCLUSIVE),
}};

// Turns a figure's row into its first region, four frames to a row: row 2 starts at region 8 and
// covers 8 to 11, so frame 5 of that look is region 8 + 5 mod 4 = 9. The -1 is the left facing
// shared by all these pictures. The row isn't checked against the sheet, so one too large would
// point past its last region.
constexpr AppearanceRow look(std::string_view id, std::string_view sheet, int row) {
  return {id, {sheet, row * 4, 4, -1}};
}

// Rows count from 0 within each sheet, so the number starts again whenever the key changes. The
// array size has to match the list: a longer list doesn't compile, but a shorter one does and
// leaves rows with an empty id and sheet key at the end.
constexpr std::array<AppearanceRow, 78> APPEARANCES = {{
    look("thorn_bud", "roster_courtyard_normal_v0120", 0),
    look("wax_slug", "roster_courtyard_normal_v0120", 1),
    look("paper_moth", "roster_courtyard_normal_v0120", 2),
    look("root_lancer", "roster_courtyard_normal_v0120", 3),
    look("ember_wisp", "roster_courtyard_normal_v0120", 4),
    look("seed_nest", "roster_courtyard_normal_v0120", 5),
    look("branch_marshal", "roster_courtyard_elite_v0120", 0),
    look("candle_judge", "roster_courtyard_elite_v0120", 1),
    look("nest_sentinel", "roster_courtyard_elite_v0120", 2),
    look("briar_duelist", "roster_courtyard_elite_v0120", 3),
    look("lantern_mimic", "roster_courtyard_elite_v0120", 4),
    look("flint_tick", "roster_corridor_normal_v0120", 0),
    look("shard_thrower", "roster_corridor_normal_v0120", 1),
    look("dust_drill", "roster_corridor_normal_v0120", 2),
    look("iron_shell", "roster_corridor_normal_v0120", 3),
    look("echo_crystal", "roster_corridor_normal_v0120", 4),
    look("track_saw", "roster_corridor_normal_v0120", 5),
    look("chain_jailer", "roster_corridor_elite_v0120", 0),
    look("mortar_hulk", "roster_corridor_elite_v0120", 1),
    look("mirror_stalker", "roster_corridor_elite_v0120", 2),
    look("bell_crusher", "roster_corridor_elite_v0120", 3),
    look("ore_scholar", "roster_corridor_elite_v0120", 4),
    look("tide_skater", "roster_well_normal_v0120", 0),
    look("silt_spitter", "roster_well_normal_v0120", 1),
    look("brine_sac", "roster_well_normal_v0120", 2),
    look("pulse_lantern", "roster_well_normal_v0120", 3),
    look("tether_eel", "roster_well_normal_v0120", 4),
    look("hollow_crab", "roster_well_normal_v0120", 5),
    look("tide_cantor", "roster_well_elite_v0120", 0),
    look("deep_grappler", "roster_well_elite_v0120", 1),
    look("silt_queen", "roster_well_elite_v0120", 2),
    look("abyss_lurker", "roster_well_elite_v0120", 3),
    look("soul_collector", "roster_well_elite_v0120", 4),
    look("ward_attendant", "roster_support_v0120", 0),
    look("soul_thief", "roster_support_v0120", 1),
    look("shard_flea", "roster_support_v0120", 2),
    look("keeper_echo", "roster_support_v0120", 3),
    look("burst_pod", "roster_approved_v0120", 0),
    look("broken_sentry", "roster_approved_v0120", 1),
    look("stone_heart", "roster_approved_v0120", 2),
    look("courtyard_hunter", "roster_courtyard_boss_v0120", 0),
    look("thorn_matron", "roster_courtyard_boss_v0120", 1),
    look("brood_lord", "roster_courtyard_boss_v0120", 2),
    look("candle_priest", "roster_courtyard_boss_v0120", 3),
    look("lantern_maw", "roster_courtyard_boss_v0120", 4),
    look("executioner", "roster_corridor_boss_v0120", 0),
    look("chain_beast", "roster_corridor_boss_v0120", 1),
    look("burrower", "roster_corridor_boss_v0120", 2),
    look("mirror_guard", "roster_corridor_boss_v0120", 3),
    look("bell_priest", "roster_well_boss_v0120", 0),
    look("tide_matron", "roster_well_boss_v0120", 1),
    look("tide_weaver", "roster_well_boss_v0120", 2),
    look("abyss_beast", "roster_well_boss_v0120", 3),
    look("well_eye", "roster_well_boss_v0120", 4),
    look("leaf_weasel", "exclusive_g01_v0120", 0),
    look("offset_pebble", "exclusive_g01_v0120", 1),
    look("tail_shrimp", "exclusive_g01_v0120", 2),
    look("hedge_bill", "exclusive_g02_v0120", 0),
    look("plumb_overseer", "exclusive_g02_v0120", 1),
    look("silt_netwalker", "exclusive_g02_v0120", 2),
    look("twig_hopper", "exclusive_g03_v0120", 0),
    look("briar_tumbler", "exclusive_g03_v0120", 1),
    look("ash_crow", "exclusive_g03_v0120", 2),
    look("rust_porter", "exclusive_g04_v0120", 0),
    look("wall_gecko", "exclusive_g04_v0120", 1),
    look("return_wheel", "exclusive_g04_v0120", 2),
    look("drift_tangle", "exclusive_g05_v0120", 0),
    look("silt_clam", "exclusive_g05_v0120", 1),
    look("tide_quill", "exclusive_g05_v0120", 2),
    look("leaf_ambusher", "exclusive_g06_v0120", 0),
    look("wind_seed", "exclusive_g06_v0120", 1),
    look("hedge_mason", "exclusive_g06_v0120", 2),
    look("bent_prism", "exclusive_g07_v0120", 0),
    look("lane_stele", "exclusive_g07_v0120", 1),
    look("rail_ram", "exclusive_g07_v0120", 2),
    look("sinker_weight", "exclusive_g08_v0120", 0),
    look("leaking_cup", "exclusive_g08_v0120", 1),
    look("counterfin_skiff", "exclusive_g08_v0120", 2),
}};

}  // namespace

// Both views point at constant tables that live as long as the program, so callers may keep them.
std::span<const SheetRecord> EnemyArt::sheets() { return SHEETS; }
std::span<const AppearanceRow> EnemyArt::appearances() { return APPEARANCES; }

// Compares whole ids, top to bottom, and the first match decides. "thorn_bud" gives -1; the name
// of its walk look, "thorn_bud_run", isn't an enemy id and gives the fallback 1, as does
// "charger", which has no row here. A caller can't tell an unknown id from a picture that faces
// right.
int EnemyArt::facing(std::string_view enemy_id) {
  for (const auto& row : APPEARANCES) {
    if (row.id == enemy_id) return row.look.facing;
  }
  return 1;
}
