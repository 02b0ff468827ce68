// Row-by-row checks of the sprite-sheet tables: every record and look well formed, the telling rows exact.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "world/logic/CombatArtSheets.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/Regions.h"
#include "world/logic/SheetCatalog.h"

namespace {

// An unknown key fails the expectation but does not end the test, so there must still be something
// to return. The empty record is static because the reference has to outlive the call.
const SheetRecord& sheet(std::string_view key) {
  const SheetRecord* s = SheetCatalog::merged().sheet(key);
  EXPECT_NE(s, nullptr) << key;
  static const SheetRecord empty{};
  return s ? *s : empty;
}

}  // namespace

TEST(SheetTables, TableSizesAndDistinctKeys) {
  // The sizes are pinned, so a row added to one table changes its number here and the merged total
  // below as well.
  EXPECT_EQ(Regions::sheets().size(), 32U);
  EXPECT_EQ(CombatArtSheets::sheets().size(), 4U);
  EXPECT_EQ(GrowthArt::sheets().size(), 2U);
  EXPECT_EQ(EnemyArt::sheets().size(), 19U);
  EXPECT_EQ(ExperienceArt::sheets().size(), 26U);
  EXPECT_EQ(EnemyArt::appearances().size(), 78U);
  EXPECT_EQ(ExperienceArt::appearances().size(), 80U);
  EXPECT_EQ(ExperienceArt::motions().size(), 80U);
  EXPECT_EQ(SheetCatalog::base_appearances().size(), 20U);
  EXPECT_EQ(GrowthArt::build_icon_ids().size(), 23U);

  // The merged catalogue holds the sum of its tables: 32 + 4 + 2 + 19 + 26 = 83 sheets and 20 + 78
  // + 80 = 178 looks.
  const auto& merged = SheetCatalog::merged();
  EXPECT_EQ(merged.sheets().size(), 83U) << "the 83 keys are all distinct";
  EXPECT_EQ(merged.appearances().size(), 178U);
  std::set<std::string_view> ids;
  // Inserting an id a second time gives false, so the failure names the repeated id itself.
  for (const auto& row : merged.appearances()) EXPECT_TRUE(ids.insert(row.id).second) << row.id;
}

TEST(SheetTables, EveryRecordIsWellFormed) {
  for (const auto& s : SheetCatalog::merged().sheets()) {
    // The messages below give just a region index; the trace adds the key of the sheet it belongs
    // to.
    SCOPED_TRACE(std::string(s.key));
    ASSERT_GT(s.count(), 0);
    for (int i = 0; i < s.count(); ++i) {
      const Rect& r = s.regions[static_cast<size_t>(i)];
      EXPECT_GT(r.w, 0.0) << i;
      EXPECT_GT(r.h, 0.0) << i;
      EXPECT_GE(r.x, 0.0) << i;
      EXPECT_GE(r.y, 0.0) << i;
      // A region may touch the far edge but not pass it. The last cell of a 1536-pixel traveler
      // sheet starts at 1152 and is 384 wide, so it ends at exactly 1536.
      EXPECT_LE(r.end().x, s.source_size.w) << i;
      EXPECT_LE(r.end().y, s.source_size.h) << i;
    }
    if (s.has_pivots()) {
      EXPECT_EQ(s.pivots.size(), s.regions.size());
      // Rounds up, so a last row that is partly filled still needs a height: 18 regions in 6
      // columns give 23 / 6 = 3 rows, and 9 in 4 columns would give 12 / 4 = 3. A pivoted sheet
      // therefore needs at least one column.
      const size_t rows = (s.regions.size() + static_cast<size_t>(s.columns) - 1) / static_cast<size_t>(s.columns);
      EXPECT_EQ(s.row_heights.size(), rows) << "one row height per row of the placing rule";
      for (double h : s.row_heights) EXPECT_GT(h, 0.0);
    } else {
      EXPECT_TRUE(s.row_heights.empty());
    }
    // Comparing the two conditions checks both directions: this one sheet must have row widths,
    // and the others must have none.
    EXPECT_EQ(s.row_widths.empty(), s.key != "shadow_flow_frames");
  }
}

