#pragma once
// Where the traveler's attacks go: every normal attack step is aimed by `attack`, in automatic and manual attack
// mode alike. The run keeps the current automatic target in `auto_target_id` and `auto_target_changed_at`
// (`Run::auto_attack_direction`). Static, no state.
//
// This is its first form: `attack` aims at the candidate of highest priority (led by its predicted movement);
// scoring headings by the units their hit shapes would cover, holding the current target, and the skill's aims
// come with the skill and auto-aim in full.

#include "base/Vec2.h"

class Run;
struct EnemyUnit;

// The answer of `attack`: the heading (zero when nothing can be hit), the unit aimed at (-1 for none), its score.
struct AttackAim {
  Vec2 direction;
  int id = -1;
  double score = 0.0;
};

class Targeting {
 public:
  // Alive and arrived.
  static bool eligible(const EnemyUnit& unit);
  // Inside the view round the camera grown by the unit's radius (left and top edges in, right and bottom out).
  static bool visible(const Run& game, const EnemyUnit& unit);
  // Near, touching, winding up or dashing, bosses, elites, the special ids and the current target first.
  static double candidate_priority(const Run& game, const EnemyUnit& unit);
  // Where a unit will be when a hit of a projectile speed (0: none) and a wind-up arrives: led by its smoothed
  // velocity (ignored while dashing or above 180 px/s) for at most 0.35 s, by at most 48 px.
  static Vec2 predict(const Run& game, const EnemyUnit& unit, double speed, double windup);
  // The heading for a normal attack step of a form; in automatic mode (not `manual`) units under the devour grace
  // are left for the devour.
  static AttackAim attack(Run& game, int form, int step, bool manual = false);
};
