#include "growth/RelicLegacy.h"

#include <algorithm>

#include "growth/RelicRanks.h"
#include "run/Run.h"

RelicLegacy::RelicLegacy(const Profile* profile) { ranks = carried_relic_ranks(profile); }

void RelicLegacy::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

double RelicLegacy::mitigate(double damage, Run& game) {
  (void)game;
  return damage;
}

void RelicLegacy::on_dodge(Run& game) { (void)game; }

double RelicLegacy::skill_cost(const Run& game) const {
  (void)game;
  return 100.0;
}

double RelicLegacy::speed(const Run& game) const {
  (void)game;
  return 1.0;
}

void RelicLegacy::gain_energy(double amount, Run& game) { game.energy = std::clamp(game.energy + amount, 0.0, 100.0); }
