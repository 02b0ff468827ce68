#include "enemies/Expedition.h"

#include <utility>

#include "run/Rng.h"

namespace {

constexpr std::array<std::string_view, 3> MAP_NAMES = {"残灯庭院", "裂石回廊", "井底余响"};

constexpr std::array<std::array<std::string_view, 6>, 3> POOLS = {{
    {"binder", "courtyard_hunter", "thorn_matron", "brood_lord", "candle_priest", "lantern_maw"},
    {"colossus", "executioner", "chain_beast", "burrower", "mirror_guard", "stone_heart"},
    {"keeper", "bell_priest", "tide_matron", "tide_weaver", "abyss_beast", "well_eye"},
}};

}  // namespace

int Expedition::map_index(std::string_view map_id) {
  for (size_t i = 0; i < MAP_IDS.size(); ++i) {
    if (MAP_IDS[i] == map_id) return static_cast<int>(i);
  }
  return -1;
}

bool Expedition::is_map(std::string_view map_id) { return map_index(map_id) >= 0; }

std::string_view Expedition::map_name(std::string_view map_id) {
  const int i = map_index(map_id);
  return MAP_NAMES[static_cast<size_t>(i < 0 ? 0 : i)];
}

std::vector<std::string> Expedition::pool(std::string_view map_id) {
  const int i = map_index(map_id);
  const auto& row = POOLS[static_cast<size_t>(i < 0 ? 0 : i)];
  return {row.begin(), row.end()};
}

std::vector<std::string> Expedition::shuffled(const std::vector<std::string>& list, Rng& rng) {
  std::vector<std::string> out = list;
  for (size_t i = out.size(); i-- > 1;) {
    const auto j = static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(i)));
    std::swap(out[i], out[j]);
  }
  return out;
}

std::vector<std::string> Expedition::boss_order(std::string_view map_id, Rng& rng) {
  std::vector<std::string> order = shuffled(pool(map_id), rng);
  order.resize(3);
  return order;
}
