#pragma once
// The music: thirteen tracks, each an intro and a loop body rendered as a circle (every note's release and the
// reverb's tail fold back to the loop's start, so the end flows into the loop point without a seam). Every
// track has a lead melody over an accompaniment and, outside the title, percussion; each map has its own
// instruments (the courtyard's zither and bamboo flute over wood blocks and frame drum, the corridor's pipa and
// bowed string over stone clacks and low drums, the well's glass bells and vessel flute over water drops), and
// the three moods of a map differ plainly: the early track sparse, the late one (same tempo and harmony, so it
// can take over in step) fuller with bass, a counter-line and a steady groove, the boss track faster, in the
// minor mode, driven by heavy drums.

#include <string>
#include <vector>

#include "Synth.h"

struct TrackPlan {
  const char* key;   // the track key of the music catalogue
  const char* file;  // file name under audio/music, without ".ogg"
};

class MusicComposer {
 public:
  // The thirteen tracks in catalogue order.
  static const std::vector<TrackPlan>& tracks();
  // The loop offset (seconds) of a track: the length of its intro, on a whole sample.
  static double loop_offset(const std::string& key);
  // Renders a track: intro then loop body, stereo.
  static Stereo render(const std::string& key);
};