TEST(SheetTables, RegionCountsAndForms) {
  struct Row {
    std::string_view key;
    int regions;
    int columns;  // 0: no pivots
  };
  const Row rows[] = {
      {"threat_ground_v1", 8, 0},      {"shadow_lantern_v1", 9, 0},     {"shadow_lantern_icons_v1", 2, 0},
      {"devour_icons_v1", 8, 0},       {"devour_evolution_v1", 8, 0},   {"hero", 16, 0},
      {"enemies", 16, 0},              {"boss", 8, 0},                  {"elites", 8, 0},
      {"elites_heavy", 8, 0},          {"ui_icons", 32, 0},             {"combat_icons", 12, 0},
      {"title_background", 1, 0},      {"title_logo", 1, 0},            {"courtyard_floor", 1, 0},
      {"ribbon_gold", 1, 0},           {"shield_parts", 2, 0},          {"whip_blades", 4, 0},
      {"bosses_chapters", 8, 4},       {"enemies_extended", 32, 8},     {"arena_props", 8, 4},
      {"enemies_sample", 12, 4},       {"shadow_arsenal", 8, 0},        {"shadow_fx", 8, 0},
      {"shadow_flow_frames", 16, 4},   {"traveler_growth_v0110", 9, 0}, {"weapon_growth_v0110", 16, 0},
      {"weapon_end_v19", 4, 0},        {"weapon_growth_v19", 12, 0},    {"traveler_full_v19_6", 16, 4},
      {"traveler_full_v19_16", 16, 4}, {"traveler_full_v19_26", 16, 4}, {"combat_fx_v0120", 9, 0},
      {"corridor_floor_v0120_r2", 1, 0}, {"relics_v0120", 12, 0},       {"well_floor_v0120_r2", 1, 0},
      {"relics_growth_r2", 6, 0},      {"build_upgrades_r1", 23, 0},    {"ruins_props_experience_r2", 18, 6},
      {"ruins_vertical_experience_r2", 6, 3}, {"courtyard_floor_experience_r2", 1, 1},
      {"weasel_run_experience_r2", 8, 4}, {"motion_ex01_extra_r2", 8, 4},
  };
  // A column count is compared just for pivoted sheets; for a row with 0 the test asks only that
  // there are no pivots.
  for (const auto& row : rows) {
    const auto& s = sheet(row.key);
    EXPECT_EQ(s.count(), row.regions) << row.key;
    EXPECT_EQ(s.has_pivots(), row.columns > 0) << row.key;
    if (row.columns > 0) {
      EXPECT_EQ(s.columns, row.columns) << row.key;
    }
  }
  const std::pair<std::string_view, std::vector<double>> heights[] = {
      {"bosses_chapters", {446, 359}},
      {"enemies_extended", {178, 195, 158, 206}},
      {"arena_props", {464, 282}},
      {"enemies_sample", {222, 253, 260}},
      {"shadow_flow_frames", {189, 151, 157, 129}},
      {"ruins_props_experience_r2", {221, 226, 205}},
      {"ruins_vertical_experience_r2", {443, 366}},
      {"weasel_run_experience_r2", {263, 263}},
      {"well_floor_experience_r2", {1086}},
  };
  // The stored heights are copied into a vector so that one comparison covers their number, order
  // and values. The number follows from the table above: 32 regions in 8 columns make the four
  // heights of enemies_extended.
  for (const auto& [key, expected] : heights) {
    const auto& s = sheet(key);
    EXPECT_EQ(std::vector<double>(s.row_heights.begin(), s.row_heights.end()), expected) << key;
  }
  // Widths are kept per row like the heights: 16 regions in 4 columns give four of each.
  const auto& flow = sheet("shadow_flow_frames");
  EXPECT_EQ(std::vector<double>(flow.row_widths.begin(), flow.row_widths.end()),
            (std::vector<double>{314, 326, 317, 277}));
  const auto& floor = sheet("corridor_floor_experience_r2");
  EXPECT_EQ(floor.regions[0], (Rect{0, 0, 1448, 1086}));
  // The pivot is the middle of the lower edge: 1448 / 2 = 724 across and the full 1086 down.
  EXPECT_EQ(floor.pivots[0], Vec2(724, 1086));
  const auto& builds = sheet("build_upgrades_r1");
  // With five cells a row, region 6 is the second cell of the second row, so both its x and y are
  // 1 x 256.
  EXPECT_EQ(builds.regions[6], (Rect{256, 256, 256, 256})) << "256-pixel cells, five a row";
}

