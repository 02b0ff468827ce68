#pragma once
// The expedition's constant tables and static rules: the three maps with their names, the boss pools (six per
// map) and the draw of a run's three bosses, and the seeded shuffle that the run and the profile use for every
// order drawn from a list. Stateless; every lookup hands out a copy.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Rng;

class Expedition {
 public:
  static constexpr std::array<std::string_view, 3> MAP_IDS = {"courtyard", "corridor", "well"};
  // Core reward factor per difficulty 0..5 for runs of the older growth revision.
  static constexpr std::array<double, 6> DIFFICULTY_REWARD = {1.0, 1.06, 1.12, 1.18, 1.24, 1.3};

  // Position of a map in MAP_IDS, or -1 for an unknown id.
  static int map_index(std::string_view map_id);
  // Whether an id is one of MAP_IDS.
  static bool is_map(std::string_view map_id);
  // Display name of a map ("残灯庭院" for an unknown one).
  static std::string_view map_name(std::string_view map_id);
  // The six boss ids of a map's pool, in table order (the courtyard pool for an unknown map).
  static std::vector<std::string> pool(std::string_view map_id);

  // A shuffled copy: Fisher-Yates from the end, one whole-number draw per index from the last down to 1, so a
  // list of n takes exactly n - 1 draws.
  static std::vector<std::string> shuffled(const std::vector<std::string>& list, Rng& rng);
  // The run's three stage bosses: the first three of the map's pool after `shuffled` (five draws).
  static std::vector<std::string> boss_order(std::string_view map_id, Rng& rng);
};
