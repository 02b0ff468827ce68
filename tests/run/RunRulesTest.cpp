/*
 * Checks the enemy table and the limits a run plays by, from the compiled-in defaults through a
 * tuning file to the copy each run works on. Prototype rows come first, boss values are merged
 * into the rows that share an id, and the remaining enemies are appended, so a row's index depends
 * on everything before it. Most tests find rows through spec_index, which answers 0 for an unknown
 * id. Loading JSON reports refusals as text and keeps the old value for whatever it refuses; a bad
 * enemy row costs the whole list.
 */
#include "run/RunRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "support/RunFixture.h"
#include "world/logic/EnemyArt.h"

namespace {

// An unknown id does not fail here: spec_index answers 0 and the first row comes back. Callers
// therefore compare a value that the first row would not have, or the id itself. The reference
// points into the table and does not outlast a change of its size.
const EnemySpec& entry(const RunRules& rules, const std::string& id) {
  return rules.enemy_specs[static_cast<size_t>(rules.spec_index(id))];
}

// The compiled-in prototype rows as tuning-file JSON, for a test to change before loading.
nlohmann::json prototype_json() {
  nlohmann::json rows = nlohmann::json::array();
  for (const EnemySpec& s : RunRules::prototype_rows()) {
    // These keys are enough for the loader to accept a row. The owner map, the appearance and the
    // boss moves are not written; the loader fills them in, and a test may add such a key to see
    // it checked.
    rows.push_back({{"id", s.id},
                    {"name", s.name},
                    {"family", s.family},
                    {"tier", s.tier},
                    {"behavior", s.behavior},
                    {"hp", s.hp},
                    {"speed", s.speed},
                    {"damage", s.damage},
                    {"radius", s.radius},
                    {"essence", s.essence},
                    {"xp_reward", s.xp_reward},
                    {"height", s.height},
                    {"frames", s.frames},
                    {"first_at", s.first_at},
                    {"quota", s.quota}});
  }
  return rows;
}

std::vector<std::string> ids_of(const std::vector<EnemySpec>& specs) {
  std::vector<std::string> out;
  for (const auto& s : specs) out.push_back(s.id);
  return out;
}

}  // namespace

TEST(RunRulesTable, CompositionAndOrder) {
  const RunRules rules;
  const auto& t = rules.enemy_specs;
  // Fatal on a mismatch, since the table is indexed below.
  ASSERT_EQ(t.size(), 94U);

  // The 16 prototype rows in their order, then the pillar, the other 15 bosses, the extra normals, the roster.
  std::vector<std::string> expected = ids_of(RunRules::prototype_rows());
  expected.emplace_back(RunRules::CANDLE_PILLAR);
  for (const auto id : Expedition::BOSS_IDS) {
    // These three already stand among the prototype rows, where they take the boss values in
    // place. Appending them again would give two rows one id.
    if (id != "binder" && id != "colossus" && id != "keeper") expected.emplace_back(id);
  }
  for (const auto id : Expedition::NEW_NORMALS) expected.emplace_back(id);
  for (const auto& id : ids_of(Roster::specs())) expected.push_back(id);
  EXPECT_EQ(ids_of(t), expected);
  EXPECT_EQ(t[0].id, "blob");

  std::map<std::string, int> tiers;
  for (const auto& s : t) tiers[s.tier] += 1;
  // 48 + 27 + 18 + 1 = 94, so no row has a tier outside these four. The 18 bosses are the 3
  // prototype rows and the 15 appended ones.
  EXPECT_EQ(tiers, (std::map<std::string, int>{{"normal", 48}, {"elite", 27}, {"boss", 18}, {"object", 1}}));

  EXPECT_EQ(rules.spec_index("nobody"), 0) << "an unknown id finds entry 0";
  // The last row of the table, at index 94 - 1.
  EXPECT_EQ(rules.spec_index("silt_netwalker"), 93);
}

