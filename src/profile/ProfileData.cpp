#include "profile/ProfileData.h"

#include "combat/Weapons.h"
#include "growth/Relics.h"
#include "profile/Profile.h"

std::map<std::string, int> ProfileData::new_upgrades() {
  std::map<std::string, int> out;
  for (const auto id : Profile::UPGRADE_IDS) out[std::string(id)] = 0;
  return out;
}

std::map<std::string, std::map<std::string, int>> ProfileData::new_training() {
  std::map<std::string, std::map<std::string, int>> out;
  for (const auto id : Weapons::IDS) out[std::string(id)] = {{"edge", 0}, {"skill", 0}};
  return out;
}

std::map<std::string, int> ProfileData::new_relic_ranks() {
  std::map<std::string, int> out;
  for (const auto id : Relics::IDS) out[std::string(id)] = 0;
  return out;
}
