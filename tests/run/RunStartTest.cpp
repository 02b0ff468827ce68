/*
 * Pins down what starting a run decides and what it leaves behind in the run and the profile. A
 * seed, a weapon and options go in; the map, the boss and elite orders, the portal and its room
 * come out, partly from the run's generator, partly from separate ones, with the profile's bags
 * and records steering the draws. Most tests start two or more fixtures with one difference and
 * compare the results. The rest cover starts that are refused, restored, made over another run or
 * undone because the first checkpoint cannot be saved.
 */
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "combat/Forms.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "growth/Progression.h"
#include "profile/Profile.h"
#include "run/Arena.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "support/FakeFileSystem.h"
#include "support/RunFixture.h"

namespace {

// What a start draws, gathered so that two runs can be compared in one step.
struct Plan {
  std::string map_id;
  std::vector<std::string> boss_order;
  std::vector<std::string> elite_order;
  bool portal_enabled;
  int portal_stage;
  double portal_at;
  std::string room_kind;
  uint32_t room_seed;
  // The generator's position after the start. It differs when one run took an extra draw, even if
  // all the visible choices happen to agree.
  uint64_t rng_state;

  // Compares every member, the portal time exactly: the same draws must give the same bits, so no
  // tolerance is wanted.
  bool operator==(const Plan&) const = default;
};

Plan plan_of(const Run& run) {
  // Filled by position, so the order has to follow the members of Plan. The neighbouring strings
  // and string lists would still compile if two were swapped.
  return {run.map_id,    run.boss_order, run.elite_order, run.portal_enabled, run.portal_stage,
          run.portal_at, run.room_kind,  run.room_seed,   run.rng.state()};
}

}  // namespace

TEST(RunStart, SameSeedWeaponAndOptionsGiveTheSamePlan) {
  // 0 is included because it is a seed like any other and must not be taken for a missing one.
  for (const int64_t seed : {0LL, 1LL, 77LL, 123456789LL}) {
    RunFixture a;
    RunFixture b;
    ASSERT_TRUE(a.run.start(seed, "claw"));
    ASSERT_TRUE(b.run.start(seed, "claw"));
    EXPECT_EQ(plan_of(a.run), plan_of(b.run)) << "seed " << seed;
    EXPECT_EQ(a.run.run_seed, seed);

    // With equal profiles the profile's bags draw alike too.
    RunFixture c;
    RunFixture d;
    // Each run gets its own profile, because a start draws from the profile's bags and would leave
    // a shared one changed for the second run.
    c.with_profile();
    d.with_profile();
    ASSERT_TRUE(c.run.start(seed, "claw"));
    ASSERT_TRUE(d.run.start(seed, "claw"));
    EXPECT_EQ(plan_of(c.run), plan_of(d.run)) << "seed " << seed;
  }
}

TEST(RunStart, ElitesAndPortalDoNotDependOnTheMapDraw) {
  // A profile refilling its map bag takes draws from the run's generator; a given map takes none. The elite
  // order and the portal plan come from generators of their own and stay the same.
  RunFixture drawn;
  drawn.with_profile();
  ASSERT_TRUE(drawn.run.start(4242, "claw"));
  RunFixture given;
  given.with_profile();
  RunOptions options;
  // Takes the map the other run drew, so both use the same elite pool and only the act of drawing
  // the map differs.
  options.map_id = drawn.run.map_id;
  ASSERT_TRUE(given.run.start(4242, "claw", options));

  EXPECT_EQ(drawn.run.elite_order, given.run.elite_order);
  EXPECT_EQ(drawn.run.portal_stage, given.run.portal_stage);
  EXPECT_EQ(drawn.run.portal_at, given.run.portal_at);
  EXPECT_EQ(drawn.run.room_kind, given.run.room_kind);
  EXPECT_EQ(drawn.run.room_seed, given.run.room_seed);
  EXPECT_NE(drawn.run.rng.state(), given.run.rng.state()) << "the map draw did move the run's generator";

  const auto pool = Roster::pool(drawn.run.map_id, "elite");
  auto sorted_order = drawn.run.elite_order;
  auto sorted_pool = pool;
  // Sorting both sides ignores the order but keeps the counts, so a repeated or a missing elite
  // would show.
  std::sort(sorted_order.begin(), sorted_order.end());
  std::sort(sorted_pool.begin(), sorted_pool.end());
  EXPECT_EQ(sorted_order, sorted_pool) << "the elite order is the whole pool once each";
}