// The look-up remembers rows it found: whatever is done to the table afterwards, it answers as a search would.
TEST(RunRulesTable, SpecIndexFollowsTheTableAsItChanges) {
  RunRules rules;
  ASSERT_EQ(rules.spec_index("keeper"), 6);
  // The size and the storage stay as they were, so a remembered index can only be found stale by
  // looking at the id in that row. The keeper moves from 6 to 93 - 6 = 87.
  std::reverse(rules.enemy_specs.begin(), rules.enemy_specs.end());  // same place, same size, rows moved
  const int last = static_cast<int>(rules.enemy_specs.size()) - 1;
  EXPECT_EQ(rules.spec_index("keeper"), last - 6);
  EXPECT_EQ(rules.spec_index("blob"), last);
  // last keeps its value of 93 although the table now ends at 92; the keeper goes from 87 to 86,
  // which is last - 7.
  rules.enemy_specs.erase(rules.enemy_specs.begin());  // every row one place earlier
  EXPECT_EQ(rules.spec_index("keeper"), last - 7);
  // The remembered row still exists but no longer carries the id, so the look-up has to search
  // again, finds nothing and falls back to 0.
  rules.enemy_specs[static_cast<size_t>(last - 7)].id = "renamed";
  EXPECT_EQ(rules.spec_index("keeper"), 0) << "a row renamed in place is no longer found";
  // The copy lands at index 93 and the original stays at 0; the earlier row must win, as in a
  // search from the front.
  rules.enemy_specs.push_back(rules.enemy_specs.front());
  EXPECT_EQ(rules.spec_index(rules.enemy_specs.front().id), 0) << "the first of two rows with one id";
}

TEST(RunRulesTable, BossRowsKeepTheirPlaceButTakeTheBossValues) {
  const RunRules rules;
  // The indexes are those of the prototype rows. Merging must not move them, or the order of all
  // later rows would shift.
  const std::pair<const char*, int> places[] = {{"keeper", 6}, {"binder", 14}, {"colossus", 15}};
  for (const auto& [id, place] : places) {
    SCOPED_TRACE(id);
    EXPECT_EQ(rules.spec_index(id), place);
    const EnemySpec& boss = entry(rules, id);
    EXPECT_EQ(boss.tier, "boss");
    EXPECT_EQ(boss.behavior, "boss");
    EXPECT_EQ(boss.hp, 1400.0) << "not the prototype row's number";
    EXPECT_EQ(boss.damage, 14.0);
    // The moves exist only in the expedition's spec, so finding them here shows that the merge
    // took more than the numbers.
    EXPECT_EQ(boss.boss_moves, Expedition::spec(id)->boss_moves);
    EXPECT_EQ(boss.family, Expedition::spec(id)->family);
  }
  EXPECT_EQ(entry(rules, "binder").height, 96.0);
  EXPECT_EQ(entry(rules, "keeper").speed, 30.0);

  // An elite with numbers of its own: it shares neither the 1400 health nor the boss tier of the
  // keeper.
  const EnemySpec& echo = entry(rules, "keeper_echo");
  EXPECT_EQ(echo.hp, 620.0);
  EXPECT_EQ(echo.essence, 12);
  EXPECT_EQ(echo.xp_reward, 120);
  EXPECT_EQ(echo.core_reward, 8);
  EXPECT_EQ(echo.frames, 4);
  EXPECT_TRUE(echo.key_poses);
  EXPECT_EQ(echo.tier, "elite");
}

