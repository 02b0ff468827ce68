#pragma once
// How a winding-up enemy's body is drawn: gathered back against its aim and squashed or stretched, the answer of
// `anticipation` of `EnemyActions`. No windup: no offset and the body's own scale.

#include "base/Vec2.h"

struct WindupLean {
  Vec2 offset;           // drawing offset of the body, screen px (already on the ground plane)
  Vec2 scale{1.0, 1.0};  // body scale on x and y
};
