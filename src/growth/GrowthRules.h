#pragma once
// The rules of growth that change between balance revisions: the current growth revision that new runs start
// under, the reward factor of each difficulty, and the prices of permanent upgrades and weapon training.

#include <algorithm>
#include <array>

// The two lines of growth bought rank by rank with cores.
enum class CostKind { meta, training };

class GrowthRules {
 public:
  // Growth revision of new runs; revision 1 is the older rule set.
  static constexpr int REVISION = 2;
  // Core reward factor per difficulty 0..5 for runs of revision 2.
  static constexpr std::array<double, 6> DIFFICULTY_REWARD = {1.0, 1.15, 1.3, 1.45, 1.6, 1.75};

  // Prices of the next rank by current rank 0..9. Revision 2 raises ranks 6 to 10 by 1.73 (to a multiple of 5)
  // over its base table, so the late ranks of a line cost more than the first five together.
  static constexpr std::array<int, 10> META_COSTS_R1 = {20, 40, 70, 110, 160, 230, 320, 440, 600, 810};
  static constexpr std::array<int, 10> TRAINING_COSTS_R1 = {25, 50, 85, 130, 190, 270, 370, 495, 650, 835};
  static constexpr std::array<int, 10> META_COSTS = {20, 35, 55, 80, 110, 400, 590, 830, 1105, 1400};
  static constexpr std::array<int, 10> TRAINING_COSTS = {25, 40, 60, 85, 115, 520, 690, 915, 1210, 1460};

  // Cores for the next rank of a line at `rank` (clamped to 0..9), by the prices of `revision`.
  static constexpr int cost(CostKind kind, int rank, int revision = REVISION) {
    const auto i = static_cast<size_t>(std::clamp(rank, 0, 9));
    if (revision < 2) return kind == CostKind::meta ? META_COSTS_R1[i] : TRAINING_COSTS_R1[i];
    return kind == CostKind::meta ? META_COSTS[i] : TRAINING_COSTS[i];
  }
};
