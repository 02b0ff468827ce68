/*
 * Answers questions about upgrade ids by scanning two small constant tables.
 */
#include "world/logic/EvolutionVisual.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::string_view, 8> NEW_IDS = {"bloodthirst", "feast", "corrosion",  "surge",
                                                     "servitude",   "hunt",  "soul_reach", "devour_mark"};

// Each region number is the id's position in NEW_IDS. Positions 4 and 5 belong to servitude and
// hunt, which have no entry here, so they count as new yet get no icon region.
constexpr std::array<std::pair<std::string_view, int>, 6> ICONS = {{
    {"bloodthirst", 0},
    {"feast", 1},
    {"corrosion", 2},
    {"surge", 3},
    {"soul_reach", 6},
    {"devour_mark", 7},
}};

}  // namespace

std::span<const std::string_view> EvolutionVisual::new_ids() {
  return NEW_IDS;
}

bool EvolutionVisual::is_new(std::string_view id) {
  return std::find(NEW_IDS.begin(), NEW_IDS.end(), id) != NEW_IDS.end();
}

std::optional<int> EvolutionVisual::icon(std::string_view id) {
  for (const auto& [key, region] : ICONS) {
    if (key == id) return region;
  }
  return std::nullopt;
}
