#pragma once
// A started run of a chosen weapon with the opening monsters gone, for the advanced upgrades and the delayed
// effects: sturdy idle units placed by hand, upgrade ranks set by hand, the queue resolved on demand and the run
// clock moved on by hand, so a test sees exactly the hits it sets off.

#include <memory>
#include <string>
#include <tuple>

#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "run/Arena.h"
#include "support/RunFixture.h"

struct BuildBench : RunFixture {
  explicit BuildBench(const std::string& weapon = "claw", const std::string& map = "courtyard") {
    RunOptions options;
    options.map_id = map;
    run.start(5, weapon, options);
    run.enemies->retire_all();
    run.allow_foreign_preview = true;
  }

  ProcRuntime& procs() { return *run.procs; }
  BuildRuntime& builds() { return *run.builds; }
  void rank(const std::string& id, int r) { run.progress->ranks[id] = r; }

  static double lost(const EnemyUnit& u) { return u.max_hp - u.hp; }

  // The middle of the map's first obstacle, the unit normal of its side and its half thickness.
  std::tuple<Vec2, Vec2, double> wall() const {
    const Obstacle& w = run.arena->obstacles.front();
    return {(w.a + w.b) * 0.5, (w.b - w.a).normalized().perpendicular(), w.radius};
  }

  // The run clock moves on and the queue resolves what fell due, as the last growth step of a tick.
  void resolve_after(double seconds) {
    run.elapsed += seconds;
    run.procs->update(run);
  }
};
