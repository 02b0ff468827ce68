// Resuming a saved run: every checkpoint a played run writes, resumed in a fresh game and written again, is the
// same checkpoint; a resumed run replays to itself and its generator draws what the interrupted one would have;
// damaged checkpoints are refused, clamped or resumed as decided, never a crash; money is paid once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/RelicLegacy.h"
#include "growth/RelicRuntime.h"
#include "growth/Relics.h"
#include "profile/Checkpoint.h"
#include "run/Events.h"
#include "run/RunRules.h"
#include "support/FakeFileSystem.h"
#include "support/HeadlessPlayer.h"
#include "support/RunFixture.h"
#include "support/RunHash.h"

namespace {

// A profile that may carry every weapon.
Profile& armed_profile(RunFixture& f) {
  Profile& p = f.with_profile();
  // The tests go on to start runs with weapons picked by id, so the list is replaced by the full
  // set instead of keeping what a new profile would have.
  p.unlocked_weapons = {Weapons::IDS.begin(), Weapons::IDS.end()};
  return p;
}

// Short stages, so a few seconds of play pass a milestone.
std::shared_ptr<RunRules> short_stages() {
  // Each call makes its own object, so the game that writes a checkpoint and the game that resumes
  // it run under equal rules without sharing an instance.
  auto rules = std::make_shared<RunRules>();
  rules->boss_time = 30.0;
  return rules;
}

// A checkpoint as it was written, with the generator of the run at that moment.
struct Written {
  ActiveRun saved;
  // Copied at the moment of the write, so a test can compare what the two generators draw next,
  // not just the state text kept in the checkpoint. The 0 is only a placeholder until the
  // aggregate is filled.
  Rng rng{0};
};

// A fresh game whose profile holds a saved run, resumed.
struct Resumed {
  // The fixture is a member, so the resumed run stays alive and playable for as long as the
  // Resumed object does.
  RunFixture f;
  bool ok = false;
  explicit Resumed(const ActiveRun& saved, std::shared_ptr<RunRules> rules = nullptr) {
    Profile& p = armed_profile(f);
    // The rules go in before the resume, just as the tests set them before start. With a null
    // pointer the fixture keeps its own.
    if (rules) f.run.tuning = rules;
    p.active_run = saved;
    ok = f.run.resume_checkpoint();
  }
  // A successful resume saves the run again into the profile, so this is the second writing and
  // not the checkpoint that was passed in. Compare the two to find a field that was lost on the
  // way.
  nlohmann::json written() const { return f.profile->active_run->checkpoint; }
};

// A saved run from a short real start: a valid checkpoint to damage.
ActiveRun started_run(const std::string& map = "well", const std::string& weapon = "whip") {
  RunFixture f;
  armed_profile(f);
  RunOptions options;
  options.map_id = map;
  options.difficulty = 2;
  // EXPECT and not ASSERT, because the fatal macros contain a bare return and cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(f.run.start(77, weapon, options));
  // A step is a sixtieth of a second, so the saved run is 1.5 s old and still in play, which the
  // damage cases rely on when they expect the play state back.
  f.step(90);
  EXPECT_TRUE(f.run.write_checkpoint());
  // Returned by value, since the fixture and its profile end with this function.
  return *f.profile->active_run;
}

// The keys a resume refreshes instead of keeping: a resumed traveler always has half a second of grace.
nlohmann::json without_refreshed(nlohmann::json checkpoint) {
  // The argument is a copy, so erasing the key leaves the caller's checkpoint whole.
  checkpoint.erase("invincible");
  return checkpoint;
}

}  // namespace

