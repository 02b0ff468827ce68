/*
 * Finds a weapon's summary by scanning the table in order, and builds difficulty labels from level
 * numbers.
 */
#include "menus/logic/Loadout.h"

std::string_view Loadout::short_description(std::string_view weapon_id) {
  for (const auto& [id, text] : SHORT_DESCRIPTION) {
    if (id == weapon_id) return text;
  }
  return {};
}

std::string Loadout::difficulty_text(int level) {
  return level == 0 ? "普通" : "侵蚀" + std::to_string(level);
}
