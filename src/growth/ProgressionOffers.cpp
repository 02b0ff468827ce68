// The level-up offers of `Progression`: what can be offered, the three-card draw with its guarantees, rerolls and
// taking a card. Every draw is one `randi_range` over the candidates, taken exactly where the rules below take
// it (a pick among one candidate still draws), so a run with the same seed and history shows the same cards.

#include <algorithm>

#include "base/Rng.h"
#include "growth/Progression.h"
#include "growth/Routes.h"

namespace {

bool contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The offers' positions: the weapon card, the route card, the general card.
constexpr size_t kWeaponSlot = 0;
constexpr size_t kRouteSlot = 1;
constexpr size_t kGeneralSlot = 2;

// Which of the three groups a row is drawn from.
enum class Group { weapon, route, general };

Group group_of(const UpgradeDefinition& row) {
  if (row.weapon >= 0) return Group::weapon;
  if (row.route || row.category == UpgradeCategory::bridge) return Group::route;
  return Group::general;
}

// Where a guaranteed card belongs: the general slot for `fleet`, the weapon slot for a weapon row, else the route
// slot.
size_t home_slot(std::string_view id) {
  if (id == "fleet") return kGeneralSlot;
  const UpgradeDefinition* row = Builds::find(id);
  return row != nullptr && row->weapon >= 0 ? kWeaponSlot : kRouteSlot;
}

// A guaranteed card takes its slot when the list reaches it, else goes to the end.
void place(std::vector<std::string>& offers, size_t slot, const std::string& id) {
  if (slot < offers.size()) {
    offers[slot] = id;
  } else {
    offers.push_back(id);
  }
}

size_t draw(Rng& rng, size_t count) {
  return static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(count) - 1));
}

}  // namespace

std::vector<std::string> Progression::available() const {
  std::vector<std::string> ids;
  for (const auto& row : UPGRADES) {
    if (unlocked(row.id) && effective_rank(row.id) < row.max_rank) ids.push_back(row.id);
  }
  return ids;
}

bool Progression::covers_route(std::string_view id, std::string_view route) {
  const UpgradeDefinition* row = Builds::find(id);
  if (row == nullptr) return false;
  return (row->route && *row->route == route) || contains(row->routes, route);
}

bool Progression::offer_pick(const std::vector<std::string>& pool, Rng& rng, const std::vector<std::string>& avoid) {
  std::vector<const std::string*> candidates;
  for (const auto& id : pool) {
    if (!contains(offers, id) && !contains(avoid, id)) candidates.push_back(&id);
  }
  // Avoidance gives way when it would leave nothing to draw.
  if (candidates.empty()) {
    for (const auto& id : pool) {
      if (!contains(offers, id)) candidates.push_back(&id);
    }
  }
  if (candidates.empty()) return false;
  offers.push_back(*candidates[draw(rng, candidates.size())]);
  return true;
}

void Progression::refresh_advanced_queue() {
  std::erase_if(advanced_queue,
                [this](const std::string& id) { return !can_choose(id) || contains(advanced_seen, id); });
  for (const auto& id : Builds::EXTRA_IDS) {
    if (!can_choose(id) || contains(advanced_seen, id) || contains(advanced_queue, id)) continue;
    advanced_queue.push_back(id);
    // A card that left the queue and comes back waits from the start again.
    advanced_wait[id] = 0;
  }
}

