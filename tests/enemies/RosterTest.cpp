/*
 * Pins the enemy roster's data and its lookup functions with GoogleTest cases, so that a change to
 * a row, a pool or an attack template has to be made here as well. The first group takes the table
 * from `Roster::specs()` and checks it three ways: rules by tier, totals by group, and literal
 * copies of the rows. The second group checks id lists and ownership, crossing `Roster` with
 * `Expedition` so that each id has one map. The last case covers how an attack is picked by index
 * and that callers get their own copies. The cases share no state beyond two small helpers and can
 * run in any order.
 */
#include "enemies/Roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "enemies/Expedition.h"

namespace {

// Linear search by exact string match; an empty list gives false. The lists here hold a few dozen
// ids at most, so no set is built.
bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Closed interval: both ends count as inside. That matters because shard_flea sits right on four
// limits of the normal tier, with hp 14, speed 78, damage 5 and height 24. A NaN fails both
// comparisons and so is rejected.
struct Range {
  double lo;
  double hi;
  bool holds(double v) const { return v >= lo && v <= hi; }
};

}  // namespace

// Walks every roster row: unique ids, owner map and pool, bounds of its numbers by tier, and references.
TEST(RosterRows, EveryRowIsWellFormed) {
  const auto rows = Roster::specs();
  // Fatal check, so a table of the wrong size ends the test here. The 59 rows are 37 normals and
  // 22 elites. The pools hold more ids than that, because some of their members have no row in
  // this table.
  ASSERT_EQ(rows.size(), 59U);
  // Exceptions to the usual normal radius of 8: the ids here have 9, those in the next set 7. A
  // new normal with either size has to be added to the matching set or the radius check fails.
  const std::set<std::string> radius_9 = {"briar_tumbler", "rust_porter", "return_wheel", "sinker_weight", "silt_clam"};
  const std::set<std::string> radius_7 = {"leaf_weasel",   "twig_hopper", "ash_crow",   "leaf_ambusher", "wind_seed",
                                          "offset_pebble", "wall_gecko",  "bent_prism", "lane_stele",    "drift_tangle",
                                          "tail_shrimp",   "leaking_cup", "tide_quill"};
  // Normals worth 2 essence and 20 xp; the others give 1 and 10. All five ids of radius 9 are in
  // here and none of radius 7.
  const std::set<std::string> essence_2 = {"wax_slug",    "root_lancer",  "seed_nest",     "iron_shell",
                                           "track_saw",   "silt_spitter", "hollow_crab",   "briar_tumbler",
                                           "rust_porter", "return_wheel", "sinker_weight", "silt_clam"};
  // Closed list of 11 movement names. The totals in the next test use the same 11 as keys, so a
  // new movement has to be entered in both places.
  const std::set<std::string> movements = {"chase",  "flank",     "anchor", "kite",    "orbit",     "hold",
                                           "zigzag", "arc_chase", "ambush", "stutter", "wall_flank"};
  std::set<std::string> ids;
  for (const EnemySpec& r : rows) {
    // Adds the row's id to each failure message raised in this pass of the loop; without it a
    // failed bound would not say which enemy broke it.
    SCOPED_TRACE(r.id);
    // `insert` reports false in `second` when the id is already there, so the second of two equal
    // ids is the one that fails.
    EXPECT_TRUE(ids.insert(r.id).second) << "duplicate id";
    EXPECT_FALSE(r.name.empty());
    // The map is stored in the row and also answered by `map_for`; this keeps the two sources in
    // step.
    EXPECT_EQ(r.map, Roster::map_for(r.id)) << "the row's map is its owner";
    EXPECT_TRUE(contains(Roster::pool(r.map, r.tier), r.id)) << "in its own map's pool of its tier";
    EXPECT_TRUE(r.family >= 0 && r.family <= 3);
    EXPECT_TRUE(r.key_poses);
    EXPECT_EQ(movements.count(r.movement), 1U) << r.movement;
    if (r.tier == "normal") {
      // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
      // the comma in `Range{14, 62}` would otherwise split the macro argument in two.
      EXPECT_TRUE((Range{14, 62}.holds(r.hp))) << r.hp;
      EXPECT_TRUE((Range{15, 78}.holds(r.speed))) << r.speed;
      EXPECT_TRUE((Range{5, 12}.holds(r.damage))) << r.damage;
      EXPECT_TRUE((Range{24, 34}.holds(r.height))) << r.height;
      // Tried in order: 9 if the id is in the first set, then 7 if in the second, else 8. For
      // example silt_clam gives 9, wall_gecko 7 and thorn_bud 8.
      EXPECT_EQ(r.radius, radius_9.count(r.id) ? 9.0 : radius_7.count(r.id) ? 7.0 : 8.0);
      EXPECT_EQ(r.essence, essence_2.count(r.id) ? 2 : 1);
      EXPECT_EQ(r.xp_reward, essence_2.count(r.id) ? 20 : 10);
      // A normal is timed by `first_at` and leaves `first_stage` at 0. Elites do the reverse, as
      // checked in the other branch.
      EXPECT_EQ(r.first_stage, 0);
      // The two with quota 0 are also the basic monsters of courtyard and corridor. The third
      // basic, blob, has no row here, so it needs no case.
      const int quota = r.id == "shard_flea" ? 12 : (r.id == "leaf_weasel" || r.id == "offset_pebble") ? 0 : 2;
      EXPECT_EQ(r.quota, quota);
      // This proves one direction only: each normal row is in the list. Together with the 37
      // normal rows counted by map and the 37 distinct ids checked in the next test, the two sets
      // must be equal.
      EXPECT_NE(std::find(Roster::NEW_NORMAL_IDS.begin(), Roster::NEW_NORMAL_IDS.end(), r.id),
                Roster::NEW_NORMAL_IDS.end())
          << "every roster normal is introduced";
    } else {
      // Fatal, because the elite bounds below mean nothing for a third tier name. `Roster::pool`
      // would not catch one, since it answers with the elite pool for a tier it does not know.
      ASSERT_EQ(r.tier, "elite");
      EXPECT_TRUE((Range{260, 430}.holds(r.hp))) << r.hp;
      EXPECT_TRUE((Range{20, 48}.holds(r.speed))) << r.speed;
      EXPECT_TRUE((Range{13, 17}.holds(r.damage))) << r.damage;
      EXPECT_TRUE((Range{46, 52}.holds(r.height))) << r.height;
      EXPECT_EQ(r.radius, 14.0);
      EXPECT_EQ(r.essence, 8);
      // Same rate as for normals, 10 xp per essence: 8 gives 80.
      EXPECT_EQ(r.xp_reward, 80);
      EXPECT_EQ(r.core_reward, 5);
      EXPECT_EQ(r.first_at, 0.0);
      EXPECT_TRUE(r.first_stage >= 0 && r.first_stage <= 2);
      EXPECT_TRUE(r.quota == 0 || r.quota == 1);
    }
    // Attacks: templates in turn, or contact only for the three that have none.
    const bool contact_only = r.id == "leaf_weasel" || r.id == "offset_pebble" || r.id == "shard_flea";
    EXPECT_EQ(r.roster_actions.empty(), contact_only);
    // shard_flea must be tested first, since it is contact only too and would otherwise be
    // expected to be "chase". The three outcomes are "skitter" for it, "chase" for the other two
    // without templates, and "roster" for rows that have templates.
    EXPECT_EQ(r.behavior, r.id == "shard_flea" ? "skitter" : contact_only ? "chase" : "roster");
    // Each key must resolve in the action table, so a misspelt template name shows up here and not
    // when the enemy attacks. The loop does nothing for the three rows with no templates.
    for (const auto& key : r.roster_actions) EXPECT_TRUE(Roster::action(key).has_value()) << key;
    EXPECT_EQ(r.stutter_on_hit, r.id == "offset_pebble");
    EXPECT_EQ(r.closed_reduction, r.id == "silt_clam" ? 0.35 : 0.0);
  }
}

