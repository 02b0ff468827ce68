#pragma once
// The skill aim's current answer: which way and where a cast would go, and whether it can go at all. Kept up to
// date by `SkillAim` while a pointer aims; the world view draws it as the aim preview and a release turns it into
// a `CastRequest`.

#include "base/Vec2.h"

struct SkillSolution {
  Vec2 direction{1.0, 0.0};  // unit heading
  Vec2 point;                // world point
  bool ready = false;        // a cast can be made with it
};
