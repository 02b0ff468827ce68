#include "combat/ChargedSkill.h"

bool ChargedSkill::begin(Run& game, const std::optional<CastRequest>& intent) {
  (void)game;
  (void)intent;
  // Casting arrives with the skill's definitions; until then every press is refused.
  return false;
}

void ChargedSkill::update(double delta, Run& game) {
  (void)game;
  if (!active) return;
  age += delta;
  if (age >= duration()) cancel();
}

void ChargedSkill::cancel(bool full) {
  (void)full;
  active = false;
  age = 0.0;
}
