#pragma once
// The skill aim's current answer: which way and where a cast would go, whether it can go at all and why not, and
// the enemies it would reach. Kept up to date by `SkillAim` while a pointer aims (the world view draws it as the
// aim preview) and by the charged skill as its cast's aim; the casting gate answers in the same shape with only
// `ready` false and a `reason`.

#include <memory>
#include <string>
#include <vector>

#include "base/Vec2.h"

struct EnemyUnit;

struct SkillSolution {
  Vec2 direction{1.0, 0.0};  // unit heading
  Vec2 point;                // world point: the ground point of a point-aimed skill, else a point on the heading
  bool ready = false;        // a cast can be made with it
  std::string reason;        // why not; empty when ready
  Vec2 origin;               // the traveler's position
  Vec2 requested_point;      // the point before wall clipping
  bool blocked = false;      // clipping moved the point by more than 2 px
  std::vector<std::shared_ptr<EnemyUnit>> units;  // the enemies the skill would reach
  bool manual = false;                            // aimed by the player rather than found by the smart aim
  std::shared_ptr<EnemyUnit> chosen;              // the first unit reached, or the candidate aimed at
  double score = 0.0;                             // smart aim: the summed value of the visible units reached
};
