/*
 * Works out where a skill cast would go and which eligible enemies it reaches, from the run and
 * the skill snapshot alone, keeping nothing between calls. `manual` turns a heading or point into
 * a wall-clipped solution marked ready or not. `smart` feeds predicted candidate positions through
 * `manual`, then passes each ready result to `targets` and keeps the best score. `targets` chooses
 * its hit test by weapon form, and equal distances or priorities are settled by unit id.
 */
#include "combat/SkillReach.h"

#include <algorithm>
#include <cmath>

#include "base/Geometry.h"
#include "combat/Definition.h"
#include "combat/Manifestations.h"
#include "combat/SkillRecords.h"
#include "combat/Targeting.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "run/Arena.h"
#include "run/Run.h"

namespace {

constexpr double kPointBody = 4.0;  // px: the body a ground point must have clear of obstacles

bool point_aimed(const SkillSnapshot& s) {
  return s.aim_kind == AimKind::point;
}

double area_of(const SkillSnapshot& s) {
  // With neither radius set the area is 0, and `smart` then merges no neighbours, since no
  // distance is below 0.
  return s.area_radius.value_or(s.field_radius.value_or(0.0));
}

}  // namespace

SkillSolution SkillReach::manual(const Run& game, const SkillSnapshot& s, std::optional<Vec2> direction,
                                 std::optional<Vec2> point, bool collect) {
  SkillSolution out;
  out.manual = true;
  const Vec2 origin = game.player_pos;
  out.origin = origin;
  Vec2 dir = direction.value_or(game.facing);
  if (dir.length() < 0.1) dir = game.facing;
  // A zero facing ends as (1, 0), so the heading has unit length from here on.
  dir = dir.length_squared() > 0.0 ? dir.normalized() : Vec2(1.0, 0.0);
  out.direction = dir;
  // A heading skill keeps this point, at most 85 px out: a reach of 60 gives 60, a reach of 200
  // gives 85.
  out.point = origin + dir * std::min(85.0, s.reach);
  out.requested_point = out.point;
  if (point_aimed(s)) {
    Vec2 wanted = point.value_or(origin + dir * s.reach);
    // A point too far out is pulled back along its own line: 300 px away with a reach of 200
    // becomes 200 px away.
    if (wanted.distance_to(origin) > s.reach) wanted = origin + (wanted - origin).normalized() * s.reach;
    out.requested_point = wanted;
    const Vec2 clipped = Manifestations::clipped_end(origin, wanted, kPointBody, game);
    out.point = clipped;
    out.ready = game.arena->is_clear(clipped, kPointBody) && game.arena->line_clear(origin, clipped, kPointBody);
    // The heading turns to the clipped point, except within 0.1 px, where the offset is too short
    // to give a direction.
    if (clipped.distance_to(origin) > 0.1) out.direction = (clipped - origin).normalized();
  } else {
    const double body = s.weapon_id == "arrow" ? s.radius.value_or(4.0) : 4.0 * s.body_scale;
    const Vec2 end = Manifestations::clipped_end(origin, origin + dir * s.reach, body, game);
    // With a body of 4, a path clipped at 3 px is refused and one clipped at 10 px is ready.
    out.ready = end.distance_to(origin) > body;
  }
  // Heading skills leave both points equal, so they are never marked blocked, even when not ready.
  out.blocked = out.requested_point.distance_to(out.point) > 2.0;
  if (!out.ready) out.reason = "落点被墙体阻挡";
  if (collect) {
    out.units = targets(game, s, origin, out.direction, out.point);
    if (!out.units.empty()) out.chosen = out.units.front();
  }
  return out;
}

