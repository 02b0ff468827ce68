#include "combat/SkillAim.h"

void SkillAim::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

void SkillAim::cancel() { active = false; }
