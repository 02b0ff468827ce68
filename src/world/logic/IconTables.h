#pragma once
// Where each game concept's icon lies: the relic order of the relic icon sheets, the stage-event icons of
// `ui_icons`, the stat icons of `combat_icons`, and the two action symbols. Constant data read by the art
// catalogue's icon lookups and by the asset tool that paints the icons.

#include <optional>
#include <span>
#include <string_view>

class IconTables {
 public:
  // The eighteen relic ids in icon order (the relic table's order): 0-11 on `relics_v0120`, 12-17 on
  // `relics_growth_r2`.
  static std::span<const std::string_view> relic_ids();
  // The place of a relic id in that order, if it has one.
  static std::optional<int> relic_index(std::string_view id);
  // Region of `ui_icons` for a stage event's icon ("lantern" 4, "ritual" 8, "hunt" 26), if it has one.
  static std::optional<int> event_region(std::string_view kind);
  // Region of `combat_icons` for a stat kind: "mend" 6, "renew" 2, any other 5.
  static int stat_region(std::string_view kind);
  // Index into the action symbols: "devour" 0, "dodge" 1.
  static int action_index(std::string_view kind);

  // The asset paths of the interface pictures and fonts the catalogue takes from the start-up list.
  static constexpr std::string_view UI_FONT = "assets/fonts/NotoSansCJKsc-Regular.otf";
  static constexpr std::string_view TITLE_FONT = "assets/fonts/NotoSerifCJKsc-Regular.otf";
  static constexpr std::string_view UI_BACKGROUND = "assets/art/ui_modular_background.png";
  static constexpr std::string_view TRAVELER = "assets/art/ui_traveler_reference.png";
  static constexpr std::string_view CORE = "assets/art/ui_shadow_core.png";
  static constexpr std::string_view ACTION_SYMBOLS = "assets/art/ui_action_symbols.png";
  static constexpr std::string_view GROWTH_ICONS = "assets/art/ui_growth_icons_experience_r1.png";
};
