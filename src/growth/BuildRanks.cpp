#include "growth/BuildRanks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/KeyIndex.h"
#include "growth/Builds.h"

namespace {

// The slot of each advanced id: its position in the table's advanced ids (the first `CAPACITY` of them).
const KeyIndex& slots() {
  static const KeyIndex index = [] {
    const auto& ids = Builds::EXTRA_IDS;
    std::vector<std::string_view> listed(ids.begin(), ids.begin() + std::min(ids.size(), BuildRanks::CAPACITY));
    return KeyIndex(std::move(listed));
  }();
  return index;
}

}  // namespace

BuildRanks::BuildRanks(const std::map<std::string, int>& ranks) {
  // One pass over the map: an attack starts with a copy of these, so a search of the map per advanced id would
  // cost a look-up by name for each of them every time.
  for (const auto& [id, rank] : ranks) {
    const int slot = slots().find(id);
    if (slot >= 0) ranks_[static_cast<size_t>(slot)] = rank;
  }
}

int BuildRanks::rank(std::string_view id) const {
  const int slot = slots().find(id);
  return slot < 0 ? 0 : ranks_[static_cast<size_t>(slot)];
}
