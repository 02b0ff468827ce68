/*
 * Both overloads share one calculation; the run version only supplies its reward list, stage index
 * and factor.
 */
#include "hud/logic/MilestoneCores.h"

#include <algorithm>

#include "run/Run.h"
#include "run/RunRules.h"

int MilestoneCores::of_stage(const std::vector<int>& boss_rewards, int stage_index, double factor) {
  const auto paid_through = [&](int stages) {
    double sum = 0.0;
    for (int i = 0; i < stages && i < static_cast<int>(boss_rewards.size()); ++i) sum += boss_rewards[i];
    return Run::scale_cores(sum, factor);
  };
  // A negative index counts as stage 0. Past the end of the list both totals cover the same
  // stages, so the answer is 0.
  const int stage = std::max(0, stage_index);
  return paid_through(stage + 1) - paid_through(stage);
}

int MilestoneCores::of_stage(const Run& game) {
  return of_stage(game.rules->boss_rewards, game.stage_index, game.reward_factor());
}
