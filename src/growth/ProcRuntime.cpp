#include "growth/ProcRuntime.h"

#include <algorithm>
#include <cmath>

#include "base/Color.h"
#include "base/Geometry.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "run/Arena.h"
#include "run/HitContext.h"
#include "run/Run.h"

namespace {

constexpr double kDueSlack = 0.000001;  // s: an entry is due this close to its instant
constexpr double kTrackRadius = 2.0;    // px: the followed point moves as a small body, so walls stop it
constexpr double kBurstLife = 0.22;
constexpr double kBurstSize = 64.0;  // the drawn burst grows with the reach up to this

bool listed(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether the shape of an entry covers a body, for a point and a heading.
bool covers(const ProcEntry& entry, Vec2 point, Vec2 heading, double reach, const EnemyUnit& unit) {
  switch (entry.shape) {
    case ProcShape::fan:
      return Run::in_cone(unit.pos, point, heading, reach, entry.arc, unit.radius);
    case ProcShape::line: {
      const Vec2 near = Geometry::closest_on_segment(unit.pos, point, point + heading * reach);
      const double touch = entry.radius + unit.radius;
      return near.distance_squared_to(unit.pos) <= touch * touch;
    }
    case ProcShape::circle:
      break;
  }
  return true;
}

}  // namespace

ProcRuntime::ProcRuntime() {
  // Room for a full queue up front: a busy step fills and empties it without growing anything.
  pending.reserve(LIMIT);
  due_.reserve(LIMIT);
  candidates_.reserve(SEARCH_LIMIT);
}

bool ProcRuntime::enqueue(const ProcEntry& effect, Run& game) {
  if (pending.size() >= LIMIT) return false;
  ProcEntry entry = effect;
  if (!entry.pos) entry.pos = game.player_pos;
  if (!entry.track_point) entry.track_point = entry.pos;
  entry.at = game.elapsed + entry.delay;
  pending.push_back(std::move(entry));
  return true;
}

void ProcRuntime::resolve_due(Run& game) {
  const double now = game.elapsed + kDueSlack;
  due_.clear();
  // Out of the queue first, so that whatever the hits queue lands after them and waits for the next step.
  size_t kept = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].at <= now) {
      due_.push_back(std::move(pending[i]));
    } else {
      if (kept != i) pending[kept] = std::move(pending[i]);
      kept += 1;
    }
  }
  pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(kept), pending.end());
  for (const ProcEntry& entry : due_) resolve(entry, game);
  due_.clear();
}

Vec2 ProcRuntime::point_of(const ProcEntry& entry, const Run& game) {
  const Vec2 point = entry.pos.value_or(game.player_pos);
  if (!entry.track) return point;
  const std::shared_ptr<EnemyUnit> followed = game.enemies->find(*entry.track);
  if (!followed) return point;
  const Vec2 moved = (followed->pos - entry.track_point.value_or(point)).limit_length(std::max(0.0, entry.correction));
  return game.arena->move(point, moved, kTrackRadius);
}

void ProcRuntime::resolve(const ProcEntry& entry, Run& game) {
  // 1-2.
  const Vec2 point = point_of(entry, game);
  const Vec2 heading = entry.direction.length_squared() < 0.001 ? Vec2{1.0, 0.0} : entry.direction.normalized();
  const double reach = entry.reach.value_or(entry.radius);

  // 3. The list leaves the member while the hits run: a hit's hooks could resolve another effect.
  std::vector<std::shared_ptr<EnemyUnit>> candidates = std::move(candidates_);
  game.evolution->nearby_targets(point, std::max(reach, entry.radius), SEARCH_LIMIT, game, candidates);
  if (entry.priority >= 0) {
    const auto first = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const std::shared_ptr<EnemyUnit>& u) { return u->id == entry.priority; });
    if (first != candidates.end()) std::rotate(candidates.begin(), first, first + 1);
  }

  // 4-5.
  const Arena& arena = *game.arena;
  HitContext context;
  context.origin = point;
  context.terminal = true;
  context.dot = entry.dot;
  context.skill = entry.skill;
  context.light_hit = true;
  if (entry.source.starts_with("relic:")) {
    context.relic_source = entry.source;
  } else {
    context.combo_source = entry.source;
  }
  int hit = 0;
  for (size_t i = 0; i < candidates.size() && hit < entry.targets; ++i) {
    const std::shared_ptr<EnemyUnit> unit = candidates[i];
    // An earlier hit of this effect may have felled it (a blast of a defeat): it takes no target.
    if (!unit->alive || listed(entry.exclude, unit->id)) continue;
    if (!covers(entry, point, heading, reach, *unit) || !arena.line_clear(point, unit->pos, 1.0)) continue;
    if (entry.pull > 0.0 && unit->tier == EnemyTier::normal) {
      const Vec2 to = point - unit->pos;
      const double d = to.length();
      if (d > 0.0) unit->pos = arena.move(unit->pos, to * (std::min(entry.pull, d) / d), unit->radius);
    }
    hit += 1;
    game.damage_enemy(unit, entry.damage, "attack", heading, context);
  }
  candidates.clear();
  candidates_ = std::move(candidates);

  // 6. Shown whether or not anything was hit.
  EffectPayload payload;
  payload.proc = ProcPayload{entry.shape, reach, entry.radius, entry.arc};
  game.combat->effect(EffectKind::evolution_burst, point, heading, Color::hex("8acbc6"), kBurstLife,
                      std::min(reach, kBurstSize), std::move(payload));
}