// Counts the rows by three groupings and compares whole maps, so a key that should not exist fails
// just as a wrong number does. Moving one row between groups needs two totals changed in each
// grouping it affects.
TEST(RosterRows, TheMixOfMapsFamiliesAndMovementsIsTheStatedOne) {
  std::map<std::string, int> per_map_tier;
  std::map<std::string, int> families;
  std::map<std::string, int> movements;
  for (const EnemySpec& r : Roster::specs()) {
    // `operator[]` starts a missing counter at 0, so the first row of a group makes it 1. Keys are
    // joined text such as "well/elite" here and "normal3" for the families.
    per_map_tier[r.map + "/" + r.tier] += 1;
    families[r.tier + std::to_string(r.family)] += 1;
    movements[r.movement] += 1;
  }
  // The six counts add up to the 59 rows: 12 + 13 + 12 = 37 normals and 7 + 8 + 7 = 22 elites. The
  // family and movement totals below must reach the same sum, which is a quick check after an
  // edit.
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
  // The set drops repeats, so its size is the number of distinct ids.
  EXPECT_EQ(std::set<std::string_view>(Roster::NEW_NORMAL_IDS.begin(), Roster::NEW_NORMAL_IDS.end()).size(), 37U)
      << "each of the 37 roster normals once";
}

