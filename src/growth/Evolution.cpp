#include "growth/Evolution.h"

#include "run/CaptureResult.h"

double* DamageTotals::bucket(std::string_view name) {
  if (name == "attack") return &attack;
  if (name == "skill") return &skill;
  if (name == "predator") return &predator;
  if (name == "corrosion") return &corrosion;
  if (name == "servant") return &servant;
  return nullptr;
}

void Evolution::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

void Evolution::clear_active() {}

void Evolution::on_capture(const CaptureResult& result, Vec2 point, Run& game) {
  (void)point;
  (void)game;
  if (result.live <= 0 && result.remnants <= 0) return;
  captures += 1;
  live_total += result.live;
  remnant_total += result.remnants;
}

void Evolution::on_attack_commit(AttackDefinition& info, Run& game) {
  (void)info;
  (void)game;
}

void Evolution::on_skill_commit(Run& game) { (void)game; }

void Evolution::on_attack_hit(const HitContext& context, Vec2 point, Run& game) {
  (void)context;
  (void)point;
  (void)game;
}