TEST(CheckpointResume, EveryWrittenCheckpointResumesToItselfAndReplays) {
  int resumed = 0;
  int milestones = 0;
  for (int seed = 1; seed <= 100; ++seed) {
    // The weapon changes with each seed and the map every four, so twelve seeds cover each pairing
    // of the first four weapons with the three maps. Seed 29 takes weapon 1, map 1 (29 / 4 = 7, 7
    // % 3 = 1) and difficulty 5.
    const std::string weapon(Weapons::IDS[static_cast<size_t>(seed % 4)]);
    const std::string map(Expedition::MAP_IDS[static_cast<size_t>((seed / 4) % 3)]);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " " << map << " " << weapon);
    RunFixture f;
    Profile& p = armed_profile(f);
    f.run.tuning = short_stages();
    std::vector<Written> written;
    // Connected before the start, so that the checkpoint written on entering the first stage is
    // caught as well.
    p.changed.connect([&] {
      if (!p.active_run) return;
      // The signal can come again while the saved checkpoint is the same. Skipping the repeat
      // keeps one entry per checkpoint, with the generator as it stood when that checkpoint was
      // first seen.
      if (!written.empty() && written.back().saved.checkpoint == p.active_run->checkpoint) return;
      written.push_back({*p.active_run, f.run.rng});
    });
    RunOptions options;
    options.map_id = map;
    options.difficulty = seed % 6;
    ASSERT_TRUE(f.run.start(seed * 7919, weapon, options));
    HeadlessPlayer player(static_cast<uint64_t>(seed));
    // Most seeds play a few seconds after the start; every eighth is helped on past the first boss (health kept
    // full, power at 4 or more), so its milestone and the next stage's entry are written too.
    const auto helped = [](::Run& run) {
      run.hp = run.progress->stats.max_hp;
      // Only a floor: power that growth has already carried past 4 is left alone.
      run.progress->stats.power = std::max(run.progress->stats.power, 4.0);
    };
    // Twelve seeds, 8 to 96, play 90 s, which is three times the 30 s boss time. The others play 3
    // s, which is enough for the checkpoint of the start and keeps a hundred runs quick.
    const bool long_run = seed % 8 == 0;
    // An empty function means no help. It is spelled out as std::function because the lambda and a
    // null have no common type for the conditional.
    play_run(f.run, player, long_run ? 60 * 90 : 60 * 3, 0, long_run ? helped : std::function<void(::Run&)>());
    ASSERT_FALSE(written.empty());

    for (const Written& w : written) {
      Resumed r(w.saved, short_stages());
      ASSERT_TRUE(r.ok);
      ++resumed;
      // Counted so that the check after the loop can prove the milestone path was really taken;
      // without it the test could pass on stage entries alone.
      if (w.saved.checkpoint["state"] == "milestone") ++milestones;
      EXPECT_EQ(without_refreshed(r.written()), without_refreshed(w.saved.checkpoint));
      // The generator draws exactly what the interrupted one would have drawn next.
      Rng interrupted = w.rng;
      Rng continued = r.f.run.rng;
      for (int i = 0; i < 16; ++i) ASSERT_EQ(continued.randi(), interrupted.randi());
    }

    // The last checkpoint resumed twice and played from the same commands gives the same run.
    if (seed % 10 == 0) {
      uint64_t hashes[2] = {};
      for (uint64_t& hash : hashes) {
        Resumed r(written.back().saved, short_stages());
        ASSERT_TRUE(r.ok);
        // The same player seed in both passes, so the checkpoint and the player start out
        // identical and a differing hash means the resume left something undetermined.
        HeadlessPlayer again(5);
        hash = play_run(r.f.run, again, 60 * 6).hash;
      }
      EXPECT_EQ(hashes[0], hashes[1]);
    }
  }
  // Each of the 100 seeds must have written at least one checkpoint, so fewer resumes than that
  // would mean the loop was cut short.
  EXPECT_GE(resumed, 100);
  EXPECT_GT(milestones, 0) << "some runs reach a milestone and resume on its page";
}

