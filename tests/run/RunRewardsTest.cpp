// What a run earns and pays: the cores by category at every difficulty, banking into the profile, settling once,
// the run's end, and the damage report.

#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"
#include "run/Events.h"
#include "run/Run.h"
#include "support/RunFixture.h"

namespace {

// A started run at a difficulty and growth revision, with nothing earned yet; with `profile`, of a new player.
struct Rewards {
  // The profile has to be attached before the start, because the start writes the saved run into
  // it. The revision is set after the start, and the reward factor reads it when asked, so it
  // governs whatever a test earns later. A gtest ASSERT cannot be used in a constructor, hence the
  // EXPECT.
  explicit Rewards(int difficulty = 0, int revision = 2, Profile* profile = nullptr) {
    run.profile = profile;
    RunOptions options;
    options.difficulty = difficulty;
    EXPECT_TRUE(f.run.start(7, "claw", options));
    f.run.progress->revision = revision;
  }
  RunFixture f;
  // Refers to a member of f, so f has to stay declared first: members are initialised in
  // declaration order.
  Run& run = f.run;
};

}  // namespace

TEST(RunRewards, EveryDifficultyFactorRoundsHalfAwayFromZero) {
  // Cores of 50, 90, 110 and 170 at each difficulty 0 to 5: by the growth rules' factors (1.0 to 1.75 in steps of
  // 0.15) from revision 2, by the expedition's (1.0 to 1.3 in steps of 0.06) before. Every half (57.5, 103.5,
  // ...) goes up, though the binary product lands a hair below it.
  struct Case {
    int revision;
    int cores;
    std::array<int, 6> scaled;
  };
  // With revision 2, 110 cores at difficulty 1 make 110 x 1.15 = 126.5 and pay 127. With revision
  // 1, 90 cores at difficulty 1 make 95.4 and pay 95, so the rule is rounding and not a ceiling.
  const Case cases[] = {
      {2, 50, {50, 58, 65, 73, 80, 88}},        {2, 90, {90, 104, 117, 131, 144, 158}},
      {2, 110, {110, 127, 143, 160, 176, 193}}, {2, 170, {170, 196, 221, 247, 272, 298}},
      {1, 50, {50, 53, 56, 59, 62, 65}},        {1, 90, {90, 95, 101, 106, 112, 117}},
      {1, 110, {110, 117, 123, 130, 136, 143}}, {1, 170, {170, 180, 190, 201, 211, 221}},
  };
  for (const Case& c : cases) {
    for (int difficulty = 0; difficulty < 6; ++difficulty) {
      SCOPED_TRACE(testing::Message() << "revision " << c.revision << ", " << c.cores << " cores, difficulty "
                                      << difficulty);
      Rewards r(difficulty, c.revision);
      const int expected = c.scaled[static_cast<size_t>(difficulty)];
      EXPECT_EQ(Run::scale_cores(c.cores, r.run.reward_factor()), expected);
      // Each scaled category rounds on its own, through the same rule.
      r.run.reward_kills = 20 * c.cores + 19;
      // Ten essence make a core, as twenty kills do, and an incomplete group counts for nothing.
      // For 50 cores these are 509 essence and 1019 kills; the extra 9 and 19 must drop out before
      // the factor is applied.
      r.run.reward_essence = 10 * c.cores + 9;
      r.run.elite_core_total = c.cores;
      r.run.events->core_rewards = c.cores;
      const RewardBreakdown b = r.run.reward_breakdown();
      EXPECT_EQ(b.kills, expected);
      EXPECT_EQ(b.essence, expected);
      EXPECT_EQ(b.elites, expected);
      EXPECT_EQ(b.events, expected);
      // The total adds amounts already rounded. For 50 cores at difficulty 1 and revision 2 that
      // is 4 x 58 = 232, where scaling the sum of 200 once would give 230.
      EXPECT_EQ(r.run.earned_cores(), 4 * expected);
    }
  }
  // A difficulty past the table (never set by a start) pays as the highest.
  Rewards odd(5);
  // Written straight into the run after a start at 5, so the factor look-up itself has to cope
  // with an index beyond its last entry: 50 x 1.75 = 87.5, paid as 88.
  odd.run.difficulty = 9;
  EXPECT_EQ(Run::scale_cores(50, odd.run.reward_factor()), 88);
}

