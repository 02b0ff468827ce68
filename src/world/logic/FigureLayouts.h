#pragma once
// The grid layouts of the enemy figure sheets, shared by the pose sheets (`EnemyArt`) and the walk-cycle sheets
// (`ExperienceArt`) that pair with them row for row: the same picture size and the same body height per row, so
// a figure keeps its size when it starts or stops walking. Compile-time data.

#include "world/logic/SheetGrid.h"

namespace figure_layouts {

// Body heights are 72 % of a cell: room above for raised limbs and below the foot for a lunge's shadow.
inline constexpr double BODY = 0.72;

using sheet_grid::figures;
using sheet_grid::uniform_heights;

// The courtyard normals' measured body heights, one per row.
inline constexpr std::array<double, 6> COURTYARD_NORMAL_HEIGHTS = {200, 141, 138, 114, 181, 181};
inline constexpr auto COURTYARD_NORMAL = figures<6>(1024, 1536, COURTYARD_NORMAL_HEIGHTS);
inline constexpr auto NORMAL = figures<6>(1024, 1536, uniform_heights<6>(1536, BODY));
inline constexpr auto ELITE = figures<5>(1122, 1402, uniform_heights<5>(1402, BODY));
inline constexpr auto SUPPORT = figures<4>(1448, 1086, uniform_heights<4>(1086, BODY));
inline constexpr auto APPROVED = figures<3>(1448, 1086, uniform_heights<3>(1086, BODY));
inline constexpr auto COURTYARD_BOSS = figures<5>(1448, 1086, uniform_heights<5>(1086, BODY));
inline constexpr auto CORRIDOR_BOSS = figures<4>(1448, 1086, uniform_heights<4>(1086, BODY));
inline constexpr auto WELL_BOSS = figures<5>(1132, 1389, uniform_heights<5>(1389, BODY));
inline constexpr auto EXCLUSIVE = figures<3>(1448, 1086, uniform_heights<3>(1086, BODY));

}  // namespace figure_layouts