// Every roster row as the text lists it, map by map in pool order: name, tier, family, movement, the first
// journey time of a normal or the first stage of an elite, the quota and the templates in turn.
TEST(RosterRows, EveryRowIsTheStatedOne) {
  struct Row {
    const char* id;
    const char* name;
    const char* tier;
    int family;
    const char* movement;
    // One column serves both tiers, with the tier deciding which field it is compared to: 70 for
    // thorn_bud is a `first_at`, 1 for nest_sentinel is a `first_stage`.
    double first;  // first_at of a normal, first_stage of an elite
    int quota;
    // Order matters, because attacks are taken from this list by index. Empty means the enemy has
    // contact damage only.
    std::vector<std::string> actions;
  };
  const std::vector<Row> stated = {
      {"thorn_bud", "荆刺芽", "normal", 3, "anchor", 70, 2, {"thorn_fan"}},
      {"wax_slug", "流蜡影", "normal", 0, "chase", 120, 2, {"wax_trail"}},
      {"paper_moth", "折翼蛾", "normal", 1, "flank", 160, 2, {"feint_dash"}},
      {"root_lancer", "根刺虫", "normal", 2, "chase", 260, 2, {"r3_root_lancer"}},
      {"ember_wisp", "烛火灵", "normal", 3, "orbit", 330, 2, {"ember_shot"}},
      {"seed_nest", "育芽囊", "normal", 0, "anchor", 500, 2, {"seed_spawn"}},
      {"leaf_weasel", "落叶鼬", "normal", 0, "arc_chase", 0, 0, {}},
      {"twig_hopper", "枝节跃蛛", "normal", 1, "flank", 120, 2, {"x_hop"}},
      {"briar_tumbler", "滚枝笼", "normal", 2, "chase", 90, 2, {"x_tumble"}},
      {"ash_crow", "灰翎鸦", "normal", 3, "kite", 280, 2, {"x_parallel"}},
      {"leaf_ambusher", "伏叶影", "normal", 0, "ambush", 70, 2, {"x_rouse"}},
      {"wind_seed", "风籽伞", "normal", 3, "anchor", 500, 2, {"x_seeds"}},
      {"branch_marshal", "荆杖监军", "elite", 2, "hold", 0, 0, {"branch_sweep", "root_mend"}},
      {"candle_judge", "烛冠判官", "elite", 3, "kite", 0, 0, {"cinder_fan", "delayed_mark"}},
      {"nest_sentinel", "巢壳卫", "elite", 2, "anchor", 1, 0, {"guard_spawn", "close_slam"}},
      {"briar_duelist", "荆刃舞者", "elite", 1, "flank", 1, 0, {"x_duelist_side"}},
      {"lantern_mimic", "噬焰匣", "elite", 0, "hold", 2, 0, {"energy_drain", "stone_pair"}},
      {"hedge_bill", "剪篱长喙", "elite", 1, "flank", 1, 1, {"x_peck", "x_wing"}},
      {"hedge_mason", "缚篱背匠", "elite", 2, "anchor", 2, 1, {"x_hedge", "x_stakes"}},
      {"flint_tick", "燧石蜱", "normal", 1, "zigzag", 60, 2, {"short_dash"}},
      {"shard_thrower", "掷砾影", "normal", 3, "kite", 130, 2, {"stone_pair"}},
      {"dust_drill", "灰钻虫", "normal", 1, "flank", 200, 2, {"small_burrow"}},
      {"iron_shell", "闭甲螺", "normal", 2, "chase", 270, 2, {"shell_guard"}},
      {"echo_crystal", "回声晶", "normal", 3, "anchor", 360, 2, {"r3_echo_crystal"}},
      {"track_saw", "轨刃蛛", "normal", 2, "orbit", 490, 2, {"small_sweep"}},
      {"offset_pebble", "错砾偶", "normal", 0, "stutter", 0, 0, {}},
      {"rust_porter", "锈匣搬脚", "normal", 0, "hold", 70, 2, {"x_porter"}},
      {"wall_gecko", "壁钉蜥", "normal", 1, "wall_flank", 270, 2, {"x_wall_pounce"}},
      {"return_wheel", "返轨轮", "normal", 2, "chase", 510, 2, {"x_return"}},
      {"bent_prism", "折光棱", "normal", 3, "anchor", 320, 2, {"x_reflect"}},
      {"lane_stele", "路封碑", "normal", 3, "anchor", 360, 2, {"x_blockline"}},
      {"sinker_weight", "坠环砣", "normal", 2, "chase", 300, 2, {"x_drop"}},
      {"broken_sentry", "断刃巡卫", "elite", 1, "flank", 0, 0, {"x_sentry_sweep"}},
      {"chain_jailer", "锁轮监守", "elite", 2, "chase", 0, 0, {"r3_chain_jailer", "arc_guard"}},
      {"mortar_hulk", "裂炮岩侍", "elite", 3, "anchor", 1, 0, {"triple_mark", "aimed_shot"}},
      {"mirror_stalker", "镜棱游魂", "elite", 1, "flank", 1, 0, {"crystal_line", "feint_dash"}},
      {"bell_crusher", "断钟锤卫", "elite", 2, "chase", 2, 0, {"arc_guard", "close_slam"}},
      {"ore_scholar", "矿脉祭者", "elite", 3, "kite", 2, 0, {"elite_ring", "root_mend"}},
      {"rail_ram", "折轨驮台", "elite", 2, "chase", 1, 1, {"x_rail", "x_foot"}},
      {"plumb_overseer", "垂尺监工", "elite", 3, "kite", 2, 1, {"x_plumb", "x_pendulum"}},
      {"tide_skater", "逐潮鳍", "normal", 1, "flank", 75, 2, {"tide_dash"}},
      {"silt_spitter", "淤泥口", "normal", 3, "kite", 120, 2, {"mud_lob"}},
      {"brine_sac", "盐雾囊", "normal", 0, "chase", 180, 2, {"brine_pool"}},
      {"pulse_lantern", "涟光灵", "normal", 3, "orbit", 270, 2, {"small_ring"}},
      {"tether_eel", "牵影鳗", "normal", 1, "flank", 345, 2, {"r3_tether_eel"}},
      {"hollow_crab", "空钳蟹", "normal", 2, "chase", 500, 2, {"claw_pinch"}},
      {"shard_flea", "碎影蚤", "normal", 1, "zigzag", 35, 12, {}},
      {"drift_tangle", "漂木缚团", "normal", 0, "arc_chase", 60, 2, {"x_drift"}},
      {"tail_shrimp", "折尾虾", "normal", 1, "kite", 35, 2, {"x_backhop"}},
      {"silt_clam", "沉砂蚌", "normal", 2, "chase", 270, 2, {"x_clam"}},
      {"leaking_cup", "漏潮盏", "normal", 3, "kite", 330, 2, {"x_drips"}},
      {"tide_quill", "潮笔", "normal", 3, "orbit", 520, 2, {"x_tangent_marks"}},
      {"tide_cantor", "汐声祭伶", "elite", 3, "orbit", 0, 0, {"elite_ring", "wide_mark"}},
      {"deep_grappler", "沉钩囚影", "elite", 2, "flank", 0, 0, {"chain_line", "short_dash"}},
      {"silt_queen", "淤潮鼓腹", "elite", 0, "anchor", 1, 0, {"brine_pool", "guard_spawn"}},
      {"abyss_lurker", "井渊伏兽", "elite", 1, "flank", 1, 0, {"elite_burrow", "blade_sweep"}},
      {"soul_collector", "引魂灯螯", "elite", 2, "kite", 2, 0, {"energy_drain", "stone_pair"}},
      {"counterfin_skiff", "逆鳍舟兽", "elite", 1, "orbit", 1, 1, {"x_skiff", "x_fins"}},
      {"silt_netwalker", "沉网织足", "elite", 3, "kite", 2, 1, {"x_netfields", "x_netdrop"}},
  };
  const auto rows = Roster::specs();
  // Equal sizes together with finding each stated id below leave no room for an extra row, since
  // the stated ids all differ. The order of the rows is not compared, as they are looked up by id.
  ASSERT_EQ(rows.size(), stated.size());
  for (const Row& want : stated) {
    SCOPED_TRACE(want.id);
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const EnemySpec& r) { return r.id == want.id; });
    // Must be fatal: `it` is dereferenced right after, and doing that with `end()` is undefined.
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->name, want.name);
    EXPECT_EQ(it->tier, want.tier);
    EXPECT_EQ(it->family, want.family);
    EXPECT_EQ(it->movement, want.movement);
    // The tier is wrapped in `std::string` because comparing a `const char*` with a literal would
    // compare addresses, not text. Both fields end up as a double to match `want.first`.
    EXPECT_EQ(std::string(want.tier) == "normal" ? it->first_at : it->first_stage, want.first);
    EXPECT_EQ(it->quota, want.quota);
    EXPECT_EQ(it->roster_actions, want.actions);
  }
}

