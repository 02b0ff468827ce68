// Judging a saved checkpoint before a resume, and before the profile's recovery trusts one. The reading has
// already typed every key (Checkpoint.cpp); what is left here are the rules of the ids and ranges. The order
// follows the saved form's own checks, so the first failure decides.

#include <algorithm>
#include <set>
#include <string_view>

#include "combat/Weapons.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "profile/Checkpoint.h"
#include "rooms/logic/SideRoom.h"

namespace {

// Keys whose damage is ignored rather than refused: the resume reads what it can of them and falls back to
// their defaults (the relic engine's timers, the devour totals, the linked damage figure).
bool tolerated(std::string_view key) {
  for (const std::string_view record : {"relic_runtime", "evolution_totals", "linked_damage"}) {
    if (key == record ||
        (key.size() > record.size() && key.substr(0, record.size()) == record && key[record.size()] == '.')) {
      return true;
    }
  }
  return false;
}

template <typename List>
bool contains(const List& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

bool no_repeats(const std::vector<std::string>& ids) {
  return std::set<std::string>(ids.begin(), ids.end()).size() == ids.size();
}

}  // namespace

bool Checkpoint::known_revision(const std::string& revision) {
  return revision.empty() || revision == "shared_v1" || revision == Roster::REVISION;
}

bool Checkpoint::valid(const nlohmann::json& saved) {
  return valid(read(saved));
}

bool Checkpoint::valid(const CheckpointReading& reading) {
  // 1. Every required key.
  if (!reading.missing.empty()) return false;
  const Checkpoint& c = reading.checkpoint;
  // 2. The ids the run is built from.
  if (!Expedition::is_map(c.map_id) || !Weapons::is_weapon(c.weapon)) return false;
  if (c.state != "play" && c.state != "milestone") return false;
  if (SideRoom::kind_index(c.room_kind) < 0) return false;
  // 3 to 5 and 8. Every key there in its type: maps of finite whole ranks, lists of texts, finite numbers (whole
  // where whole is meant), flags, the seed and generator state as decimal text.
  for (const std::string& key : reading.malformed) {
    if (!tolerated(key)) return false;
  }
  // 6.
  if (!known_revision(c.content_revision)) return false;
  // 7. A saved elite order is the whole order: nine ids of the map's pool (any elite under an older roster).
  if (reading.has("elite_order")) {
    const std::vector<std::string> allowed =
        c.content_revision == Roster::REVISION ? Roster::pool(c.map_id, "elite") : Roster::elite_ids();
    if (c.elite_order.size() != 9 || !no_repeats(c.elite_order)) return false;
    for (const std::string& id : c.elite_order) {
      if (!contains(allowed, id)) return false;
    }
  }
  // 9. The plan: difficulty, stage and the three bosses of the map's pool, each once.
  if (c.difficulty < 0 || c.difficulty > 5 || c.stage < 0 || c.stage > 2) return false;
  if (c.boss_order.size() != 3 || !no_repeats(c.boss_order)) return false;
  const auto& pool = Expedition::POOLS[static_cast<size_t>(Expedition::map_index(c.map_id))];
  for (const std::string& id : c.boss_order) {
    if (!contains(pool, id)) return false;
  }
  // 10. The traveler, and a seed the run can start from (a negative one would mean "choose another").
  if (c.level < 1 || c.hp <= 0.0 || c.energy < 0.0 || c.energy > 100.0) return false;
  if (c.seed < 0) return false;
  // 11. Clocks a run could reach, and countdowns it could see end. Planned and recorded times (the portal's,
  // the introduced kinds') are only compared with the clock, so a large one freezes nothing and stands.
  for (const double seconds : {c.elapsed, c.stage_elapsed, c.session_seconds, c.devour_cooldown, c.dodge_cooldown,
                               c.invincible, c.ritual_time}) {
    if (seconds > LONGEST_RUN_SECONDS) return false;
  }
  return true;
}
