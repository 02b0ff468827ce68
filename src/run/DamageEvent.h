#pragma once
// Where a hurt of the traveler came from (`DamageSource`) and one hurt the traveler took (`DamageEvent`, the last
// four kept in `damage_history` of `Run` for the HUD and the world view). Every enemy hurt offers one, many times
// a step in a crowd, so its texts are held in place.

#include "base/ShortText.h"
#include "base/Vec2.h"

struct DamageSource {
  int unit_id = -1;
  ShortText enemy_id;
  ShortText appearance_id;
  ShortText name;
  ShortText attack;
  Vec2 origin;
  bool has_origin = false;  // map hazards and enemies give one; a bare hurt does not
  ShortText tier;
};

struct DamageEvent {
  DamageSource source;
  double damage = 0.0;  // hit points actually lost
  double time = 0.0;    // `elapsed` at the commit
  Vec2 direction;
};
