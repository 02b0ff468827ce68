/*
 * Builds the starting maps of a new profile from the id tables of weapons, relics and permanent
 * upgrades, so that an id added to a table gets its entry here without further work.
 */
#include "profile/ProfileData.h"

#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "growth/Relics.h"

std::map<std::string, int> ProfileData::new_upgrades() {
  std::map<std::string, int> out;
  for (const auto& [id, most] : Progression::META_LIMITS) out[std::string(id)] = 0;
  return out;
}

std::map<std::string, std::map<std::string, int>> ProfileData::new_training() { return Weapons::default_training(); }

std::map<std::string, int> ProfileData::new_relic_ranks() {
  std::map<std::string, int> out;
  for (const auto id : Relics::IDS) out[std::string(id)] = 0;
  return out;
}

std::map<std::string, InvestmentRow> ProfileData::new_ledger() {
  std::map<std::string, InvestmentRow> out;
  // These keys must match the ones `lines` of `ProfileMigrations` builds, such as
  // "training:claw:edge", or a line's row is not found.
  for (const auto& [id, most] : Progression::META_LIMITS) out["meta:" + std::string(id)] = {};
  for (const auto weapon : Weapons::IDS) {
    for (const char* key : {":edge", ":skill"}) out["training:" + std::string(weapon) + key] = {};
  }
  for (const auto id : Relics::IDS) out["relic:" + std::string(id)] = {};
  return out;
}