TEST(CheckpointResume, ARunWellIntoItsLastStageIsTakenBackFieldForField) {
  // A run played into its third stage, carrying relics, with upgrades taken and devours made, on a profile with
  // permanent upgrades and weapon training.
  RunFixture f;
  Profile& p = armed_profile(f);
  p.upgrades["power"] = 3;
  p.upgrades["vitality"] = 2;
  p.weapon_upgrades["whip"] = {{"edge", 2}, {"skill", 1}};
  f.run.tuning = short_stages();
  RunOptions options;
  options.map_id = "well";
  options.difficulty = 3;
  ASSERT_TRUE(f.run.start(4242, "whip", options));
  ::Run& run = f.run;
  // Given before the first tick, so that relic timers and figures have the whole run in which to
  // move away from their starting values.
  run.relics->ranks = {{"fang", 2}, {"cinder", 3}};
  HeadlessPlayer player(11);
  // A ceiling of 400 s so that a stuck run ends. Running out of it without reaching the third
  // stage is caught by the stage check after the loop.
  for (int i = 0; i < 60 * 400; ++i) {
    // Pages are answered before the stop condition is read, so an open level-up choice does not
    // hide that the run has come far enough.
    player.answer_pages(run);
    if (run.stage_index == 2 && run.stage_elapsed > 12.0 && run.state == RunState::play) break;
    // Any other state, such as a lost run, fails here at once instead of ticking on to the
    // ceiling.
    ASSERT_TRUE(run.state == RunState::play || run.state == RunState::upgrade || run.state == RunState::milestone);
    run.hp = run.progress->stats.max_hp;
    run.progress->stats.power = std::max(run.progress->stats.power, 4.0);
    run.tick(1.0 / 60.0, player.command(run));
  }
  ASSERT_EQ(run.stage_index, 2);
  // These checks guard the comparison further down: if no choice, devour or boss had happened, the
  // matching fields would still hold a fresh start's values and prove nothing.
  ASSERT_GT(run.progress->choices_taken, 0);
  ASSERT_GT(run.evolution->captures, 0);
  ASSERT_EQ(run.cleared_bosses.size(), 2U);

  // What play leaves where a fresh start of the same plan puts it is moved by hand, so that a field the resume
  // forgot would come back as the fresh start's and show.
  const std::vector<std::string> well_elites = Roster::pool("well", "elite");
  run.run_id += ":2";
  run.session_seconds = run.elapsed + 40.0;
  // Reversed and not invented, because an order is accepted only as the map's own nine elites
  // without repeats.
  run.elite_order.assign(well_elites.rbegin(), well_elites.rend());
  run.elite_index = 4;
  run.portal_enabled = !run.portal_enabled;
  // Moves to another of the three stages and stays in range whatever the plan chose: 0 becomes 1,
  // and 2 becomes 0.
  run.portal_stage = (run.portal_stage + 1) % 3;
  run.portal_at += 7.5;
  run.portal_seen = true;
  run.portal_used = true;
  run.room_kind = run.room_kind == "catch" ? "pinball" : "catch";
  run.room_seed += 1;
  // More than the half second a resume grants. This test compares invincible too, and expects the
  // longer time to come back as 0.8 instead of being cut to the grace.
  run.invincible = 0.8;
  run.ritual_time = 3.5;
  run.devour_cooldown = 1.25;
  run.dodge_cooldown = 0.75;
  run.ceasefire = true;
  run.side_core_rewards = 9;
  run.environment_cycle = 3;
  run.progress->rerolls = 1;
  run.progress->pending_choices = 1;
  run.progress->fleet_seen = !run.progress->fleet_seen;
  run.progress->route_misses["tide"] = 2;
  run.progress->new_routes = {"tide"};
  run.progress->advanced_queue = {"whip_net"};
  run.progress->advanced_seen = {"whip_sever"};
  run.progress->advanced_wait = {{"whip_net", 2}};
  run.elite_kills = 2;
  run.elite_core_total += 7;
  run.evolution->serial += 5;
  run.reward_kills -= 3;
  run.reward_essence -= 2;
  run.events->core_rewards = 6;
  run.events->completed = 2;
  run.events->next_index = 3;
  run.linked_damage_partial = true;
  run.state = RunState::milestone;  // after the last boss, its page open
  ASSERT_TRUE(run.write_checkpoint());
  // A copy, kept apart from the profile so that nothing done later can change what is compared.
  const nlohmann::json taken = f.profile->active_run->checkpoint;

  RunFixture fresh;
  // This profile has no permanent upgrades or weapon training, so the ranks they brought into the
  // played run differ from this start as well, although seed, weapon and options are the same.
  armed_profile(fresh);
  fresh.run.tuning = short_stages();
  ASSERT_TRUE(fresh.run.start(4242, "whip", options));
  const nlohmann::json start = fresh.run.checkpoint().to_json();
  // Only the plan handed to the start and the revisions written as constants are the same as a fresh start's.
  const std::vector<std::string> same_as_start = {
      "seed",       "map_id",          "boss_order",       "weapon",
      "difficulty", "growth_revision", "content_revision", "balance_revision"};
  // The check works in both directions: listed keys must equal the fresh start's and all others
  // must differ. A key newly added to Checkpoint::keys() therefore fails here until the play or
  // the changes by hand move it, or it joins the list.
  for (const std::string& key : Checkpoint::keys()) {
    const bool same = std::find(same_as_start.begin(), same_as_start.end(), key) != same_as_start.end();
    EXPECT_EQ(taken[key] == start[key], same) << key;
  }

  // The resuming profile lacks the upgrades and training of the first one, so those ranks can only
  // come from the checkpoint.
  Resumed r(*f.profile->active_run, short_stages());
  ASSERT_TRUE(r.ok);
  const nlohmann::json again = r.f.run.checkpoint().to_json();
  // Key by key first, because a failure then names the field; the comparison of the whole saved
  // object follows.
  for (const std::string& key : Checkpoint::keys()) EXPECT_EQ(again[key], taken[key]) << key;
  EXPECT_EQ(r.written(), taken) << "and the saved run is written as it was";
}

