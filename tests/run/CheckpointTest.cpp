/*
 * Checks the saved form of a run: its table of keys, the round trip of a record through JSON text,
 * the treatment of absent, mistyped or out-of-range values, and what a started run puts under its
 * keys. One record with non-default values is both the round-trip sample and the base that the
 * damaged cases alter, so a field lost on the way falls back to its default and breaks an
 * equality. The last test goes from the run through the profile's stored JSON back to a record,
 * which ties the run's own member names to the saved ones.
 */
#include "profile/Checkpoint.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/Forms.h"
#include "growth/Progression.h"
#include "profile/Profile.h"
#include "run/Events.h"
#include "run/Run.h"
#include "support/RunFixture.h"

namespace {

// A record whose every field differs from its default.
Checkpoint full() {
  // A field added to the record needs a non-default value here as well. Left at its default, it
  // could be dropped by the writer or the reader and the round trip would still compare equal.
  Checkpoint c;
  c.run_id = "1700000000:42";
  c.seed = 9007199254740993LL;  // beyond a double's exact integers
  // The largest unsigned 64-bit value, so a reader going through a signed integer or a double
  // could not return it intact.
  c.rng_state = 18446744073709551615ULL;
  c.map_id = "well";
  c.boss_order = {"keeper", "well_eye", "bell_priest"};
  c.weapon = "wheel";
  c.difficulty = 3;
  c.state = "milestone";
  c.stage = 2;
  c.session_seconds = 123.5;
  c.environment_cycle = 4;
  c.elite_index = 5;
  c.elapsed = 301.25;
  c.stage_elapsed = 88.5;
  c.level = 12;
  c.xp = 33.75;
  c.total_value = 900;
  c.ranks = {{"edge", 2}};
  c.pending_choices = 1;
  c.choices_taken = 11;
  c.rerolls = 1;
  c.meta = {{"power", 3}};
  c.training = {{"edge", 4}, {"skill", 1}};
  c.routes = {"predator", "tide"};
  c.relics = {{"boots", 2}};
  // The key list below has no entry of this name; it has skill_cooldown, which in turn is not a
  // field set here.
  c.devour_cooldown = 0.5;
  c.dodge_cooldown = 1.25;
  c.invincible = 0.75;
  c.ritual_time = 6.0;
  c.relic_runtime = {{"clock", 2.5}};
  c.ability_casts = 7;
  c.attack_serial = 140;
  // Positional, so the order matters: damage by source, then live 3, remnants 2, captures 4 and
  // attempts 19, as the round-trip test spells out by name.
  c.evolution_totals = {{{"attack", 12.5}, {"servant", 3.0}}, 3, 2, 4, 19};
  c.hp = 81.5;
  c.energy = 100.0;
  c.kills = 210;
  c.devoured = 17;
  c.absorbed = 64;
  c.elite_kills = 3;
  c.cleared_bosses = {"keeper", "well_eye"};
  c.event_cores = 6;
  c.event_next = 2;
  c.event_completed = 2;
  c.side_cores = 20;
  c.portal_enabled = true;
  c.portal_stage = 1;
  c.portal_at = 120.5;
  c.portal_seen = true;
  c.portal_used = true;
  c.room_kind = "pinball";
  // The largest unsigned 32-bit value, which would not fit a signed 32-bit integer.
  c.room_seed = 4294967295U;
  c.elite_order = {"a", "b"};
  c.introduced = {{"well_wisp", 40.5}};
  c.content_revision = "exclusive_v1";
  c.balance_revision = 3;
  c.reward_kills = 200;
  c.reward_essence = 60;
  c.evolution_serial = 2000100;
  // Amount first, then the partial flag.
  c.linked_damage = {1234.5, true};
  c.growth_revision = 2;
  c.elite_core_total = 15;
  c.advanced_queue = {"x"};
  c.advanced_seen = {"y"};
  c.advanced_wait = {{"z", 2}};
  c.ceasefire = true;
  c.fleet_seen = true;
  c.route_misses = {{"tide", 1}};
  c.new_routes = {"tide"};
  return c;
}

}  // namespace

