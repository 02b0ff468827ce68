/*
 * Pins the growth prices, the damage bonus of each rank and the training nodes to exact numbers,
 * so a changed table or rounding shows up as a failed comparison. The checks ask for revision 1 or
 * 2 by number or leave the revision out, which must give the same answer as revision 2. The full
 * price lists come first, then the constants behind them, then ranks and kinds outside the tables.
 * The tests share no state and can run in any order.
 */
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
      {"meta", 1, {20, 40, 70, 110, 160, 230, 320, 440, 600, 810}, 2800},
      {"training", 1, {25, 50, 85, 130, 190, 270, 370, 495, 650, 835}, 3100},
  };
  for (const auto& c : cases) {
    int total = 0;
    for (int rank = 0; rank < 10; ++rank) {
      const int price = GrowthRules::cost(c.kind, rank, c.revision);
      EXPECT_EQ(price, c.prices[static_cast<size_t>(rank)]) << c.kind << " rev " << c.revision << " rank " << rank;
      EXPECT_GE(price, 5);
      // The tail factor still leaves multiples of 5: 230 * 1.73 = 397.9 is sold at 400, and 640 *
      // 1.73 = 1107.2 at 1105.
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

// The constants as the text states them: the revisions, the unscaled current lists and their tail factor, the
// damage tables and the reward factors.
TEST(GrowthRules, ConstantsHoldTheStatedValues) {
  EXPECT_EQ(GrowthRules::REVISION, 2);
  EXPECT_EQ(GrowthRules::ECONOMY_REVISION, 2);
  EXPECT_EQ(GrowthRules::COLLECTION_REVISION, 2);
  using Ten = std::array<int, 10>;
  // The first five entries are final prices, the last five are still to be multiplied by
  // TAIL_SCALE, so entry 5 is 230 here while cost("meta", 5) gives 400.
  EXPECT_EQ(GrowthRules::META_COSTS, (Ten{20, 35, 55, 80, 110, 230, 340, 480, 640, 810}));
  EXPECT_EQ(GrowthRules::TRAINING_COSTS, (Ten{25, 40, 60, 85, 115, 300, 400, 530, 700, 845}));
  EXPECT_EQ(GrowthRules::TAIL_SCALE, 1.73);
  using Five = std::array<double, 5>;
  EXPECT_EQ(GrowthRules::LOCAL_DAMAGE, (Five{0.0, 0.12, 0.22, 0.3, 0.36}));
  EXPECT_EQ(GrowthRules::WEAPON_DAMAGE, (Five{0.0, 0.15, 0.28, 0.38, 0.45}));
  EXPECT_EQ(GrowthRules::DIFFICULTY_REWARD, (std::array<double, 6>{1.0, 1.15, 1.3, 1.45, 1.6, 1.75}));
}

// Ranks are held within the list: 12 and 40 read its last price, -1 its first. A kind that is not
// exactly "meta", such as "relic" or "Meta", gets the training price.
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
  // Revision 1 multiplies without stopping at rank 4, 7 * 0.12 = 0.84, while revision 2 reads a
  // table of five and stays at its last value.
  EXPECT_DOUBLE_EQ(GrowthRules::local_damage(7, 1), 0.84);
  EXPECT_DOUBLE_EQ(GrowthRules::local_damage(7, 2), 0.36);
  EXPECT_DOUBLE_EQ(GrowthRules::local_damage(-2, 2), 0.0);
  EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(3, 1), 0.45);
  EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(3, 2), 0.38);
  EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(6), 0.45);
  const double local[] = {0.0, 0.12, 0.22, 0.3, 0.36};
  const double weapon[] = {0.0, 0.15, 0.28, 0.38, 0.45};
  for (int rank = 0; rank <= 4; ++rank) {
    EXPECT_DOUBLE_EQ(GrowthRules::local_damage(rank), local[rank]);
    EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(rank), weapon[rank]);
    EXPECT_DOUBLE_EQ(GrowthRules::local_damage(rank, 1), rank * 0.12);
    EXPECT_DOUBLE_EQ(GrowthRules::weapon_damage(rank, 1), rank * 0.15);
  }
}

TEST(GrowthRules, TrainingNodes) {
  // The pairs stand on both sides of each step, which come at ranks 3, 6 and 10.
  const std::pair<int, int> nodes[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {12, 3}};
  for (const auto& [rank, node] : nodes) EXPECT_EQ(GrowthRules::node(rank), node) << rank;
}