TEST(CheckpointResume, DamagedCheckpointsAreRefusedClampedOrResumedAsDecided) {
  const ActiveRun base = started_run();
  using Check = std::function<void(const ::Run&)>;
  struct Case {
    const char* what;
    // Only the top level is merged: a map such as ranks replaces the saved one entirely.
    nlohmann::json change;  // merged over the saved checkpoint; null removes a key
    // Expected of both Checkpoint::valid and the resume itself, which must agree.
    bool resumes;
    Check check;
  };
  const std::vector<std::string> well_elites = Roster::pool("well", "elite");
  std::vector<std::string> eight = well_elites;
  eight.pop_back();
  std::vector<std::string> repeated = well_elites;
  // Still nine entries, so the repeat is the one thing wrong with the order and its length cannot
  // be what gets it refused.
  repeated[8] = repeated[0];
  std::vector<std::string> foreign = Roster::pool("courtyard", "elite");
  std::vector<std::string> shared = Roster::pool("courtyard", "elite");
  shared[4] = well_elites[2];  // one of this map's among another's
  // An empty function, for cases where being refused, or resuming and playing on, is all there is
  // to check.
  const Check none;
  const Case cases[] = {
      // The text's own edges.
      {"energy 100", {{"energy", 100}}, true, [](const ::Run& r) { EXPECT_EQ(r.energy, 100.0); }},
      {"energy 100.5", {{"energy", 100.5}}, false, none},
      {"energy below 0", {{"energy", -0.5}}, false, none},
      {"hp 0", {{"hp", 0}}, false, none},
      {"difficulty 6", {{"difficulty", 6}}, false, none},
      {"no elite order: the fresh one",
       {{"elite_order", nullptr}},
       true,
       [&](const ::Run& r) {
         // The fresh order equals the saved one because the checkpoint still carries the same seed
         // and map, from which the restoring start draws it again.
         EXPECT_EQ(r.elite_order, base.checkpoint["elite_order"].get<std::vector<std::string>>());
       }},
      {"an elite order of 8", {{"elite_order", eight}}, false, none},
      {"an elite order with a repeat", {{"elite_order", repeated}}, false, none},
      {"another map's elites under this roster", {{"elite_order", foreign}}, false, none},
      {"another map's elites under the shared roster, filtered on resume",
       {{"elite_order", shared}, {"content_revision", "shared_v1"}},
       true,
       [&](const ::Run& r) {
         // Fatal before the indexing below. It leaves only this lambda, so the remaining cases
         // still run.
         ASSERT_EQ(r.elite_order.size(), 9U);
         // The id stood at position 4 of the damaged order. The foreign ids around it are dropped,
         // which moves it to the front, and the rest of this map's pool fills the order up to
         // nine.
         EXPECT_EQ(r.elite_order[0], well_elites[2]) << "the saved id of this map's pool comes first";
         for (const auto& id : r.elite_order)
           EXPECT_NE(std::find(well_elites.begin(), well_elites.end(), id), well_elites.end());
       }},
      {"an unknown content revision", {{"content_revision", "exclusive_v9"}}, false, none},
      // Required keys, ids and ranges.
      {"no hp", {{"hp", nullptr}}, false, none},
      {"an unknown map", {{"map_id", "moon"}}, false, none},
      {"an unknown weapon", {{"weapon", "spear"}}, false, none},
      {"an unknown state", {{"state", "pause"}}, false, none},
      {"an unknown room", {{"room_kind", "arcade"}}, false, none},
      {"two bosses", {{"boss_order", {"keeper", "well_eye"}}}, false, none},
      {"a boss twice", {{"boss_order", {"keeper", "keeper", "well_eye"}}}, false, none},
      {"another map's boss", {{"boss_order", {"keeper", "well_eye", "binder"}}}, false, none},
      {"stage 3", {{"stage", 3}}, false, none},
      {"level 0", {{"level", 0}}, false, none},
      // Fractions where a whole number indexes tables.
      {"stage 1.5", {{"stage", 1.5}}, false, none},
      {"difficulty 2.5", {{"difficulty", 2.5}}, false, none},
      {"level 1.5", {{"level", 1.5}}, false, none},
      {"a fractional rank", {{"ranks", {{"rend", 1.5}}}}, false, none},
      // Types.
      {"xp as text", {{"xp", "12"}}, false, none},
      {"playing seconds as a flag", {{"session_seconds", true}}, false, none},
      {"a flag as a number", {{"portal_seen", 1}}, false, none},
      {"an optional flag as text", {{"ceasefire", "yes"}}, false, none},
      {"a route that is not text", {{"routes", {"predator", 3}}}, false, none},
      {"ranks that are not a map", {{"meta", {1, 2}}}, false, none},
      {"introduced kinds that are not a map", {{"introduced", {1}}}, false, none},
      // The seed and the generator state: strict 64-bit decimal text.
      {"a negative seed", {{"seed", "-5"}}, false, none},
      {"a seed with trailing text", {{"seed", "77x"}}, false, none},
      {"a seed past 64 bits", {{"seed", "99999999999999999999"}}, false, none},
      {"a seed as a number", {{"seed", 77}}, false, none},
      {"an empty seed", {{"seed", ""}}, false, none},
      {"a negative generator state", {{"rng_state", "-1"}}, false, none},
      {"the largest generator state",
       {{"rng_state", "18446744073709551615"}},
       true,
       [](const ::Run& r) { EXPECT_EQ(r.rng.state(), 18446744073709551615ULL); }},
      // Clamped.
      {"ranks past their limits and unknown ids",
       {{"meta", {{"agility", 70}, {"luck", 3}}}, {"ranks", {{"rend", 99}, {"nothing", 2}}}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.progress->meta.at("agility"), 10);
         // Unknown ids are dropped, not kept at 0, so code that walks the map never meets an id
         // without a definition.
         EXPECT_EQ(r.progress->meta.count("luck"), 0U);
         EXPECT_EQ(r.progress->ranks.at("rend"), Progression::max_rank("rend"));
         EXPECT_EQ(r.progress->ranks.count("nothing"), 0U);
         EXPECT_GT(r.dodge_period(), 0.0);
       }},
      {"relic ranks past the limit and unknown relics",
       {{"relics", {{"boots", 9}, {"crown", 1}}}},
       true,
       [](const ::Run& r) {
         // Comparing the whole map shows both effects at once: boots cut from 9 to the limit, and
         // crown gone.
         EXPECT_EQ(r.relics->ranks, (std::map<std::string, int>{{"boots", Relics::MAX_RANK}}));
       }},
      {"negative choices and rerolls",
       {{"pending_choices", -3}, {"rerolls", -2}, {"choices_taken", -1}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.progress->pending_choices, 0);
         EXPECT_EQ(r.progress->rerolls, 0);
         EXPECT_EQ(r.progress->choices_taken, 0);
       }},
      {"a negative elite position", {{"elite_index", -1}}, true, [](const ::Run& r) { EXPECT_EQ(r.elite_index, 8); }},
      {"an elite position far past the order",
       {{"elite_index", 1000000001}},
       true,
       [](const ::Run& r) {
         // The position wraps around the nine entries: 1000000001 % 9 is 2. The case before it
         // wraps the other way, from -1 to 8, where a plain C++ remainder would have stayed at -1.
         EXPECT_EQ(r.elite_index, 1000000001 % 9);
         EXPECT_FALSE(r.next_elite_selection().id.empty());
       }},
      {"negative counters",
       {{"kills", -40}, {"environment_cycle", -4}, {"side_cores", -8}, {"event_cores", -2}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.kills, 0);
         EXPECT_EQ(r.environment_cycle, 0);
         EXPECT_EQ(r.side_core_rewards, 0);
         EXPECT_EQ(r.events->core_rewards, 0);
         EXPECT_GE(r.reward_breakdown().total(), 0);
       }},
      {"counters at the type's limit, held where the run can still count on",
       {{"kills", 2147483647},
        {"level", 2147483647},
        {"elite_kills", 2147483647},
        {"elite_core_total", nullptr},
        {"evolution_serial", 2147483647}},
       true,
       [](const ::Run& r) {
         // Held well below 2147483647, which leaves room for more than a billion further counts
         // before an int would overflow.
         EXPECT_EQ(r.kills, 1000000000);
         EXPECT_EQ(r.progress->level, 1000000000);
         // With the total missing it is worked out as five per elite. Five times a kill count this
         // large does not fit a 32-bit int, so the result has to be held at the limit and not wrap
         // to a negative.
         EXPECT_EQ(r.elite_core_total, 1000000000);
         EXPECT_EQ(r.evolution->serial, 1000000000);
       }},
      {"more experience than the level needs",
       {{"level", 3}, {"xp", 1e300}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.progress->level, 3);
         // The excess buys no level: the run stays at 3 with its experience just short of the
         // next, so the next gain brings the level-up in the usual way.
         EXPECT_LT(r.progress->xp, r.progress->xp_needed());
         EXPECT_GT(r.progress->xp, r.progress->xp_needed() - 1.0);
       }},
      {"more health than the traveler can hold",
       {{"hp", 1e9}},
       true,
       [](const ::Run& r) { EXPECT_EQ(r.hp, r.progress->stats.max_hp); }},
      {"half a level's experience under balance revision 1",
       {{"balance_revision", 1}, {"level", 4}, {"xp", 0.5 * Progression::experience_needed(4, 1)}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.progress->level, 4);
         // What carries over between the curves is the share of the level, not the points: half of
         // level 4 on the old curve is half of it on the current one. In the next case the share
         // is 2, which is held to 0.999999.
         EXPECT_DOUBLE_EQ(r.progress->xp, 0.5 * Progression::experience_needed(4));
       }},
      {"no balance revision: the oldest curve",
       {{"balance_revision", nullptr}, {"level", 2}, {"xp", 2 * Progression::experience_needed(2, 1)}},
       true,
       [](const ::Run& r) { EXPECT_DOUBLE_EQ(r.progress->xp, 0.999999 * Progression::experience_needed(2)); }},
      // Records whose damage is ignored: their defaults instead.
      {"relic timers that are not a map", {{"relic_runtime", {1, 2}}}, true, none},
      {"devour totals with a damaged bucket",
       {{"evolution_totals", {{"live", 4}, {"damage", {{"attack", "lots"}}}}}},
       true,
       [](const ::Run& r) {
         // Only the damaged bucket falls back to 0; the readable figure beside it in the same
         // record is kept.
         EXPECT_EQ(r.evolution->live_total, 4);
         EXPECT_EQ(r.evolution->damage_totals.attack, 0.0);
       }},
      {"no linked damage: the figure covers part of the run",
       {{"linked_damage", nullptr}},
       true,
       [](const ::Run& r) {
         EXPECT_TRUE(r.linked_damage_partial);
         EXPECT_EQ(r.builds->damage_total, 0.0);
       }},
      {"a negative linked damage",
       {{"linked_damage", {{"amount", -5}}}},
       true,
       [](const ::Run& r) { EXPECT_TRUE(r.linked_damage_partial); }},
      // Relic timers and damage figures no run reaches: held to what one can, never taken as they stand.
      {"relic timers past their reach and huge relic counts",
       {{"elapsed", 40.0},
        {"relics", {{"boots", 3}, {"vow_seal", 2}}},
        {"relic_runtime",
         {{"boots_until", 1e300},
          {"wax_last_hurt", 1e300},
          {"embryo", 1e300},
          {"mirror_next", -1e300},
          {"move_dodges", 1e300},
          {"natural_hits", -4},
          {"damage_total", 1e300}}}},
       true,
       [](const ::Run& r) {
         // The cast also checks which engine was built, since the timers' names and limits differ
         // between the two.
         const auto* relics = dynamic_cast<const RelicRuntime*>(r.relics.get());
         ASSERT_NE(relics, nullptr);
         // Each limit is measured from the resumed clock of 40 s: haste may last 2 s more, giving
         // 42, and the embryo 12 s more, giving 52. A moment that has already happened, such as
         // the last hurt, can be no later than 40.
         EXPECT_EQ(relics->boots_until, 42.0) << "the longest haste from the resumed clock";
         EXPECT_EQ(relics->wax_last_hurt, 40.0) << "the vow seal charges 6 s on, not never";
         EXPECT_EQ(relics->embryo_until, 52.0);
         EXPECT_EQ(relics->mirror_next, 0.0);
         EXPECT_EQ(relics->move_dodges, 1'000'000'000);
         EXPECT_EQ(relics->natural_hits, 0.0);
         EXPECT_EQ(r.damage_breakdown().relic, Checkpoint::LARGEST_DAMAGE);
       }},
      {"older relic timers past their reach under growth revision 1",
       {{"elapsed", 40.0},
        {"growth_revision", 1},
        {"relics", {{"boots", 1}}},
        {"relic_runtime", {{"boots", 1e300}, {"three_lamps", 1e300}, {"damage", 1e300}}}},
       true,
       [](const ::Run& r) {
         const auto* relics = dynamic_cast<const RelicLegacy*>(r.relics.get());
         ASSERT_NE(relics, nullptr);
         // The older engine at rank 1 allows 1.2 s of haste, so the limit is 40 + 1.2.
         EXPECT_EQ(relics->boots_until, 41.2);
         EXPECT_EQ(relics->three_lamps, 40.0) << "no longer than the run";
         EXPECT_EQ(relics->damage_total, Checkpoint::LARGEST_DAMAGE);
       }},
      {"damage figures of 1e300: the report's total stays finite",
       {{"linked_damage", {{"amount", 1e300}, {"partial", false}}},
        {"evolution_totals", {{"damage", {{"attack", 1e300}, {"skill", 1e300}, {"servant", -3}}}}}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.builds->damage_total, Checkpoint::LARGEST_DAMAGE);
         EXPECT_FALSE(r.linked_damage_partial);
         const DamageBreakdown d = r.damage_breakdown();
         EXPECT_EQ(d.attack, Checkpoint::LARGEST_DAMAGE);
         EXPECT_EQ(d.skill, Checkpoint::LARGEST_DAMAGE);
         // A negative figure counts as 0, so it cannot lower the total.
         EXPECT_EQ(d.servant, 0.0);
         // Two figures of 1e300 would still add up, but damage gathered onto such a number would
         // vanish in rounding; the limit on each part keeps the sum of all seven finite and
         // usable.
         EXPECT_TRUE(std::isfinite(d.attack + d.skill + d.predator + d.corrosion + d.servant + d.relic + d.linked));
       }},
      {"no growth revision: the older relic engine",
       {{"growth_revision", nullptr}},
       true,
       [](const ::Run& r) {
         EXPECT_EQ(r.progress->revision, 1);
         EXPECT_FALSE(r.relics->has_record());
       }},
      // Clocks a run could never reach, and countdowns that would never end: each would stand still.
      {"a run clock at 1000 hours", {{"elapsed", 3600000.0}}, true, none},
      {"a run clock past 1000 hours", {{"elapsed", 3600000.5}}, false, none},
      {"a run clock of 1e300", {{"elapsed", 1e300}}, false, none},
      {"a stage clock of 1e300", {{"stage_elapsed", 1e300}}, false, none},
      {"playing seconds of 1e300", {{"session_seconds", 1e300}}, false, none},
      {"a devour cooldown of 1e300", {{"skill_cooldown", 1e300}}, false, none},
      {"a dodge cooldown of 1e300", {{"dodge_cooldown", 1e300}}, false, none},
      {"invincibility of 1e300", {{"invincible", 1e300}}, false, none},
      {"a ritual of 1e300", {{"ritual_time", 1e300}}, false, none},
      {"a portal planned at 1e300: it never opens, nothing stands still",
       {{"portal_at", 1e300}},
       true,
       [](const ::Run& r) { EXPECT_FALSE(r.can_enter_portal()); }},
      {"no elite cores: five per elite",
       {{"elite_core_total", nullptr}, {"elite_kills", 3}},
       true,
       [](const ::Run& r) { EXPECT_EQ(r.elite_core_total, 15); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActiveRun saved = base;
    for (const auto& [key, value] : c.change.items()) {
      // Null marks removal in this table, so a key that is present with a null value cannot be
      // expressed as a case.
      if (value.is_null()) {
        saved.checkpoint.erase(key);
      } else {
        saved.checkpoint[key] = value;
      }
    }
    // Checked on the raw checkpoint before the resume. Values that get clamped count as valid
    // here; only damage that has no agreed repair is refused.
    EXPECT_EQ(Checkpoint::valid(saved.checkpoint), c.resumes);
    Resumed r(saved);
    EXPECT_EQ(r.ok, c.resumes);
    if (!r.ok) {
      EXPECT_EQ(r.f.run.state, RunState::title);
      EXPECT_EQ(r.f.profile->active_run->checkpoint, saved.checkpoint) << "a refused run stays as saved";
      continue;
    }
    EXPECT_EQ(r.f.run.state, RunState::play);
    // Before any step, because playing on would already move values such as energy, health and
    // timers.
    if (c.check) c.check(r.f.run);
    const double clock = r.f.run.elapsed;
    r.f.step(30);  // and it plays, its clock moving
    // Half a second is added in thirty small parts. At 3600000 s a double still resolves a
    // sixtieth of a second easily, so the clock moves; at 1e300 the addition would change nothing,
    // which is why such clocks are refused.
    EXPECT_NEAR(r.f.run.elapsed, clock + 0.5, 1e-6);
  }
}

