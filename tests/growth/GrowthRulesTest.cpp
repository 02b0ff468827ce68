#include "growth/GrowthRules.h"

#include <gtest/gtest.h>

#include <array>

// Every price of both kinds under both price revisions, with the totals of ten ranks.
TEST(GrowthRules, PriceListsByRevision) {
  struct Case {
    const char* kind;
    int revision;
    std::array<int, 10> prices;
    int total;
  };
  const Case cases[] = {
      {"meta", 2, {20, 35, 55, 80, 110, 400, 590, 830, 1105, 1400}, 4625},
      {"training", 2, {25, 40, 60, 85, 115, 520, 690, 915, 1210, 1460}, 5120},
      {"meta", 1, GrowthRules::OLD_META_COSTS, 2800},
      {"training", 1, GrowthRules::OLD_TRAINING_COSTS, 3100},
  };
  for (const auto& c : cases) {
    int total = 0;
    for (int rank = 0; rank < 10; ++rank) {
      const int price = GrowthRules::cost(c.kind, rank, c.revision);
      EXPECT_EQ(price, c.prices[static_cast<size_t>(rank)]) << c.kind << " rev " << c.revision << " rank " << rank;
      EXPECT_GE(price, 5);
      EXPECT_EQ(price % 5, 0);
      total += price;
    }
    EXPECT_EQ(total, c.total) << c.kind << " rev " << c.revision;
  }
  // Against the old lists: equal at the first rank, lower at ranks 2 to 5, higher from rank 6.
  for (const char* kind : {"meta", "training"}) {
    EXPECT_EQ(GrowthRules::cost(kind, 0), GrowthRules::cost(kind, 0, 1));
    for (int rank = 1; rank < 5; ++rank) EXPECT_LT(GrowthRules::cost(kind, rank), GrowthRules::cost(kind, rank, 1));
    for (int rank = 5; rank < 10; ++rank) EXPECT_GT(GrowthRules::cost(kind, rank), GrowthRules::cost(kind, rank, 1));
  }
}

TEST(GrowthRules, PriceEdges) {
  EXPECT_EQ(GrowthRules::cost("meta", 4), 110);
  EXPECT_EQ(GrowthRules::cost("meta", 5), 400);
  EXPECT_EQ(GrowthRules::cost("meta", 12), 1400);
  EXPECT_EQ(GrowthRules::cost("meta", -1), 20);
  EXPECT_EQ(GrowthRules::cost("training", 5, 1), 270);
  EXPECT_EQ(GrowthRules::cost("training", 40, 1), 835);
  EXPECT_EQ(GrowthRules::cost("relic", 0), 25);
  EXPECT_EQ(GrowthRules::cost("Meta", 0), 25);
}

TEST(GrowthRules, DamageTablesApartByRevision) {
  EXPECT_DOUBLE_EQ(GrowthRules::local_damage(7, 1), 0.84);
  EXPECT_DOUBLE_EQ(GrowthRules::local_damage(7, 2), 0.36);
  EXPECT_DOUBLE_EQ(GrowthRules::local_damage(-2, 2), 0.0);
  EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(3, 1), 0.45);
  EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(3, 2), 0.38);
  EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(6), 0.45);
  for (int rank = 0; rank <= 4; ++rank) {
    EXPECT_DOUBLE_EQ(GrowthRules::local_damage(rank), GrowthRules::LOCAL_DAMAGE[static_cast<size_t>(rank)]);
    EXPECT_DOUBLE_EQ(GrowthRules::local_damage(rank, 1), rank * 0.12);
  }
}

TEST(GrowthRules, TrainingNodesAndRewards) {
  const std::pair<int, int> nodes[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {12, 3}};
  for (const auto& [rank, node] : nodes) EXPECT_EQ(GrowthRules::node(rank), node) << rank;
  for (size_t d = 1; d < GrowthRules::DIFFICULTY_REWARD.size(); ++d) {
    EXPECT_GT(GrowthRules::DIFFICULTY_REWARD[d], GrowthRules::DIFFICULTY_REWARD[d - 1]);
  }
}
