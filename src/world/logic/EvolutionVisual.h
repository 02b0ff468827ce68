#pragma once
// The looks of the devour evolution. This form holds what the interface needs of it: the devour upgrades that have
// icons of their own, and where six of them lie on the sheet "devour_icons_v1" ("servitude" and "hunt" take the
// lantern icons, which the interface picks before it asks here). The evolution's world visuals come with the
// world view's work.

#include <optional>
#include <span>
#include <string_view>

class EvolutionVisual {
 public:
  static constexpr std::string_view SHEET = "devour_icons_v1";
  // The devour upgrades with their own icons.
  static std::span<const std::string_view> new_ids();
  static bool is_new(std::string_view id);
  // The region of `SHEET` for an upgrade id, for the six that lie there.
  static std::optional<int> icon(std::string_view id);
};
