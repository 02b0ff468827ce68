#pragma once
// The map ambiences: a bed of filtered noise and the map's small sounds (leaves, crickets and a far chime in the
// courtyard; the corridor's low draught, drips and creaking stone; the well's lapping water, echoing drips and
// bubbles). Each is one circle: every filter runs round it twice and keeps its second turn, every sound that
// runs past the end continues at the start, and every slow swell completes whole cycles, so the loop has no
// seam and its level never pumps.

#include <string>

#include "Synth.h"

class AmbienceComposer {
 public:
  static constexpr double SECONDS = 32.0;

  static Stereo render(const std::string& map);
};
