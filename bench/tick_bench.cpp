// The cost of one fixed step of a run. The field grows as the crowd, combat and growth arrive; this measures
// whatever the step does today, with the traveler walking in circles.

#include <benchmark/benchmark.h>

#include <cmath>

#include "audio/logic/QuietSound.h"
#include "run/Run.h"

static void BM_Tick(benchmark::State& state) {
  QuietSound sound;
  Run run;
  run.sound = &sound;
  run.start(2024, "claw");
  RunCommand command;
  int step = 0;
  for (auto _ : state) {
    const double angle = step++ * 0.01;
    command.move = {std::cos(angle), std::sin(angle)};
    run.tick(1.0 / 60.0, command);
    benchmark::DoNotOptimize(run.player_pos);
  }
}
BENCHMARK(BM_Tick);

BENCHMARK_MAIN();