std::vector<std::shared_ptr<EnemyUnit>> SkillReach::targets(const Run& game, const SkillSnapshot& s, Vec2 origin,
                                                            Vec2 direction, Vec2 point, bool predictive) {
  const int form = Weapons::form(s.weapon_id);
  const double r = area_of(s);
  const bool around_point = form == 1 || form == 3;
  const Vec2 centre = around_point ? point : origin;
  const double search = around_point ? r : s.reach;
  // The arrow reaches what its volley's rays touch, each ray stopped by walls.
  InlineList<HitShape, 8> rays;
  if (form == 2) {
    const double radius = s.radius.value_or(4.0);
    for (const Vec2 heading : Weapons::volley_directions(direction, s)) {
      rays.push_back(
          HitShape{origin, Manifestations::clipped_end(origin, origin + heading * s.reach, radius, game), radius});
    }
  }
  std::vector<std::shared_ptr<EnemyUnit>> out;
  game.enemies->visit_nearby(centre, search + 40.0, [&](const std::shared_ptr<EnemyUnit>& unit) {
    if (!Targeting::eligible(*unit)) return;
    // The predicted place serves the shape test alone; sight lines and sorting use the unit's
    // present position.
    const Vec2 at = predictive ? Targeting::predict(game, *unit, s.speed.value_or(0.0), s.commit) : unit->pos;
    bool reached = false;
    if (around_point) {
      reached = at.distance_to(centre) <= r + unit->radius;
    } else if (form == 0) {
      reached = Run::in_cone(at, origin, direction, s.reach, s.arc * M_PI / 180.0, unit->radius);
    } else {
      reached = Definition::any_touch({rays.begin(), rays.size()}, at, unit->radius);
    }
    if (!reached) return;
    // For a point-centred form, an enemy inside the circle is still dropped when a wall hides it
    // from the origin.
    if (!game.arena->line_clear(centre, unit->pos, 1.0) || !game.arena->line_clear(origin, unit->pos, 1.0)) return;
    out.push_back(unit);
  });
  std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
    const double da = a->pos.distance_squared_to(centre);
    const double db = b->pos.distance_squared_to(centre);
    return da < db || (da == db && a->id < b->id);
  });
  const int keep = s.wave_targets.value_or(s.targets);
  // Trimming follows the sort, so the nearest stay. A negative count is raised to 0 before the
  // cast, which would otherwise wrap to a huge size.
  if (static_cast<int>(out.size()) > keep) out.resize(static_cast<size_t>(std::max(0, keep)));
  return out;
}

SkillSolution SkillReach::smart(const Run& game, const SkillSnapshot& s) {
  const double r = area_of(s);
  SkillSolution best;
  best.reason = "附近没有可命中的目标";
  best.origin = game.player_pos;
  std::vector<std::shared_ptr<EnemyUnit>> candidates;
  // An area placed at full reach still touches units up to its radius farther out.
  game.enemies->visit_nearby(game.player_pos, s.reach + r, [&](const std::shared_ptr<EnemyUnit>& unit) {
    if (Targeting::eligible(*unit)) candidates.push_back(unit);
  });
  std::sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
    const double pa = Targeting::candidate_priority(game, *a);
    const double pb = Targeting::candidate_priority(game, *b);
    return pa > pb || (pa == pb && a->id < b->id);
  });
  Vec2 previous;
  for (size_t i = 0; i < candidates.size() && i < SMART_CANDIDATES; ++i) {
    Vec2 point = Targeting::predict(game, *candidates[i], s.speed.value_or(0.0), s.commit);
    // A point-aimed skill aims between two candidates standing close together.
    if (point_aimed(s) && i > 0 && previous.distance_to(point) < r) point = (previous + point) * 0.5;
    // Set before the readiness check, so a candidate that cannot be aimed at still counts as the
    // next one's neighbour.
    previous = candidates[i]->pos;
    const Vec2 offset = point - game.player_pos;
    const Vec2 heading = offset.length_squared() > 0.0 ? offset.normalized() : game.facing;
    SkillSolution answer = manual(game, s, heading, point, false);
    if (!answer.ready) continue;
    answer.units = targets(game, s, game.player_pos, answer.direction, answer.point, true);
    double score = 0.0;
    for (const auto& unit : answer.units) {
      if (Targeting::visible(game, *unit)) score += 1.0;
    }
    // Strictly greater: a tie keeps the earlier, higher-priority candidate, and an aim reaching no
    // visible enemy never replaces the initial not-ready answer.
    if (score > best.score) {
      best = std::move(answer);
      best.score = score;
      best.manual = false;
      best.chosen = candidates[i];
    }
  }
  return best;
}
