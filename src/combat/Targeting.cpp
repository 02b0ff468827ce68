#include "combat/Targeting.h"

#include "combat/Definition.h"
#include "enemies/Crowd.h"
#include "growth/Progression.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Run.h"

namespace {

constexpr double kTouching = 26.0;   // px between edges at which a unit counts as touching the traveler
constexpr double kFastUnit = 180.0;  // px/s above which a unit is aimed at where it stands
constexpr double kLeadTime = 0.35;   // s
constexpr double kLeadLimit = 48.0;  // px

bool special_id(const EnemyUnit& unit) {
  return unit.enemy_id == "ward_attendant" || unit.enemy_id == "soul_thief";
}

}  // namespace

bool Targeting::eligible(const EnemyUnit& unit) {
  return unit.alive && unit.arrival <= 0.0;
}

bool Targeting::visible(const Run& game, const EnemyUnit& unit) {
  const Vec2 half = Depth::half_world_view(game.view_size);
  const double r = unit.radius;
  const Vec2 p = unit.pos;
  return p.x >= game.camera.x - half.x - r && p.x < game.camera.x + half.x + r && p.y >= game.camera.y - half.y - r &&
         p.y < game.camera.y + half.y + r;
}

double Targeting::candidate_priority(const Run& game, const EnemyUnit& unit) {
  const double d = unit.pos.distance_to(game.player_pos) - unit.radius;
  double priority = 140.0 - 0.35 * std::max(0.0, d);
  if (d < kTouching) priority += 200.0;
  if (unit.warn > 0.0 || unit.dash > 0.0) priority += 100.0;
  if (unit.tier == EnemyTier::boss) {
    priority += 35.0;
  } else if (unit.tier == EnemyTier::elite || special_id(unit)) {
    priority += 20.0;
  }
  if (unit.id == game.auto_target_id) priority += 30.0;
  return priority;
}

Vec2 Targeting::predict(const Run& game, const EnemyUnit& unit, double speed, double windup) {
  Vec2 velocity = unit.motion_velocity;
  if (unit.dash > 0.0 || velocity.length() > kFastUnit) velocity = {};
  double lead = windup;
  if (speed > 0.0) lead += unit.pos.distance_to(game.player_pos) / speed;
  lead = std::min(kLeadTime, lead);
  return unit.pos + (velocity * lead).limit_length(kLeadLimit);
}

AttackAim Targeting::attack(Run& game, int form, int step, bool manual) {
  const AttackDefinition info = Definition::attack(form, step, game.power(), game.progress->stats);
  const double reach = info.reach + (info.form == 0 ? info.fissure_reach : 0.0);
  const Vec2 at = game.player_pos;
  std::shared_ptr<EnemyUnit> best;
  double best_priority = 0.0;
  game.enemies->visit_nearby(at, reach + 40.0, [&](const std::shared_ptr<EnemyUnit>& unit) {
    const EnemyUnit& u = *unit;
    if (!eligible(u) || !visible(game, u)) return;
    if (u.pos.distance_to(at) > reach + u.radius) return;
    if (!game.arena->line_clear(at, u.pos, 1.0)) return;
    if (!manual && game.auto_grace(*unit)) return;
    const double priority = candidate_priority(game, u);
    if (!best || priority > best_priority || (priority == best_priority && u.id < best->id)) {
      best = unit;
      best_priority = priority;
    }
  });
  AttackAim aim;
  if (!best) return aim;
  const Vec2 target = predict(game, *best, info.form == 2 ? info.speed : 0.0, info.active_from);
  aim.direction = (target - at).normalized();
  if (aim.direction.length_squared() <= 0.0) aim.direction = game.facing;
  aim.id = best->id;
  aim.score = 1.0;
  return aim;
}
