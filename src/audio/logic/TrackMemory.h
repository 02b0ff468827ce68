#pragma once
// Where each music track was left, so that a track the music returns to goes on where it stopped, and the rule
// for where a track starts: a fresh start at its loop point (the title at 0), a return where it was left, and a
// map's late track taking over from its early track in step, so the second stage continues the first one's music.
// The audio service owns one; a new run forgets every track but the title.

#include <map>
#include <optional>

#include "audio/logic/Catalog.h"

class TrackMemory {
 public:
  // Where a track starts fresh: 0 for the title, else its loop point.
  static double first_position(TrackKey key, const LoopPoints& loops);
  // Where `key` starts when it becomes the music, given the track playing now and its position (empty when no
  // player is playing it).
  double start_position(TrackKey key, bool restart, std::optional<TrackKey> current,
                        std::optional<double> current_position, const LoopPoints& loops) const;
  void remember(TrackKey key, double position) { resume_positions[key] = position; }
  // A run starts: every track but the title starts afresh.
  void forget_run();

  // The early track of the same map as a late track; empty for any other key.
  static std::optional<TrackKey> early_of(TrackKey late);

  std::map<TrackKey, double> resume_positions;
};
