// The arena's hot queries: a body's move (sub-steps with resolve against every obstacle), a line test, and a
// rebuild of the path field (the breadth-first search over the whole grid, never one kept from before), on the
// corridor, the map with the most obstacles.

#include <benchmark/benchmark.h>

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
