#include "enemies/Exclusive.h"

#include <limits>

#include "base/Numbers.h"
#include "combat/Combat.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/Arena.h"
#include "run/EnemySpec.h"
#include "run/Run.h"
#include "run/RunRules.h"

Vec2 Exclusive::movement(const EnemySpec& spec, const EnemyUnit& unit, Vec2 direction, double distance, Vec2 travel) {
  (void)spec;
  (void)unit;
  (void)direction;
  (void)distance;
  (void)travel;
  const double none = std::numeric_limits<double>::quiet_NaN();
  return {none, none};
}

void Exclusive::prepare(EnemyUnit& unit, AttackProfile& profile, Run& game) {
  (void)unit;
  (void)profile;
  (void)game;
}

void Exclusive::sync_route(EnemyUnit& unit, Run& game) {
  (void)unit;
  (void)game;
}

void Exclusive::launch_projectiles(EnemyUnit& unit, Run& game) {
  const AttackProfile& profile = unit.attack;
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(unit.kind)];
  const PointList headings = EnemyActions::angles(profile, unit.aim);
  const Vec2 side = unit.aim.perpendicular() * profile.parallel_offset;
  const double damage = EnemyActions::damage(profile, unit.damage, spec.damage);
  const DamageSource source = game.damage_source(unit, profile.source);
  for (size_t i = 0; i < headings.size(); ++i) {
    Vec2 start = unit.pos;
    if (profile.parallel_offset > 0.0) start = i == 0 ? unit.pos - side : unit.pos + side;
    // A bolt that would start inside or behind a wall is not fired.
    if (!game.arena->line_clear(unit.pos, start, 3.0) || !game.arena->is_clear(start, 3.0)) continue;
    game.combat->enemy_bolt(start, headings[i], profile.speed, damage, game, source, profile.route);
  }
}

void Exclusive::tick_owned(EnemyUnit& unit, double delta, Run& game) {
  (void)game;
  // The walking timers; the later volleys arrive with the rest of the exclusive mechanics.
  unit.awake = count_down(unit.awake, delta);
  unit.stutter = count_down(unit.stutter, delta);
  unit.stutter_cooldown = count_down(unit.stutter_cooldown, delta);
}

void Exclusive::perform(EnemyUnit& unit, AttackProfile& profile) {
  (void)unit;
  (void)profile;
}

void Exclusive::tick_hop(EnemyUnit& unit, double delta, Run& game, Crowd& crowd) {
  (void)unit;
  (void)delta;
  (void)game;
  (void)crowd;
}

double Exclusive::hit(const EnemySpec& spec, EnemyUnit& unit) {
  if (spec.stutter_on_hit && unit.stutter_cooldown <= 0.0) {
    unit.stutter = 0.25;
    unit.stutter_cooldown = 1.2;
  }
  if (spec.closed_reduction > 0.0) {
    const bool idle =
        unit.warn <= 0.0 && unit.dash <= 0.0 && unit.cast <= 0.0 && unit.recover <= 0.0 && unit.hazard_left <= 0.0;
    if (idle) return 1.0 - spec.closed_reduction;
  }
  return 1.0;
}
