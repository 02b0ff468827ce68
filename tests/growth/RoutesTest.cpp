/*
 * Checks the devour routes, their per-rank number tables and the summary text made from them. The
 * first test follows each route to its two upgrades in the Builds table and checks that ranks and
 * table lengths agree. The second fixes the exact numbers, and the third fixes the finished
 * sentences, including ranks outside the valid range. Throughout, a rank is used directly as the
 * table index.
 */
#include "growth/Routes.h"

#include <gtest/gtest.h>

#include "growth/Builds.h"

// Walks the routes and their rank tables: every core and second upgrade is the matching row of the upgrade
// table, entry 0 is "not taken" and every taken rank has a positive value.
TEST(DevourRoutes, EveryRouteAndRankTableIsWellFormed) {
  for (const auto& route : Routes::ROUTES) {
    SCOPED_TRACE(std::string(route.id));
    const UpgradeDefinition* core = Builds::find(route.core);
    const UpgradeDefinition* second = Builds::find(route.second);
    // Both pointers are dereferenced below, so a missing upgrade has to stop the test here.
    ASSERT_NE(core, nullptr);
    ASSERT_NE(second, nullptr);
    // The route is optional on an upgrade; value_or turns an absent one into "", which then fails
    // as an ordinary mismatch.
    EXPECT_EQ(core->route.value_or(""), route.id);
    EXPECT_EQ(second->route.value_or(""), route.id);
    // Entry 0 takes up a slot, so the top rank is the length minus one: 7 entries give core rank
    // 6, and 5 entries give second rank 4.
    EXPECT_EQ(core->max_rank, static_cast<int>(Routes::BLOOD_BONUS.size()) - 1);
    EXPECT_EQ(second->max_rank, static_cast<int>(Routes::FEAST_DAMAGE.size()) - 1);
    EXPECT_EQ(Routes::name(route.id), route.name);
    EXPECT_EQ(Routes::core(route.id), route.core);
    EXPECT_TRUE(Routes::is_route(route.id));
    for (int rank = 1; rank <= core->max_rank; ++rank) EXPECT_FALSE(Routes::summary(route.core, rank).empty());
    for (int rank = 1; rank <= second->max_rank; ++rank) EXPECT_FALSE(Routes::summary(route.second, rank).empty());
  }
  // Generic because the tables differ in length and mix int with double. The name is passed along
  // so a failure says which table broke.
  const auto positive_from_one = [](const auto& table, const char* name) {
    EXPECT_EQ(table[0], 0) << name;
    for (size_t rank = 1; rank < table.size(); ++rank) EXPECT_GT(table[rank], 0) << name << " rank " << rank;
  };
  positive_from_one(Routes::BLOOD_BONUS, "BLOOD_BONUS");
  positive_from_one(Routes::BLOOD_CHARGES, "BLOOD_CHARGES");
  positive_from_one(Routes::FEAST_RADIUS, "FEAST_RADIUS");
  positive_from_one(Routes::FEAST_DAMAGE, "FEAST_DAMAGE");
  positive_from_one(Routes::FEAST_TARGETS, "FEAST_TARGETS");
  positive_from_one(Routes::FIELD_RADIUS, "FIELD_RADIUS");
  positive_from_one(Routes::FIELD_DURATION, "FIELD_DURATION");
  positive_from_one(Routes::FIELD_DAMAGE, "FIELD_DAMAGE");
  positive_from_one(Routes::FIELD_TARGETS, "FIELD_TARGETS");
  positive_from_one(Routes::SURGE_SLOW, "SURGE_SLOW");
  positive_from_one(Routes::SURGE_DAMAGE, "SURGE_DAMAGE");
  positive_from_one(Routes::SERVANT_LIMIT, "SERVANT_LIMIT");
  positive_from_one(Routes::SERVANT_DURATION, "SERVANT_DURATION");
  positive_from_one(Routes::SERVANT_DAMAGE, "SERVANT_DAMAGE");
  positive_from_one(Routes::HUNT_DAMAGE, "HUNT_DAMAGE");
  positive_from_one(Routes::HUNT_INTERVAL, "HUNT_INTERVAL");
  // The slow is a fraction of speed, where 0.25 is shown as 25%; staying below 1 means a slowed
  // enemy never stops entirely.
  for (double slow : Routes::SURGE_SLOW) EXPECT_LT(slow, 1.0);
  // A core upgrade's id isn't automatically a route id: "bloodthirst" belongs to "predator".
  // "corrosion" happens to be both.
  EXPECT_FALSE(Routes::is_route("bloodthirst"));
  EXPECT_EQ(Routes::name("nowhere"), "");
}

