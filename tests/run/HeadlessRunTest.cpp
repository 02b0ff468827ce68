// Whole runs played by the headless player: every map with every weapon, at difficulty 1 and at the top
// difficulty, must end (victory or defeat, never stuck), and a replay of the same seed must end in the same state.
// Some of them carry a random pair of relics. The stages are shortened (a boss every 60 s of stage time) so a run takes
// a second at most; one run plays at the real length into endless mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "growth/Progression.h"
#include "run/Events.h"
#include "run/RunRules.h"
#include "support/HeadlessPlayer.h"
#include "support/RunFixture.h"

namespace {

constexpr int kMaxSteps = 60 * 60 * 40;  // 40 minutes of play: far beyond any run the player can survive

PlayedRun play(const std::string& map, const std::string& weapon, int difficulty, double boss_time,
               bool endless = false, int endless_steps = 0, const std::function<void(Run&)>& before_step = {},
               bool relics = false) {
  RunFixture f;
  auto rules = std::make_shared<RunRules>();
  rules->boss_time = boss_time;
  f.run.tuning = rules;
  RunOptions options;
  options.map_id = map;
  options.difficulty = difficulty;
  if (before_step) options.boss_order = std::vector<std::string>{"binder", "courtyard_hunter", "thorn_matron"};
  EXPECT_TRUE(f.run.start(11, weapon, options));
  // The relic seed differs from run to run, so the runs that carry relics carry different ones.
  const std::optional<uint64_t> relic_seed =
      relics ? std::optional<uint64_t>(difficulty * 131 + map.size() * 17 + weapon.size()) : std::nullopt;
  HeadlessPlayer player(3, endless, relic_seed);
  PlayedRun out = play_run(f.run, player, kMaxSteps, endless_steps, before_step);
  return out;
}

}  // namespace

TEST(HeadlessRun, EveryMapAndWeaponEndsAndReplays) {
  int casts = 0;
  int relic_runs = 0;
  int past_first_boss = 0;
  for (const std::string_view map : Expedition::MAP_IDS) {
    for (const std::string_view weapon : Weapons::IDS) {
      for (const int difficulty : {1, 5}) {
        SCOPED_TRACE(testing::Message() << map << " " << weapon << " " << difficulty);
        const PlayedRun first = play(std::string(map), std::string(weapon), difficulty, 60.0, false, 0, {}, true);
        EXPECT_TRUE(first.ended) << "stuck after " << first.steps << " steps at stage " << first.stage;
        casts += first.casts;
        relic_runs += first.relics ? 1 : 0;
        past_first_boss += first.stage >= 1 ? 1 : 0;
        const PlayedRun second = play(std::string(map), std::string(weapon), difficulty, 60.0, false, 0, {}, true);
        EXPECT_EQ(first.steps, second.steps);
        EXPECT_EQ(first.hash, second.hash);
      }
    }
  }
  // The runs that last long enough to fill the energy cast the skill, and replay all the same.
  EXPECT_GT(casts, 0);
  // Some of the runs carry relics, so the fingerprints cover the relic engine too.
  EXPECT_GT(relic_runs, 0);
  // The player keeps off the crowd well enough that most runs outlive the first boss and see a later stage.
  EXPECT_GE(past_first_boss, 12) << "of 24";
}

