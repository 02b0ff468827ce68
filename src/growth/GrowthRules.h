#pragma once
// The rules of growth that change between balance revisions: the current growth revision that new runs start
// under, and the reward factor of each difficulty.

#include <array>

class GrowthRules {
 public:
  // Growth revision of new runs; revision 1 is the older rule set.
  static constexpr int REVISION = 2;
  // Core reward factor per difficulty 0..5 for runs of revision 2.
  static constexpr std::array<double, 6> DIFFICULTY_REWARD = {1.0, 1.15, 1.3, 1.45, 1.6, 1.75};
};
