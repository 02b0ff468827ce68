/*
 * Lays out two icon sheets as constant grids and pairs the second with a list of build ids by
 * position alone. Both accessors return views of constants that live as long as the program.
 */
#include "world/logic/GrowthArt.h"

#include <array>

#include "world/logic/SheetGrid.h"

namespace {

using sheet_grid::cells;

constexpr auto RELICS_GROWTH = cells<6>(1536, 1024, 3, 2);
// 256 x 256 cells, five a row.
constexpr auto BUILDS = cells<23>(1280, 1280, 5, 5, 0);

constexpr std::array<SheetRecord, 2> SHEETS = {{
    SheetRecord::plain("relics_growth_r2", {1536, 1024}, RELICS_GROWTH),
    SheetRecord::plain("build_upgrades_r1", {1280, 1280}, BUILDS),
}};

// Order is the link to the picture: "mix_claw_predator" is entry 8, so it shows region 8.
// Inserting or moving an id shifts the icons of those after it.
constexpr std::array<std::string_view, 23> BUILD_ICON_IDS = {
    "claw_fan",           "claw_break",          "whip_net",            "whip_sever",
    "arrow_forest",       "arrow_seek",          "wheel_anchor",        "wheel_return",
    "mix_claw_predator",  "mix_claw_corrosion",  "mix_claw_servant",    "mix_whip_predator",
    "mix_whip_corrosion", "mix_whip_servant",    "mix_arrow_predator",  "mix_arrow_corrosion",
    "mix_arrow_servant",  "mix_wheel_predator",  "mix_wheel_corrosion", "mix_wheel_servant",
    "mix_predator_corrosion", "mix_predator_servant", "mix_corrosion_servant",
};

}  // namespace

std::span<const SheetRecord> GrowthArt::sheets() { return SHEETS; }
std::span<const std::string_view> GrowthArt::build_icon_ids() { return BUILD_ICON_IDS; }