// A site behind a wall: straight above the traveler, past the corridor's 160 px wall across the way. A walk
// straight at it ends pressed against the wall; the player goes round the wall's end and starts the event.
TEST(HeadlessRun, WalksRoundAWallToAnOfferedSite) {
  RunFixture f;
  RunOptions options;
  options.map_id = "corridor";
  ASSERT_TRUE(f.run.start(11, "arrow", options));
  f.run.enemies->retire_all();
  f.run.player_pos = {615.0, 400.0};
  const Vec2 site{615.0, 250.0};
  ASSERT_FALSE(f.run.arena->line_clear(f.run.player_pos, site, ::Run::BODY_RADIUS)) << "the wall stands between";
  f.run.events->current = StageEvent{.index = 0, .pos = site, .left = Events::OFFER_TIME};
  HeadlessPlayer player(3);
  const PlayedRun out = play_run(f.run, player, 60 * 8, 0, [](::Run& run) {
    run.spawn_clock = 10.0;  // an empty field: only the way counts
    run.elite_next = run.elapsed + 10.0;
  });
  EXPECT_TRUE(f.run.events->active()) << "after " << out.steps / 60.0 << " s at " << f.run.player_pos.x << ", "
                                      << f.run.player_pos.y;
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

// Stages long enough (150 s) for each stage's event, offered at 90 s, to be walked to, started and finished before
// the boss arrives, with the bosses whose moves have signature forms. The traveler is kept alive so every run sees
// all three stages: their events, the map's hazards from stage 2 on and the bosses' signature moves; the run's own
// attacks fell the bosses (power kept at 4 or more). What the run met is read each step; a replay matches it all.
struct Met {
  int offered = 0;
  int started = 0;
  int completed = 0;
  int hazards = 0;              // hazard marks placed while the traveler was in stage 2 or 3
  std::set<std::string> moves;  // signature moves a boss wound up
  uint64_t hash = 0;
  int steps = 0;
  bool operator==(const Met&) const = default;
};

Met meet(const std::string& map, const std::vector<std::string>& bosses) {
  RunFixture f;
  auto rules = std::make_shared<RunRules>();
  rules->boss_time = 150.0;
  f.run.tuning = rules;
  RunOptions options;
  options.map_id = map;
  options.difficulty = 3;
  options.boss_order = bosses;
  EXPECT_TRUE(f.run.start(11, "arrow", options));
  HeadlessPlayer player(3);
  Met met;
  bool offered = false;
  bool running = false;
  size_t marks = 0;
  const PlayedRun out = play_run(f.run, player, kMaxSteps, 0, [&](::Run& run) {
    run.hp = run.progress->stats.max_hp;
    run.progress->stats.power = std::max(run.progress->stats.power, 4.0);
    const auto& event = run.events->current;
    if (event && !offered) met.offered += 1;
    if (run.events->active() && !running) met.started += 1;
    offered = event.has_value();
    running = run.events->active();
    if (run.stage_index >= 1 && run.environment_hazards.size() > marks) met.hazards += 1;
    marks = run.environment_hazards.size();
    const auto& boss = run.boss_unit;
    if (boss && boss->alive && boss->warn > 0.0 && !boss->attack.signature.empty()) {
      met.moves.insert(std::string(boss->attack.signature));
    }
  });
  EXPECT_TRUE(out.victory) << "stage " << out.stage << " after " << out.steps / 60.0 << " s";
  met.completed = f.run.events->completed;
  met.hash = out.hash;
  met.steps = out.steps;
  return met;
}

TEST(HeadlessRun, MeetsEventsHazardsAndSignatures) {
  const struct {
    std::string map;
    std::vector<std::string> bosses;
    std::set<std::string> moves;
  } cases[] = {
      {"courtyard", {"binder", "courtyard_hunter", "lantern_maw"}, {"three_lamps", "maw_cone"}},
      {"corridor", {"colossus", "burrower", "stone_heart"}, {"three_burrows", "stone_lines"}},
      {"well", {"keeper", "bell_priest", "tide_matron"}, {"tidal_rings", "bell_beats"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const Met met = meet(c.map, c.bosses);
    EXPECT_EQ(met.offered, 3) << "one event per stage";
    EXPECT_EQ(met.started, 3) << "the player walks to each site and starts it";
    EXPECT_GE(met.completed, 2);
    EXPECT_GE(met.hazards, 4) << "a mark every 21 s or so of stages 2 and 3 before their bosses";
    for (const std::string& move : c.moves) EXPECT_TRUE(met.moves.contains(move)) << move;
    EXPECT_TRUE(met == meet(c.map, c.bosses)) << "a replay meets the same and ends in the same state";
  }
}
