#include "enemies/ExclusiveStore.h"

#include <algorithm>

#include "enemies/EnemyAction.h"
#include "enemies/Roster.h"
#include "run/EnemySpec.h"
#include "run/RunRules.h"

ExclusiveStore::ExclusiveStore(const RunRules& rules) {
  // Each kind that can lead into a follow-up counts as many units as its quota lets live at once (the whole
  // crowd when it has none); the crowd's limit caps the sum.
  const size_t limit = static_cast<size_t>(std::max(0, rules.enemy_limit));
  size_t units = 0;
  for (const EnemySpec& spec : rules.enemy_specs) {
    if (spec.roster_actions.empty()) continue;
    const bool leads = std::any_of(spec.roster_actions.begin(), spec.roster_actions.end(), [&](const auto& key) {
      const auto action = Roster::action(key);
      return action && leads_on(*action);
    });
    if (leads) units += spec.quota > 0 ? static_cast<size_t>(spec.quota) : limit;
  }
  units = std::min(units, limit);
  slots_.reserve(units);
  for (size_t i = 0; i < units; ++i) {
    auto slot = std::make_shared<AttackProfile>();
    // A leg is a copy of its dash, route included, before the route is cleared.
    slot->route.reserve(ROUTE_POINTS);
    slot->full_route.reserve(ROUTE_POINTS);
    slots_.push_back(std::move(slot));
  }
  route_.reserve(ROUTE_POINTS);
}

bool ExclusiveStore::leads_on(const EnemyAction& action) {
  return !action.combo.empty() || action.special == "return_roll" || action.special == "corner_dash";
}

std::shared_ptr<AttackProfile> ExclusiveStore::take() {
  for (size_t tried = 0; tried < slots_.size(); ++tried) {
    const size_t at = (next_ + tried) % slots_.size();
    if (slots_[at].use_count() == 1) {
      next_ = (at + 1) % slots_.size();
      return slots_[at];
    }
  }
  return std::make_shared<AttackProfile>();
}
