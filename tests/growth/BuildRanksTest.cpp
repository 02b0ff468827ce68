#include "growth/BuildRanks.h"

#include <gtest/gtest.h>

#include "growth/Builds.h"

TEST(BuildRanks, HoldsTheAdvancedRanksOfAMapAndNothingElse) {
  std::map<std::string, int> ranks;
  for (size_t i = 0; i < Builds::EXTRA_IDS.size(); ++i) ranks[Builds::EXTRA_IDS[i]] = static_cast<int>(i % 3) + 1;
  ranks["rend"] = 4;     // a base row
  ranks["unknown"] = 2;  // no row at all
  const BuildRanks held(ranks);
  for (const auto& id : Builds::EXTRA_IDS) EXPECT_EQ(held.rank(id), ranks.at(id)) << id;
  EXPECT_EQ(held.rank("rend"), 0);
  EXPECT_EQ(held.rank("unknown"), 0);
  EXPECT_EQ(held.rank(""), 0);
  // A map lacking one advanced id: those after it in the map are still held.
  std::map<std::string, int> gap = ranks;
  const std::string missing = Builds::EXTRA_IDS[Builds::EXTRA_IDS.size() / 2];
  gap.erase(missing);
  const BuildRanks partial(gap);
  for (const auto& id : Builds::EXTRA_IDS) EXPECT_EQ(partial.rank(id), id == missing ? 0 : ranks.at(id)) << id;
  EXPECT_EQ(BuildRanks(std::map<std::string, int>{}), BuildRanks());
  EXPECT_EQ(BuildRanks({{"claw_fan", 1}}).rank("claw_fan"), 1);
  EXPECT_EQ(BuildRanks({{"claw_fan", 1}}).rank("claw_break"), 0);
}