TEST(RunStart, AGivenBossOrderStillTakesTheBossDraw) {
  RunFixture drawn;
  RunFixture given;
  RunOptions map_only;
  map_only.map_id = "well";
  // Copied from the options above, so the boss order is the only difference between the two runs.
  RunOptions with_bosses = map_only;
  with_bosses.boss_order = std::vector<std::string>{"keeper", "well_eye", "bell_priest"};
  ASSERT_TRUE(drawn.run.start(9, "claw", map_only));
  ASSERT_TRUE(given.run.start(9, "claw", with_bosses));
  EXPECT_EQ(given.run.boss_order, *with_bosses.boss_order);
  // The given order replaces the result of the draw but not the draw itself. If it were skipped,
  // everything drawn later would differ between the two runs.
  EXPECT_EQ(drawn.run.rng.state(), given.run.rng.state());
  for (const auto& boss : drawn.run.boss_order) {
    const auto pool = Expedition::pool("well");
    EXPECT_NE(std::find(pool.begin(), pool.end(), boss), pool.end()) << boss;
  }
}

TEST(RunStart, PortalIsForcedForNewcomersAndAfterTwoMisses) {
  // Seeds whose own portal roll fails, so only the forcing rules can open a portal.
  std::vector<int64_t> closed_seeds;
  for (int64_t seed = 0; closed_seeds.size() < 3 && seed < 200; ++seed) {
    // Started without a profile, so there are no records that could force a portal: a closed one
    // means that the roll failed.
    RunFixture probe;
    ASSERT_TRUE(probe.run.start(seed, "claw"));
    if (!probe.run.portal_enabled) closed_seeds.push_back(seed);
  }
  ASSERT_EQ(closed_seeds.size(), 3U);

  for (const int64_t seed : closed_seeds) {
    RunFixture newcomer;
    // A new profile has seen no room, which forces the portal in the first stage at 90 seconds.
    newcomer.with_profile();
    ASSERT_TRUE(newcomer.run.start(seed, "claw"));
    EXPECT_TRUE(newcomer.run.portal_enabled);
    EXPECT_EQ(newcomer.run.portal_stage, 0);
    EXPECT_EQ(newcomer.run.portal_at, 90.0);

    RunFixture veteran;
    Profile& p = veteran.with_profile();
    // One seen room is enough to end the newcomer rule, so the failed roll stands.
    p.rooms_seen = {"parkour"};
    ASSERT_TRUE(veteran.run.start(seed, "claw"));
    EXPECT_FALSE(veteran.run.portal_enabled) << "seed " << seed;

    RunFixture missed;
    Profile& q = missed.with_profile();
    q.rooms_seen = {"parkour"};
    // With a seen room the newcomer rule is out, which leaves two misses as the only thing that
    // can open this portal.
    q.portal_misses = 2;
    ASSERT_TRUE(missed.run.start(seed, "claw"));
    EXPECT_TRUE(missed.run.portal_enabled);
    // The forcing count does not skip the first draw: stage and time are what the roll's generator gives.
    EXPECT_EQ(missed.run.portal_stage, veteran.run.portal_stage);
    EXPECT_EQ(missed.run.portal_at, veteran.run.portal_at);
    // The veteran's portal is closed and still has a stage, a time and a room seed: these are
    // drawn whether or not the portal opens.
    EXPECT_EQ(missed.run.room_seed, veteran.run.room_seed);

    RunFixture hard;
    Profile& r = hard.with_profile();
    // The start is given no difficulty, so the one from the profile counts. No room has been seen
    // here either, so only the difficulty keeps the portal closed.
    r.difficulty = 1;
    r.unlocked_difficulty = 1;
    ASSERT_TRUE(hard.run.start(seed, "claw"));
    EXPECT_FALSE(hard.run.portal_enabled) << "the newcomer portal is only for difficulty 0";
  }
}

