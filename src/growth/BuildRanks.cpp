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

// The advanced ids in the map's own order (by text), each with its slot. The statistics' map holds exactly these
// keys, so walking it beside this list finds each key's slot by one comparison instead of a look-up by name.
struct Ordered {
  std::string_view id;
  int slot;
};
const std::vector<Ordered>& ordered() {
  static const std::vector<Ordered> list = [] {
    std::vector<Ordered> out;
    const auto& ids = Builds::EXTRA_IDS;
    for (size_t i = 0; i < ids.size() && i < BuildRanks::CAPACITY; ++i) {
      const int slot = slots().find(ids[i]);
      if (slot == static_cast<int>(i)) out.push_back(Ordered{ids[i], slot});  // an id listed twice keeps its first
    }
    std::sort(out.begin(), out.end(), [](const Ordered& a, const Ordered& b) { return a.id < b.id; });
    return out;
  }();
  return list;
}

}  // namespace

BuildRanks::BuildRanks(const std::map<std::string, int>& ranks) {
  // One pass over the map: an attack starts with a copy of these, so a search of the map per advanced id would
  // cost a look-up by name for each of them every time. A key that is the next advanced id in text order takes
  // its slot at once; any other key (not advanced, or an advanced one after a gap) is looked up by name.
  const std::vector<Ordered>& next = ordered();
  size_t k = 0;
  for (const auto& [id, rank] : ranks) {
    int slot = -1;
    if (k < next.size() && id == next[k].id) {
      slot = next[k].slot;
      k += 1;
    } else {
      slot = slots().find(id);
    }
    if (slot >= 0) ranks_[static_cast<size_t>(slot)] = rank;
  }
}

int BuildRanks::rank(std::string_view id) const {
  const int slot = slots().find(id);
  return slot < 0 ? 0 : ranks_[static_cast<size_t>(slot)];
}