const std::vector<std::string>& Progression::roll_choices(Rng& rng, const std::vector<std::string>& avoid) {
  static const std::vector<std::string> kNone;
  if (pending_choices <= 0) return kNone;
  if (!offers.empty()) {
    // Cards still standing are shown again: pausing or rebuilding the page never draws.
    bool valid = offers.size() <= 3;
    for (size_t i = 0; valid && i < offers.size(); ++i) {
      valid = can_choose(offers[i]) &&
              std::find(offers.begin() + static_cast<long>(i) + 1, offers.end(), offers[i]) == offers.end();
    }
    if (valid) return offers;
    offers.clear();
  }

  std::vector<std::string> pool;
  std::vector<std::string> weapon_group;
  std::vector<std::string> route_group;
  std::vector<std::string> general_group;
  for (const auto& id : available()) {
    if (!can_choose(id)) continue;
    pool.push_back(id);
    switch (group_of(*Builds::find(id))) {
      case Group::weapon:
        weapon_group.push_back(id);
        break;
      case Group::route:
        route_group.push_back(id);
        break;
      case Group::general:
        general_group.push_back(id);
        break;
    }
  }
  const auto owned_core = [this](std::string_view route) { return effective_rank(Routes::core(route)) > 0; };
  const auto misses = [this](const std::string& route) {
    const auto it = route_misses.find(route);
    return it == route_misses.end() ? 0 : it->second;
  };

  offer_pick(weapon_group, rng, avoid);

  // A route unlocked during the run puts its core forward once; the routes are used up either way.
  std::vector<std::string> preferred;
  while (!new_routes.empty() && preferred.empty()) {
    const std::string route = new_routes.front();
    new_routes.erase(new_routes.begin());
    const std::string core(Routes::core(route));
    if (contains(route_group, core)) preferred.push_back(core);
  }
  // Pity for owned routes that have missed two choices in a row.
  if (preferred.empty()) {
    for (const auto& id : route_group) {
      const UpgradeDefinition& row = *Builds::find(id);
      if (row.route && owned_core(*row.route) && misses(*row.route) >= 2) preferred.push_back(id);
    }
  }
  offer_pick(preferred.empty() ? route_group : preferred, rng, avoid);

  // The fifth choice of a run shows `fleet` once, without a draw.
  const bool forced_fleet = !fleet_seen && choices_taken == 4 && contains(general_group, "fleet");
  if (forced_fleet) {
    offers.emplace_back("fleet");
  } else {
    offer_pick(general_group, rng, avoid);
  }

  refresh_advanced_queue();
  guarantee_ids.clear();
  if (forced_fleet) guarantee_ids.emplace_back("fleet");

  // An advanced card passed over at two choices is put into its slot.
  for (const auto& id : advanced_queue) {
    if (advanced_wait[id] < 2) continue;
    const size_t slot = Builds::find(id)->weapon >= 0 ? kWeaponSlot : kRouteSlot;
    const auto at = std::find(offers.begin(), offers.end(), id);
    if (at != offers.end()) {
      if (slot < offers.size()) std::iter_swap(at, offers.begin() + static_cast<long>(slot));
    } else {
      place(offers, slot, id);
    }
    guarantee_ids.push_back(id);
    break;
  }

  // When no card shows an owned route, one of the routes that are due takes the route slot. After the other
  // guarantees on purpose: it may replace a new route's core.
  bool shown = false;
  std::vector<std::string> due;
  for (const auto& id : route_group) {
    const UpgradeDefinition& row = *Builds::find(id);
    const bool offered = contains(offers, id);
    if (!row.route) {
      if (offered && std::any_of(row.routes.begin(), row.routes.end(), owned_core)) shown = true;
    } else if (owned_core(*row.route)) {
      if (offered) shown = true;
      if (misses(*row.route) >= 2) due.push_back(id);
    }
  }
  if (!shown && !due.empty()) {
    const std::string& id = due[draw(rng, due.size())];
    place(offers, offers.size() >= 2 ? kRouteSlot : offers.size(), id);
  }

  while (offers.size() < 3 && offer_pick(pool, rng, avoid)) {
  }
  if (contains(offers, "fleet")) fleet_seen = true;
  return offers;
}

bool Progression::reroll(Rng& rng) {
  if (pending_choices <= 0 || rerolls <= 0 || offers.empty()) return false;
  const std::vector<std::string> previous = offers;
  const std::vector<std::string> guarantees = guarantee_ids;
  rerolls -= 1;
  offers.clear();
  roll_choices(rng, previous);
  for (const auto& id : guarantees) {
    if (!can_choose(id) || contains(offers, id)) continue;
    place(offers, home_slot(id), id);
  }
  guarantee_ids = guarantees;
  return true;
}

ChoiceResult Progression::choose(const std::string& wanted) {
  if (pending_choices <= 0 || !contains(offers, wanted) || !can_choose(wanted)) return {};
  // A copy: the caller may hand in one of the offers, which are cleared below.
  const std::string id = wanted;
  // Counted on the cards as shown, before the chosen rank changes what is owned.
  for (const auto& route : Routes::ROUTES) {
    if (effective_rank(route.core) <= 0) continue;
    const bool shown = std::any_of(offers.begin(), offers.end(),
                                   [&](const std::string& offered) { return covers_route(offered, route.id); });
    int& count = route_misses[std::string(route.id)];
    count = shown ? 0 : count + 1;
  }
  std::vector<std::string> waiting;
  for (const auto& queued : advanced_queue) {
    if (contains(offers, queued)) {
      if (!contains(advanced_seen, queued)) advanced_seen.push_back(queued);
      advanced_wait.erase(queued);
    } else {
      advanced_wait[queued] += 1;
      waiting.push_back(queued);
    }
  }
  advanced_queue = std::move(waiting);

  ranks[id] = effective_rank(id) + 1;
  pending_choices -= 1;
  choices_taken += 1;
  offers.clear();
  guarantee_ids.clear();
  rebuild();
  return {true, id == "mend" ? MEND_HP : 0.0};
}
