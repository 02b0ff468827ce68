#pragma once
// The rules of the exclusive roster attacks (the "x_" templates) and of the few walking kinds and on-hit traits
// only some roster enemies have; it also launches every enemy volley and keeps the queue of later volleys. The
// crowd's step calls it every step (timers, volleys, routes, hops) and when an attack starts (readying: headings,
// wall-clipped routes and their follow-up legs, combos, reflected shots, clipped areas); the strike calls it when
// an attack takes effect; hit resolution asks it for a damage factor on every hit. Stateless: what it reuses from one
// attack to the next (follow-up profiles, a scratch route) is the crowd's `exclusive_store`.

#include <limits>

#include "base/KeepScalar.h"
#include "base/Numbers.h"
#include "base/SideTurn.h"
#include "base/Vec2.h"
#include "enemies/EnemyUnit.h"

class Arena;
class Crowd;
class ExclusiveStore;
class Run;
struct AttackProfile;
struct EnemySpec;

class Exclusive {
 public:
  // Whether a walking kind is one of the exclusive ones ("arc_chase", "ambush", "stutter", "wall_flank"): asked
  // inline by the step, so that the other units skip the call.
  static constexpr bool walks_own_way(Movement kind) {
    return kind == Movement::arc_chase || kind == Movement::ambush || kind == Movement::stutter ||
           kind == Movement::wall_flank;
  }
  // The movement of an exclusive walking kind for a unit that is `distance` px from its destination and would walk
  // along `travel`; a non-finite vector for the other kinds. Inline: most units of some maps walk this way.
  KEEP_SCALAR static Vec2 movement(const EnemyUnit& unit, double distance, Vec2 travel) {
    // The arc chasers, the most of these walkers on two of the three maps, are told apart first.
    if (unit.movement == Movement::arc_chase) {
      return (distance < ARC_REACH && unit.sight ? arc_turns_.apply(travel, unit.side) : travel) * unit.speed;
    }
    switch (unit.movement) {
      case Movement::ambush:
        return unit.awake > 0.0 ? travel * unit.speed : Vec2{};
      case Movement::stutter:
        return unit.stutter > 0.0 ? Vec2{} : travel * unit.speed;
      case Movement::wall_flank:
        return (distance > FLANK_REACH && unit.sight ? flank_turns_.apply(travel, unit.side) : travel) * unit.speed;
      default: {
        const double none = std::numeric_limits<double>::quiet_NaN();
        return {none, none};
      }
    }
  }
  // Readies an exclusive attack as its windup starts: heading, combo, route, reach and speed, follow-up legs,
  // the reflected route, the clipped area.
  static void prepare(EnemyUnit& unit, AttackProfile& profile, Run& game);
  static void prepare(EnemyUnit& unit, AttackProfile& profile, const Arena& arena);
  // Readies the attack again when the unit was moved during its windup, and stops a dash that left its line.
  // Both need a windup or a dash running, which the step asks inline: most units have neither.
  static void sync_route(EnemyUnit& unit, Run& game) {
#if defined(__SSE2__)
    // The windup and the dash lie side by side in the unit (EnemyUnit.h checks it): compared as one pair.
    const __m128d running = _mm_cmplt_pd(_mm_setzero_pd(), _mm_loadu_pd(&unit.warn));
    if (_mm_movemask_pd(running) != 0) sync_route_running(unit, game);
#else
    if (unit.warn > 0.0 || unit.dash > 0.0) sync_route_running(unit, game);
#endif
  }
  static void sync_route(EnemyUnit& unit, const Arena& arena);
  // The same, taking follow-ups from a pool (none: each is made anew).
  static void sync_route(EnemyUnit& unit, const Arena& arena, ExclusiveStore* store);
  // Fires the unit's current projectile or ring attack along its aim and queues its later volleys.
  static void launch_projectiles(EnemyUnit& unit, Run& game);
  // Counts down the walking timers and fires the later volleys that are due. Inline, with the volleys out of
  // line: the step runs it for every unit, and few have volleys queued.
  static void tick_owned(EnemyUnit& unit, double delta, Run& game) {
    count_down_pair(unit.awake, unit.stutter, delta);
#if defined(__SSE2__)
    // count_down by the scalar maximum of (t - step, 0), which keeps the first operand only where it is greater:
    // count_down's very comparison, without its branch.
    // The step is taken from both lanes of a pair, which the pairs' countdowns make anyway.
    unit.stutter_cooldown = _mm_cvtsd_f64(
        _mm_max_sd(_mm_sub_sd(_mm_load_sd(&unit.stutter_cooldown), _mm_set1_pd(delta)), _mm_setzero_pd()));
#else
    unit.stutter_cooldown = count_down(unit.stutter_cooldown, delta);
#endif
    if (!unit.shot_queue.empty()) fire_due_volleys(unit, delta, game);
  }
  // The exclusive part of a strike: the recovery, the follow-up, a rouse or the start of a hop.
  static void perform(EnemyUnit& unit, const AttackProfile& profile);
  // Advances a hop toward its landing; the landing blast hurts through the crowd's area test.
  static void tick_hop(EnemyUnit& unit, double delta, Run& game, Crowd& crowd);
  // The damage factor for a hit on the unit (after the relic engine's offense factor); a hit may also stagger it.
  static double hit(EnemyUnit& unit, const EnemySpec& spec);

 private:
  // The arc chaser curls in from the side once it is near; the wall flanker swings wide until it is close.
  static constexpr double ARC_REACH = 175.0;  // px
  static constexpr double FLANK_REACH = 85.0;
  static inline const SideTurn arc_turns_{0.43};  // radians
  static inline const SideTurn flank_turns_{0.75};

  // `sync_route` for a unit with a windup or a dash running. Cold, as the volleys below: few units of a step take
  // it, and a call the step counts on would keep the step's values on the stack for every unit.
  [[gnu::cold]] static void sync_route_running(EnemyUnit& unit, Run& game);
  // The queued volleys' countdown; the due ones fire, the fired ones leave the queue.
  [[gnu::cold]] static void fire_due_volleys(EnemyUnit& unit, double delta, Run& game);
};
