#pragma once
// The twelve effect voices as the audio service remembers them (the priority, scope and cue of what each last
// played) and the rule that picks a voice for a new cue: game sounds below priority 3 use voices 0 to 7, those
// of priority 3 also 8 and 9 (held back for them), interface sounds only 10 and 11. Within its range a cue takes
// the first free voice, else steals the playing voice of priority at most its own that is furthest into its
// playback. The service owns one and asks it before every play; the voices' playing state comes from the mixer.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "audio/logic/Cues.h"

// What a voice remembers of its last cue.
struct VoiceMemory {
  int priority = 0;
  std::string scope;
  std::optional<CueName> cue;
};

// How a voice stands in the mixer at the moment of choosing.
struct VoiceState {
  bool playing = false;
  double position = 0.0;  // seconds into its sound
};

class VoicePool {
 public:
  static constexpr int SIZE = 12;

  // The voices a cue may use, first to last inclusive.
  struct Range {
    int first = 0;
    int last = 7;
  };
  static Range range(bool interface_sound, int priority);

  // The voice for a cue of priority `priority` within `range`, given every voice's state; -1 when the cue must be
  // dropped.
  int choose(Range range, int priority, std::span<const VoiceState, SIZE> states) const;

  std::array<VoiceMemory, SIZE> voices{};
};
