#include "growth/Builds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "combat/Weapons.h"
#include "growth/Routes.h"

namespace {

const DevourRoute* route_of(const std::string& id) {
  for (const auto& route : Routes::ROUTES) {
    if (route.id == id) return &route;
  }
  return nullptr;
}

bool is_core(const std::string& id) {
  for (const auto& route : Routes::ROUTES) {
    if (route.core == id) return true;
  }
  return false;
}

}  // namespace

// Walks every row: unique ids, the id lists in table order, every reference resolving, ranks and levels in
// their bounds, and each kind of row shaped as the table's rules say. A failure names the row.
TEST(UpgradeTable, EveryRowIsWellFormed) {
  ASSERT_EQ(Builds::UPGRADES.size(), 53U);
  ASSERT_EQ(Builds::BASE_IDS.size(), 30U);
  ASSERT_EQ(Builds::EXTRA_IDS.size(), 23U);
  std::set<std::string> ids;
  std::set<std::string> names;
  std::map<int, int> base_rows_per_weapon;
  std::map<int, int> skill_rows_per_weapon;
  for (size_t i = 0; i < Builds::UPGRADES.size(); ++i) {
    const UpgradeDefinition& row = Builds::UPGRADES[i];
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id";
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate name";
    EXPECT_FALSE(row.text.empty());
    EXPECT_EQ(Builds::find(row.id), &row);
    EXPECT_GE(row.weapon, -1);
    EXPECT_LE(row.weapon, 3);
    const bool advanced = i >= 30;
    EXPECT_EQ(advanced ? Builds::EXTRA_IDS[i - 30] : Builds::BASE_IDS[i], row.id);
    EXPECT_EQ(Builds::advanced(row.id), advanced);
    EXPECT_EQ(Builds::weapon_basic(row.id), !advanced && row.weapon >= 0);
    for (const auto& [needed, rank] : row.requires_all) {
      const UpgradeDefinition* other = Builds::find(needed);
      ASSERT_NE(other, nullptr) << needed;
      EXPECT_FALSE(Builds::advanced(needed)) << needed;
      EXPECT_GE(rank, 1);
      EXPECT_LE(rank, other->max_rank);
    }
    for (const auto& route : row.routes) EXPECT_NE(route_of(route), nullptr) << route;

    if (!advanced) {
      EXPECT_EQ(row.category, UpgradeCategory::none);
      EXPECT_EQ(row.min_level, 1);
      EXPECT_TRUE(row.requires_all.empty());
      EXPECT_TRUE(row.routes.empty());
      if (row.route) {
        // A route row: the core goes to rank 6 and the second needs it.
        const DevourRoute* route = route_of(*row.route);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(row.weapon, -1);
        EXPECT_EQ(upgrade_kind_text(row.kind), route->name);
        if (route->core == row.id) {
          EXPECT_EQ(row.max_rank, 6);
          EXPECT_FALSE(row.requires_);
        } else {
          EXPECT_EQ(route->second, row.id);
          EXPECT_EQ(row.requires_.value_or(""), route->core);
          EXPECT_EQ(row.max_rank, 4);
        }
      } else {
        EXPECT_FALSE(row.requires_);
        EXPECT_EQ(row.max_rank, 4);
        if (row.weapon >= 0) {
          base_rows_per_weapon[row.weapon] += 1;
          if (row.kind == UpgradeKind::skill) skill_rows_per_weapon[row.weapon] += 1;
        }
      }
      continue;
    }

    EXPECT_EQ(row.max_rank, 1);
    EXPECT_FALSE(row.route);
    EXPECT_FALSE(row.requires_);
    ASSERT_EQ(row.requires_all.size(), 2U);
    if (row.category == UpgradeCategory::augment) {
      // Two of its own weapon's base rows.
      EXPECT_EQ(row.kind, UpgradeKind::augment);
      EXPECT_EQ(row.min_level, 6);
      EXPECT_GE(row.weapon, 0);
      EXPECT_TRUE(row.routes.empty());
      for (const auto& [needed, rank] : row.requires_all) {
        EXPECT_EQ(Builds::find(needed)->weapon, row.weapon) << needed;
        EXPECT_EQ(rank, 2);
      }
    } else {
      ASSERT_EQ(row.category, UpgradeCategory::bridge);
      EXPECT_EQ(row.kind, UpgradeKind::bridge);
      EXPECT_EQ(row.min_level, 8);
      std::string expected = "mix_";
      if (row.weapon >= 0) {
        // One base row of the weapon and the core of its one route.
        ASSERT_EQ(row.routes.size(), 1U);
        EXPECT_EQ(Builds::find(row.requires_all[0].first)->weapon, row.weapon);
        EXPECT_EQ(row.requires_all[1].first, route_of(row.routes[0])->core);
        expected += Weapons::id(row.weapon) + "_" + row.routes[0];
      } else {
        // Both routes' cores.
        ASSERT_EQ(row.routes.size(), 2U);
        EXPECT_EQ(row.requires_all[0].first, route_of(row.routes[0])->core);
        EXPECT_EQ(row.requires_all[1].first, route_of(row.routes[1])->core);
        expected += row.routes[0] + "_" + row.routes[1];
      }
      EXPECT_EQ(row.id, expected);
      for (const auto& [needed, rank] : row.requires_all) EXPECT_EQ(rank, 2) << needed;
    }
  }
  for (int weapon = 0; weapon < 4; ++weapon) {
    EXPECT_EQ(base_rows_per_weapon[weapon], 4) << weapon;
    EXPECT_EQ(skill_rows_per_weapon[weapon], 1) << weapon;
  }
  for (const auto& route : Routes::ROUTES) EXPECT_TRUE(is_core(std::string(route.core)));
}

