#include "enemies/Roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "enemies/Expedition.h"

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

struct Range {
  double lo;
  double hi;
  bool holds(double v) const { return v >= lo && v <= hi; }
};

}  // namespace

// Walks every roster row: unique ids, owner map and pool, bounds of its numbers by tier, and references.
TEST(RosterRows, EveryRowIsWellFormed) {
  const auto rows = Roster::specs();
  ASSERT_EQ(rows.size(), 59U);
  const std::set<std::string> radius_9 = {"briar_tumbler", "rust_porter", "return_wheel", "sinker_weight", "silt_clam"};
  const std::set<std::string> radius_7 = {"leaf_weasel",   "twig_hopper", "ash_crow",   "leaf_ambusher", "wind_seed",
                                          "offset_pebble", "wall_gecko",  "bent_prism", "lane_stele",    "drift_tangle",
                                          "tail_shrimp",   "leaking_cup", "tide_quill"};
  const std::set<std::string> essence_2 = {"wax_slug",    "root_lancer",  "seed_nest",     "iron_shell",
                                           "track_saw",   "silt_spitter", "hollow_crab",   "briar_tumbler",
                                           "rust_porter", "return_wheel", "sinker_weight", "silt_clam"};
  const std::set<std::string> movements = {"chase",  "flank",     "anchor", "kite",    "orbit",     "hold",
                                           "zigzag", "arc_chase", "ambush", "stutter", "wall_flank"};
  std::set<std::string> ids;
  for (const EnemySpec& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_TRUE(ids.insert(r.id).second) << "duplicate id";
    EXPECT_FALSE(r.name.empty());
    EXPECT_EQ(r.map, Roster::map_for(r.id)) << "the row's map is its owner";
    EXPECT_TRUE(contains(Roster::pool(r.map, r.tier), r.id)) << "in its own map's pool of its tier";
    EXPECT_TRUE(r.family >= 0 && r.family <= 3);
    EXPECT_TRUE(r.key_poses);
    EXPECT_EQ(movements.count(r.movement), 1U) << r.movement;
    if (r.tier == "normal") {
      EXPECT_TRUE((Range{14, 62}.holds(r.hp))) << r.hp;
      EXPECT_TRUE((Range{15, 78}.holds(r.speed))) << r.speed;
      EXPECT_TRUE((Range{5, 12}.holds(r.damage))) << r.damage;
      EXPECT_TRUE((Range{24, 34}.holds(r.height))) << r.height;
      EXPECT_EQ(r.radius, radius_9.count(r.id) ? 9.0 : radius_7.count(r.id) ? 7.0 : 8.0);
      EXPECT_EQ(r.essence, essence_2.count(r.id) ? 2 : 1);
      EXPECT_EQ(r.xp_reward, essence_2.count(r.id) ? 20 : 10);
      EXPECT_EQ(r.first_stage, 0);
      const int quota = r.id == "shard_flea" ? 12 : (r.id == "leaf_weasel" || r.id == "offset_pebble") ? 0 : 2;
      EXPECT_EQ(r.quota, quota);
      EXPECT_NE(std::find(Roster::NEW_NORMAL_IDS.begin(), Roster::NEW_NORMAL_IDS.end(), r.id),
                Roster::NEW_NORMAL_IDS.end())
          << "every roster normal is introduced";
    } else {
      ASSERT_EQ(r.tier, "elite");
      EXPECT_TRUE((Range{260, 430}.holds(r.hp))) << r.hp;
      EXPECT_TRUE((Range{20, 48}.holds(r.speed))) << r.speed;
      EXPECT_TRUE((Range{13, 17}.holds(r.damage))) << r.damage;
      EXPECT_TRUE((Range{46, 52}.holds(r.height))) << r.height;
      EXPECT_EQ(r.radius, 14.0);
      EXPECT_EQ(r.essence, 8);
      EXPECT_EQ(r.xp_reward, 80);
      EXPECT_EQ(r.core_reward, 5);
      EXPECT_EQ(r.first_at, 0.0);
      EXPECT_TRUE(r.first_stage >= 0 && r.first_stage <= 2);
      EXPECT_TRUE(r.quota == 0 || r.quota == 1);
    }
    // Attacks: templates in turn, or contact only for the three that have none.
    const bool contact_only = r.id == "leaf_weasel" || r.id == "offset_pebble" || r.id == "shard_flea";
    EXPECT_EQ(r.roster_actions.empty(), contact_only);
    EXPECT_EQ(r.behavior, r.id == "shard_flea" ? "skitter" : contact_only ? "chase" : "roster");
    for (const auto& key : r.roster_actions) EXPECT_TRUE(Roster::action(key).has_value()) << key;
    EXPECT_EQ(r.stutter_on_hit, r.id == "offset_pebble");
    EXPECT_EQ(r.closed_reduction, r.id == "silt_clam" ? 0.35 : 0.0);
  }
}

