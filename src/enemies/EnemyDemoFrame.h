#pragma once
// One moment of an attack staged without a run, the answer of `preview` of `EnemyActions`: the attacker as a
// demonstration unit in local space (it starts at (0, 0)), the profile being shown (a two-leg dash's second leg
// once that leg begins), the sprite frame and the bolts in flight. The codex move preview and the practice pages
// draw it; the world view draws idle bodies from it.

#include <vector>

#include "base/Vec2.h"
#include "enemies/AttackProfile.h"
#include "enemies/EnemyUnit.h"

struct EnemyDemoFrame {
  EnemyUnit unit;
  AttackProfile profile;
  int frame = 0;
  std::vector<Vec2> bolts;  // local space
};
