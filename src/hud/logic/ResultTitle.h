#pragma once
// How the result page names the end of a run, and the line that places it: the title by the first rule that holds
// (endless, fallen, left from the pause, all three stages, left from a milestone), whether the traveler fell, and
// the map, difficulty and weapon line. Pure over the run.

#include <string>

class Run;

class ResultTitle {
 public:
  // Fallen: no health left, or the run was lost.
  static bool dead(const Run& game);
  static std::string title(const Run& game);
  // The map's name, " · ", "普通" or "侵蚀" and the level, " · ", the weapon's name.
  static std::string context(const Run& game);
};