TEST(RunRewards, CategoriesFloorsAndTheConsolationCore) {
  struct Case {
    const char* what;
    int difficulty, kills, essence, side, bosses_cleared;
    RewardBreakdown expected;
  };
  // The expected breakdowns are positional: kills and essence come first, bosses fifth, side cores
  // sixth and the consolation core last. That last core appears only when every other category
  // comes to 0 and at least one kill or essence was gained.
  const Case cases[] = {
      {"39 kills and 19 essence", 0, 39, 19, 0, 0, {1, 1, 0, 0, 0, 0, 0}},
      {"19 kills and 9 essence: the consolation core", 0, 19, 9, 0, 0, {0, 0, 0, 0, 0, 0, 1}},
      {"nothing at all", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
      {"a single kill earns the consolation core", 0, 1, 0, 0, 0, {0, 0, 0, 0, 0, 0, 1}},
      {"and so does a single essence", 0, 0, 1, 0, 0, {0, 0, 0, 0, 0, 0, 1}},
      {"3 kill cores at difficulty 1", 1, 60, 0, 0, 0, {3, 0, 0, 0, 0, 0, 0}},
      {"the first boss at difficulty 1: 20 becomes 23", 1, 0, 0, 0, 1, {0, 0, 0, 0, 23, 0, 0}},
      {"all three bosses at difficulty 3: 100 x 1.45", 3, 0, 0, 0, 3, {0, 0, 0, 0, 145, 0, 0}},
      {"side cores are never scaled", 5, 0, 0, 30, 0, {0, 0, 0, 0, 0, 30, 0}},
      {"side cores alone leave no consolation", 0, 19, 0, 12, 0, {0, 0, 0, 0, 0, 12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rewards r(c.difficulty);
    r.run.reward_kills = c.kills;
    r.run.reward_essence = c.essence;
    r.run.side_core_rewards = c.side;
    // The boss reward depends on how many were cleared: one gives 20 cores and three give 100
    // before scaling. Taking the ids from the run's own order keeps them valid for its map.
    for (int i = 0; i < c.bosses_cleared; ++i) r.run.cleared_bosses.push_back(r.run.boss_order[i]);
    const RewardBreakdown b = r.run.reward_breakdown();
    EXPECT_EQ(b.kills, c.expected.kills);
    EXPECT_EQ(b.essence, c.expected.essence);
    EXPECT_EQ(b.bosses, c.expected.bosses);
    EXPECT_EQ(b.side, c.expected.side);
    EXPECT_EQ(b.floor, c.expected.floor);
    // Elite and event cores have no comparison of their own above; both are expected to be 0, and
    // a stray one would show up in this total.
    EXPECT_EQ(r.run.earned_cores(), c.expected.total());
  }
}

TEST(RunRewards, BankingPaysOnlyWhatWasEarnedSinceAndKeepsTheSavedRunInStep) {
  Profile p;
  // A balance that is not zero shows that banking adds to the player's cores and does not
  // overwrite them.
  p.cores = 5;
  Rewards r(0, 2, &p);
  ASSERT_TRUE(p.active_run.has_value()) << "the start wrote the saved run";

  r.run.reward_kills = 60;  // 3 cores
  r.run.elapsed = 80.0;
  // Differs from elapsed on purpose: the saved run takes the session's seconds, while the best
  // time in the records takes the elapsed 80.
  r.run.session_seconds = 95.0;
  RoomResult receipt{r.run.run_id + ":side0", "catch", 1, 2, 300, 20, 0, 27.2};
  r.run.room_receipts[receipt.uid] = receipt;
  r.run.side_core_rewards = 20;
  // 60 kills give 3 cores and the side room 20. Banking pays the earned total less what this run
  // has paid already, so the same call can be repeated during a run.
  EXPECT_EQ(r.run.bank_rewards(false), 23);
  EXPECT_EQ(p.cores, 28);
  EXPECT_EQ(p.active_run->paid, 23);
  EXPECT_EQ(p.active_run->session_seconds, 95.0);
  EXPECT_EQ(p.active_run->receipts, r.run.room_receipts);
  EXPECT_EQ(p.records.best_time, 80.0);
  EXPECT_EQ(r.f.sound.count(CueName::ui_reward), 1);

  EXPECT_EQ(r.run.bank_rewards(false), 0) << "nothing new";
  EXPECT_EQ(r.f.sound.count(CueName::ui_reward), 1) << "and no cue for nothing";
  r.run.reward_kills = 100;  // 5 cores
  // The total is now 5 + 20 = 25 and 23 were paid, which leaves 2.
  EXPECT_EQ(r.run.bank_rewards(false), 2);
  EXPECT_EQ(p.cores, 30);
  EXPECT_EQ(p.active_run->paid, 25);

  // A profile without a saved run gets its cores but never a partial saved run made up by banking.
  p.active_run.reset();
  r.run.reward_kills = 200;
  // 200 kills give 10 cores, so 30 are earned against 25 paid. The saved run that held the 25 is
  // gone, so the run must keep its own count of what it paid.
  EXPECT_EQ(r.run.bank_rewards(false), 5);
  EXPECT_EQ(p.cores, 35);
  EXPECT_FALSE(p.active_run.has_value());
}

TEST(RunRewards, SettlingHappensOnceAndSamplesRunsOfThirtySecondsOrMore) {
  struct Case {
    double seconds;
    size_t samples_before;
    size_t samples_after;
  };
  // Just under the limit, exactly on it, and a full list of 100 samples, where one more has to
  // push out the oldest.
  const Case cases[] = {{29.0, 0, 0}, {30.0, 0, 1}, {120.0, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Profile p;
    for (size_t i = 0; i < c.samples_before; ++i) {
      EconomySample old;
      old.cores = static_cast<int64_t>(i);
      p.economy_samples.push_back(old);
    }
    Rewards r(0, 2, &p);
    r.run.reward_kills = 40;
    r.run.session_seconds = c.seconds;
    // Finishing settles the run: it pays the 2 cores for 40 kills, counts the run in the records
    // and removes the saved run, which would otherwise still be there to continue.
    r.run.finish(false);
    EXPECT_EQ(r.run.state, RunState::lose);
    EXPECT_EQ(p.cores, 2);
    EXPECT_EQ(p.records.runs, 1);
    EXPECT_FALSE(p.active_run.has_value());
    ASSERT_EQ(p.economy_samples.size(), c.samples_after);
    if (c.samples_before == 100) {
      // The old samples carry cores 0 to 99, so a first entry of 1 means that exactly the one with
      // 0 went.
      EXPECT_EQ(p.economy_samples.front().cores, 1) << "the oldest was dropped";
      EXPECT_EQ(p.economy_samples.back().cores, 2);
      EXPECT_EQ(p.economy_samples.back().seconds, 120.0);
    }

    // Settled: a second settle, the title and the shell's banking on suspend neither count nor pay it again.
    r.run.settle();
    r.run.to_title(false);
    EXPECT_EQ(r.run.bank_rewards(), 0);
    EXPECT_EQ(p.records.runs, 1);
    EXPECT_EQ(p.cores, 2);
  }
}

TEST(RunRewards, TheRunEndsOnlyFromARunningStateAndLeavesTheSideRoom) {
  Rewards r;
  r.run.area_mode = AreaMode::side;
  r.run.display_area = Area::side;
  r.run.room = std::make_unique<SideRoom>("catch", 3, "x:side0");
  r.run.portal = Portal{{100, 100}, 20.0};
  // The side room and the portal are set by hand above, so the end of the run has real state to
  // clear and does not merely find the defaults.
  r.run.finish(true, "带收获归来");
  EXPECT_EQ(r.run.state, RunState::win);
  EXPECT_EQ(r.run.result_reason, "带收获归来");
  EXPECT_EQ(r.run.area_mode, AreaMode::main);
  EXPECT_EQ(r.run.display_area, Area::main);
  EXPECT_EQ(r.run.room, nullptr);
  EXPECT_FALSE(r.run.portal.has_value());
  // Set even though no profile is attached here to record the run in.
  EXPECT_TRUE(r.run.run_recorded);

  r.run.finish(false, "主动撤离");
  EXPECT_EQ(r.run.state, RunState::win) << "an ended run does not end again";
  EXPECT_EQ(r.run.result_reason, "带收获归来");
}

TEST(RunRewards, PausingFromTheUpgradePageReturnsToItWithANewToken) {
  Rewards r;
  // Gives the upgrade page a choice to offer before it is opened.
  r.run.progress->pending_choices = 1;
  r.run.open_upgrades();
  ASSERT_EQ(r.run.state, RunState::upgrade);
  const int token = r.run.upgrade_token;
  r.run.toggle_pause();
  EXPECT_EQ(r.run.state, RunState::pause);
  r.run.toggle_pause();
  EXPECT_EQ(r.run.state, RunState::upgrade);
  // The token grows by 2 over the pause and the return, so one taken before the pause no longer
  // matches the page.
  EXPECT_EQ(r.run.upgrade_token, token + 2);
}

TEST(RunRewards, TheDamageReportNamesEachSourceAndReadsBadTotalsAsZero) {
  Rewards r;
  // A reference into the run's own totals: assigning to it below changes what the next breakdown
  // reads. The fields stand in the order attack, skill, predator, corrosion, servant.
  DamageTotals& hits = r.run.evolution->damage_totals;
  hits = {1.0, 2.0, 3.0, 4.0, 5.0};
  r.run.relics->damage_total = 6.0;
  r.run.builds->damage_total = 7.0;
  const DamageBreakdown d = r.run.damage_breakdown();
  // Seven different values, so two swapped sources fail by key even though the sum of 28 would
  // still agree.
  const std::pair<const char*, double> expected[] = {{"attack", 1.0},    {"skill", 2.0},   {"predator", 3.0},
                                                     {"corrosion", 4.0}, {"servant", 5.0}, {"relic", 6.0},
                                                     {"linked", 7.0}};
  for (const auto& [key, value] : expected) EXPECT_EQ(d.value(key), value) << key;
  EXPECT_EQ(d.total(), 28.0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Only a finite, positive total may pass. Four of these five are not, which leaves the servant's
  // 0.5.
  hits = {nan, -inf, inf, -2.0, 0.5};
  r.run.relics->damage_total = -0.0;
  r.run.builds->damage_total = nan;
  const DamageBreakdown bad = r.run.damage_breakdown();
  for (const auto& [key, value] : expected) {
    // The keys are plain character pointers; without the string_view this would compare addresses
    // and not text.
    EXPECT_EQ(bad.value(key), std::string_view(key) == "servant" ? 0.5 : 0.0) << key;
  }
  // Negative zero compares equal to 0.0, so the loop above cannot notice it and the sign bit is
  // checked directly.
  EXPECT_FALSE(std::signbit(bad.relic)) << "no negative zero on the page";
}

TEST(RunRewards, TheTitleSettlesARunningRunAndShowsTheSelectedWeaponWhenItMayBeUsed) {
  Profile p;
  p.unlocked_weapons = {"claw", "arrow"};
  Rewards r(0, 2, &p);
  int notified = 0;
  // Connected after the start, so the count covers only the title and the aborted entries below.
  r.run.state_changed.connect([&] { ++notified; });
  r.run.reward_kills = 40;
  r.run.notice_time = 2.0;
  r.run.room = std::make_unique<SideRoom>("pinball", 2, "x:side0");
  r.run.area_mode = AreaMode::side;

  struct Case {
    const char* selected;
    const char* shown;
  };
  // The arrow is unlocked, the whip is not, and the sword is not a weapon the game knows. The
  // selection in the profile is left alone; only the shown weapon falls back.
  const Case cases[] = {{"arrow", "arrow"}, {"whip", "claw"}, {"sword", "claw"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    p.selected_weapon = c.selected;
    // The first pass leaves a running run and settles it; the later passes are already at the
    // title and only refresh the weapon and the health.
    r.run.to_title(false);
    EXPECT_EQ(r.run.state, RunState::title);
    EXPECT_EQ(r.run.weapon_id, c.shown) << "a locked or unknown weapon shows the claw";
    EXPECT_EQ(r.run.hp, r.run.progress->stats.max_hp);
  }
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(p.records.runs, 1) << "the running run was settled by the first call only";
  EXPECT_EQ(p.cores, 2);
  EXPECT_EQ(r.run.room, nullptr);
  EXPECT_EQ(r.run.area_mode, AreaMode::main);
  EXPECT_EQ(r.run.notice_time, 0.0);

  // A failed entry from the title says nothing; one from a running state tells the listeners.
  r.run.abort_entry(RunState::title);
  EXPECT_EQ(notified, 0);
  r.run.abort_entry(RunState::play);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(p.records.runs, 1);
}
