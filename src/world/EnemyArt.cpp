#include "world/EnemyArt.h"

#include <array>

namespace {

// Filled by the sprite-sheet tables; until then no enemy has its own look and every spec faces right.
constexpr std::array<AppearanceRow, 0> APPEARANCES{};

}  // namespace

std::span<const AppearanceRow> EnemyArt::appearances() { return APPEARANCES; }

int EnemyArt::facing(std::string_view enemy_id) {
  for (const auto& row : APPEARANCES) {
    if (row.id == enemy_id) return row.look.facing;
  }
  return 1;
}