// Walks every entry of the built table: unique ids, looks, facings, owner maps, and the pools resolving to
// entries of the right tier.
TEST(RunRulesTable, EveryEntryIsWellFormed) {
  const RunRules rules;
  std::set<std::string> ids;
  for (const EnemySpec& s : rules.enemy_specs) {
    SCOPED_TRACE(s.id);
    EXPECT_TRUE(ids.insert(s.id).second) << "duplicate id";
    EXPECT_FALSE(s.name.empty());
    EXPECT_TRUE(s.family >= 0 && s.family <= 3);
    EXPECT_GT(s.hp, 0.0);
    EXPECT_GT(s.radius, 0.0);
    EXPECT_GT(s.height, 0.0);
    EXPECT_TRUE(s.frames == 1 || s.frames == 4 || s.frames == 8);
    // The facing in the table has to agree with the one the art gives for the same id.
    EXPECT_EQ(s.source_facing, EnemyArt::facing(s.id));
    // The candle pillar is the one object in the table. Its map and picture are fixed, while the
    // other rows take their map from the roster and use their own id as appearance.
    if (s.tier == "object") {
      EXPECT_EQ(s.map, "courtyard");
      EXPECT_EQ(s.appearance, "candle_pillar");
      EXPECT_EQ(s.frames, 1);
    } else {
      EXPECT_EQ(s.map, Roster::map_for(s.id));
      EXPECT_FALSE(s.map.empty()) << "every enemy has an owner map";
      EXPECT_EQ(s.appearance, s.id);
    }
    for (const auto& key : s.roster_actions) EXPECT_TRUE(Roster::action(key).has_value()) << key;
  }
  for (const auto map : Expedition::MAP_IDS) {
    const std::string m(map);
    for (const auto& id : Roster::pool(m, "normal")) EXPECT_EQ(entry(rules, id).tier, "normal") << id;
    for (const auto& id : Roster::pool(m, "elite")) EXPECT_EQ(entry(rules, id).tier, "elite") << id;
    for (const auto& id : Expedition::pool(m)) EXPECT_EQ(entry(rules, id).tier, "boss") << id;
    // Compares ids and not tiers, because a missing basic monster would silently come back as row
    // 0.
    EXPECT_EQ(entry(rules, Roster::basic(m)).id, Roster::basic(m));
  }
  const auto& introduced = RunRules::new_ids();
  EXPECT_EQ(introduced.size(), 44U);
  // Putting the list in a set drops repeats, so an equal size means that no id is listed twice.
  // The two positions checked next fix the order as well.
  EXPECT_EQ(std::set<std::string>(introduced.begin(), introduced.end()).size(), 44U);
  EXPECT_EQ(introduced[4], "burst_pod");
  EXPECT_EQ(introduced[7], "shard_flea");
  for (const auto& id : introduced) EXPECT_EQ(entry(rules, id).tier, "normal") << id;
}

TEST(RunRulesTable, RegionIsTheArenaQuarter) {
  const RunRules rules;
  // The arena is 1280 by 960, so the middle is at 640, 480. The index is 1 for the half with the
  // larger x plus 2 for the half with the larger y, and a point on a dividing line belongs to the
  // larger side.
  EXPECT_EQ(rules.region({640.0, 480.0}), 3) << "the exact centre";
  EXPECT_EQ(rules.region({639.9, 479.9}), 0);
  EXPECT_EQ(rules.region({640.0, 10.0}), 1);
  EXPECT_EQ(rules.region({10.0, 480.0}), 2);
  EXPECT_EQ(rules.arena_size, Arena::SIZE) << "one value with the arena's bounds";
}

TEST(RunRulesTable, EachRunWorksOnItsOwnCopy) {
  RunFixture f;
  ASSERT_TRUE(f.run.start(5, "claw"));
  // Only compared as an address. The next start replaces the run's rules, so this pointer must not
  // be followed after it.
  const RunRules* first = f.run.rules.get();
  ASSERT_NE(first, f.run.tuning.get());
  f.run.rules->enemy_specs[0].hp = 1.0;
  f.run.rules->enemy_specs[static_cast<size_t>(f.run.rules->spec_index("keeper_echo"))].hp = 99999.0;
  // Changing the number of rows as well as their values shows that the next start rebuilds the
  // whole table and does not just reset fields.
  f.run.rules->enemy_specs.pop_back();
  f.run.rules->boss_time = 3.0;

  ASSERT_TRUE(f.run.start(6, "claw"));
  EXPECT_EQ(f.run.rules->enemy_specs.size(), 94U);
  EXPECT_EQ(f.run.rules->enemy_specs[0].hp, 24.0);
  EXPECT_EQ(entry(*f.run.rules, "keeper_echo").hp, 620.0);
  EXPECT_EQ(f.run.rules->boss_time, 240.0);
  EXPECT_EQ(f.run.tuning->enemy_specs[0].hp, 24.0) << "the loaded resource never changes";
}