// The rows the text gives in full.
TEST(RosterRows, TellingRowsReadInFull) {
  struct Row {
    const char* id;
    // Values are given in this order. For silt_clam, `54, 23, 10, 9, 33, 2, 20` reads as hp 54,
    // speed 23, damage 10, radius 9, height 33, essence 2 and xp 20, which agrees with its place
    // in the radius and essence sets of the first test.
    double hp, speed, damage, radius, height;
    int essence, xp;
  };
  const Row told[] = {
      {"leaf_weasel", 24, 52, 8, 7, 32, 1, 10},       {"offset_pebble", 30, 39, 8, 7, 30, 1, 10},
      {"shard_flea", 14, 78, 5, 8, 24, 1, 10},        {"thorn_bud", 26, 22, 8, 8, 30, 1, 10},
      {"wax_slug", 38, 38, 8, 8, 28, 2, 20},          {"paper_moth", 20, 65, 7, 8, 28, 1, 10},
      {"shard_thrower", 30, 32, 9, 8, 31, 1, 10},     {"ember_wisp", 22, 44, 7, 8, 27, 1, 10},
      {"leaf_ambusher", 32, 64, 9, 7, 29, 1, 10},     {"wall_gecko", 25, 48, 8, 7, 29, 1, 10},
      {"silt_clam", 54, 23, 10, 9, 33, 2, 20},        {"seed_nest", 46, 16, 6, 8, 32, 2, 20},
      {"branch_marshal", 330, 27, 14, 14, 48, 8, 80}, {"hedge_bill", 310, 37, 14, 14, 51, 8, 80},
  };
  const auto rows = Roster::specs();
  for (const Row& want : told) {
    SCOPED_TRACE(want.id);
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const EnemySpec& r) { return r.id == want.id; });
    ASSERT_NE(it, rows.end());
    // Exact comparison of doubles is fine here, since the stated values are whole numbers that a
    // double holds exactly.
    EXPECT_EQ(it->hp, want.hp);
    EXPECT_EQ(it->speed, want.speed);
    EXPECT_EQ(it->damage, want.damage);
    EXPECT_EQ(it->radius, want.radius);
    EXPECT_EQ(it->height, want.height);
    EXPECT_EQ(it->essence, want.essence);
    EXPECT_EQ(it->xp_reward, want.xp);
  }
}

