#pragma once
// A sound service for tests that remembers every cue asked for, in order.

#include <algorithm>
#include <vector>

#include "audio/logic/Sound.h"

class RecordingSound : public Sound {
 public:
  void play(CueName cue, std::string_view = "game", int = -1) override { cues.push_back(cue); }
  void begin_run() override { ++runs_begun; }

  // How many times a cue was asked for.
  long count(CueName cue) const { return std::count(cues.begin(), cues.end(), cue); }

  std::vector<CueName> cues;
  int runs_begun = 0;
};
