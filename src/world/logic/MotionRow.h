#pragma once
// One enemy's walk cycle: the look that shows it (the enemy id followed by "_run"), its frames per cycle and the
// world units walked per full cycle. Constant data of `ExperienceArt`, read by the walk-cycle rules (`Motion`).

#include <string_view>

struct MotionRow {
  std::string_view id;          // enemy id
  std::string_view appearance;  // id + "_run"
  int count = 4;
  double stride = 34.0;
};
