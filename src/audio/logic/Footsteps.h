#pragma once
// The traveler's footsteps: while walking on the map in play, one step sound every 0.34 s, of the map's ground
// (leaves in the courtyard, stone in the corridor, water in the well). The clock holds while standing, so the
// first step after a halt comes when the rest of the interval has run. The audio service's per-frame step owns
// one and plays what it answers.

#include <optional>
#include <string_view>

#include "audio/logic/Cues.h"

class Run;

class Footsteps {
 public:
  static constexpr double INTERVAL = 0.34;

  // Advances one drawn frame of `delta` seconds; the step cue due in it, if any.
  std::optional<CueName> update(const Run& game, double delta);
  // The step sound of a map's ground.
  static CueName cue_of(std::string_view map);

  double foot_clock = 0.0;  // seconds to the next step
};