// The pools in their stated order, the basic monsters, the introduced normals and the content revision.
TEST(RosterPools, PoolsAndListsAreTheStatedOnes) {
  using Ids = std::vector<std::string>;
  // Vector comparison, so position counts as well as membership. This pool has 16 ids but the
  // roster table only 12 courtyard normals: burst_pod, pouncer, root_pod and lantern are pool
  // members without a row there.
  EXPECT_EQ(Roster::pool("courtyard", "normal"),
            (Ids{"burst_pod", "thorn_bud", "wax_slug", "paper_moth", "root_lancer", "ember_wisp", "seed_nest",
                 "pouncer", "root_pod", "lantern", "leaf_weasel", "twig_hopper", "briar_tumbler", "ash_crow",
                 "leaf_ambusher", "wind_seed"}));
  EXPECT_EQ(Roster::pool("courtyard", "elite"),
            (Ids{"matron", "branch_marshal", "candle_judge", "nest_sentinel", "briar_duelist", "lantern_mimic",
                 "hunter", "hedge_bill", "hedge_mason"}));
  EXPECT_EQ(Roster::pool("corridor", "normal"),
            (Ids{"ward_attendant", "flint_tick", "shard_thrower", "dust_drill", "iron_shell", "echo_crystal",
                 "track_saw", "shield_guard", "flanker", "offset_pebble", "rust_porter", "wall_gecko", "return_wheel",
                 "bent_prism", "lane_stele", "sinker_weight"}));
  EXPECT_EQ(Roster::pool("corridor", "elite"),
            (Ids{"broken_sentry", "chain_jailer", "mortar_hulk", "mirror_stalker", "bell_crusher", "ore_scholar",
                 "charger", "rail_ram", "plumb_overseer"}));
  EXPECT_EQ(Roster::pool("well", "normal"),
            (Ids{"soul_thief", "tide_skater", "silt_spitter", "brine_sac", "pulse_lantern", "tether_eel", "hollow_crab",
                 "blob", "spitter", "shard_flea", "shell", "drift_tangle", "tail_shrimp", "silt_clam", "leaking_cup",
                 "tide_quill"}));
  EXPECT_EQ(Roster::pool("well", "elite"),
            (Ids{"keeper_echo", "tide_cantor", "deep_grappler", "silt_queen", "abyss_lurker", "soul_collector",
                 "weaver", "counterfin_skiff", "silt_netwalker"}));
  // The director's kept copy of a normal pool is the same list; an unknown map has none.
  for (const char* map : {"courtyard", "corridor", "well"}) {
    EXPECT_EQ(Roster::normal_pool(map), Roster::pool(map, "normal")) << map;
    // The lists above have 16 ids each, so the constant has to be 16 and all three maps must keep
    // the same number of normals.
    EXPECT_EQ(Roster::normal_pool(map).size(), Roster::NORMAL_POOL_SIZE) << map;
  }
  EXPECT_TRUE(Roster::normal_pool("nowhere").empty());
  EXPECT_EQ(Roster::basic("courtyard"), "leaf_weasel");
  EXPECT_EQ(Roster::basic("corridor"), "offset_pebble");
  // Unlike the other two basics, blob comes from outside the roster table, so looking it up in
  // `Roster::specs()` finds nothing.
  EXPECT_EQ(Roster::basic("well"), "blob");
  EXPECT_EQ(Roster::REVISION, "exclusive_v1");
  const Ids introduced = {
      "shard_flea",    "thorn_bud",     "wax_slug",      "paper_moth",    "root_lancer",   "ember_wisp",  "seed_nest",
      "flint_tick",    "shard_thrower", "dust_drill",    "iron_shell",    "echo_crystal",  "track_saw",   "tide_skater",
      "silt_spitter",  "brine_sac",     "pulse_lantern", "tether_eel",    "hollow_crab",   "leaf_weasel", "twig_hopper",
      "briar_tumbler", "ash_crow",      "leaf_ambusher", "wind_seed",     "offset_pebble", "rust_porter", "wall_gecko",
      "return_wheel",  "bent_prism",    "lane_stele",    "sinker_weight", "drift_tangle",  "tail_shrimp", "silt_clam",
      "leaking_cup",   "tide_quill"};
  // The constant's elements are turned into strings to compare with the literal list. Order
  // counts, and it is not the pool order: shard_flea of the well comes first.
  EXPECT_EQ(Ids(Roster::NEW_NORMAL_IDS.begin(), Roster::NEW_NORMAL_IDS.end()), introduced);
}

