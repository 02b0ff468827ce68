#pragma once
// The constant table of the upgrades a level-up can offer: 30 base rows (weapon, general and devour-route
// upgrades) followed by 23 advanced rows (weapon augments and bridges), in the order every scan of the table
// follows. Upgrade ids are their own id space: "power", "energy", "corrosion" and "wheel_return" here name
// upgrades, not the permanent ranks, the run's energy, the devour route or the statistic of the same spelling.
// Static data and operations only; the progression hands the table to the rest of the game.
//
// The table is built before `main` and must not be read by other static initialisers.

#include <string_view>
#include <vector>

#include "growth/UpgradeDefinition.h"

class Builds {
 public:
  // Every row: `BASE_IDS` then `EXTRA_IDS`.
  static const std::vector<UpgradeDefinition> UPGRADES;
  // The 30 base ids and the 23 advanced ids, in table order.
  static const std::vector<std::string> BASE_IDS;
  static const std::vector<std::string> EXTRA_IDS;

  // The row of an id, or null when the table lacks it.
  static const UpgradeDefinition* find(std::string_view id);
  // Whether an id is advanced (an augment or a bridge).
  static bool advanced(std::string_view id);
  // Whether an id is a base row of one weapon: the rows whose ranks make the weapon's growth tier.
  static bool weapon_basic(std::string_view id);
};
