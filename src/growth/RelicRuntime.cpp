#include "growth/RelicRuntime.h"

#include <algorithm>

#include "growth/RelicRanks.h"
#include "run/Run.h"

RelicRuntime::RelicRuntime(const Profile* profile) {
  ranks = carried_relic_ranks(profile);
}

void RelicRuntime::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

double RelicRuntime::mitigate(double damage, Run& game) {
  (void)game;
  return damage;
}

void RelicRuntime::on_dodge(Run& game) {
  (void)game;
}

double RelicRuntime::skill_cost(const Run& game) const {
  (void)game;
  return 100.0;
}

double RelicRuntime::speed(const Run& game) const {
  (void)game;
  return 1.0;
}

void RelicRuntime::gain_energy(double amount, Run& game) {
  game.energy = std::clamp(game.energy + amount, 0.0, 100.0);
}

// The wick: its rank in seconds on every lamp's life, and a shorter wait between shots.
double RelicRuntime::lamp_lifetime() const {
  return std::clamp(rank("wick"), 0, 3);
}

double RelicRuntime::lamp_interval() const {
  static constexpr double kShorter[4] = {0.0, 0.04, 0.07, 0.10};
  return 0.9 * (1.0 - kShorter[std::clamp(rank("wick"), 0, 3)]);
}

void RelicRuntime::clear_active(Run& game) {
  (void)game;
}

void RelicRuntime::avoided_move(const DamageSource& source, Run& game) {
  (void)source;
  (void)game;
}
