#include "combat/Forms.h"

#include "base/Numbers.h"

Forms::Forms(bool whip_unlocked_in, int form_in) : whip_unlocked(whip_unlocked_in), form(form_in) {}

void Forms::update(double delta, bool attack_held, Run& game) {
  (void)attack_held;
  (void)game;
  // The weapon combos arrive with the weapon definitions; until then an action only runs out.
  recovery = count_down(recovery, delta);
  if (action == FormAction::none) return;
  age += delta;
  if (age >= duration()) cancel();
}

void Forms::cancel() {
  action = FormAction::none;
  age = -1.0;
  attack_committed = false;
}

double Forms::duration() const { return 0.3; }

bool Forms::heavy() const { return false; }
