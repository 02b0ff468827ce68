/*
 * Folds the constant art tables into lists searched by sheet key and look id, and works out where
 * a frame is drawn. The lists are filled once, in the constructor behind `merged`, and no method
 * changes them later, so pointers from the lookups stay good while the catalogue lives. To place a
 * frame, a caller finds the look and its sheet, scales the regions with `scaled_regions` and
 * passes the crops to `place`.
 */
#include "world/logic/SheetCatalog.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"
#include "world/logic/CombatArtSheets.h"
#include "world/logic/EnemyArt.h"
#include "world/logic/ExperienceArt.h"
#include "world/logic/GrowthArt.h"
#include "world/logic/Regions.h"

namespace {

constexpr std::array<AppearanceRow, 20> BASE_APPEARANCES = {{
    {"hero", {"hero", 0, 16, 1}},
    {"hero_stage_1", {"traveler_full_v19_6", 0, 16, 1}},
    {"hero_stage_2", {"traveler_full_v19_16", 0, 16, 1}},
    {"hero_stage_3", {"traveler_full_v19_26", 0, 16, 1}},
    {"binder", {"bosses_chapters", 0, 4, 1}},
    {"colossus", {"bosses_chapters", 4, 4, 1}},
    {"blob", {"enemies_sample", 0, 4, 1}},
    {"pouncer", {"enemies_sample", 4, 4, 1}},
    {"shell", {"enemies_sample", 8, 4, 1}},
    {"spitter", {"enemies", 12, 4, 1}},
    {"matron", {"elites", 0, 4, 1}},
    {"hunter", {"elites", 4, 4, 1}},
    {"charger", {"elites_heavy", 0, 4, 1}},
    {"weaver", {"elites_heavy", 4, 4, 1}},
    {"keeper", {"boss", 0, 8, 1}},
    {"keeper_echo", {"boss", 0, 8, 1}},
    {"flanker", {"enemies_extended", 0, 8, 1}},
    {"shield_guard", {"enemies_extended", 8, 8, 1}},
    {"root_pod", {"enemies_extended", 16, 8, 1}},
    {"lantern", {"enemies_extended", 24, 8, 1}},
}};

// The courtyard's candle pillar, added after the merge.
constexpr AppearanceRow CANDLE_PILLAR = {"candle_pillar", {"arena_props", 3, 1, 1}};

template <typename Row, typename Key>
void merge(std::vector<Row>& rows, std::unordered_map<std::string_view, size_t>& index, const Row& row, Key key) {
  // The index holds positions, not pointers, because `push_back` may move the rows as the list
  // grows. Its keys are views, so the text behind them must outlive the catalogue.
  const auto found = index.find(key(row));
  if (found != index.end()) {
    rows[found->second] = row;
    return;
  }
  // The position is read before the push: with 5 rows present, the new one is indexed as 5 and
  // lands there.
  index.emplace(key(row), rows.size());
  rows.push_back(row);
}

}  // namespace

std::span<const AppearanceRow> SheetCatalog::base_appearances() { return BASE_APPEARANCES; }

const SheetCatalog& SheetCatalog::merged() {
  static const SheetCatalog catalog;
  return catalog;
}

SheetCatalog::SheetCatalog() {
  const auto sheet_key = [](const SheetRecord& s) { return s.key; };
  for (const auto table : {Regions::sheets(), CombatArtSheets::sheets(), GrowthArt::sheets(), EnemyArt::sheets(),
                           ExperienceArt::sheets()}) {
    for (const auto& sheet : table) merge(sheets_, sheet_index_, sheet, sheet_key);
  }
  const auto look_id = [](const AppearanceRow& r) { return r.id; };
  for (const auto table : {base_appearances(), EnemyArt::appearances(), ExperienceArt::appearances()}) {
    for (const auto& row : table) merge(looks_, look_index_, row, look_id);
  }
  merge(looks_, look_index_, CANDLE_PILLAR, look_id);
}

const SheetRecord* SheetCatalog::sheet(std::string_view key) const {
  const auto found = sheet_index_.find(key);
  return found == sheet_index_.end() ? nullptr : &sheets_[found->second];
}

const Appearance* SheetCatalog::appearance(std::string_view id) const {
  const auto found = look_index_.find(id);
  return found == look_index_.end() ? nullptr : &looks_[found->second].look;
}

// Regions keep their order, so crop i belongs to region i, as `place` needs. A 1000-wide reference
// with a 500-wide picture gives fx = 0.5: x 120 becomes 60. An axis without a positive reference
// size keeps factor 1.
std::vector<Rect> SheetCatalog::scaled_regions(const SheetRecord& sheet, SheetSize picture) {
  const double fx = sheet.source_size.w > 0 ? static_cast<double>(picture.w) / sheet.source_size.w : 1.0;
  const double fy = sheet.source_size.h > 0 ? static_cast<double>(picture.h) / sheet.source_size.h : 1.0;
  std::vector<Rect> out;
  out.reserve(sheet.regions.size());
  for (const auto& r : sheet.regions) out.push_back({r.x * fx, r.y * fy, r.w * fx, r.h * fy});
  return out;
}

SpriteLayout SheetCatalog::place(const SheetRecord& sheet, const Appearance& look, int frame, double height,
                                 std::span<const Rect> crops) {
  SpriteLayout layout;
  layout.key = sheet.key;
  layout.index = look.region(frame);
  const auto i = static_cast<size_t>(layout.index);
  layout.region = crops[i];
  if (sheet.has_pivots()) {
    // Pivoted frames follow the reference numbers alone, whatever the resolution of the shipped picture, so every
    // frame of a figure shares one scale and a raised limb is drawn taller than the height asked for.
    const Rect& ref = sheet.regions[i];
    const Vec2 pivot = sheet.pivots[i];
    // A 100 x 160 region with pivot (50, 150) and row height 120, asked for at height 60, has
    // factor 0.5: size (50, 80), offset (-25, -75), so 5 units hang below the foot point.
    const double factor = height / sheet.row_heights[static_cast<size_t>(sheet.row_of(layout.index))];
    layout.size = {ref.w * factor, ref.h * factor};
    layout.offset = {-pivot.x * factor, -pivot.y * factor};
  } else {
    // Bottom-centred: the width keeps the crop's aspect, rounded to a whole unit.
    const double width = round_half_away(height * layout.region.w / std::max(1.0, layout.region.h));
    // A 31 x 45 crop at height 60 gives 41.33, so width 41 and offset (-20.5, -60). The floor of 1
    // on the crop height keeps an empty crop from dividing by zero.
    layout.size = {width, height};
    layout.offset = {-width / 2.0, -height};
  }
  return layout;
}
