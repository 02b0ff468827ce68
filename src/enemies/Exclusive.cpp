#include "enemies/Exclusive.h"

#include <limits>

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
  (void)unit;
  (void)delta;
  (void)game;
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