TEST(Checkpoint, TheTableHoldsEverySavedKeyOnceInOrder) {
  // clang-format off
  const std::vector<std::string> keys = {
      "run_id", "seed", "rng_state", "map_id", "boss_order", "weapon", "difficulty", "state", "stage",
      "session_seconds", "environment_cycle", "elite_index", "elapsed", "stage_elapsed", "level", "xp",
      "total_value", "ranks", "pending_choices", "choices_taken", "rerolls", "meta", "training", "routes",
      "relics", "skill_cooldown", "dodge_cooldown", "invincible", "ritual_time", "relic_runtime",
      "ability_casts", "attack_serial", "evolution_totals", "hp", "energy", "kills", "devoured", "absorbed",
      "elite_kills", "cleared_bosses", "event_cores", "event_next", "event_completed", "side_cores",
      "portal_enabled", "portal_stage", "portal_at", "portal_seen", "portal_used", "room_kind", "room_seed",
      "elite_order", "introduced", "content_revision", "balance_revision", "reward_kills", "reward_essence",
      "evolution_serial", "linked_damage", "growth_revision", "elite_core_total", "advanced_queue",
      "advanced_seen", "advanced_wait", "ceasefire", "fleet_seen", "route_misses", "new_routes"};
  // The subset whose absence is reported in a reading's missing list. A key that is only in the
  // longer list, such as elite_order, may be absent without a report and its field then keeps the
  // default.
  const std::vector<std::string> required = {
      "run_id", "seed", "rng_state", "map_id", "boss_order", "weapon", "difficulty", "state", "stage",
      "elapsed", "stage_elapsed", "level", "xp", "total_value", "ranks", "choices_taken", "rerolls", "meta",
      "training", "routes", "relics", "hp", "energy", "kills", "devoured", "absorbed", "elite_kills",
      "cleared_bosses", "event_cores", "event_next", "event_completed", "side_cores", "portal_enabled",
      "portal_stage", "portal_at", "portal_seen", "portal_used", "room_kind", "room_seed"};
  // clang-format on
  ASSERT_EQ(keys.size(), 68U);
  // The counts guard the two lists typed above: adding a key means changing a list and its count
  // together, and the 68 is used again in the round-trip test.
  ASSERT_EQ(required.size(), 39U);
  EXPECT_EQ(Checkpoint::keys(), keys);
  EXPECT_EQ(Checkpoint::required_keys(), required);

  // The writer writes exactly those keys, so no reader can look for one it never wrote.
  std::vector<std::string> written;
  // A default record is enough, and stricter: its empty lists and zero values must still be
  // written as keys, not skipped.
  const nlohmann::json saved = Checkpoint{}.to_json();
  for (const auto& [key, value] : saved.items()) written.push_back(key);
  // A JSON object iterates its keys in alphabetical order, not in table order, so a sorted copy is
  // needed for the comparison. Duplicates show up too: an object holds a key once, so a key listed
  // twice would leave this vector one longer than the written one.
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(written, sorted);
}

TEST(Checkpoint, WritingAndReadingGiveTheSameRecord) {
  const Checkpoint c = full();
  const nlohmann::json saved = c.to_json();
  // The 64-bit integers as decimal text, everything else in its JSON type.
  EXPECT_EQ(saved["seed"], "9007199254740993");
  EXPECT_EQ(saved["rng_state"], "18446744073709551615");
  EXPECT_EQ(saved["room_seed"], 4294967295U);
  // The nested record is saved as an object with named members, so its positional order in the
  // struct does not reach the saved data.
  EXPECT_EQ(saved["evolution_totals"],
            nlohmann::json({{"damage", {{"attack", 12.5}, {"servant", 3.0}}},
                            {"live", 3},
                            {"remnants", 2},
                            {"captures", 4},
                            {"attempts", 19}}));
  EXPECT_EQ(saved["linked_damage"], nlohmann::json({{"amount", 1234.5}, {"partial", true}}));
  // The number kind matters as well as the value: reals are saved as JSON floats and counters as
  // JSON integers.
  EXPECT_TRUE(saved["hp"].is_number_float());
  EXPECT_TRUE(saved["kills"].is_number_integer());

  // Through the text the profile stores, and back.
  const auto text = JsonReader::parse(saved.dump());
  // Stops the test before the parse result is dereferenced if the dumped text could not be parsed.
  ASSERT_TRUE(text);
  const CheckpointReading reading = Checkpoint::read(*text);
  EXPECT_EQ(reading.checkpoint, c);
  EXPECT_TRUE(reading.missing.empty());
  EXPECT_TRUE(reading.malformed.empty());
  // The seven are damage, live, remnants, captures and attempts of evolution_totals plus amount
  // and partial of linked_damage, listed under dotted names. Entries inside plain maps, such as
  // edge in ranks, are not counted, so 68 + 7 = 75.
  EXPECT_EQ(reading.present.size(), 68U + 7U) << "every key, and the seven of the nested records";
  EXPECT_TRUE(reading.has("linked_damage.partial"));
}