// Cross-checks the lookups against each other: walking from map to pool to id, `map_for` must lead
// back to the map the walk began with.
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
        // `owned` is kept across all maps and tiers, so this catches an id shared by two maps as
        // well as one that is both normal and elite.
        EXPECT_TRUE(owned.insert(id).second) << id << " is in two pools";
      }
    }
    // The remaining ids come from `Expedition`, not from `Roster::pool`, yet `Roster::map_for` has
    // to know them too. An id added there without an owner fails here.
    for (const auto& id : Expedition::pool(m)) {
      EXPECT_EQ(Roster::map_for(id), m) << id;
      EXPECT_TRUE(owned.insert(id).second) << id;
    }
    const std::string basic = Roster::basic(m);
    EXPECT_TRUE(contains(Roster::pool(m, "normal"), basic)) << basic;
  }
  // Three maps with 16 normals and 9 elites make 75, which leaves 18 for the `Expedition` pools
  // together.
  EXPECT_EQ(owned.size(), 93U);
  // An unknown id yields an empty string, so callers can tell "no owner" from a map name. keeper,
  // in the next check, is a different id from the elite keeper_echo.
  EXPECT_EQ(Roster::map_for("nobody"), "");
  EXPECT_EQ(Roster::map_for("keeper"), "well");

  EXPECT_TRUE(Roster::pool("moon", "normal").empty());
  EXPECT_TRUE(Roster::pool("moon", "elite").empty());
  EXPECT_EQ(Roster::pool("well", "boss"), Roster::pool("well", "elite")) << "any tier but normal is the elite pool";
  EXPECT_EQ(Roster::basic("moon"), "");

  const auto elites = Roster::elite_ids();
  // Fatal so that indexing element 9 below is in range.
  ASSERT_EQ(elites.size(), 27U);
  EXPECT_EQ(elites.front(), "matron");
  // The list is the three elite pools joined in the order courtyard, corridor, well. Courtyard
  // fills indices 0 to 8, so 9 is the first of corridor, and the last entry is the end of the well
  // pool.
  EXPECT_EQ(elites[9], "broken_sentry");
  EXPECT_EQ(elites.back(), "silt_netwalker");
}

