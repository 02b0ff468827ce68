#include "growth/Evolution.h"

void Evolution::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

void Evolution::clear_active() {}
