#pragma once
// The normal and elite monsters of the three maps: each map's ordered pools of 16 normal and 9 elite ids and its
// basic monster. Stateless constant tables; `pool` hands out a copy.

#include <string>
#include <string_view>
#include <vector>

class Roster {
 public:
  // The content revision that checkpoints carry.
  static constexpr std::string_view REVISION = "exclusive_v1";

  // The map's normal pool for tier "normal", else its elite pool; empty for an unknown map.
  static std::vector<std::string> pool(std::string_view map_id, std::string_view tier);
  // The map's basic monster ("" for an unknown map).
  static std::string basic(std::string_view map_id);
};