TEST(RunStart, UnknownMapAndWeaponFallBack) {
  struct Case {
    const char* weapon;
    bool profile;
    const char* expected;
  };
  // Without a profile any known weapon may be used. With one it must be unlocked too, which a new
  // profile has only for the claw among these.
  const Case cases[] = {
      {"spear", false, "claw"}, {"", false, "claw"},     {"whip", false, "whip"},
      {"whip", true, "claw"},   {"arrow", true, "claw"}, {"", true, "claw"},
  };
  for (const auto& c : cases) {
    RunFixture f;
    if (c.profile) f.with_profile();
    RunOptions options;
    options.map_id = "nowhere";
    ASSERT_TRUE(f.run.start(5, c.weapon, options));
    EXPECT_EQ(f.run.weapon_id, c.expected) << c.weapon << (c.profile ? " with profile" : "");
    EXPECT_EQ(f.run.map_id, "courtyard");
  }

  RunFixture unlocked;
  Profile& p = unlocked.with_profile();
  p.unlocked_weapons = {"claw", "wheel"};
  p.selected_weapon = "wheel";
  // No weapon is passed, unlike the empty string in the table above.
  ASSERT_TRUE(unlocked.run.start(5));
  EXPECT_EQ(unlocked.run.weapon_id, "wheel") << "the profile's selected weapon when none is given";
  EXPECT_EQ(unlocked.run.forms->current, 3);
}

TEST(RunStart, SeedsAreNeverNegative) {
  RunFixture f;
  // A negative seed asks the start to choose one. The choice is stored in run_seed, which is what
  // makes the run repeatable.
  ASSERT_TRUE(f.run.start(-1, "claw"));
  EXPECT_GE(f.run.run_seed, 0);
  const int64_t chosen = f.run.run_seed;
  // The chosen seed replays: starting again from it gives the same plan.
  RunFixture again;
  ASSERT_TRUE(again.run.start(chosen, "claw"));
  EXPECT_EQ(plan_of(f.run), plan_of(again.run));

  RunFixture zero;
  ASSERT_TRUE(zero.run.start(0, "claw"));
  EXPECT_EQ(zero.run.run_seed, 0);
}

TEST(RunStart, FiveBasicMonstersOpenTheRun) {
  for (const char* map : {"courtyard", "corridor", "well"}) {
    RunFixture f;
    RunOptions options;
    options.map_id = map;
    ASSERT_TRUE(f.run.start(3, "claw", options));
    ASSERT_EQ(f.run.enemies->units.size(), 5U) << map;
    for (const auto& unit : f.run.enemies->units) {
      EXPECT_EQ(unit->enemy_id, Roster::basic(map)) << map;
      EXPECT_TRUE(f.run.arena->is_clear(unit->pos, unit->radius)) << map;
      // Checked together with the clear ground above: no monster may open the run inside an
      // obstacle or close to the traveler.
      EXPECT_GT(unit->pos.distance_to(f.run.player_pos), 100.0) << map;
    }
  }
}

TEST(RunStart, MapWithoutProfileFollowsTheSeed) {
  for (int64_t seed = 0; seed < 6; ++seed) {
    RunFixture f;
    ASSERT_TRUE(f.run.start(seed, "claw"));
    // Seeds 0 to 5 go through the maps twice; seed 4, for example, gives 4 % 3 = 1, the second
    // map.
    EXPECT_EQ(f.run.map_id, Expedition::MAP_IDS[static_cast<size_t>(seed % 3)]);
  }
}