TEST(RunRulesFile, ValidValuesApplyAndBrokenOnesAreRefusedOneByOne) {
  RunRules rules;
  // Nine keys: three are applied and six refused, each on its own, so a bad value does not take
  // its valid neighbours with it. A limit must be a whole number that is not negative, which rules
  // out 2.5, -5 and text.
  const auto refusals = rules.load_json(R"({
    "boss_time": 180, "wave_duration": 0, "enemy_limit": -5, "remnant_limit": 64, "effect_limit": 2.5,
    "floater_limit": 20, "enemy_bolt_limit": "many", "arena_size": [2000, 960], "spawn_speed": 3
  })");
  EXPECT_EQ(rules.boss_time, 180.0);
  EXPECT_EQ(rules.remnant_limit, 64);
  EXPECT_EQ(rules.floater_limit, 20);
  EXPECT_EQ(rules.wave_duration, 180.0) << "a stage or wave length of 0 is refused";
  EXPECT_EQ(rules.enemy_limit, 240) << "negative limits are refused";
  EXPECT_EQ(rules.effect_limit, 48);
  EXPECT_EQ(rules.enemy_bolt_limit, 96);
  EXPECT_EQ(rules.arena_size, Arena::SIZE);
  ASSERT_EQ(refusals.size(), 6U);
  std::ostringstream all;
  for (const auto& line : refusals) all << line << "\n";
  const std::string text = all.str();
  for (const char* key :
       {"wave_duration", "enemy_limit", "effect_limit", "enemy_bolt_limit", "arena_size", "spawn_speed"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key << " in:\n" << text;
  }
  // Only the wave length can produce this text: among the refused settings it is the one with a
  // default of 180.
  EXPECT_NE(text.find("kept 180"), std::string::npos) << "says what it kept";

  // Nothing, a list, an object cut short and a bare string. The third holds a readable boss_time
  // of 1, yet the default 240 stays, so nothing is applied before the whole text has parsed.
  for (const char* bad : {"", "[1, 2]", "{\"boss_time\": 1", "\"text\""}) {
    RunRules untouched;
    const auto r = untouched.load_json(bad);
    EXPECT_EQ(r.size(), 1U) << bad;
    EXPECT_EQ(untouched.boss_time, 240.0);
  }
  EXPECT_TRUE(rules.load_json("{\"arena_size\": [1280, 960]}").empty()) << "the arena's own size is accepted";
}

