// The boss cores a milestone page shows: each stage as the difference of the rounded running totals, so the
// pages of a run add up to what the run pays.

#include "hud/logic/MilestoneCores.h"

#include <gtest/gtest.h>

#include "growth/Progression.h"
#include "support/RunFixture.h"

TEST(MilestoneCores, EachStageIsTheDifferenceOfTheRoundedRunningTotals) {
  const std::vector<int> bosses = {20, 30, 50};
  struct Case {
    int stage;
    double factor;
    int cores;
  };
  const Case cases[] = {
      {0, 1.0, 20},  {1, 1.15, 35}, {2, 1.15, 57}, {0, 1.3, 26},
      {0, 1.45, 29}, {1, 1.45, 44}, {2, 1.45, 72}, {2, 1.75, 87},
  };
  for (const Case& c : cases) EXPECT_EQ(MilestoneCores::of_stage(bosses, c.stage, c.factor), c.cores) << c.stage;
  for (const double factor : {1.0, 1.06, 1.12, 1.15, 1.18, 1.24, 1.3, 1.45, 1.6, 1.75}) {
    int shown = 0;
    for (int stage = 0; stage < 3; ++stage) shown += MilestoneCores::of_stage(bosses, stage, factor);
    EXPECT_EQ(shown, static_cast<int>(std::lround(100 * factor + 1e-9))) << factor;
  }
}

TEST(MilestoneCores, TheRunsOwnFactorAndWhatItPays) {
  RunFixture t;
  RunOptions options;
  options.difficulty = 3;
  ASSERT_TRUE(t.run.start(2, "claw", options));
  int shown = 0;
  for (int stage = 0; stage < 3; ++stage) {
    t.run.stage_index = stage;
    t.run.cleared_bosses.push_back(t.run.boss_order[stage]);
    shown += MilestoneCores::of_stage(t.run);
    EXPECT_EQ(shown, t.run.reward_breakdown().bosses) << "what the pages showed is what the run pays";
  }
  // A run resumed from a checkpoint of growth revision 1 takes the older factors: 20 x 1.3 at difficulty 5.
  t.run.difficulty = 5;
  t.run.progress->revision = 1;
  t.run.stage_index = 0;
  EXPECT_EQ(MilestoneCores::of_stage(t.run), 26);
}
