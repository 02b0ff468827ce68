#pragma once
// One entry of the sound-effect catalogue (`sfx` of assets/audio/credits.json): a cue's variant files and the
// playback settings that override its defaults. Absent settings take the defaults by cue name (`CueCatalog`).

#include <optional>
#include <string>
#include <vector>

#include "audio/logic/Cues.h"

struct CueEntry {
  CueName id = CueName::ui;
  std::vector<std::string> files;  // asset paths of the variants, in order
  std::optional<int> priority;     // voice priority
  bool ui_bus = false;             // "bus": "UI": an interface sound
  std::optional<int> gap_ms;       // shortest time between two plays of the cue in one scope
  std::optional<double> gain_db;   // voice volume
  std::optional<double> duck;      // seconds the music ducks after the cue
};
