// One full fixed step of a run (`Run::tick`) with a full crowd of 240 enemies chasing the traveler, on each map:
// the map's normal pool up to each id's quota, the rest its basic monster, all within recycling distance so the
// crowd stays full. The traveler walks a slow circle, never falls and holds its attacks (the automatic attack is
// paused), so this keeps measuring the crowd alone; attack_bench measures the step with the traveler fighting.
// The counter `allocations` is the number of heap allocations per step once the crowd has settled (this program
// replaces the global operator new to count them); the goal is none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "audio/logic/QuietSound.h"
#include "enemies/Crowd.h"
#include "enemies/Roster.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// Fills the crowd to its limit around the traveler, within 500 px so that nobody is recycled.
void fill_crowd(Run& run) {
  const std::vector<std::string> pool = Roster::pool(run.map_id, "normal");
  const std::string basic = Roster::basic(run.map_id);
  Rng place(99);
  size_t next = 0;
  int misses = 0;
  while (static_cast<int>(run.enemies->units.size()) < run.rules->enemy_limit && misses < 2000) {
    const double angle = place.randf() * 6.283185307179586;
    const double reach = place.randf_range(60.0, 500.0);
    const Vec2 at = run.player_pos + Vec2::from_angle(angle) * reach;
    const std::string& id = next < pool.size() * 3 ? pool[next % pool.size()] : basic;
    ++next;
    if (!run.enemies->spawn_id(id, at, run)) ++misses;
  }
  run.enemies->rebuild_grid();
}

void BM_CrowdStep(benchmark::State& state, const char* map) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  RunOptions options;
  options.map_id = map;
  run.start(2024, "claw", options);
  run.ceasefire = true;
  fill_crowd(run);
  RunCommand command;
  int step = 0;
  const auto advance = [&] {
    const double angle = step++ * 0.01;
    command.move = Vec2{std::cos(angle), std::sin(angle)} * 0.4;
    run.hp = 1.0e9;  // the traveler never falls, so every step is a step of play
    run.tick(kStep, command);
  };
  // Ten seconds to settle: the crowd closes in, attacks start and the lists reach their working size.
  for (int i = 0; i < 600; ++i) advance();

  long long allocations = 0;
  for (auto _ : state) {
    const long long before = allocation_count();
    advance();
    allocations += allocation_count() - before;
    benchmark::DoNotOptimize(run.player_pos);
  }
  state.counters["units"] = static_cast<double>(run.enemies->units.size());
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_CrowdStep, courtyard, "courtyard")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CrowdStep, corridor, "corridor")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CrowdStep, well, "well")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
