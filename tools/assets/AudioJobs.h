#pragma once
// The audio the game plays: every cue of the sound catalogue with its variants, the thirteen music tracks with
// their loop points, the three map ambiences, and the catalogue files `credits.json` and `loops.json`.

#include <vector>

#include "Job.h"

class AudioJobs {
 public:
  static void add(std::vector<Job>& jobs);
};