TEST(RunStart, BodyCountersAndNotice) {
  RunFixture f;
  Profile& p = f.with_profile();
  // Both settings go in before the start, which reads them once for the energy and the notice.
  p.upgrades["reserve"] = 3;
  p.settings.auto_attack = false;
  ASSERT_TRUE(f.run.start(11, "claw"));
  EXPECT_EQ(f.run.state, RunState::play);
  EXPECT_EQ(f.run.energy, 6.0) << "2 energy per reserve rank";
  EXPECT_EQ(f.run.hp, f.run.progress->stats.max_hp);
  // The traveler starts at the free point nearest the arena's middle (the well's centre piece stands on it).
  EXPECT_EQ(f.run.player_pos, f.run.arena->free_point(f.run.rules->arena_size * 0.5, 6.0));
  EXPECT_TRUE(f.run.arena->is_clear(f.run.player_pos, 6.0));
  EXPECT_EQ(f.run.camera, f.run.player_pos);
  EXPECT_EQ(f.run.notice, std::string(Expedition::map_name(f.run.map_id)) + " · 手动攻击，按住连续出招");
  EXPECT_EQ(f.run.notice_time, 4.0);
  EXPECT_EQ(f.sound.runs_begun, 1);
  EXPECT_TRUE(p.active_run.has_value()) << "the first checkpoint is written";
  // The checkpoint keeps the seed as text, so it is compared with a string and not with the number
  // 11.
  EXPECT_EQ(p.active_run->checkpoint["seed"], "11");

  RunFixture plain;
  ASSERT_TRUE(plain.run.start(11, "claw"));
  EXPECT_EQ(plain.run.energy, 0.0);
  EXPECT_EQ(plain.run.notice, std::string(Expedition::map_name(plain.run.map_id)) + " · 自动攻击，点攻击键可停手");
}

TEST(RunStart, RefusedWhileStorageCannotBeTrusted) {
  RunFixture f;
  Profile& p = f.with_profile();
  // The start has to look at this before it draws anything, or the bags would change without a way
  // to save them.
  p.storage_valid = false;
  int notified = 0;
  f.run.state_changed.connect([&] { ++notified; });
  EXPECT_FALSE(f.run.start(3, "claw"));
  EXPECT_EQ(f.run.state, RunState::title);
  EXPECT_TRUE(p.map_bag.empty()) << "nothing was drawn";
  EXPECT_EQ(notified, 0);
}

TEST(RunStart, RestoringStartsQuietly) {
  RunFixture f;
  Profile& p = f.with_profile();
  int notified = 0;
  f.run.state_changed.connect([&] { ++notified; });
  RunOptions options;
  // Gives a playing run without the notice to listeners, the checkpoint and the sound of a new
  // run.
  options.restoring = true;
  options.map_id = "corridor";
  ASSERT_TRUE(f.run.start(8, "claw", options));
  EXPECT_EQ(f.run.state, RunState::play);
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(p.active_run.has_value()) << "no checkpoint on a restoring start";
  EXPECT_EQ(f.sound.runs_begun, 0);
}

TEST(RunStart, StartOverAPausedRunSettlesItFirst) {
  RunFixture f;
  Profile& p = f.with_profile();
  ASSERT_TRUE(f.run.start(21, "claw"));
  // A paused run is not over yet, so starting another must first count and pay it; otherwise its
  // rewards would be lost with its state.
  f.run.toggle_pause();
  ASSERT_EQ(f.run.state, RunState::pause);
  ASSERT_TRUE(f.run.start(22, "claw"));
  EXPECT_EQ(p.records.runs, 1) << "the paused run was settled";
  EXPECT_EQ(f.run.run_seed, 22);
}

