#pragma once
// Where the traveler's attacks and charged skill go. Every normal attack step is aimed by `attack`, in automatic
// and manual attack mode alike: the heading whose real hit shapes cover the most valuable predicted enemies,
// keeping the current target unless another heading is clearly better. For the charged skill, `manual_skill`
// checks a heading or ground point the player chose, `smart_skill` searches for the best one, and `skill_targets`
// lists the enemies a cast would reach (the skill aim and the charged skill call these). The run keeps the
// current automatic target in `auto_target_id` and `auto_target_changed_at` (`Run::auto_attack_direction`).
// Static, no state: every answer depends only on the run. Equal priorities and equal distances are ordered by
// the unit id, so the answers never depend on the crowd's scan order.

#include <memory>
#include <optional>
#include <vector>

#include "base/Vec2.h"
#include "combat/SkillSolution.h"

class Run;
struct EnemyUnit;
struct SkillSnapshot;

// The answer of `attack`: the heading (zero when nothing can be hit), the unit aimed at (-1 for none), its score.
struct AttackAim {
  Vec2 direction;
  int id = -1;
  double score = 0.0;
};

// What the player asks of a manual skill aim: a heading, a ground point, or neither (the facing).
struct SkillRequest {
  std::optional<Vec2> direction;
  std::optional<Vec2> point;
};

class Targeting {
 public:
  static constexpr int CANDIDATE_LIMIT = 24;  // candidates tried as aiming points

  using Units = std::vector<std::shared_ptr<EnemyUnit>>;

  // Alive and arrived.
  static bool eligible(const EnemyUnit& unit);
  // Inside the view round the camera grown by the unit's radius (left and top edges in, right and bottom out).
  static bool visible(const Run& game, const EnemyUnit& unit);
  // The units worth aiming at within a reach, in sight and in view, best first: the 16 of highest priority, then
  // the special ones up to 24, then the rest.
  static Units candidates(const Run& game, double reach);
  // The same into a list that keeps its room (cleared first).
  static void fill_candidates(const Run& game, double reach, Units& out);
  // Near, touching, winding up or dashing, bosses, elites, the special ids and the current target first.
  static double candidate_priority(const Run& game, const EnemyUnit& unit);
  // The weight of a unit in a score: bosses and elites more, a unit touching the traveler far more.
  static double value(const Run& game, const EnemyUnit& unit);
  // Where a unit will be when a hit of a projectile speed (0: none) and a wind-up arrives: led by its smoothed
  // velocity (ignored while dashing or above 180 px/s) for at most 0.35 s, by at most 48 px.
  static Vec2 predict(const Run& game, const EnemyUnit& unit, double speed, double windup);
  // The heading for a normal attack step of a form; in automatic mode (not `manual`) units under the devour grace
  // are left for the devour.
  static AttackAim attack(Run& game, int form, int step, bool manual = false);

  // The player's own skill aim checked against walls; with `collect`, the units it would reach.
  static SkillSolution manual_skill(const Run& game, const SkillSnapshot& skill, const SkillRequest& request,
                                    bool collect = true);
  // The units a cast from an origin along a heading (or at a point) would reach, nearest to the cast's centre
  // first (equal distances by id), at most the skill's target count; `predictive` measures predicted positions.
  static Units skill_targets(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 direction, Vec2 point,
                             bool predictive = false);
  // The same into a list that keeps its room (cleared first).
  static void fill_skill_targets(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 direction, Vec2 point,
                                 bool predictive, Units& out);
  // The best skill aim among the candidates: the heading or point whose reached visible units weigh most; not
  // ready, with "附近没有可命中的目标", when none reaches a visible unit.
  static SkillSolution smart_skill(const Run& game, const SkillSnapshot& skill);
  // The same into an answer that keeps the room of its list and text.
  static void fill_smart_skill(const Run& game, const SkillSnapshot& skill, SkillSolution& out);

  // A unit a skill query tests: where it is (or will be), and whether the cast's centre sees it (-1 not yet asked).
  struct Reachable {
    std::shared_ptr<EnemyUnit> unit;
    Vec2 p;
    signed char clear = -1;
    // Its distance from the cast's origin, taken at its first cone test (-1 not yet taken).
    double length = -1.0;
    // Its bearing from the cast's origin and the angle its radius widens a cone by, taken at its first cone test
    // (a smart aim tries many headings from one origin).
    bool sighted = false;
    double bearing = 0.0;
    double widen = 0.0;
    double worth =
        -1.0;            // what the unit adds to a smart aim's score: its value in view, 0 out of it (-1 not yet asked)
    double order = 0.0;  // the squared distance of its unit from the centre a nearest-first pool is sorted by
  };

 private:
  // The eligible units near a cast's centre, with the places the query measures, into `pool`.
  static void gather(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 point, bool predictive,
                     std::vector<Reachable>& pool);
  // The gathered units a cast reaches, nearest to its centre first, at most its target count. With
  // `nearest_first`, the pool is already in that order (`sort_nearest_first`) and the scan stops at the count.
  // `chosen`, when given, receives the pool's entries of the units put in `out` (when given), in the same order.
  static void select(const Run& game, const SkillSnapshot& skill, Vec2 origin, Vec2 direction, Vec2 point,
                     std::vector<Reachable>& pool, Units* out, bool nearest_first = false,
                     std::vector<Reachable*>* chosen = nullptr);
  // Orders a pool as `select` orders what a cast reaches: nearest to the centre first, equal distances by id (each
  // entry's squared distance kept as its `order`).
  static void sort_nearest_first(std::vector<Reachable>& pool, Vec2 centre);
  // `manual_skill` into a solution made new again, keeping the room of its list and text.
  static void fill_manual_skill(const Run& game, const SkillSnapshot& skill, const SkillRequest& request, bool collect,
                                SkillSolution& s);
};
