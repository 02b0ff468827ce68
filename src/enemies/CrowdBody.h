#pragma once
// What separation reads of one unit, packed with the others by the unit's place in the crowd's list: where it
// stands, how wide it is and who it is. The crowd copies these from the units when it rebuilds the separation
// grid and copies a unit's position back after that unit's step, the only moment it changes while the crowd
// steps, so the packed copy and the unit never disagree while separation reads it. Packed together (32 bytes)
// because separation reads all three of a neighbour at once.

#include "base/Vec2.h"

struct CrowdBody {
  Vec2 pos;
  double radius = 0.0;
  int id = -1;
};