TEST(RunStart, AFailedFirstCheckpointPutsTheWholeProfileBack) {
  using Call = FakeFileSystem::Call;
  using Op = FakeFileSystem::Op;
  struct Case {
    const char* step;
    // Decides for each file operation whether it fails. Every case breaks one step of the save,
    // from opening the directory to syncing it after the files were renamed.
    std::function<bool(const Call&)> rule;
  };
  const Case cases[] = {
      {"directory", [](const Call& c) { return c.op == Op::open_directory; }},
      {"write", [](const Call& c) { return c.op == Op::write; }},
      {"flush", [](const Call& c) { return c.op == Op::flush; }},
      {"backup", [](const Call& c) { return c.op == Op::rename && c.path == "/data/profile.json"; }},
      {"replace", [](const Call& c) { return c.op == Op::rename && c.path.ends_with(".writing"); }},
      {"directory sync", [](const Call& c) { return c.op == Op::sync_directory; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Declared before the fixture so that it is destroyed after the profile that has it attached.
    FakeFileSystem fs;
    RunFixture f;
    Profile& p = f.with_profile();
    p.attach_storage(fs, "/data");
    p.load_profile();
    // A run saved earlier, bags half drawn, a newcomer's portal and room records, relics to announce.
    ActiveRun earlier;
    earlier.checkpoint = {{"run_id", "old:1"}, {"seed", "5"}};
    earlier.paid = 7;
    p.active_run = earlier;
    p.map_bag = {"well"};
    p.last_map = "corridor";
    p.room_bag = {"catch", "pinball"};
    p.rooms_seen = {"parkour", "catch", "pinball"};
    p.relic_ranks["boots"] = 1;
    p.relic_unlock_events = {"boots"};
    // Saved while the disk still works, which puts a profile.json in place. The backup step
    // renames that file, so its failure could not be provoked without it.
    ASSERT_TRUE(p.save());
    // Copies only the data part of the profile, taken after the save and before the start can
    // touch the bags.
    const ProfileData before = p;

    int notified = 0;
    f.run.state_changed.connect([&] { ++notified; });
    // Switched on only now, so the save above is not hit by it.
    fs.fail_if(c.rule);
    EXPECT_FALSE(f.run.start(12, "claw"));
    EXPECT_EQ(f.run.state, RunState::title);
    EXPECT_EQ(notified, 0) << "an entry from the title aborts without a notice";
    EXPECT_FALSE(p.error.empty()) << "the player is told the save failed";

    Profile expected;
    // Assigns the data part alone; the new profile has no storage attached and serves just to
    // produce the text to compare.
    static_cast<ProfileData&>(expected) = before;
    EXPECT_EQ(p.serialized().text(), expected.serialized().text()) << "every saved field as it was";
    // Compared on its own, beside the serialized text, so the relics still to announce are known
    // to be back as well.
    EXPECT_EQ(p.relic_unlock_events, before.relic_unlock_events);
    ASSERT_TRUE(p.active_run.has_value());
    EXPECT_EQ(p.active_run->checkpoint["run_id"], "old:1");

    // Once the disk works again the same start succeeds, drawing the same map.
    fs.clear_failures();
    EXPECT_TRUE(f.run.start(12, "claw"));
    // The bag held only the well. Had the failed start kept its draw, the bag would be empty and
    // this start would refill it and draw again.
    EXPECT_EQ(f.run.map_id, "well");
  }
}

TEST(RunStart, WithoutAProfileTheRoomKindIsTheDrawOfANewPlayer) {
  // The same generator, the same one draw: a run without a profile meets the kind a new player's profile would
  // draw, in the profile's order (parkour, pinball, catch), never the rooms' own.
  std::set<std::string> kinds;
  for (int64_t seed = 0; seed < 12; ++seed) {
    RunFixture bare;
    RunFixture fresh;
    // Attached but never played, so its room bag is empty at the start, and that start has to fill
    // it before drawing.
    fresh.with_profile();
    ASSERT_TRUE(bare.run.start(seed, "claw"));
    ASSERT_TRUE(fresh.run.start(seed, "claw"));
    EXPECT_EQ(bare.run.room_kind, fresh.run.room_kind) << "seed " << seed;
    EXPECT_EQ(bare.run.room_seed, fresh.run.room_seed) << "seed " << seed;
    kinds.insert(bare.run.room_kind);
  }
  // Equal kinds alone would also hold if both runs always met the same room; seeing all three over
  // twelve seeds rules that out.
  EXPECT_EQ(kinds, (std::set<std::string>{"catch", "parkour", "pinball"})) << "every kind comes up";
}
