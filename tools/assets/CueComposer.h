#pragma once
// Every sound cue of the game: a recipe per cue name (one per weapon, per enemy attack family, per boss and per
// interface action, so that no two cues sound alike), its variants, its length, and the loudness category it is
// balanced in. Cues are mono; each variant is the same recipe a little higher or lower and with its own noise.

#include <string>
#include <string_view>
#include <vector>

class CueComposer {
 public:
  // The loudness category of a cue name and its target loudness (dBFS over its loudest 100 ms).
  static std::string_view category(std::string_view cue);
  static double target_db(std::string_view category);

  static int variants(std::string_view cue);
  // Renders variant `variant` of the cue at the category's loudness.
  static std::vector<float> render(const std::string& cue, int variant);
};
