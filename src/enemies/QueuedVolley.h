#pragma once
// A later volley of a multi-volley shot, waiting on its unit (`shot_queue`) until its delay has run out. Its bolts
// leave from where the first volley left, whatever the unit did since.

#include <vector>

#include "enemies/AttackProfile.h"
#include "base/Vec2.h"

struct QueuedVolley {
  struct Path {
    Vec2 origin;
    Vec2 direction;
  };
  double left = 0.0;  // s until it fires
  std::vector<Path> paths;
  AttackProfile data;  // the profile at launch (speed, damage scale, source)
  int audio_beat = 1;  // volley number, voiced with the beat cue
  bool done = false;
};
