#pragma once
// A run with a recording sound and, when asked, an in-memory profile: the usual ground of run tests.

#include <memory>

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

  RecordingSound sound;
  std::unique_ptr<Profile> profile;
  Run run;
};
