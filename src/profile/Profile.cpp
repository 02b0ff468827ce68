#include "profile/Profile.h"

#include <algorithm>
#include <array>

#include "enemies/Expedition.h"
#include "rooms/SideRoom.h"
#include "run/Rng.h"

bool Profile::save() {
  dirty = true;
  if (storage_valid) {
    dirty = false;
    error.clear();
  }
  changed.emit();
  return storage_valid;
}

std::string Profile::draw_map(Rng& rng) {
  if (map_bag.empty()) {
    map_bag = Expedition::shuffled({Expedition::MAP_IDS.begin(), Expedition::MAP_IDS.end()}, rng);
    if (map_bag.size() > 1 && map_bag[0] == last_map) std::swap(map_bag[0], map_bag[1]);
  }
  std::string map = map_bag.front();
  map_bag.erase(map_bag.begin());
  last_map = map;
  dirty = true;
  return map;
}

std::string Profile::draw_room(Rng& rng) {
  // Kinds in the order the draw walks them, each with the relic its records unlock.
  static constexpr std::array<std::string_view, 3> ORDER = {"parkour", "pinball", "catch"};
  std::vector<std::string> unseen;
  for (const auto& kind : ORDER) {
    if (std::find(rooms_seen.begin(), rooms_seen.end(), kind) == rooms_seen.end()) unseen.emplace_back(kind);
  }
  if (!unseen.empty()) return unseen[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(unseen.size()) - 1))];
  std::vector<std::string> unrewarded;
  for (const auto& kind : ORDER) {
    const auto it = relic_ranks.find(std::string(SideRoom::reward_of(kind)));
    if (it == relic_ranks.end() || it->second == 0) unrewarded.emplace_back(kind);
  }
  if (!unrewarded.empty()) {
    return unrewarded[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(unrewarded.size()) - 1))];
  }
  if (room_bag.empty()) room_bag = Expedition::shuffled({ORDER.begin(), ORDER.end()}, rng);
  std::string kind = room_bag.front();
  room_bag.erase(room_bag.begin());
  dirty = true;
  return kind;
}

void Profile::record_portal(const std::string& kind) {
  if (std::find(rooms_seen.begin(), rooms_seen.end(), kind) == rooms_seen.end()) rooms_seen.push_back(kind);
  portal_misses = 0;
  dirty = true;
}

void Profile::record_portal_run(bool stage_one, bool seen) {
  if (!stage_one) return;
  portal_misses = seen ? 0 : std::min(2, portal_misses + 1);
  dirty = true;
}

void Profile::mirror_growth_receipts() {}

void Profile::arm_meta_intro() {
  if (meta_intro == "waiting") meta_intro = "ready";
}

void Profile::refresh_relic_blueprints() {}

bool Profile::weapon_unlocked(const std::string& id) const {
  return std::find(unlocked_weapons.begin(), unlocked_weapons.end(), id) != unlocked_weapons.end();
}