TEST(SheetTables, TellingRowsExact) {
  for (const auto key : {"traveler_full_v19_6", "traveler_full_v19_16", "traveler_full_v19_26"}) {
    const auto& s = sheet(key);
    EXPECT_EQ(s.source_size, (SheetSize{1536, 1536})) << key;
    for (int i = 0; i < 16; ++i) {
      const auto u = static_cast<size_t>(i);
      // Regions run row by row: region 5 is column 1 of row 1 and starts at (384, 384).
      EXPECT_EQ(s.regions[u], (Rect{384.0 * (i % 4), 384.0 * (i / 4), 384, 384})) << key << " " << i;
      // Pivots are measured from the corner of their own region, not of the sheet, which is why
      // all 16 cells share one value.
      EXPECT_EQ(s.pivots[u], Vec2(192, 330)) << key << " " << i;
    }
    // The row height is that of the figure and not of its 384-pixel cell. It sets the scale: at a
    // height of 39 the scale is 39 / 234 = 1/6, so the whole cell is drawn 64 wide and its pivot
    // lies 32 across and 55 down.
    EXPECT_EQ(std::vector<double>(s.row_heights.begin(), s.row_heights.end()),
              (std::vector<double>{234, 234, 234, 234}));
  }

  const auto& hero = sheet("hero");
  EXPECT_EQ(hero.source_size, (SheetSize{1270, 1239}));
  EXPECT_FALSE(hero.has_pivots());
  const double xs[4][4] = {{42, 360, 677, 994}, {66, 384, 701, 1018}, {55, 373, 690, 1007}, {45, 363, 680, 997}};
  // One size per row of frames. The x here is a filler; the left edges differ from frame to frame
  // and come from the table above.
  const Rect sizes[4] = {{0, 43, 215, 258}, {0, 351, 211, 256}, {0, 655, 196, 254}, {0, 954, 232, 248}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const Rect expected = {xs[r][c], sizes[r].y, sizes[r].w, sizes[r].h};
      EXPECT_EQ(hero.regions[static_cast<size_t>(r * 4 + c)], expected) << r << "," << c;
    }
  }

  // Placements at a height rest on these numbers. Region 2 is 244 x 217 in a row of height 200, so
  // at height 40 the scale is 0.2: it is drawn 48.8 x 43.4, and its pivot (112, 219) puts the
  // corner at (-22.4, -43.8) from the foot. A pivot may lie below its region, as 219 does against
  // 217.
  const auto& courtyard = sheet("roster_courtyard_normal_v0120");
  EXPECT_EQ(courtyard.source_size, (SheetSize{1024, 1536}));
  const Rect regions[4] = {{61, 57, 152, 200}, {302, 94, 174, 164}, {528, 39, 244, 217}, {817, 58, 152, 200}};
  const Vec2 pivots[4] = {{67, 201}, {82, 164}, {112, 219}, {79, 200}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(courtyard.regions[i], regions[i]) << i;
    EXPECT_EQ(courtyard.pivots[i], pivots[i]) << i;
  }
  EXPECT_EQ(std::vector<double>(courtyard.row_heights.begin(), courtyard.row_heights.end()),
            (std::vector<double>{200, 141, 138, 114, 181, 181}));
}

TEST(SheetTables, FigureSheetsHoldOneFigureARow) {
  // Pose sheets: four frames a row, one figure a row, the look of row r starting at region 4r.
  const std::pair<SheetSize, std::vector<std::string_view>> sizes[] = {
      {{1024, 1536}, {"roster_courtyard_normal_v0120", "roster_corridor_normal_v0120", "roster_well_normal_v0120"}},
      {{1122, 1402}, {"roster_courtyard_elite_v0120", "roster_corridor_elite_v0120", "roster_well_elite_v0120"}},
      {{1132, 1389}, {"roster_well_boss_v0120"}},
  };
  for (const auto& [size, keys] : sizes) {
    for (const auto key : keys) EXPECT_EQ(sheet(key).source_size, size) << key;
  }
  for (const auto& s : EnemyArt::sheets()) {
    EXPECT_EQ(s.columns, 4) << s.key;
    EXPECT_TRUE(s.has_pivots()) << s.key;
  }
  const auto& catalog = SheetCatalog::merged();
  for (const auto& row : EnemyArt::appearances()) {
    // Enemy looks are drawn facing left, so -1 is the side that needs no mirroring.
    EXPECT_EQ(row.look.facing, -1) << row.id;
    EXPECT_EQ(row.look.count, 4) << row.id;
    // A start that is a multiple of 4 keeps a look within one row and makes start / 4, used below,
    // its row number.
    EXPECT_EQ(row.look.start % 4, 0) << row.id;
    EXPECT_EQ(EnemyArt::facing(row.id), -1) << row.id;
    // Its walk cycle pairs row for row with the pose row (the weasel and the two extra rows aside).
    const auto motion = ExperienceArt::motion(row.id);
    // The assertions in this loop end the test, because the lines after them dereference what was
    // looked up.
    ASSERT_TRUE(motion.has_value()) << row.id;
    const Appearance* walk = catalog.appearance(motion->appearance);
    ASSERT_NE(walk, nullptr) << row.id;
    const SheetRecord* pose_sheet = catalog.sheet(row.look.key);
    const SheetRecord* walk_sheet = catalog.sheet(walk->key);
    ASSERT_TRUE(pose_sheet && walk_sheet);
    const auto pose_row = static_cast<size_t>(row.look.start / 4);
    const auto walk_row = static_cast<size_t>(walk->start / 4);
    EXPECT_EQ(pose_sheet->row_heights[pose_row] > 0, walk_sheet->row_heights[walk_row] > 0);
    // Sheets of one size share a layout, so the walk must sit in the same row with the same
    // height. As the height sets the scale, a figure then keeps its size when it goes from pose to
    // walk. Where the sizes differ, row numbers and heights may differ too.
    if (pose_sheet->source_size == walk_sheet->source_size) {
      EXPECT_EQ(pose_row, walk_row) << row.id;
      EXPECT_EQ(pose_sheet->row_heights[pose_row], walk_sheet->row_heights[walk_row]) << row.id;
    }
  }
  EXPECT_EQ(EnemyArt::facing("blob"), 1) << "an id without an enemy look faces right";
}

