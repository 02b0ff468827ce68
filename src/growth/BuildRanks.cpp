#include "growth/BuildRanks.h"

#include "growth/Builds.h"

namespace {

int slot_of(std::string_view id) {
  const auto& ids = Builds::EXTRA_IDS;
  for (size_t i = 0; i < ids.size() && i < BuildRanks::CAPACITY; ++i) {
    if (ids[i] == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

BuildRanks::BuildRanks(const std::map<std::string, int>& ranks) {
  if (ranks.empty()) return;
  const auto& ids = Builds::EXTRA_IDS;
  for (size_t i = 0; i < ids.size() && i < CAPACITY; ++i) {
    const auto it = ranks.find(ids[i]);
    if (it != ranks.end()) ranks_[i] = it->second;
  }
}

int BuildRanks::rank(std::string_view id) const {
  const int slot = slot_of(id);
  return slot < 0 ? 0 : ranks_[static_cast<size_t>(slot)];
}
