// Whole runs played by the headless player: every map with every weapon, at difficulty 1 and at the top
// difficulty, must end (victory or defeat, never stuck), and a replay of the same seed must end in the same state.
// The stages are shortened (a boss every 60 s of stage time) so a run takes a fraction of a second; one run plays
// at the real length into endless mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "growth/Progression.h"
#include "run/RunRules.h"
#include "support/HeadlessPlayer.h"
#include "support/RunFixture.h"

namespace {

constexpr int kMaxSteps = 60 * 60 * 25;  // 25 minutes of play: far beyond any run the player can survive

PlayedRun play(const std::string& map, const std::string& weapon, int difficulty, double boss_time,
               bool endless = false, int endless_steps = 0, const std::function<void(Run&)>& before_step = {}) {
  RunFixture f;
  auto rules = std::make_shared<RunRules>();
  rules->boss_time = boss_time;
  f.run.tuning = rules;
  RunOptions options;
  options.map_id = map;
  options.difficulty = difficulty;
  if (before_step) options.boss_order = std::vector<std::string>{"binder", "courtyard_hunter", "thorn_matron"};
  EXPECT_TRUE(f.run.start(11, weapon, options));
  HeadlessPlayer player(3, endless);
  PlayedRun out = play_run(f.run, player, kMaxSteps, endless_steps, before_step);
  return out;
}

}  // namespace

TEST(HeadlessRun, EveryMapAndWeaponEndsAndReplays) {
  int casts = 0;
  for (const std::string_view map : Expedition::MAP_IDS) {
    for (const std::string_view weapon : Weapons::IDS) {
      for (const int difficulty : {1, 5}) {
        SCOPED_TRACE(testing::Message() << map << " " << weapon << " " << difficulty);
        const PlayedRun first = play(std::string(map), std::string(weapon), difficulty, 60.0);
        EXPECT_TRUE(first.ended) << "stuck after " << first.steps << " steps at stage " << first.stage;
        casts += first.casts;
        const PlayedRun second = play(std::string(map), std::string(weapon), difficulty, 60.0);
        EXPECT_EQ(first.steps, second.steps);
        EXPECT_EQ(first.hash, second.hash);
      }
    }
  }
  // The runs that last long enough to fill the energy cast the skill, and replay all the same.
  EXPECT_GT(casts, 0);
}

// Past the three stage bosses: each fall leads through its milestone to the next stage, and the last one either
// home as a victory or on into endless mode, whose waves are played for a minute. Three of the courtyard's bosses
// are felled with the weapon's own attacks; the traveler's health is kept full and its power at 4 or more (there
// are no upgrades to grow it yet), so the run is short and its length depends only on how the player fells them.
TEST(HeadlessRun, ThroughTheStagesToVictoryOrEndlessMode) {
  const auto never_fall = [](::Run& run) {
    run.hp = run.progress->stats.max_hp;
    run.progress->stats.power = std::max(run.progress->stats.power, 4.0);
  };
  for (const bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "endless" : "home");
    const PlayedRun run = play("courtyard", "arrow", 0, 30.0, endless, 60 * 60, never_fall);
    EXPECT_EQ(run.stage, 2) << "after " << run.steps / 60.0 << " s";
    EXPECT_EQ(run.reached_endless, endless);
    EXPECT_EQ(run.victory, !endless);
    EXPECT_EQ(run.ended, !endless) << "endless mode is played on until the test stops it";
    const PlayedRun again = play("courtyard", "arrow", 0, 30.0, endless, 60 * 60, never_fall);
    EXPECT_EQ(run.hash, again.hash);
  }
}