TEST(SheetTables, EveryLookLiesInsideItsSheet) {
  const auto& catalog = SheetCatalog::merged();
  for (const auto& row : catalog.appearances()) {
    const SheetRecord* s = catalog.sheet(row.look.key);
    // Ends the test at a look whose sheet is missing, since the region count is read from that
    // sheet below.
    ASSERT_NE(s, nullptr) << row.id << " names " << row.look.key;
    EXPECT_GE(row.look.start, 0) << row.id;
    EXPECT_GE(row.look.count, 1) << row.id;
    // The end is exclusive, so a look may use the last region. The keeper's 8 frames fill the 8
    // regions of its sheet, which leaves 0 as its one possible start.
    EXPECT_LE(row.look.start + row.look.count, s->count()) << row.id;
  }
}

TEST(SheetTables, MergedLooksFollowTheirTables) {
  const auto& catalog = SheetCatalog::merged();
  const Appearance* echo = catalog.appearance("keeper_echo");
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->key, "roster_support_v0120");
  // Region 12 is the first of the fourth row on a sheet with four frames a row.
  EXPECT_EQ(echo->start, 12);
  EXPECT_EQ(echo->count, 4);
  const Appearance* keeper = catalog.appearance("keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->key, "boss");
  EXPECT_EQ(keeper->count, 8);
  const Appearance* pillar = catalog.appearance("candle_pillar");
  ASSERT_NE(pillar, nullptr);
  EXPECT_EQ(pillar->key, "arena_props");
  EXPECT_EQ(pillar->start, 3);
  EXPECT_EQ(pillar->count, 1);
  // An unknown id gives null rather than a default look, so a caller has to test the result before
  // using it.
  EXPECT_EQ(catalog.appearance("nobody"), nullptr);
}

TEST(SheetTables, WalkRows) {
  const auto& catalog = SheetCatalog::merged();
  std::set<std::string_view> ids;
  for (const auto& row : ExperienceArt::motions()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    // The walk look is named after its unit, and the link is by text alone: renaming an id means
    // renaming its look too.
    EXPECT_EQ(row.appearance, std::string(row.id) + "_run");
    const Appearance* look = catalog.appearance(row.appearance);
    ASSERT_NE(look, nullptr) << row.appearance;
    // The frame count is held both in the walk row and in the look. They must agree, or the cycle
    // would skip frames or wrap early.
    EXPECT_EQ(look->count, row.count) << row.id;
    const bool weasel = row.id == "leaf_weasel";
    EXPECT_EQ(row.count, weasel ? 8 : 4) << row.id;
    // The weasel shows a new frame every 28 / 8 = 3.5 units, the others every 34 / 4 = 8.5.
    EXPECT_EQ(row.stride, weasel ? 28.0 : 34.0) << row.id;
  }
  // The 78 enemy looks each need a walk row; with the two ids below, which have no look in that
  // table, they make up the 80.
  for (const auto& row : EnemyArt::appearances()) EXPECT_TRUE(ids.count(row.id)) << row.id;
  EXPECT_TRUE(ids.count("charger"));
  EXPECT_TRUE(ids.count("colossus"));
  EXPECT_EQ(ids.size(), 80U);
}
