#include "growth/Progression.h"

#include <algorithm>

Progression::Progression(std::map<std::string, int> meta_in, int form, std::map<std::string, int> training_in,
                         std::vector<std::string> routes, int revision_in)
    : revision(std::clamp(revision_in, 1, 2)),
      weapon(std::clamp(form, 0, 3)),
      meta(std::move(meta_in)),
      training(std::move(training_in)),
      unlocked_routes(std::move(routes)) {
  for (auto& entry : meta) entry.second = std::clamp(entry.second, 0, 10);
  rebuild();
}

int Progression::hero_stage(int level_in) {
  if (level_in >= 26) return 3;
  if (level_in >= 16) return 2;
  if (level_in >= 6) return 1;
  return 0;
}

void Progression::rebuild() {
  stats = RunStats{};
  stats.max_hp = 100.0 + (level - 1);
  stats.hero_stage = hero_stage(level);
}

MovementSnapshot Progression::movement_snapshot(double route_factor, double relic_factor) const {
  MovementSnapshot m;
  m.predator = route_factor;
  m.boots = relic_factor;
  m.temporary = route_factor * relic_factor;
  m.permanent = m.base * (1.0 + m.permanent_bonus);
  m.uncapped = m.permanent * route_factor * relic_factor;
  m.final = std::min(m.uncapped, m.cap);
  return m;
}
