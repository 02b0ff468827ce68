#include "enemies/Signatures.h"

#include "enemies/AttackProfile.h"

EnemyAction& Signatures::apply(std::string_view boss_id, EnemyAction& move, int stage_index) {
  (void)boss_id;
  (void)stage_index;
  return move;
}

void Signatures::prepare(EnemyUnit& unit, AttackProfile& profile, Run& game) {
  (void)unit;
  (void)profile;
  (void)game;
}

void Signatures::invasion(AttackProfile& profile, int difficulty, double health_ratio) {
  (void)profile;
  (void)difficulty;
  (void)health_ratio;
}
