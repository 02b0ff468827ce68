#pragma once
// The rules of the exclusive roster attacks and of the few walking kinds and on-hit traits only some roster
// enemies have; it also launches every enemy volley. The crowd's step calls it every step and when an attack
// starts, the strikes when an attack takes effect, hit resolution on every hit. Stateless.
//
// Launching a volley, the walking timers and the on-hit traits are complete; the exclusive walking kinds,
// readying, routes, later volleys, hops and the exclusive part of a strike are not written yet and leave the unit
// as the common rules have it.

#include "base/Vec2.h"

class Crowd;
class Run;
struct AttackProfile;
struct EnemySpec;
struct EnemyUnit;

class Exclusive {
 public:
  // The movement of an exclusive walking kind, or a non-finite vector when the entry's kind is not one.
  static Vec2 movement(const EnemySpec& spec, const EnemyUnit& unit, Vec2 direction, double distance, Vec2 travel);
  // Readies an exclusive attack as its windup starts.
  static void prepare(EnemyUnit& unit, AttackProfile& profile, Run& game);
  // Keeps a readied route in step with the unit.
  static void sync_route(EnemyUnit& unit, Run& game);
  // Fires the unit's current projectile or ring attack along its aim.
  static void launch_projectiles(EnemyUnit& unit, Run& game);
  // Counts down the walking timers and fires due later volleys.
  static void tick_owned(EnemyUnit& unit, double delta, Run& game);
  // The exclusive part of a strike.
  static void perform(EnemyUnit& unit, AttackProfile& profile);
  // Advances a hop toward its landing.
  static void tick_hop(EnemyUnit& unit, double delta, Run& game, Crowd& crowd);
  // The on-hit traits of every hit the traveler's side lands: a stutterer staggers (at most once every 1.2 s), a
  // closed shell takes less while it is idle. Returns the damage factor.
  static double hit(const EnemySpec& spec, EnemyUnit& unit);
};
