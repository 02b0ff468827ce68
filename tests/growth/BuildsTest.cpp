/*
 * Pins the upgrade table in Builds against the rules it must follow and against the exact contents
 * expected of it. One test derives what a row should look like from its position, weapon and
 * route, using Routes and Weapons to resolve references. Others hold literal copies of ids, names,
 * chip texts, requirements and selected wording, so an edit that still obeys the rules is caught
 * there. The last checks the lookup functions, including their answers for an unknown id. The
 * tests share no mutable state and only read the tables, so they can run in any order.
 */
#include "growth/Builds.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "combat/Weapons.h"
#include "growth/Routes.h"

namespace {

// Linear search by route id. The loop variable is a reference, so the returned pointer refers to
// the element in Routes::ROUTES and stays usable after the call; iterating by value would leave it
// dangling. An unknown id gives nullptr, which is how a row naming a route that does not exist is
// detected.
const DevourRoute* route_of(const std::string& id) {
  for (const auto& route : Routes::ROUTES) {
    if (route.id == id) return &route;
  }
  return nullptr;
}

// True only for an id that some route names as its core; a route's second row, such as feast,
// gives false.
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
  // These sizes are asserted, not merely expected, because the loop indexes both id lists from the
  // table position: 30 base plus 23 extra ids must cover 53 rows exactly.
  ASSERT_EQ(Builds::UPGRADES.size(), 53U);
  ASSERT_EQ(Builds::BASE_IDS.size(), 30U);
  ASSERT_EQ(Builds::EXTRA_IDS.size(), 23U);
  std::set<std::string> ids;
  std::set<std::string> names;
  // Counts are gathered only from base rows tied to a weapon and compared after the loop, since no
  // single row can show that a weapon has its full set.
  std::map<int, int> base_rows_per_weapon;
  std::map<int, int> skill_rows_per_weapon;
  for (size_t i = 0; i < Builds::UPGRADES.size(); ++i) {
    const UpgradeDefinition& row = Builds::UPGRADES[i];
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id";
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate name";
    EXPECT_FALSE(row.text.empty());
    // Compares addresses, not contents: find must return the table's own element, and a duplicate
    // id could make it return an earlier row.
    EXPECT_EQ(Builds::find(row.id), &row);
    // Weapon is an index from 0 to 3, with -1 for a row that belongs to no weapon.
    EXPECT_GE(row.weapon, -1);
    EXPECT_LE(row.weapon, 3);
    // Position alone decides the group: index 29 (hunt) is the last base row and index 30
    // (claw_fan) is the first advanced one, matched with EXTRA_IDS[0].
    const bool advanced = i >= 30;
    EXPECT_EQ(advanced ? Builds::EXTRA_IDS[i - 30] : Builds::BASE_IDS[i], row.id);
    EXPECT_EQ(Builds::advanced(row.id), advanced);
    EXPECT_EQ(Builds::weapon_basic(row.id), !advanced && row.weapon >= 0);
    for (const auto& [needed, rank] : row.requires_all) {
      const UpgradeDefinition* other = Builds::find(needed);
      // Stops the test here on an unresolved id, because max_rank is read through this pointer
      // below.
      ASSERT_NE(other, nullptr) << needed;
      // Requirements may point only at base rows, so advanced rows cannot form chains or cycles.
      EXPECT_FALSE(Builds::advanced(needed)) << needed;
      EXPECT_GE(rank, 1);
      // A requirement above the other row's top rank could never be met. For example, claw_fan
      // needs long_claw at 2, and long_claw goes up to 4.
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
        // The chip shown on a route row is the route's own name, so renaming a route means
        // changing the kind text with it.
        EXPECT_EQ(upgrade_kind_text(row.kind), route->name);
        if (route->core == row.id) {
          EXPECT_EQ(row.max_rank, 6);
          EXPECT_FALSE(row.requires_);
        } else {
          // A route row that is not the core must be the route's second, so a third row attached
          // to the same route fails here.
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
      // Base rows end here; everything below assumes an advanced row.
      continue;
    }

    EXPECT_EQ(row.max_rank, 1);
    EXPECT_FALSE(row.route);
    EXPECT_FALSE(row.requires_);
    // Exactly two entries are needed before the branches below read positions 0 and 1.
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
      // Advanced rows have just two categories, so anything that is not an augment must be a
      // bridge.
      ASSERT_EQ(row.category, UpgradeCategory::bridge);
      EXPECT_EQ(row.kind, UpgradeKind::bridge);
      EXPECT_EQ(row.min_level, 8);
      // The id is rebuilt from the row's own data. Weapon 0 with route predator gives "mix_" +
      // "claw" + "_" + "predator", that is mix_claw_predator; with no weapon, the two route ids
      // are joined in the order they are stored.
      std::string expected = "mix_";
      if (row.weapon >= 0) {
        // One base row of the weapon and the core of its one route.
        ASSERT_EQ(row.routes.size(), 1U);
        // Order matters: the weapon's row comes first and the route's core second, as in
        // mix_claw_predator with fissure and then bloodthirst.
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
    // Indexing the map inserts a zero for a weapon that had no rows, so a missing weapon is
    // reported as 0 against 4 instead of being skipped.
    EXPECT_EQ(base_rows_per_weapon[weapon], 4) << weapon;
    EXPECT_EQ(skill_rows_per_weapon[weapon], 1) << weapon;
  }
  for (const auto& route : Routes::ROUTES) EXPECT_TRUE(is_core(std::string(route.core)));
}

// Every row as the text lists it, in table order: id, name, weapon and chip; the route rows' route, requirement
// and top rank; the advanced rows' requirements.
TEST(UpgradeTable, EveryRowIsTheStatedOne) {
  using Needs = std::vector<std::pair<std::string, int>>;
  // Expected values for one row. The default for needs lets base rows leave it out, and the empty
  // list is then compared too, so a base row that gains a requirement fails.
  struct Row {
    const char* id;
    const char* name;
    int weapon;
    const char* kind;
    Needs needs = {};
  };
  // Matched to the table by index, not by id, so inserting or moving a row in the middle makes
  // every later row that no longer lines up fail as well.
  const std::vector<Row> rows = {
      {"rend", "裂爪", 0, "普攻"},
      {"long_claw", "延爪", 0, "覆盖"},
      {"fissure", "裂隙", 0, "招式"},
      {"aftershock", "余震", 0, "技能"},
      {"wide_whip", "展刃", 1, "覆盖"},
      {"swift_whip", "疾刃", 1, "节奏"},
      {"entangle", "缠影", 1, "招式"},
      {"return_blade", "回刃", 1, "技能"},
      {"arrow_power", "锋矢", 2, "普攻"},
      {"pierce", "贯矢", 2, "覆盖"},
      {"split", "分影", 2, "招式"},
      {"detonate", "聚灭", 2, "技能"},
      {"wheel_power", "轮刃", 3, "普攻"},
      {"orbit", "展轨", 3, "覆盖"},
      {"reaping", "回旋", 3, "招式"},
      {"linger", "留蚀", 3, "技能"},
      {"power", "噬力", -1, "通用"},
      {"mend", "补衣", -1, "生存"},
      {"fleet", "轻步", -1, "移动"},
      {"hunger", "饥影", -1, "吞噬"},
      {"renew", "回生", -1, "吞噬"},
      {"energy", "蓄影", -1, "蓄能"},
      {"soul_reach", "摄魂", -1, "吞噬"},
      {"devour_mark", "噬印", -1, "吞噬"},
      {"bloodthirst", "噬血", -1, "猎食"},
      {"feast", "裂宴", -1, "猎食"},
      {"corrosion", "蚀种", -1, "蚀域"},
      {"surge", "蚀涌", -1, "蚀域"},
      {"servitude", "借影", -1, "役影"},
      {"hunt", "共猎", -1, "役影"},
      {"claw_fan", "裂路", 0, "改造", {{"long_claw", 2}, {"fissure", 2}}},
      {"claw_break", "崩山", 0, "改造", {{"rend", 2}, {"aftershock", 2}}},
      {"whip_net", "收网", 1, "改造", {{"wide_whip", 2}, {"entangle", 2}}},
      {"whip_sever", "断潮", 1, "改造", {{"swift_whip", 2}, {"return_blade", 2}}},
      {"arrow_forest", "穿林", 2, "改造", {{"pierce", 2}, {"split", 2}}},
      {"arrow_seek", "追影", 2, "改造", {{"arrow_power", 2}, {"detonate", 2}}},
      {"wheel_anchor", "驻潮", 3, "改造", {{"orbit", 2}, {"linger", 2}}},
      {"wheel_return", "回锋", 3, "改造", {{"wheel_power", 2}, {"reaping", 2}}},
      {"mix_claw_predator", "裂宴回响", 0, "联动", {{"fissure", 2}, {"bloodthirst", 2}}},
      {"mix_claw_corrosion", "蚀路", 0, "联动", {{"fissure", 2}, {"corrosion", 2}}},
      {"mix_claw_servant", "破阵共猎", 0, "联动", {{"aftershock", 2}, {"servitude", 2}}},
      {"mix_whip_predator", "饥鞭", 1, "联动", {{"swift_whip", 2}, {"bloodthirst", 2}}},
      {"mix_whip_corrosion", "收刃入蚀", 1, "联动", {{"return_blade", 2}, {"corrosion", 2}}},
      {"mix_whip_servant", "引灯索", 1, "联动", {{"entangle", 2}, {"servitude", 2}}},
      {"mix_arrow_predator", "血贯", 2, "联动", {{"pierce", 2}, {"bloodthirst", 2}}},
      {"mix_arrow_corrosion", "蚀矢", 2, "联动", {{"split", 2}, {"corrosion", 2}}},
      {"mix_arrow_servant", "伴星", 2, "联动", {{"arrow_power", 2}, {"servitude", 2}}},
      {"mix_wheel_predator", "逐血", 3, "联动", {{"reaping", 2}, {"bloodthirst", 2}}},
      {"mix_wheel_corrosion", "携蚀回环", 3, "联动", {{"linger", 2}, {"corrosion", 2}}},
      {"mix_wheel_servant", "环灯阵", 3, "联动", {{"orbit", 2}, {"servitude", 2}}},
      {"mix_predator_corrosion", "血蚀", -1, "联动", {{"bloodthirst", 2}, {"corrosion", 2}}},
      {"mix_predator_servant", "饥灯", -1, "联动", {{"bloodthirst", 2}, {"servitude", 2}}},
      {"mix_corrosion_servant", "蚀灯", -1, "联动", {{"corrosion", 2}, {"servitude", 2}}},
  };
  // Must hold before the loop, which uses the length of the expected list to index the table.
  ASSERT_EQ(Builds::UPGRADES.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const UpgradeDefinition& row = Builds::UPGRADES[i];
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(row.id, rows[i].id);
    EXPECT_EQ(row.name, rows[i].name);
    EXPECT_EQ(row.weapon, rows[i].weapon);
    EXPECT_EQ(upgrade_kind_text(row.kind), rows[i].kind);
    // Vector equality covers ids, ranks and order, so swapping a row's two requirements counts as
    // a change.
    EXPECT_EQ(row.requires_all, rows[i].needs);
  }

  // The route rows.
  struct RouteRow {
    const char* id;
    const char* route;
    // Empty for a route's core, which can be taken without a prior row; otherwise the id of the
    // core.
    std::optional<std::string> needs;
    int max_rank;
  };
  const RouteRow route_rows[] = {{"bloodthirst", "predator", std::nullopt, 6}, {"feast", "predator", "bloodthirst", 4},
                                 {"corrosion", "corrosion", std::nullopt, 6},  {"surge", "corrosion", "corrosion", 4},
                                 {"servitude", "servant", std::nullopt, 6},    {"hunt", "servant", "servitude", 4}};
  for (const auto& r : route_rows) {
    const UpgradeDefinition& row = *Builds::find(r.id);
    SCOPED_TRACE(r.id);
    // Wrapping the expected id in an optional lets a row with no route fail the comparison without
    // its missing value being read.
    EXPECT_EQ(row.route, std::optional<std::string>(r.route));
    EXPECT_EQ(row.requires_, r.needs);
    EXPECT_EQ(row.max_rank, r.max_rank);
  }
  // Route order is part of the expectation, and it matches the order of the names in the id.
  EXPECT_EQ(Builds::find("mix_corrosion_servant")->routes, (std::vector<std::string>{"corrosion", "servant"}));
  EXPECT_EQ(Builds::find("mix_predator_servant")->routes, (std::vector<std::string>{"predator", "servant"}));
  EXPECT_EQ(Builds::find("mix_whip_servant")->routes, (std::vector<std::string>{"servant"}));
}

// The rows the text gives in full, texts included.
TEST(UpgradeTable, TellingRowsReadInFull) {
  struct Told {
    const char* id;
    const char* text;
  };
  const Told told[] = {
      {"rend", "影爪普攻更加锋利"},
      {"aftershock", "裂地重击后，再掀起一道余震"},
      {"mend", "生命上限增加15，并立即恢复15生命"},
      {"fleet", "常驻移速每级提高4%，四级累计16%；不影响闪避与攻速"},
      {"bloodthirst", "吞噬后获得强化普攻充能"},
      {"feast", "成功活吞或回收残影后，向自身周围释放噬影冲击"},
      {"claw_fan", "裂隙展开三束，伤害提高10%；三束共享原目标上限"},
      {"mix_claw_predator", "充能第三击追加30%影咬，3目标，冷却2秒"},
      {"mix_predator_corrosion", "末次充能在域内引发双脉冲爆发，4目标，冷却3秒"},
  };
  for (const auto& t : told) EXPECT_EQ(Builds::find(t.id)->text, t.text) << t.id;
  const UpgradeDefinition& fan = *Builds::find("claw_fan");
  EXPECT_EQ(upgrade_category_text(fan.category), "augment");
  EXPECT_EQ(fan.max_rank, 1);
  EXPECT_EQ(fan.min_level, 6);
  const UpgradeDefinition& mix = *Builds::find("mix_claw_predator");
  EXPECT_EQ(upgrade_category_text(mix.category), "bridge");
  EXPECT_EQ(mix.max_rank, 1);
  EXPECT_EQ(mix.min_level, 8);
  EXPECT_EQ(mix.routes, (std::vector<std::string>{"predator"}));
}

// The three lookups are tried on a base row, an advanced row and an unknown id. An unknown id is
// neither advanced nor weapon basic, and find gives nullptr for it.
TEST(UpgradeTable, Tests) {
  EXPECT_TRUE(Builds::advanced("claw_fan"));
  EXPECT_FALSE(Builds::advanced("rend"));
  EXPECT_FALSE(Builds::advanced("nothing"));
  EXPECT_TRUE(Builds::weapon_basic("rend"));
  // A base row without a weapon is not weapon basic, and neither is claw_fan below, which has a
  // weapon but is advanced: both conditions must hold.
  EXPECT_FALSE(Builds::weapon_basic("power"));
  EXPECT_FALSE(Builds::weapon_basic("claw_fan"));
  EXPECT_FALSE(Builds::weapon_basic("nothing"));
  EXPECT_EQ(Builds::find("nothing"), nullptr);
  // A bridge between a weapon and a route keeps the weapon's index, while one between two routes
  // has -1.
  EXPECT_EQ(Builds::find("mix_wheel_servant")->weapon, 3);
  EXPECT_EQ(Builds::find("mix_predator_servant")->weapon, -1);
}