TEST(CheckpointResume, PlayingSecondsOfTheLastBankingAreHeldToTheClocksBound) {
  ActiveRun saved = started_run();
  // This is the figure kept beside the checkpoint, not the key inside it, which stays as the start
  // wrote it. The resumed run takes this one, and the bound itself is still allowed.
  saved.session_seconds = 3600000.0;
  {
    Resumed r(saved);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.f.run.session_seconds, 3600000.0);
  }
  // Past it, whether set in this session or read from the file (where the reading holds it to 2^53 - 1).
  saved.session_seconds = 1e300;
  nlohmann::json file = saved.to_json();
  // Set in the JSON directly, so that from_json meets 1e300 whatever to_json made of it. Held to
  // 2^53 - 1 it is still far beyond 3600000 and must be refused too.
  file["session_seconds"] = 1e300;
  for (const ActiveRun& damaged : {saved, ActiveRun::from_json(file)}) {
    Resumed r(damaged);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.f.run.state, RunState::title);
    EXPECT_FALSE(r.f.run.can_resume_checkpoint());
  }
}

TEST(CheckpointResume, AResumeRestoresTheRunAtItsStageEntry) {
  RunFixture f;
  Profile& p = armed_profile(f);
  RunOptions options;
  options.map_id = "corridor";
  ASSERT_TRUE(f.run.start(31, "arrow", options));
  f.step(120);
  f.run.state = RunState::milestone;
  f.run.stage_index = 1;
  f.run.kills = 40;
  // Enough experience to leave a level-up choice waiting, which decides the state expected after
  // the milestone at the end.
  f.run.progress->gain(500);
  f.run.events->completed = 1;
  f.run.ritual_time = 4.0;
  f.run.ceasefire = true;
  ASSERT_TRUE(f.run.write_checkpoint());
  const Checkpoint before = f.run.checkpoint();

  int notified = 0;
  Resumed r(*p.active_run);
  ASSERT_TRUE(r.ok);
  ::Run& run = r.f.run;
  // Connected after the resume, so only changes made from here on are counted, not those of the
  // restoring start.
  run.state_changed.connect([&] { ++notified; });
  EXPECT_EQ(run.state, RunState::milestone);
  // The interrupted run had only its state set by hand, so the resume has to raise both flags from
  // the milestone state. Otherwise the stage would still be waiting for a boss already beaten.
  EXPECT_TRUE(run.boss_defeated && run.milestone_shown);
  EXPECT_EQ(run.run_id, before.run_id);
  EXPECT_EQ(run.map_id, "corridor");
  EXPECT_EQ(run.weapon_id, "arrow");
  EXPECT_EQ(run.stage_index, 1);
  EXPECT_EQ(run.kills, 40);
  EXPECT_EQ(run.progress->level, before.level);
  EXPECT_EQ(run.events->completed, 1);
  EXPECT_EQ(run.ritual_time, 4.0);
  EXPECT_TRUE(run.ceasefire) << "automatic attack keeps its pause";
  EXPECT_TRUE(run.enemies->units.empty()) << "the opening enemies of the restoring start are gone";
  // Counted from the resumed clock. Counted from zero, the next elite would be overdue in any run
  // older than a minute and would appear at once.
  EXPECT_EQ(run.elite_next, run.elapsed + 60.0);
  EXPECT_EQ(run.notice, "远征已恢复 · 从阶段入口继续");
  EXPECT_EQ(run.shown_hero_stage, run.progress->stats.hero_stage) << "no growth announcement";
  // The milestone goes on to the next stage as usual (to the level-up choice the experience brought).
  run.continue_stage();
  // The stage has already moved on to 2 while the choice is open; the page comes before play, not
  // instead of the next stage.
  EXPECT_EQ(run.state, RunState::upgrade);
  EXPECT_EQ(run.stage_index, 2);
  EXPECT_GE(notified, 1);
}