TEST(DevourRoutes, TablesHoldTheStatedValues) {
  // Routes are addressed by position here and in the loop below, so reordering them fails even if
  // their contents are unchanged.
  EXPECT_EQ(Routes::ROUTES[0].id, "predator");
  EXPECT_EQ(Routes::ROUTES[1].id, "corrosion");
  EXPECT_EQ(Routes::ROUTES[2].id, "servant");
  const char* names[] = {"猎食", "蚀域", "役影"};
  const char* cores[] = {"bloodthirst", "corrosion", "servitude"};
  const char* seconds[] = {"feast", "surge", "hunt"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Routes::ROUTES[i].name, names[i]);
    EXPECT_EQ(Routes::ROUTES[i].core, cores[i]);
    EXPECT_EQ(Routes::ROUTES[i].second, seconds[i]);
  }
  using Seven = std::array<double, 7>;
  using SevenWhole = std::array<int, 7>;
  using Five = std::array<double, 5>;
  using FiveWhole = std::array<int, 5>;
  // std::array equality needs matching types, so a table of another length or element type won't
  // compile against these aliases. Values are compared exactly, without a tolerance.
  EXPECT_EQ(Routes::BLOOD_BONUS, (Seven{0, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4}));
  EXPECT_EQ(Routes::BLOOD_CHARGES, (SevenWhole{0, 3, 3, 4, 4, 5, 5}));
  EXPECT_EQ(Routes::FEAST_RADIUS, (Five{0, 64, 72, 80, 96}));
  EXPECT_EQ(Routes::FEAST_DAMAGE, (Five{0, 8, 12, 16, 20}));
  EXPECT_EQ(Routes::FEAST_TARGETS, (FiveWhole{0, 8, 8, 10, 12}));
  EXPECT_EQ(Routes::FIELD_RADIUS, (Seven{0, 56, 64, 72, 80, 88, 96}));
  EXPECT_EQ(Routes::FIELD_DURATION, (Seven{0, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5}));
  EXPECT_EQ(Routes::FIELD_DAMAGE, (Seven{0, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5}));
  EXPECT_EQ(Routes::FIELD_TARGETS, (SevenWhole{0, 6, 6, 8, 8, 10, 10}));
  EXPECT_EQ(Routes::SURGE_SLOW, (Five{0, 0.1, 0.15, 0.2, 0.25}));
  EXPECT_EQ(Routes::SURGE_DAMAGE, (Five{0, 6, 9, 12, 16}));
  // Neighbouring ranks may share a value; the limit rises only at ranks 1, 3 and 5.
  EXPECT_EQ(Routes::SERVANT_LIMIT, (SevenWhole{0, 1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(Routes::SERVANT_DURATION, (Seven{0, 6, 8, 8, 10, 10, 12}));
  EXPECT_EQ(Routes::SERVANT_DAMAGE, (Seven{0, 3, 4, 4, 5, 5, 6}));
  EXPECT_EQ(Routes::HUNT_DAMAGE, (Five{0, 2, 3, 4, 5}));
  // The one table that falls with rank, as it holds a wait between shots. Ranks 3 and 4 share 0.8.
  EXPECT_EQ(Routes::HUNT_INTERVAL, (Five{0, 1.2, 1.0, 0.8, 0.8}));
}

TEST(DevourRoutes, Summaries) {
  // The separator joins the main clauses only. In the "\n" case, the dot between the damage bonus
  // and its duration stays as it is.
  struct Case {
    const char* id;
    int rank;
    const char* separator;
    const char* text;
  };
  // Rank picks the numbers and unlocks extra clauses: bloodthirst has none at 1, gains the speed
  // clause by 4 and the final bite by 6. Out-of-range ranks are clamped, so feast 0 reads like
  // rank 1 (damage 8, radius 64) and hunt 9 like rank 4. An id that isn't one of the six upgrades,
  // even the route id "predator", gives an empty string.
  const Case cases[] = {
      {"bloodthirst", 4, " · ", "吞噬后，前4次普攻 · 增伤30% · 最长8秒 · 活吞后移速＋10% · 3秒"},
      {"bloodthirst", 1, " · ", "吞噬后，前3次普攻 · 增伤15% · 最长8秒"},
      {"bloodthirst", 6, "\n", "吞噬后，前5次普攻\n增伤40% · 最长8秒\n活吞后移速＋10% · 3秒\n末次增伤命中追加影咬"},
      {"feast", 4, " · ", "吞噬后震击身边敌人 · 基础伤害20 · 半径96 · 最多12只 · 一次活吞3只以上再震击"},
      {"corrosion", 3, " · ", "吞噬后在目标处留下蚀域 · 每0.5秒基础伤害3 · 半径72 · 持续3秒 · 每片最多8只 · 上限1片"},
      {"corrosion", 4, " · ",
       "吞噬后在目标处留下蚀域 · 每0.5秒基础伤害3.5 · 半径80 · 持续3.5秒 · 每片最多8只 · 上限2片"},
      {"surge", 4, " · ", "蚀域内普通与精英减速25% · 结束时爆发，基础伤害16 · 爆发前拉近普通敌人"},
      {"servitude", 6, " · ",
       "吞噬后生成影灯，自动攻击 · 最多3盏 · 持续12秒 · 每0.9秒一发 · 基础伤害6 · 活吞精英时生成两盏"},
      {"hunt", 2, " · ", "普攻时，一盏影灯协射 · 基础伤害3 · 冷却1.0秒"},
      {"hunt", 4, " · ", "普攻时，一盏影灯协射 · 基础伤害5 · 冷却0.8秒 · 施放技能延长影灯寿命 · 施放技能时影灯齐射"},
      {"hunt", 9, " · ", "普攻时，一盏影灯协射 · 基础伤害5 · 冷却0.8秒 · 施放技能延长影灯寿命 · 施放技能时影灯齐射"},
      {"hunt", 3, " · ", "普攻时，一盏影灯协射 · 基础伤害4 · 冷却0.8秒 · 施放技能延长影灯寿命"},
      {"feast", 0, " · ", "吞噬后震击身边敌人 · 基础伤害8 · 半径64 · 最多8只"},
      {"servitude", 0, " · ", "吞噬后生成影灯，自动攻击 · 最多1盏 · 持续6秒 · 每0.9秒一发 · 基础伤害3"},
      {"bloodthirst", 9, " · ", "吞噬后，前5次普攻 · 增伤40% · 最长8秒 · 活吞后移速＋10% · 3秒 · 末次增伤命中追加影咬"},
      {"rend", 2, " · ", ""},
      {"predator", 2, " · ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Routes::summary(c.id, c.rank, c.separator), c.text) << c.id << " " << c.rank;
  // The limit steps up between these ranks, matching the last clause of the two corrosion
  // summaries above.
  EXPECT_EQ(Routes::field_limit(3), 1);
  EXPECT_EQ(Routes::field_limit(4), 2);
}