TEST(RosterRows, TheMixOfMapsFamiliesAndMovementsIsTheStatedOne) {
  std::map<std::string, int> per_map_tier;
  std::map<std::string, int> families;
  std::map<std::string, int> movements;
  for (const EnemySpec& r : Roster::specs()) {
    per_map_tier[r.map + "/" + r.tier] += 1;
    families[r.tier + std::to_string(r.family)] += 1;
    movements[r.movement] += 1;
  }
  const std::map<std::string, int> maps = {{"courtyard/normal", 12}, {"courtyard/elite", 7}, {"corridor/normal", 13},
                                           {"corridor/elite", 8},    {"well/normal", 12},    {"well/elite", 7}};
  EXPECT_EQ(per_map_tier, maps);
  const std::map<std::string, int> family_counts = {{"normal0", 8}, {"normal1", 9}, {"normal2", 8}, {"normal3", 12},
                                                    {"elite0", 2},  {"elite1", 6},  {"elite2", 8},  {"elite3", 6}};
  EXPECT_EQ(families, family_counts);
  const std::map<std::string, int> movement_counts = {{"chase", 12}, {"flank", 11},  {"anchor", 10},   {"kite", 10},
                                                      {"orbit", 6},  {"hold", 3},    {"zigzag", 2},    {"arc_chase", 2},
                                                      {"ambush", 1}, {"stutter", 1}, {"wall_flank", 1}};
  EXPECT_EQ(movements, movement_counts);
  EXPECT_EQ(std::set<std::string_view>(Roster::NEW_NORMAL_IDS.begin(), Roster::NEW_NORMAL_IDS.end()).size(), 37U)
      << "each of the 37 roster normals once";
}

TEST(RosterPools, PoolsOwnersAndBasicsAgree) {
  // Every id of a normal, elite or boss pool has exactly one owner: 93 entries.
  std::set<std::string> owned;
  for (const auto map : Expedition::MAP_IDS) {
    const std::string m(map);
    for (const char* tier : {"normal", "elite"}) {
      const auto pool = Roster::pool(m, tier);
      EXPECT_EQ(pool.size(), std::string(tier) == "normal" ? 16U : 9U) << m << " " << tier;
      for (const auto& id : pool) {
        EXPECT_EQ(Roster::map_for(id), m) << id;
        EXPECT_TRUE(owned.insert(id).second) << id << " is in two pools";
      }
    }
    for (const auto& id : Expedition::pool(m)) {
      EXPECT_EQ(Roster::map_for(id), m) << id;
      EXPECT_TRUE(owned.insert(id).second) << id;
    }
    const std::string basic = Roster::basic(m);
    EXPECT_TRUE(contains(Roster::pool(m, "normal"), basic)) << basic;
  }
  EXPECT_EQ(owned.size(), 93U);
  EXPECT_EQ(Roster::map_for("nobody"), "");
  EXPECT_EQ(Roster::map_for("keeper"), "well");

  EXPECT_TRUE(Roster::pool("moon", "normal").empty());
  EXPECT_TRUE(Roster::pool("moon", "elite").empty());
  EXPECT_EQ(Roster::pool("well", "boss"), Roster::pool("well", "elite")) << "any tier but normal is the elite pool";
  EXPECT_EQ(Roster::basic("moon"), "");

  const auto elites = Roster::elite_ids();
  ASSERT_EQ(elites.size(), 27U);
  EXPECT_EQ(elites.front(), "matron");
  EXPECT_EQ(elites[9], "broken_sentry");
  EXPECT_EQ(elites.back(), "silt_netwalker");
}

TEST(RosterPools, RestoredOrderKeepsTheSavedOrderOfTheMapsElitesAndFillsUp) {
  const auto fallback = Roster::pool("well", "elite");
  EXPECT_EQ(Roster::restored_order({}, "well", fallback), fallback);

  const std::vector<std::string> saved = {"weaver", "matron", "tide_cantor", "weaver", "ghost", "keeper_echo"};
  const auto order = Roster::restored_order(saved, "well", fallback);
  ASSERT_EQ(order.size(), 9U) << "the whole pool once each";
  EXPECT_EQ(order[0], "weaver");
  EXPECT_EQ(order[1], "tide_cantor") << "another map's elite and unknown ids are dropped, repeats too";
  EXPECT_EQ(order[2], "keeper_echo");
  EXPECT_EQ(order[3], "deep_grappler") << "then the fallback's order";
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), std::set<std::string>(fallback.begin(), fallback.end()));
}

TEST(RosterAttack, TemplatesComeInTurnAndCopiesAreIndependent) {
  const auto rows = Roster::specs();
  const auto row = [&](const std::string& id) {
    return *std::find_if(rows.begin(), rows.end(), [&](const EnemySpec& r) { return r.id == id; });
  };
  const EnemySpec bill = row("hedge_bill");  // x_peck, x_wing
  EXPECT_EQ(Roster::attack(bill, 0).source, "长喙连啄");
  EXPECT_EQ(Roster::attack(bill, 1).source, "低翼扫边");
  EXPECT_EQ(Roster::attack(bill, 2).source, "长喙连啄") << "index 2 of two wraps to the first";
  EXPECT_EQ(Roster::attack(bill, -1).source, "低翼扫边") << "index -1 is the last";
  EXPECT_EQ(Roster::attack(bill, -4).source, "长喙连啄");

  for (const char* id : {"leaf_weasel", "offset_pebble", "shard_flea"}) {
    const EnemyAction a = Roster::attack(row(id), 3);
    EXPECT_EQ(a.kind, ActionKind::contact) << id;
    EXPECT_EQ(a.source, "接触");
    EXPECT_EQ(a.damage_scale, 1.0);
    EXPECT_EQ(a.count, 0);
    EXPECT_FALSE(a.target_player);
  }

  // A handed-out copy may be filled in without reaching the table or the next copy.
  EnemyAction first = Roster::attack(bill, 0);
  first.radius = 999.0;
  first.special = "changed";
  first.reach = 1.0;
  const EnemyAction again = Roster::attack(bill, 0);
  EXPECT_EQ(again.radius, 22.0);
  EXPECT_EQ(again.special, "");
  EXPECT_FALSE(again.reach.has_value());

  auto copy = Roster::specs();
  copy[0].roster_actions.clear();
  copy[0].hp = 1.0;
  EXPECT_EQ(Roster::specs()[0].roster_actions, std::vector<std::string>{"thorn_fan"});
  EXPECT_EQ(Roster::specs()[0].hp, 26.0);
}
