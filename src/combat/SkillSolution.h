#pragma once
// The skill aim's current answer: which way and where a cast would go, whether it can go at all and why not, and
// the enemies it would reach. `Targeting` builds it (the player's own aim checked by `manual_skill`, the best aim
// found by `smart_skill`); `SkillAim` keeps it up to date while a pointer aims, the world view draws it as the aim
// preview, and a release turns it into a `CastRequest`.

#include <memory>
#include <string>
#include <vector>

#include "base/Vec2.h"

struct EnemyUnit;

struct SkillSolution {
  // A ready aim along a heading at a point, nothing more known.
  static SkillSolution aimed(Vec2 direction, Vec2 point) {
    SkillSolution s;
    s.direction = direction;
    s.point = point;
    s.ready = true;
    return s;
  }

  Vec2 direction{1.0, 0.0};  // unit heading
  Vec2 point;                // the ground point (point-aimed skills), else a point on the heading
  bool ready = false;        // a cast can be made with it
  std::string reason;        // why not ("落点被墙体阻挡", "附近没有可命中的目标"); empty when ready
  Vec2 origin;               // the traveler's position
  Vec2 requested_point;      // the point before wall clipping
  bool blocked = false;      // clipping moved the point by more than 2 px
  std::vector<std::shared_ptr<EnemyUnit>> units;  // the enemies the cast would reach
  bool manual = false;                            // the player's own aim (not the smart one)
  std::shared_ptr<EnemyUnit> chosen;              // the first unit reached (manual) or the unit aimed at (smart)
  double score = 0.0;                             // smart aim: the summed value of the visible units reached
};
