/*
 * Checks that a rank written into the id-keyed map by subscript, by iteration or by copying is the
 * one the row-indexed read row_rank returns. row_of turns an id into the row index both tests read
 * with. The second test gives three objects different ranks for one id, so an entry shared between
 * them would show up as a wrong number.
 */
#include "growth/UpgradeRanks.h"

#include <gtest/gtest.h>

#include <memory>

#include "growth/Builds.h"

namespace {

// The distance between the found row and the table's first one is its index, so this holds only
// for ids the table contains.
size_t row_of(const std::string& id) {
  return static_cast<size_t>(Builds::find(id) - Builds::UPGRADES.data());
}

}  // namespace

TEST(UpgradeRanks, EveryRowReadsTheMapsOwnEntryThroughEveryWrite) {
  UpgradeRanks ranks;
  ASSERT_EQ(ranks.size(), Builds::UPGRADES.size());
  for (size_t i = 0; i < Builds::UPGRADES.size(); ++i) EXPECT_EQ(ranks.row_rank(i), 0) << Builds::UPGRADES[i].id;

  ranks["rend"] = 3;
  for (auto& [id, rank] : ranks) {
    if (id == "fleet") rank = 2;
  }
  ranks["not_an_upgrade"] = 4;  // an id outside the table is kept and moves no row
  EXPECT_EQ(ranks.row_rank(row_of("rend")), 3);
  EXPECT_EQ(ranks.row_rank(row_of("fleet")), 2);
  EXPECT_EQ(ranks.at("not_an_upgrade"), 4);
  EXPECT_EQ(static_cast<const UpgradeRanks::Map&>(ranks).at("rend"), 3) << "the map handed to records is the same";
}

TEST(UpgradeRanks, ACopyReadsItsOwnEntries) {
  auto original = std::make_unique<UpgradeRanks>();
  (*original)["mend"] = 1;
  UpgradeRanks copy(*original);
  UpgradeRanks assigned;
  assigned = *original;
  (*original)["mend"] = 4;
  copy["mend"] = 2;
  EXPECT_EQ(original->row_rank(row_of("mend")), 4);
  EXPECT_EQ(copy.row_rank(row_of("mend")), 2);
  EXPECT_EQ(assigned.row_rank(row_of("mend")), 1);
  original.reset();  // the copies never point into the original's map
  EXPECT_EQ(copy.row_rank(row_of("mend")), 2);
  EXPECT_EQ(assigned.row_rank(row_of("mend")), 1);
  const UpgradeRanks& itself = assigned;
  assigned = itself;  // assigning a map to itself keeps its entries
  EXPECT_EQ(assigned.row_rank(row_of("mend")), 1);
}
