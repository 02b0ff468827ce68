#include "growth/RelicRuntime.h"

#include <algorithm>

#include "growth/RelicRanks.h"
#include "run/Run.h"

RelicRuntime::RelicRuntime(const Profile* profile) { ranks = carried_relic_ranks(profile); }

void RelicRuntime::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

double RelicRuntime::mitigate(double damage, Run& game) {
  (void)game;
  return damage;
}

void RelicRuntime::on_dodge(Run& game) { (void)game; }

double RelicRuntime::skill_cost(const Run& game) const {
  (void)game;
  return 100.0;
}

double RelicRuntime::speed(const Run& game) const {
  (void)game;
  return 1.0;
}

void RelicRuntime::gain_energy(double amount, Run& game) { game.energy = std::clamp(game.energy + amount, 0.0, 100.0); }

void RelicRuntime::clear_active(Run& game) { (void)game; }

void RelicRuntime::avoided_move(const DamageSource& source, Run& game) {
  (void)source;
  (void)game;
}
