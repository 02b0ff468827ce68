#include "shell/ProfileLoader.h"

#include "combat/Weapons.h"
#include "platform/Host.h"
#include "profile/Profile.h"

std::shared_ptr<Profile> ProfileLoader::load(Host& host) {
  (void)host;
  // The profile keeps itself in memory until its storage is attached here.
  return std::make_shared<Profile>();
}

std::shared_ptr<Profile> ProfileLoader::review() {
  auto profile = std::make_shared<Profile>();
  profile->unlocked_weapons.assign(Weapons::IDS.begin(), Weapons::IDS.end());
  profile->cores = 120;
  profile->selected_weapon = "whip";
  return profile;
}