TEST(RunRulesFile, PrototypeRowsReplaceTheDefaultsAndTheAdditionsFollow) {
  // The file's rows: the defaults with a sturdier blob, a quota on the keeper row, and colossus left out.
  nlohmann::json rows = prototype_json();
  rows[0]["hp"] = 30;
  rows[6]["quota"] = 1;
  // Erased last, so that the indexes 0 and 6 used above still mean the same rows; the keeper stays
  // at 6.
  rows.erase(15);
  RunRules rules;
  const auto refusals = rules.load_json(nlohmann::json{{"enemy_specs", rows}}.dump());
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(refusals.empty()) << refusals.front();
  const auto& t = rules.enemy_specs;
  // Still 94: colossus is missing from the file's rows but comes back among the appended bosses.
  ASSERT_EQ(t.size(), 94U);
  EXPECT_EQ(t[0].hp, 30.0);
  // The JSON rows carry no map, so this one was filled in after loading.
  EXPECT_EQ(t[0].map, "well");
  EXPECT_EQ(t[6].id, "keeper");
  EXPECT_EQ(t[6].hp, 1400.0) << "merged with the boss spec";
  EXPECT_EQ(t[6].quota, 1) << "keys the boss spec lacks stay";
  EXPECT_EQ(t[15].id, RunRules::CANDLE_PILLAR);
  // 15 rows remain, then comes the pillar, then five bosses that precede colossus in table order:
  // index 21.
  EXPECT_EQ(rules.spec_index("colossus"), 15 + 1 + 5) << "a boss not among the rows is appended in table order";
  EXPECT_EQ(entry(rules, "keeper_echo").hp, 620.0) << "the echo's own numbers over the file's row";

  // Row 6 is the keeper's, which the bosses would add anyway: changing its id takes nothing from the pools.
  const auto with_row = [](size_t row, const char* key, const nlohmann::json& value) {
    nlohmann::json rows = prototype_json();
    rows[row][key] = value;
    return nlohmann::json{{"enemy_specs", rows}}.dump();
  };
  nlohmann::json twice = prototype_json();
  // The copy of row 1 becomes row 16, and the message names the later of the two.
  twice.push_back(twice[1]);
  nlohmann::json without_matron = prototype_json();
  // Unlike colossus, the matron is not among the additions, so a list without her row cannot be
  // completed and is refused.
  without_matron.erase(7);
  const std::pair<std::string, const char*> broken[] = {
      {R"({"enemy_specs": []})", "non-empty list"},
      {R"({"enemy_specs": [{"id": "blob"}]})", "row 0: name"},
      {with_row(0, "family", 7), "row 0: family"},
      {with_row(6, "id", "thorn_bud"), "already in the table"},
      {with_row(6, "id", "Keeper"), "row 6: id"},
      {with_row(6, "appearance", "../../profile"), "row 6: appearance"},
      {with_row(0, "tier", "king"), "row 0: tier"},
      {with_row(0, "hp", 0), "row 0: hp"},
      {with_row(0, "radius", "7"), "row 0: radius"},
      {with_row(0, "frames", 3), "row 0: frames"},
      {nlohmann::json{{"enemy_specs", twice}}.dump(), "row 16: id \"pouncer\" is already"},
      {nlohmann::json{{"enemy_specs", without_matron}}.dump(), "no row for \"matron\""},
  };
  for (const auto& [text, reason] : broken) {
    RunRules kept;
    const auto r = kept.load_json(text);
    // Fatal, because the lines below read r[0]. One broken row gives one refusal for the whole
    // list.
    ASSERT_EQ(r.size(), 1U) << text;
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(r[0].rfind("enemy_specs: ", 0), 0U) << r[0];
    EXPECT_NE(r[0].find(reason), std::string::npos) << r[0];
    EXPECT_EQ(kept.enemy_specs.size(), 94U) << "the whole list is refused: " << r[0];
    EXPECT_EQ(kept.enemy_specs[0].hp, 24.0);
  }
}

TEST(RunRulesFile, TheShippedTuningFileHoldsTheDefaults) {
  // Found from the place of this source and not from the working directory: two levels up from
  // tests/run, then into data. A relative __FILE__ still needs the directory it was compiled from.
  const auto path = std::filesystem::path(__FILE__).parent_path() / "../../data/prototype.json";
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << path;
  std::stringstream text;
  text << in.rdbuf();
  RunRules loaded;
  EXPECT_TRUE(loaded.load_json(text.str()).empty());
  const RunRules defaults;
  EXPECT_EQ(loaded.boss_time, defaults.boss_time);
  EXPECT_EQ(loaded.wave_duration, defaults.wave_duration);
  EXPECT_EQ(loaded.enemy_limit, defaults.enemy_limit);
  EXPECT_EQ(loaded.enemy_bolt_limit, defaults.enemy_bolt_limit);
  EXPECT_EQ(loaded.remnant_limit, defaults.remnant_limit);
  EXPECT_EQ(loaded.effect_limit, defaults.effect_limit);
  EXPECT_EQ(loaded.floater_limit, defaults.floater_limit);
  // The rows are compared by id and order; the settings above are compared by value.
  EXPECT_EQ(ids_of(loaded.enemy_specs), ids_of(defaults.enemy_specs));
}