TEST(RosterPools, RestoredOrderKeepsTheSavedOrderOfTheMapsElitesAndFillsUp) {
  const auto fallback = Roster::pool("well", "elite");
  // With nothing saved, the fallback comes back unchanged, order included.
  EXPECT_EQ(Roster::restored_order({}, "well", fallback), fallback);

  // Traced for the well: weaver is kept, matron belongs to courtyard and goes, tide_cantor is
  // kept, the second weaver is a repeat, ghost is unknown, keeper_echo is kept. Three survive in
  // saved order and six more are filled in from the fallback.
  const std::vector<std::string> saved = {"weaver", "matron", "tide_cantor", "weaver", "ghost", "keeper_echo"};
  const auto order = Roster::restored_order(saved, "well", fallback);
  ASSERT_EQ(order.size(), 9U) << "the whole pool once each";
  EXPECT_EQ(order[0], "weaver");
  EXPECT_EQ(order[1], "tide_cantor") << "another map's elite and unknown ids are dropped, repeats too";
  EXPECT_EQ(order[2], "keeper_echo");
  // The fallback begins with keeper_echo and tide_cantor, but both are already placed, so the
  // first one still free is deep_grappler.
  EXPECT_EQ(order[3], "deep_grappler") << "then the fallback's order";
  // Equal sets plus the size of 9 checked above mean that no elite is lost or doubled.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), std::set<std::string>(fallback.begin(), fallback.end()));
}

