/*
 * Joins equipped relic ids to their stored ranks; a null profile yields an empty map.
 */
#include "growth/RelicRanks.h"

#include <algorithm>

#include "profile/Profile.h"

std::map<std::string, int> carried_relic_ranks(const Profile* profile) {
  std::map<std::string, int> ranks;
  if (profile == nullptr) return ranks;
  const size_t carried = std::min<size_t>(2, profile->equipped_relics.size());
  for (size_t i = 0; i < carried; ++i) {
    const std::string& id = profile->equipped_relics[i];
    const auto it = profile->relic_ranks.find(id);
    // An id without a stored rank is still listed, at 0; a stored 5 becomes 3.
    ranks[id] = std::clamp(it == profile->relic_ranks.end() ? 0 : it->second, 0, 3);
  }
  return ranks;
}
