#pragma once
// The boss cores a milestone page shows for the stage just cleared. The run pays its boss cores as one rounded
// sum over the cleared stages, so each stage shows the difference of the rounded running totals: the pages of a
// run then add up to exactly what was paid (at difficulty 3, 29 + 44 + 72 = 145, where rounding each stage alone
// would show 29 + 44 + 73 = 146).

#include <vector>

class Run;

class MilestoneCores {
 public:
  // The cores of stage `stage_index` (0-based) from the stages' boss cores and the difficulty factor.
  static int of_stage(const std::vector<int>& boss_rewards, int stage_index, double factor);
  // The run's current stage at its own factor.
  static int of_stage(const Run& game);
};