TEST(Checkpoint, ReadingTakesWhatItCanAndNamesWhatItCouldNot) {
  using Reset = void (*)(Checkpoint&);
  struct Case {
    const char* what;
    // The merge works on top-level keys only: a given value replaces the whole saved one, nested
    // objects included.
    nlohmann::json change;  // merged over a full checkpoint; null removes the key
    std::vector<std::string> missing;
    std::vector<std::string> malformed;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Reset unread;  // the field that keeps its default
  };
  // Static so that the captureless lambdas below can refer to it; an automatic variable would need
  // a capture.
  static const Checkpoint defaults;
  const Case cases[] = {
      {"a required key absent", {{"hp", nullptr}}, {"hp"}, {}, [](Checkpoint& c) { c.hp = defaults.hp; }},
      {"an optional key absent",
       {{"elite_order", nullptr}},
       {},
       {},
       [](Checkpoint& c) { c.elite_order = defaults.elite_order; }},
      {"text for a number", {{"hp", "81.5"}}, {}, {"hp"}, [](Checkpoint& c) { c.hp = defaults.hp; }},
      {"a number for a flag",
       {{"portal_seen", 1}},
       {},
       {"portal_seen"},
       [](Checkpoint& c) { c.portal_seen = defaults.portal_seen; }},
      {"the seed as a number", {{"seed", 12}}, {}, {"seed"}, [](Checkpoint& c) { c.seed = defaults.seed; }},
      {"the seed with trailing text", {{"seed", "12x"}}, {}, {"seed"}, [](Checkpoint& c) { c.seed = defaults.seed; }},
      {"a negative generator state",
       {{"rng_state", "-1"}},
       {},
       {"rng_state"},
       [](Checkpoint& c) { c.rng_state = defaults.rng_state; }},
      {"a list with a number in it",
       {{"boss_order", {"keeper", 3, "x"}}},
       {},
       {"boss_order"},
       [](Checkpoint& c) { c.boss_order = defaults.boss_order; }},
      {"a map with text in it",
       {{"ranks", {{"edge", "two"}}}},
       {},
       {"ranks"},
       [](Checkpoint& c) { c.ranks = defaults.ranks; }},
      {"relic timers that are not a map",
       {{"relic_runtime", nlohmann::json::array()}},
       {},
       {"relic_runtime"},
       [](Checkpoint& c) { c.relic_runtime = defaults.relic_runtime; }},
      {"a nested record that is not one",
       {{"linked_damage", 5}},
       {},
       {"linked_damage"},
       [](Checkpoint& c) { c.linked_damage = defaults.linked_damage; }},
      {"a nested field of the wrong type",
       {{"evolution_totals", {{"attempts", "x"}}}},
       {},
       {"evolution_totals.attempts"},
       [](Checkpoint& c) { c.evolution_totals = defaults.evolution_totals; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so one case's damage never carries over into the next.
    nlohmann::json saved = full().to_json();
    for (const auto& [key, value] : c.change.items()) {
      if (value.is_null()) {
        saved.erase(key);
      } else {
        // Replacing the whole value matters for evolution_totals: the new object holds only a
        // mistyped attempts, so damage, live, remnants and captures are gone too. The case expects
        // just evolution_totals.attempts as malformed, nothing as missing, and the entire nested
        // record at its defaults.
        saved[key] = value;
      }
    }
    const CheckpointReading reading = Checkpoint::read(saved);
    EXPECT_EQ(reading.missing, c.missing);
    EXPECT_EQ(reading.malformed, c.malformed);
    // Starts from the full record and resets the one damaged field, so the equality also proves
    // that a bad value does not stop the fields after it from being read.
    Checkpoint expected = full();
    c.unread(expected);
    EXPECT_EQ(reading.checkpoint, expected) << "the other fields are read as saved";
  }

  // Whole fields take only whole numbers (a fraction would index a table), held to their type's range.
  nlohmann::json saved = full().to_json();
  saved["kills"] = 3.7;
  saved["devoured"] = -2.5;
  // Whole but far beyond int, so it is held to INT_MAX and, unlike a fraction, not reported as
  // malformed.
  saved["elite_kills"] = 1e300;
  // A negative whole number for an unsigned field is held to the lower end of its range, 0.
  saved["room_seed"] = -5;
  saved["absorbed"] = -4;
  const CheckpointReading reading = Checkpoint::read(saved);
  // Only the two fractions are named; the three whole numbers, in range or not, are absent from
  // the list.
  EXPECT_EQ(reading.malformed, (std::vector<std::string>{"kills", "devoured"}));
  EXPECT_EQ(reading.checkpoint.elite_kills, INT_MAX);
  EXPECT_EQ(reading.checkpoint.room_seed, 0U);
  EXPECT_EQ(reading.checkpoint.absorbed, -4) << "the resume clamps counters; the reading keeps them";

  // Anything but an object is a checkpoint with every required key missing.
  EXPECT_EQ(Checkpoint::read(nlohmann::json::array()).missing, Checkpoint::required_keys());
}

TEST(Checkpoint, TheRunWritesItsOwnFieldsUnderTheirKeys) {
  RunFixture f;
  // The profile is attached before the run starts, since the test later reads the saved checkpoint
  // from its active_run.
  Profile& p = f.with_profile();
  ASSERT_TRUE(f.run.start(21, "claw"));
  f.step(30);
  // Fields whose saved name is not the run's own.
  f.run.stage_index = 1;
  // The values set here are distinct where fields are easily swapped: absorbed 14, side cores 9
  // and event cores 4 would expose two keys exchanged in the writer.
  f.run.absorbed_essence = 14;
  f.run.side_core_rewards = 9;
  f.run.events->core_rewards = 4;
  f.run.events->next_index = 2;
  f.run.events->completed = 1;
  f.run.forms->action_serial = 33;
  f.run.progress->unlocked_routes = {"predator", "tide"};
  // A flat flag on the run that is saved inside the nested linked_damage record.
  f.run.linked_damage_partial = true;
  f.run.progress->fleet_seen = true;
  f.run.progress->route_misses = {{"predator", 2}};
  f.run.progress->new_routes = {"servant"};
  f.run.progress->advanced_queue = {"claw_fan"};
  f.run.progress->advanced_seen = {"claw_break"};
  f.run.progress->advanced_wait = {{"claw_fan", 1}};
  f.run.state = RunState::milestone;
  ASSERT_TRUE(f.run.write_checkpoint());
  const nlohmann::json& saved = p.active_run->checkpoint;
  EXPECT_EQ(saved["seed"], "21");
  // Compared with the generator as it stands after the write, so this holds only while nothing
  // draws a random number between the write and this line.
  EXPECT_EQ(saved["rng_state"], std::to_string(f.run.rng.state()));
  EXPECT_EQ(saved["weapon"], "claw");
  EXPECT_EQ(saved["state"], "milestone");
  EXPECT_EQ(saved["stage"], 1);
  EXPECT_EQ(saved["absorbed"], 14);
  EXPECT_EQ(saved["side_cores"], 9);
  EXPECT_EQ(saved["event_cores"], 4);
  EXPECT_EQ(saved["event_next"], 2);
  EXPECT_EQ(saved["event_completed"], 1);
  EXPECT_EQ(saved["attack_serial"], 33);
  EXPECT_EQ(saved["routes"], nlohmann::json({"predator", "tide"}));
  EXPECT_EQ(saved["linked_damage"]["partial"], true);
  EXPECT_EQ(saved["elapsed"], f.run.elapsed);
  EXPECT_EQ(saved["content_revision"], "exclusive_v1");
  EXPECT_EQ(saved["balance_revision"], Progression::BALANCE_REVISION);
  // What steers the next offers.
  EXPECT_EQ(saved["fleet_seen"], true);
  EXPECT_EQ(saved["route_misses"], nlohmann::json({{"predator", 2}}));
  EXPECT_EQ(saved["new_routes"], nlohmann::json({"servant"}));
  EXPECT_EQ(saved["advanced_queue"], nlohmann::json({"claw_fan"}));
  EXPECT_EQ(saved["advanced_seen"], nlohmann::json({"claw_break"}));
  EXPECT_EQ(saved["advanced_wait"], nlohmann::json({{"claw_fan", 1}}));
  // And what is saved reads back as the run's snapshot.
  EXPECT_EQ(Checkpoint::read(saved).checkpoint, f.run.checkpoint());
  // A snapshot reflects the run at the time of the call: the state changed after the write shows
  // up here without another write.
  f.run.state = RunState::play;
  EXPECT_EQ(f.run.checkpoint().state, "play");
}