TEST(CheckpointResume, MoneyAlreadyPaidIsNeverPaidAgain) {
  // Receipts worth 12 cores over saved side cores of 8: 12 side cores, the portal used.
  {
    ActiveRun saved = started_run();
    saved.checkpoint["side_cores"] = 8;
    saved.checkpoint["portal_used"] = false;
    // Receipts are kept beside the checkpoint and can be newer than it, so they win over a smaller
    // saved figure.
    saved.receipts["room:1"] = RoomResult{"room:1", "catch", 0, 2, 70, 7, 0, 30.0};
    saved.receipts["room:2"] = RoomResult{"room:2", "parkour", 1, 1, 40, 5, 2, 40.0};
    saved.receipts["room:3"] = RoomResult{"room:3", "pinball", 0, 0, 10, -9, 0, 20.0};
    Resumed r(saved);
    ASSERT_TRUE(r.ok);
    // The receipts give 7 + 5 + 0 = 12, and the larger of that and the saved 8 is kept. Adding
    // them would give 20 and pay rooms twice, while counting the -9 would give 3.
    EXPECT_EQ(r.f.run.side_core_rewards, 12) << "a negative receipt counts nothing";
    // The checkpoint said false; a receipt proves that the portal was entered.
    EXPECT_TRUE(r.f.run.portal_used);
    EXPECT_EQ(r.f.run.room_receipts.at("room:3").reward, 0);
  }
  // A run that paid a room and banked its cores, interrupted and resumed, pays nothing of it again.
  RunFixture f;
  Profile& p = armed_profile(f);
  ASSERT_TRUE(f.run.start(8, "claw"));
  f.step(60);
  f.run.room_receipts["room:9"] = RoomResult{"room:9", "catch", 0, 3, 120, 12, 0, 30.0};
  f.run.side_core_rewards = 12;
  f.run.portal_used = true;
  // Written before the banking, so the checkpoint itself knows nothing of the payment. What was
  // paid has to reach the resumed run through the figure beside it.
  ASSERT_TRUE(f.run.write_checkpoint());
  f.run.bank_rewards();
  const int64_t cores = p.cores;
  ASSERT_GE(cores, 12);

  RunFixture g;
  Profile& q = armed_profile(g);
  q.cores = cores;
  // Copied after the banking together with the cores, as a profile saved at that moment would hold
  // both.
  q.active_run = p.active_run;
  ASSERT_TRUE(g.run.resume_checkpoint());
  EXPECT_EQ(g.run.banked_cores, f.run.banked_cores);
  // Nothing was earned since, so the amount already paid covers the whole reward and the balance
  // must not move.
  EXPECT_EQ(g.run.bank_rewards(), 0);
  EXPECT_EQ(q.cores, cores);
  // A negative paid figure is taken as nothing paid, never as cores owed back.
  q.active_run->paid = -50;
  // The same game resumes a second time, over the run it is already holding.
  ASSERT_TRUE(g.run.resume_checkpoint());
  EXPECT_EQ(g.run.banked_cores, 0);
}