TEST(UpgradeTable, GivenRowsReadAsWritten) {
  const UpgradeDefinition& fleet = *Builds::find("fleet");
  EXPECT_EQ(fleet.name, "轻步");
  EXPECT_EQ(fleet.text, "常驻移速每级提高4%，四级累计16%；不影响闪避与攻速");
  EXPECT_EQ(upgrade_kind_text(fleet.kind), "移动");
  const UpgradeDefinition& fan = *Builds::find("claw_fan");
  EXPECT_EQ(upgrade_kind_text(fan.kind), "改造");
  EXPECT_EQ(upgrade_category_text(fan.category), "augment");
  EXPECT_EQ(fan.requires_all, (std::vector<std::pair<std::string, int>>{{"long_claw", 2}, {"fissure", 2}}));
  const UpgradeDefinition& mix = *Builds::find("mix_predator_corrosion");
  EXPECT_EQ(mix.text, "末次充能在域内引发双脉冲爆发，4目标，冷却3秒");
  EXPECT_EQ(mix.routes, (std::vector<std::string>{"predator", "corrosion"}));
  EXPECT_EQ(upgrade_kind_text(Builds::find("aftershock")->kind), "技能");
  EXPECT_EQ(upgrade_kind_text(Builds::find("swift_whip")->kind), "节奏");
}

TEST(UpgradeTable, Tests) {
  EXPECT_TRUE(Builds::advanced("claw_fan"));
  EXPECT_FALSE(Builds::advanced("rend"));
  EXPECT_FALSE(Builds::advanced("nothing"));
  EXPECT_TRUE(Builds::weapon_basic("rend"));
  EXPECT_FALSE(Builds::weapon_basic("power"));
  EXPECT_FALSE(Builds::weapon_basic("claw_fan"));
  EXPECT_FALSE(Builds::weapon_basic("nothing"));
  EXPECT_EQ(Builds::find("nothing"), nullptr);
  EXPECT_EQ(Builds::find("mix_wheel_servant")->weapon, 3);
  EXPECT_EQ(Builds::find("mix_predator_servant")->weapon, -1);
}
