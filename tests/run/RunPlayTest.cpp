// Whole runs without a screen: each weapon on each map, played by a script that walks toward the enemies, lets
// the weapon attack, devours when a devour is offered and takes the first card of every level-up. Enemies must
// fall, levels must rise, and the same script must replay to the same state.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "audio/logic/QuietSound.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "run/Run.h"
#include "support/RunHash.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kSteps = 60 * 60;  // a minute of play

// A stand-in for the spawning director: every 3 s a ring of eight of the map's normal enemies round the traveler.
void bring_enemies(Run& run, int step) {
  if (step % 180 != 0) return;
  const std::vector<std::string> pool = Roster::pool(run.map_id, "normal");
  for (int i = 0; i < 8; ++i) {
    const std::string& id = pool[static_cast<size_t>(step / 180 + i) % pool.size()];
    run.enemies->spawn_id(id, run.player_pos + Vec2::from_angle(i * 0.785) * 150.0, run);
  }
  run.enemies->rebuild_grid();
}

// The script: walk toward the nearest enemy until close; devour when the preview offers something, at most once
// every 8 s, so the weapon has its share of the kills.
RunCommand next_command(const Run& run, int step) {
  RunCommand c;
  double best = 1e18;
  Vec2 target = run.player_pos;
  for (const auto& unit : run.enemies->units) {
    if (!unit->alive) continue;
    const double d = unit->pos.distance_squared_to(run.player_pos);
    if (d < best) {
      best = d;
      target = unit->pos;
    }
  }
  if (best < 1e18 && best > 45.0 * 45.0) c.move = (target - run.player_pos).normalized();
  c.devour = run.capture_preview.valid && step % 480 < 30 && step % 6 == 0;
  return c;
}

struct Played {
  int kills = 0;
  int devoured_alive = 0;
  int devoured = 0;
  int level = 1;
  uint64_t hash = 0;
};

Played play(const std::string& weapon, const std::string& map) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  RunOptions options;
  options.map_id = map;
  run.start(77, weapon, options);
  for (int step = 0; step < kSteps; ++step) {
    // A level-up takes its first card at once.
    while (run.state == RunState::upgrade) run.choose_upgrade(run.progress->offers.front());
    if (run.state != RunState::play) break;
    bring_enemies(run, step);
    run.hp = run.progress->stats.max_hp;  // the script does not dodge; the traveler is kept standing
    run.tick(kStep, next_command(run, step));
  }
  return Played{run.kills, run.evolution->live_total, run.devoured, run.progress->level, run_state_hash(run)};
}

class WeaponOnMap : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(WeaponOnMap, EnemiesFallLevelsRiseAndTheRunReplays) {
  const auto& [weapon, map] = GetParam();
  const Played first = play(weapon, map);
  EXPECT_GE(first.kills - first.devoured_alive, 20) << "enemies fall to the weapon";
  EXPECT_GE(first.devoured_alive, 3) << "weakened enemies were devoured";
  EXPECT_GT(first.devoured, first.devoured_alive) << "and the remnants of the fallen";
  EXPECT_GE(first.level, 2) << "kills give experience";
  EXPECT_EQ(play(weapon, map).hash, first.hash) << "the same script gives the same run";
}

INSTANTIATE_TEST_SUITE_P(EveryWeaponAndMap, WeaponOnMap,
                         ::testing::Combine(::testing::Values("claw", "whip", "arrow", "wheel"),
                                            ::testing::Values("courtyard", "corridor", "well")),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param); });

}  // namespace
