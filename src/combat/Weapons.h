#pragma once
// The four shadow weapons: their ids in form order (claw 0, whip 1, arrow 2, wheel 3). Constant data.

#include <array>
#include <string_view>

class Weapons {
 public:
  static constexpr std::array<std::string_view, 4> IDS = {"claw", "whip", "arrow", "wheel"};

  // Whether an id names a weapon.
  static bool is_weapon(std::string_view id);
  // The form index of a weapon (0 for an unknown id).
  static int form_index(std::string_view id);
};
