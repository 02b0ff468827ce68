#include "run/Events.h"

void Events::update(double delta, Run& game) {
  (void)delta;
  (void)game;
}

void Events::cancel() {}

bool Events::active() const {
  return false;
}

bool Events::can_start(const Run& game) const {
  (void)game;
  return false;
}

void Events::interact(Run& game) {
  (void)game;
}

bool Events::is_target(int unit_id) const {
  (void)unit_id;
  return false;
}

void Events::on_defeat(const EnemyUnit& unit, bool devoured, Run& game) {
  (void)unit;
  (void)devoured;
  (void)game;
}

void Events::on_absorbed(Vec2 position, int value, Run& game) {
  (void)position;
  (void)value;
  (void)game;
}
