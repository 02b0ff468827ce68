#pragma once
// A delayed circle blast left on the ground by a bursting enemy: it goes off once when `left` runs out, hurting
// the traveler inside its radius, and stays a moment longer for drawing. Kept in `enemy_hazards` of `Combat`.

#include "run/DamageEvent.h"
#include "base/Vec2.h"

struct Hazard {
  Vec2 pos;
  double radius = 38.0;
  double left = 0.9;  // s until the blast; the record goes at -0.3
  double damage = 0.0;
  DamageSource source;  // attack "囊影爆裂"
  bool spent = false;   // it has gone off
};
