#pragma once
// A run with a recording sound and, when asked, an in-memory profile: the usual ground of run tests.

#include <memory>
#include <string>

#include "base/Vec2.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "support/RecordingSound.h"

struct RunFixture {
  RunFixture() { run.sound = &sound; }

  // Gives the run a fresh profile (owned by the fixture).
  Profile& with_profile() {
    profile = std::make_unique<Profile>();
    run.profile = profile.get();
    return *profile;
  }

  // Steps the run `steps` times at 60 Hz with the same command.
  void step(int steps, const RunCommand& command = {}) {
    for (int i = 0; i < steps; ++i) run.tick(1.0 / 60.0, command);
  }

  // A normal unit with plenty of hit points at an offset from the traveler, idle for 100 s, filed in the grid.
  std::shared_ptr<EnemyUnit> dummy(Vec2 offset, const std::string& id = "leaf_weasel") {
    auto u = run.enemies->spawn_id(id, run.player_pos + offset, run);
    u->cooldown = 100.0;
    u->hp = u->max_hp = 10000.0;
    run.enemies->rebuild_grid();
    return u;
  }

  RecordingSound sound;
  std::unique_ptr<Profile> profile;
  Run run;
};
