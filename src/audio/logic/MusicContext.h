#pragma once
// What the run's situation asks of the music and the ambience: the track (title, a map's early, late or boss
// track, a side room's own), the map's ambience or none, and whether the music rests (plays softer). The audio
// service's per-frame step asks for it every frame and follows it with cross-fades.

#include <optional>
#include <string>

#include "audio/logic/Catalog.h"

class Run;

struct MusicContext {
  // Empty when the situation names a track the catalogue lacks (an unknown map): the music then goes on.
  std::optional<TrackKey> track = TrackKey::title;
  std::string ambience;  // a map id, or empty for none
  bool resting = false;

  // The context of a run (or of no run), given the track now playing and whether a move preview holds the audio.
  static MusicContext of(const Run* game, std::optional<TrackKey> current, bool preview);
};
