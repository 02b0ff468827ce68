#include "combat/Manifestations.h"

void Manifestations::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

void Manifestations::clear() {}
