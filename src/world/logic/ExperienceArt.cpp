/*
 * Builds three linked constant tables for the walk pictures: sheet records, looks that point into
 * them by key and row, and walk rows. The walk rows are computed from the looks at compile time,
 * so a look added or moved carries its walk row along. At run time an enemy id leads to its walk
 * row, whose look name leads on to the frames. The ruin props and map floors have sheet records
 * only and take no part in that path.
 */
#include "world/logic/ExperienceArt.h"

#include <array>

#include "world/logic/FigureLayouts.h"

namespace {

using sheet_grid::cells;
using sheet_grid::figure_record;
using sheet_grid::figures;

using namespace figure_layouts;

// The weasel's eight-frame run: two rows of four.
constexpr auto WEASEL = figures<2>(1774, 887, {263, 263});
// Two rows at the exclusive sheets' row size (362 pixels), so their figures keep their pose-sheet scale.
constexpr auto PAIR = figures<2>(1448, 724, {260, 260});
// The two older heavy figures: the charger at its pose picture's height, the colossus at its pivoted rows'.
constexpr auto HEAVY = figures<2>(1448, 724, {260, 260});

// Ruin props: six a row, one row per map, standing on the middle of their lower edge.
constexpr auto RUINS = cells<18>(1536, 1024, 6, 3);
// One pivot for each region, in region order; it is computed from the cells, so it follows when
// the grid changes.
constexpr auto RUINS_PIVOTS = sheet_grid::bottom_pivots(RUINS, 0);
// One value a row: 18 regions at six a row make three. The record for this sheet passes the same
// six, so grid, row length and this list change together.
constexpr std::array<double, 3> RUINS_ROWS = {221, 226, 205};
// Same picture size as the other props but fewer, larger grid squares: 1536 / 3 by 1024 / 2 is 512
// by 512, against 256 by about 341 there.
constexpr auto RUINS_TALL = cells<6>(1536, 1024, 3, 2);
constexpr auto RUINS_TALL_PIVOTS = sheet_grid::bottom_pivots(RUINS_TALL, 0);
// Six regions at three a row make two rows, hence two values.
constexpr std::array<double, 2> RUINS_TALL_ROWS = {443, 366};

// The whole picture is a single region. The three map floors share it with the pivot and row value
// below, which works because their pictures are all 1448 by 1086; a floor of another size needs
// its own set.
constexpr std::array<Rect, 1> FLOOR = {{{0, 0, 1448, 1086}}};
// The middle of the lower edge: 1448 / 2 = 724 across and the full 1086 down.
constexpr std::array<Vec2, 1> FLOOR_PIVOT = {{{724, 1086}}};
constexpr std::array<double, 1> FLOOR_ROW = {1086};

// COURTYARD_NORMAL is the shared grid layout here, without the hand-measured first row that the
// pose sheets put in their own copy, so the two thorn_bud rows are cut differently. PAIR and HEAVY
// hold equal numbers but are separate constants, so adjusting one leaves the other's sheet alone.
constexpr std::array<SheetRecord, 26> SHEETS = {{
    figure_record("motion_courtyard_normal_r2", {1024, 1536}, COURTYARD_NORMAL),
    figure_record("motion_courtyard_elite_r2", {1122, 1402}, ELITE),
    figure_record("motion_corridor_normal_r2", {1024, 1536}, NORMAL),
    figure_record("motion_corridor_elite_r2", {1122, 1402}, ELITE),
    figure_record("motion_well_normal_r2", {1024, 1536}, NORMAL),
    figure_record("motion_well_elite_r2", {1122, 1402}, ELITE),
    figure_record("motion_support_r2", {1448, 1086}, SUPPORT),
    figure_record("motion_approved_r2", {1448, 1086}, APPROVED),
    figure_record("motion_courtyard_boss_r2", {1448, 1086}, COURTYARD_BOSS),
    figure_record("motion_corridor_boss_r2", {1448, 1086}, CORRIDOR_BOSS),
    figure_record("motion_well_boss_r2", {1132, 1389}, WELL_BOSS),
    figure_record("weasel_run_experience_r2", {1774, 887}, WEASEL),
    figure_record("motion_ex01_extra_r2", {1448, 724}, PAIR),
    figure_record("motion_ex02_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_ex03_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_ex04_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_ex05_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_ex06_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_ex07_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_ex08_r2", {1448, 1086}, EXCLUSIVE),
    figure_record("motion_heavy_legacy_r2", {1448, 724}, HEAVY),
    SheetRecord::pivoted("ruins_props_experience_r2", {1536, 1024}, RUINS, RUINS_PIVOTS, 6, RUINS_ROWS),
    SheetRecord::pivoted("ruins_vertical_experience_r2", {1536, 1024}, RUINS_TALL, RUINS_TALL_PIVOTS, 3, RUINS_TALL_ROWS),
    SheetRecord::pivoted("courtyard_floor_experience_r2", {1448, 1086}, FLOOR, FLOOR_PIVOT, 1, FLOOR_ROW),
    SheetRecord::pivoted("corridor_floor_experience_r2", {1448, 1086}, FLOOR, FLOOR_PIVOT, 1, FLOOR_ROW),
    SheetRecord::pivoted("well_floor_experience_r2", {1448, 1086}, FLOOR, FLOOR_PIVOT, 1, FLOOR_ROW),
}};

// Walk cycles face left like the pose pictures they pair with: the enemy's mirroring is decided once, from the
// pose look's facing, for both.
constexpr AppearanceRow run(std::string_view id, std::string_view sheet, int row, int count = 4) {
  // The start is counted in rows of four even when the look is longer. The weasel's row 0 with
  // eight frames covers regions 0 to 7, both rows of its sheet, so frame 9 is region 1 and frame
  // -1 is region 7.
  return {id, {sheet, row * 4, count, -1}};
}

// The first 78 follow the order of the pose looks, and charger and colossus come last. Rows mostly
// equal the pose rows, but the weasel has a sheet of its own, so offset_pebble and tail_shrimp sit
// one row higher here than in their pose sheet. Each id has to end in "_run", since the walk table
// below cuts four characters off without looking at them.
constexpr std::array<AppearanceRow, 80> APPEARANCES = {{
    run("thorn_bud_run", "motion_courtyard_normal_r2", 0),
    run("wax_slug_run", "motion_courtyard_normal_r2", 1),
    run("paper_moth_run", "motion_courtyard_normal_r2", 2),
    run("root_lancer_run", "motion_courtyard_normal_r2", 3),
    run("ember_wisp_run", "motion_courtyard_normal_r2", 4),
    run("seed_nest_run", "motion_courtyard_normal_r2", 5),
    run("branch_marshal_run", "motion_courtyard_elite_r2", 0),
    run("candle_judge_run", "motion_courtyard_elite_r2", 1),
    run("nest_sentinel_run", "motion_courtyard_elite_r2", 2),
    run("briar_duelist_run", "motion_courtyard_elite_r2", 3),
    run("lantern_mimic_run", "motion_courtyard_elite_r2", 4),
    run("flint_tick_run", "motion_corridor_normal_r2", 0),
    run("shard_thrower_run", "motion_corridor_normal_r2", 1),
    run("dust_drill_run", "motion_corridor_normal_r2", 2),
    run("iron_shell_run", "motion_corridor_normal_r2", 3),
    run("echo_crystal_run", "motion_corridor_normal_r2", 4),
    run("track_saw_run", "motion_corridor_normal_r2", 5),
    run("chain_jailer_run", "motion_corridor_elite_r2", 0),
    run("mortar_hulk_run", "motion_corridor_elite_r2", 1),
    run("mirror_stalker_run", "motion_corridor_elite_r2", 2),
    run("bell_crusher_run", "motion_corridor_elite_r2", 3),
    run("ore_scholar_run", "motion_corridor_elite_r2", 4),
    run("tide_skater_run", "motion_well_normal_r2", 0),
    run("silt_spitter_run", "motion_well_normal_r2", 1),
    run("brine_sac_run", "motion_well_normal_r2", 2),
    run("pulse_lantern_run", "motion_well_normal_r2", 3),
    run("tether_eel_run", "motion_well_normal_r2", 4),
    run("hollow_crab_run", "motion_well_normal_r2", 5),
    run("tide_cantor_run", "motion_well_elite_r2", 0),
    run("deep_grappler_run", "motion_well_elite_r2", 1),
    run("silt_queen_run", "motion_well_elite_r2", 2),
    run("abyss_lurker_run", "motion_well_elite_r2", 3),
    run("soul_collector_run", "motion_well_elite_r2", 4),
    run("ward_attendant_run", "motion_support_r2", 0),
    run("soul_thief_run", "motion_support_r2", 1),
    run("shard_flea_run", "motion_support_r2", 2),
    run("keeper_echo_run", "motion_support_r2", 3),
    run("burst_pod_run", "motion_approved_r2", 0),
    run("broken_sentry_run", "motion_approved_r2", 1),
    run("stone_heart_run", "motion_approved_r2", 2),
    run("courtyard_hunter_run", "motion_courtyard_boss_r2", 0),
    run("thorn_matron_run", "motion_courtyard_boss_r2", 1),
    run("brood_lord_run", "motion_courtyard_boss_r2", 2),
    run("candle_priest_run", "motion_courtyard_boss_r2", 3),
    run("lantern_maw_run", "motion_courtyard_boss_r2", 4),
    run("executioner_run", "motion_corridor_boss_r2", 0),
    run("chain_beast_run", "motion_corridor_boss_r2", 1),
    run("burrower_run", "motion_corridor_boss_r2", 2),
    run("mirror_guard_run", "motion_corridor_boss_r2", 3),
    run("bell_priest_run", "motion_well_boss_r2", 0),
    run("tide_matron_run", "motion_well_boss_r2", 1),
    run("tide_weaver_run", "motion_well_boss_r2", 2),
    run("abyss_beast_run", "motion_well_boss_r2", 3),
    run("well_eye_run", "motion_well_boss_r2", 4),
    run("leaf_weasel_run", "weasel_run_experience_r2", 0, 8),
    run("offset_pebble_run", "motion_ex01_extra_r2", 0),
    run("tail_shrimp_run", "motion_ex01_extra_r2", 1),
    run("hedge_bill_run", "motion_ex02_r2", 0),
    run("plumb_overseer_run", "motion_ex02_r2", 1),
    run("silt_netwalker_run", "motion_ex02_r2", 2),
    run("twig_hopper_run", "motion_ex03_r2", 0),
    run("briar_tumbler_run", "motion_ex03_r2", 1),
    run("ash_crow_run", "motion_ex03_r2", 2),
    run("rust_porter_run", "motion_ex04_r2", 0),
    run("wall_gecko_run", "motion_ex04_r2", 1),
    run("return_wheel_run", "motion_ex04_r2", 2),
    run("drift_tangle_run", "motion_ex05_r2", 0),
    run("silt_clam_run", "motion_ex05_r2", 1),
    run("tide_quill_run", "motion_ex05_r2", 2),
    run("leaf_ambusher_run", "motion_ex06_r2", 0),
    run("wind_seed_run", "motion_ex06_r2", 1),
    run("hedge_mason_run", "motion_ex06_r2", 2),
    run("bent_prism_run", "motion_ex07_r2", 0),
    run("lane_stele_run", "motion_ex07_r2", 1),
    run("rail_ram_run", "motion_ex07_r2", 2),
    run("sinker_weight_run", "motion_ex08_r2", 0),
    run("leaking_cup_run", "motion_ex08_r2", 1),
    run("counterfin_skiff_run", "motion_ex08_r2", 2),
    run("charger_run", "motion_heavy_legacy_r2", 0),
    run("colossus_run", "motion_heavy_legacy_r2", 1),
}};

// One walk row per look above, in the same order: the id, its look, four frames per 34 units walked; the weasel
// runs eight frames per 28 units.
constexpr std::array<MotionRow, 80> MOTIONS = [] {
  // The count of 80 is written here and at the looks; a larger one here would read past the last
  // look, which the compiler rejects in a constant.
  std::array<MotionRow, 80> out{};
  for (size_t i = 0; i < out.size(); ++i) {
    const std::string_view look = APPEARANCES[i].id;
    // "wax_slug_run" has 12 characters, so the first 8 remain: "wax_slug". The result is a view
    // into the same literal and copies no text.
    const std::string_view id = look.substr(0, look.size() - 4);
    // Compared after the cut, so the name stands here without "_run".
    const bool weasel = id == "leaf_weasel";
    // The frame count repeats the one given to the look and has to agree with it, or the cycle
    // would skip or repeat pictures. The weasel changes frame every 28 / 8 = 3.5 units, the others
    // every 34 / 4 = 8.5.
    out[i] = {id, look, weasel ? 8 : 4, weasel ? 28.0 : 34.0};
  }
  return out;
}();

}  // namespace

// As these tables are constants, the views stay valid for the whole program and need no set-up
// call first.
std::span<const SheetRecord> ExperienceArt::sheets() { return SHEETS; }
std::span<const AppearanceRow> ExperienceArt::appearances() { return APPEARANCES; }
std::span<const MotionRow> ExperienceArt::motions() { return MOTIONS; }

// Takes the bare enemy id: "wax_slug" finds its row, "wax_slug_run" finds nothing. The caller gets
// a copy of the row, and an empty result means that the enemy has no walk cycle here, which has to
// be tested before use.
std::optional<MotionRow> ExperienceArt::motion(std::string_view enemy_id) {
  for (const auto& row : MOTIONS) {
    if (row.id == enemy_id) return row;
  }
  return std::nullopt;
}
