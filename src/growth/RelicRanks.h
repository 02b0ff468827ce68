#pragma once
// How either relic engine takes its ranks from the profile: the first two carried relics, ranks clamped to 0..3.

#include <map>
#include <string>

class Profile;

std::map<std::string, int> carried_relic_ranks(const Profile* profile);
