// The arena's hot queries: a body's move (sub-steps with resolve against every obstacle), a line test, a step's
// sight lines on every map, and a rebuild of the path field (the breadth-first search over the whole grid, never
// one kept from before), on the corridor, the map with the most obstacles.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/Rng.h"
#include "run/Arena.h"

namespace {

void BM_ArenaMove(benchmark::State& state) {
  const Arena arena("corridor");
  Vec2 p{300.0, 290.0};
  double angle = 0.0;
  for (auto _ : state) {
    // A 3 px step, about an enemy's step at 60 Hz, turning so that it keeps meeting walls.
    p = arena.move(p, Vec2::from_angle(angle) * 3.0, 8.0);
    angle += 0.05;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_ArenaMove);

void BM_ArenaLongMove(benchmark::State& state) {
  const Arena arena("corridor");
  for (auto _ : state) {
    // A dodge-length move straight into a wall: eight sub-steps.
    benchmark::DoNotOptimize(arena.move({300.0, 290.0}, {64.0, 0.0}, 6.0));
  }
}
BENCHMARK(BM_ArenaLongMove);

void BM_ArenaLineClear(benchmark::State& state) {
  const Arena arena("corridor");
  const Vec2 from{120.0, 480.0};
  double angle = 0.0;
  for (auto _ : state) {
    const Vec2 to = from + Vec2::from_angle(angle) * 600.0;
    benchmark::DoNotOptimize(arena.line_clear(from, to, 8.0));
    angle += 0.01;
  }
}
BENCHMARK(BM_ArenaLineClear);

// A step's sight lines on each map: 80 units standing where bodies may stand, all over the ground, each looking at
// a traveler who walks round the arena, widened by the units' radii (8 to 16 px). Most are clear, some cross an
// obstacle's box and some are blocked, as in play.
void BM_ArenaSightLines(benchmark::State& state, const char* map) {
  const Arena arena(map);
  Rng rng(17);
  std::vector<Vec2> units;
  while (units.size() < 80) {
    const Vec2 p{rng.randf_range(30.0, 1250.0), rng.randf_range(30.0, 930.0)};
    if (arena.is_clear(p, 12.0)) units.push_back(p);
  }
  std::vector<Vec2> travelers;
  for (int k = 0; k < 64; ++k) {
    const double angle = k * 0.1;
    travelers.push_back(Arena::SIZE * 0.5 + Vec2{std::cos(angle) * 420.0, std::sin(angle) * 300.0});
  }
  size_t step = 0;
  for (auto _ : state) {
    const Vec2 traveler = travelers[step++ % travelers.size()];
    int clear = 0;
    for (size_t i = 0; i < units.size(); ++i) {
      clear += arena.line_clear(units[i], traveler, 8.0 + static_cast<double>(i % 9)) ? 1 : 0;
    }
    benchmark::DoNotOptimize(clear);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(units.size()));
}
BENCHMARK_CAPTURE(BM_ArenaSightLines, courtyard, "courtyard");
BENCHMARK_CAPTURE(BM_ArenaSightLines, corridor, "corridor");
BENCHMARK_CAPTURE(BM_ArenaSightLines, well, "well");

void BM_ArenaPathFieldRebuild(benchmark::State& state) {
  Arena arena("corridor");
  int step = 0;
  for (auto _ : state) {
    // Another cell each time, from more cells than the arena keeps fields for, and the throttle run out: every
    // call searches the grid.
    const int k = step++ % (2 * Arena::KEPT_FIELDS + 1);
    arena.update(Arena::center({1 + k % 38, 2 + 6 * (k / 38)}), Arena::FIELD_PERIOD);
    benchmark::DoNotOptimize(arena.costs.data());
  }
}
BENCHMARK(BM_ArenaPathFieldRebuild);

}  // namespace

BENCHMARK_MAIN();
