#pragma once
// A started run on a chosen map with the opening monsters gone: the ground of crowd and strike tests. `place`
// puts a unit of any id where asked (foreign ids allowed), idle and with its attack cooldown far off, so a test
// wakes only what it looks at.

#include <memory>
#include <string>

#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "run/Arena.h"
#include "run/RunRules.h"
#include "support/RunFixture.h"

struct CrowdFixture : RunFixture {
  static constexpr double kStep = 1.0 / 60.0;

  explicit CrowdFixture(const std::string& map = "courtyard", int64_t seed = 5) {
    RunOptions options;
    options.map_id = map;
    run.start(seed, "claw", options);
    run.enemies->retire_all();
    run.allow_foreign_preview = true;
  }

  Crowd& crowd() { return *run.enemies; }

  // A unit of an id at a point (moved to the nearest free point), idle for 100 s.
  std::shared_ptr<EnemyUnit> place(const std::string& id, Vec2 at) {
    auto unit = run.enemies->spawn_id(id, at, run);
    if (unit) unit->cooldown = 100.0;
    run.enemies->rebuild_grid();
    return unit;
  }

  const EnemySpec& spec_of(const EnemyUnit& unit) const {
    return run.rules->enemy_specs[static_cast<size_t>(unit.kind)];
  }

  // Steps only the crowd (no other part of the run), as the tick does.
  void crowd_steps(int steps, double delta = kStep) {
    for (int i = 0; i < steps; ++i) {
      run.pending_damage = 0.0;
      run.pending_event.reset();
      run.enemies->update(delta, run);
    }
  }
};
