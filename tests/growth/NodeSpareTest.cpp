// The kept nodes of a memory: entries learned through spare nodes and forgotten into them read exactly as plain
// inserts and erases would, a reused node carries nothing of its last entry, and a memory that forgets as much
// as it learns keeps its count of spares.

#include "growth/NodeSpare.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

TEST(NodeSpare, ReusedNodesReadAsPlainInsertsAndErases) {
  using Pairs = std::set<std::pair<int, int>>;
  NodeSpare<Pairs> pair_nodes;
  pair_nodes.make(4);
  Pairs memory;
  Pairs plain;
  const std::pair<int, int> learned[] = {{2, 7}, {1, 9}, {2, 7}, {3, 1}, {1, 2}};
  for (const auto& pair : learned) EXPECT_EQ(pair_nodes.insert(memory, pair), plain.insert(pair).second);
  EXPECT_EQ(memory, plain);
  EXPECT_EQ(pair_nodes.spare(), 0U);

  pair_nodes.erase_before(memory, {2, 0});
  EXPECT_EQ(memory, (Pairs{{2, 7}, {3, 1}}));
  EXPECT_EQ(pair_nodes.spare(), 2U);
  EXPECT_TRUE(pair_nodes.insert(memory, {0, 5}));
  EXPECT_EQ(memory, (Pairs{{0, 5}, {2, 7}, {3, 1}})) << "a reused node takes its place by its new key";

  using Counts = std::map<int, int>;
  NodeSpare<Counts> count_nodes;
  count_nodes.make(2);
  Counts kills;
  count_nodes.at(kills, 4) = 3;
  count_nodes.at(kills, 6) += 1;
  count_nodes.erase_before(kills, 5);
  EXPECT_EQ(count_nodes.spare(), 1U);
  EXPECT_EQ(count_nodes.at(kills, 8), 0) << "nothing of the forgotten cast's count";
  EXPECT_EQ(++count_nodes.at(kills, 6), 2);
  EXPECT_EQ(kills, (Counts{{6, 2}, {8, 0}}));
  EXPECT_EQ(count_nodes.at(kills, 9), 0) << "past the spares a new entry is made as usual";
  count_nodes.erase_if(kills, [](const auto& entry) { return entry.first != 8; });
  EXPECT_EQ(kills, (Counts{{8, 0}}));
  EXPECT_EQ(count_nodes.spare(), 2U);
}