TEST(RosterAttack, TemplatesComeInTurnAndCopiesAreIndependent) {
  const auto rows = Roster::specs();
  // Returns a copy of the row, since a lambda with a deduced return type returns by value. Pass
  // only ids that have a roster row, because the search result is dereferenced directly.
  const auto row = [&](const std::string& id) {
    return *std::find_if(rows.begin(), rows.end(), [&](const EnemySpec& r) { return r.id == id; });
  };
  const EnemySpec bill = row("hedge_bill");  // x_peck, x_wing
  EXPECT_EQ(Roster::attack(bill, 0).source, "长喙连啄");
  EXPECT_EQ(Roster::attack(bill, 1).source, "低翼扫边");
  EXPECT_EQ(Roster::attack(bill, 2).source, "长喙连啄") << "index 2 of two wraps to the first";
  EXPECT_EQ(Roster::attack(bill, -1).source, "低翼扫边") << "index -1 is the last";
  // Negative indices count back from the end: with two templates -1 is the second, -2 the first,
  // -3 the second and -4 the first. C++ `%` alone would give -1 for `-1 % 2`, which is no valid
  // index, so the wrap has to bring the result back into range.
  EXPECT_EQ(Roster::attack(bill, -4).source, "长喙连啄");

  for (const char* id : {"leaf_weasel", "offset_pebble", "shard_flea"}) {
    // An empty template list leaves nothing to wrap the index by, and a remainder by zero is
    // undefined. `attack` must answer with a plain contact action instead, even for an index such
    // as 3.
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
  // 22 is the template's own radius, so the 999 written to `first` did not reach the table.
  // `reach` is optional and unset in this template, which the second copy must show again.
  EXPECT_EQ(again.radius, 22.0);
  EXPECT_EQ(again.special, "");
  EXPECT_FALSE(again.reach.has_value());

  // `auto` without a reference makes this a separate vector, so emptying its first row must not
  // alter what later calls return.
  auto copy = Roster::specs();
  copy[0].roster_actions.clear();
  copy[0].hp = 1.0;
  EXPECT_EQ(Roster::specs()[0].roster_actions, std::vector<std::string>{"thorn_fan"});
  // Row 0 is thorn_bud, whose hp of 26 is also in the full readings above. These two checks rely
  // on it staying first in the table.
  EXPECT_EQ(Roster::specs()[0].hp, 26.0);
}
