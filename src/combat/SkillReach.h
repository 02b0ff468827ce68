#pragma once
// Where the charged skill can go and whom it reaches: `manual` checks a heading or ground point the player chose,
// `smart` looks for the best one by itself, `targets` lists the enemies a cast would reach. The charged skill asks
// at its start, at its commit and at every strike; the skill aim asks while a pointer aims. Static, no state.

#include <optional>
#include <vector>

#include "base/Vec2.h"
#include "combat/SkillSolution.h"

class Run;
struct SkillSnapshot;

class SkillReach {
 public:
  static constexpr int SMART_CANDIDATES = 24;

  // A heading or point the player chose, checked against reach and walls; `collect` also lists its targets.
  static SkillSolution manual(const Run& game, const SkillSnapshot& s, std::optional<Vec2> direction,
                              std::optional<Vec2> point, bool collect = true);
  // The enemies a cast from `origin` along `direction` at `point` would reach, nearest to the centre first, at
  // most the skill's target count; `predictive` measures units where they will be at the commit.
  static std::vector<std::shared_ptr<EnemyUnit>> targets(const Run& game, const SkillSnapshot& s, Vec2 origin,
                                                         Vec2 direction, Vec2 point, bool predictive = false);
  // The best aim over the nearest candidates, scored by the visible enemies it reaches; not ready with
  // "附近没有可命中的目标" when none reaches any.
  static SkillSolution smart(const Run& game, const SkillSnapshot& s);
};