TEST(CheckpointResume, BankingUpdatesOnlyARunThatIsSaved) {
  RunFixture f;
  Profile& p = armed_profile(f);
  ASSERT_TRUE(f.run.start(4, "claw"));
  f.run.kills = 30;
  f.run.reward_kills = 30;
  // Dropped after the start, which had saved the run, so that the banking finds no saved run to
  // update.
  p.active_run.reset();
  // The cores are still paid; only the note of the payment has nowhere to go.
  EXPECT_GT(f.run.bank_rewards(), 0);
  EXPECT_FALSE(p.active_run.has_value()) << "no checkpoint-less saved run is made";
}

TEST(CheckpointResume, AResumeThatCannotBeSavedPutsTheSavedRunBack) {
  FakeFileSystem fs;
  RunFixture f;
  Profile& p = armed_profile(f);
  p.attach_storage(fs, "/data");
  p.load_profile();
  // Set again because the profile was loaded after armed_profile had unlocked the weapons.
  p.unlocked_weapons = {Weapons::IDS.begin(), Weapons::IDS.end()};
  const ActiveRun saved = started_run("courtyard", "wheel");
  p.active_run = saved;
  // Saved while writing still works, so the failure below strikes the resume and not the
  // preparation.
  ASSERT_TRUE(p.save());
  // Only writes fail. The resume itself gets through and breaks at its last part, saving the run
  // again, when the restoring start has already been made.
  fs.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; });
  EXPECT_FALSE(f.run.resume_checkpoint());
  EXPECT_EQ(f.run.state, RunState::title);
  ASSERT_TRUE(p.active_run.has_value());
  // The copy in memory must be the old one too, not a checkpoint of the half-finished resume,
  // because the second attempt below reads it from there.
  EXPECT_EQ(p.active_run->checkpoint, saved.checkpoint);
  fs.clear_failures();
  EXPECT_TRUE(f.run.resume_checkpoint()) << "and the player can try again";
  EXPECT_EQ(f.run.weapon_id, "wheel");
}
