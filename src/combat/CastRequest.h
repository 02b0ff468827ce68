#pragma once
// What the skill aim gives on release: how the cast was aimed and where it goes. Made by `SkillAim::release` in
// the step that follows the release, consumed by `ChargedSkill::begin` in that step. "auto" (a plain tap) makes
// the skill aim smartly when it starts; "manual" is solved with its own direction and point.

#include <string>

#include "base/Vec2.h"

struct CastRequest {
  std::string mode = "auto";  // "manual" or "auto"
  Vec2 direction{1.0, 0.0};   // unit heading of the solution
  Vec2 point;                 // world point of the solution
};
