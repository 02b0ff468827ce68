#include "enemies/Exclusive.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/logic/Cues.h"
#include "base/Geometry.h"
#include "base/KeepScalar.h"
#include "base/Numbers.h"
#include "base/SideTurn.h"
#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "enemies/ExclusiveStore.h"
#include "enemies/Roster.h"
#include "run/Arena.h"
#include "run/EnemySpec.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

using K = ActionKind;

constexpr Vec2 kArenaCentre{640.0, 480.0};
constexpr double kPounceTurn = 0.7;  // radians a side pounce is turned to its side
const SideTurn kPounceTurns{kPounceTurn};
constexpr double kReturnWindup = 0.85;  // s before the roll back
constexpr double kCornerWindup = 0.8;   // s before the sideways leg
constexpr double kReflectFlight = 3.0;  // s of flight a reflected route is laid out for
constexpr double kBoltRadius = 3.0;     // px a bolt keeps clear of walls at launch and along its route
constexpr double kMoved2 = 0.0001;      // px^2 a unit may be moved during its windup before it readies again
constexpr double kOffLine2 = 4.0;       // px^2 a dash may stray from its route before it stops
constexpr double kStrayRecover = 0.6;   // s standing, at least, after such a stop
constexpr double kHopHeight = 15.0;     // px at the top of a hop
constexpr double kLandingCast = 0.2;
constexpr double kRouseCast = 0.3;
constexpr double kStagger = 0.25;         // s a hit staggers a stutterer
constexpr double kStaggerCooldown = 1.2;  // s before the next stagger
constexpr double kDriftLimit = 8.0;       // px/s a drifting pair moves at most

const std::vector<Vec2> kStraight;  // the route of a bolt that flies straight

// A heading of (about) zero length becomes +x.
Vec2 or_right(Vec2 v) {
  return v.length_squared() < 0.01 ? Vec2{1.0, 0.0} : v;
}

Vec2 tangent_heading(const EnemyUnit& u) {
  return or_right((u.pos - kArenaCentre).normalized().perpendicular() * static_cast<double>(u.side));
}

// The heading of the first readying: a continuation keeps its locked one, the specials turn the aim.
Vec2 first_heading(const EnemyUnit& u, const AttackProfile& p) {
  if (p.continuation && p.locked_direction) return *p.locked_direction;
  const Vec2 aim = u.aim;
  if (p.special == "backward") return -aim;
  if (p.special == "tangent") return tangent_heading(u);
  if (p.special == "side_step") return or_right(aim.perpendicular() * static_cast<double>(u.side));
  if (p.special == "side_pounce") return kPounceTurns.apply(aim, u.side);
  return aim;
}

// The heading when readying again from a new position: only the tangent is taken afresh; the turned headings
// are kept, or a backward dasher knocked back would turn toward the traveler.
Vec2 again_heading(const EnemyUnit& u, const AttackProfile& p) {
  if (p.continuation && p.locked_direction) return *p.locked_direction;
  if (p.special == "tangent") return tangent_heading(u);
  return p.direction.value_or(u.aim);
}

const AttackProfile kBlank;  // every key at its default, to reset a reused profile by assignment

// An empty profile to write a follow-up into: a free slot of the crowd's pool, or a new one without a pool.
std::shared_ptr<AttackProfile> blank_profile(ExclusiveStore* store) {
  return store != nullptr ? store->take() : std::make_shared<AttackProfile>();
}

// A follow-up leg: this profile without its route and follow-up, marked as a continuation along a locked
// heading. Its own reach stands as the one asked for when it is readied. Written by assignment into a pooled
// profile, so that its lists keep their room; the profile's previous follow-up is let go first, so that readying
// again can reuse its slot.
void queue_leg(AttackProfile& p, Vec2 heading, double windup, double reach, ExclusiveStore* store) {
  p.queued_attack.reset();
  const auto slot = blank_profile(store);
  AttackProfile& leg = *slot;
  leg = p;
  leg.route.clear();
  leg.full_route.clear();
  leg.queued_attack.reset();
  leg.cast_origin.reset();
  leg.planned_reach.reset();
  leg.continuation = true;
  leg.locked_direction = heading;
  leg.windup = windup;
  leg.reach = reach;
  p.queued_attack = slot;
}

// The end of a straight path, laid out in the pool's scratch route when there is one.
Vec2 path_end(const Arena& arena, ExclusiveStore* store, Vec2 start, Vec2 heading, double distance, double radius) {
  if (store == nullptr) return arena.shot_path(start, heading, distance, radius, 0).back();
  std::vector<Vec2>& route = store->scratch_route();
  arena.shot_path(route, start, heading, distance, radius, 0);
  return route.back();
}

void ready(EnemyUnit& u, AttackProfile& p, const Arena& arena, bool again, ExclusiveStore* store) {
  // 1.
  const Vec2 heading = again ? again_heading(u, p) : first_heading(u, p);
  u.aim = heading;
  p.direction = heading;

  // 2.
  if (!p.combo.empty()) {
    if (const auto row = Roster::combo_action(p.combo)) {
      p.queued_attack.reset();
      const auto slot = blank_profile(store);
      AttackProfile& followup = *slot;
      followup = kBlank;
      static_cast<EnemyAction&>(followup) = *row;
      followup.continuation = true;
      followup.locked_direction = heading;
      p.queued_attack = slot;
    }
  }

  // 3. Dashes and hops stop short of walls: the route is cut where the body would touch, and the reach, the
  // dash speed and the landing follow it, so the attack still lasts its active time.
  if (p.kind == K::dash || p.kind == K::hop) {
    p.cast_origin = u.pos;
    if (!p.planned_reach) p.planned_reach = p.reach ? *p.reach : p.speed * p.active;
    const double planned = *p.planned_reach;
    arena.shot_path(p.route, u.pos, heading, planned, u.radius, 0);
    const Vec2 start = u.pos;
    const Vec2 end = p.route.back();
    p.reach = start.distance_to(end);
    if (p.kind == K::dash) {
      p.speed = *p.reach / std::max(0.01, p.active);
    } else {
      p.landing = end;
      p.hop_origin = start;
    }
    if (!p.continuation && p.special == "return_roll") {
      queue_leg(p, -heading, kReturnWindup, *p.reach, store);
      p.full_route = {start, end, start};
    } else if (!p.continuation && p.special == "corner_dash") {
      const Vec2 side = heading.perpendicular() * static_cast<double>(u.side);
      const Vec2 corner = path_end(arena, store, end, side, planned, u.radius);
      queue_leg(p, side, kCornerWindup, end.distance_to(corner), store);
      p.full_route = {start, end, corner};
    }
  }

  // 4. One bolt along a route with one bounce.
  if (p.kind == K::projectile && p.special == "reflect_once") {
    p.cast_origin = u.pos;
    arena.shot_path(p.route, u.pos, heading, p.speed * kReflectFlight, kBoltRadius, 1);
  }

  // 5. Only the points on clear ground that the unit can see stay, with their places in the full layout so the
  // timing of the others is kept.
  if (p.kind == K::area) {
    p.frozen_origin = u.pos;
    p.clipped = false;
    const PointList all = EnemyActions::area_centers(p, u.pos, u.attack_point);
    p.clipped = true;
    p.clipped_centers.clear();
    p.point_indices.clear();
    for (size_t i = 0; i < all.size(); ++i) {
      if (!arena.is_clear(all[i], 1.0) || !arena.line_clear(u.pos, all[i], 1.0)) continue;
      p.clipped_centers.push_back(all[i]);
      p.point_indices.push_back(static_cast<int>(i));
    }
    if (p.pattern == AreaPattern::drift_pair) {
      // The pair drifts no faster than its most hemmed-in point can go without entering a wall.
      double speed = kDriftLimit;
      const double time = std::max(0.01, p.active);
      for (const Vec2 point : p.clipped_centers) {
        const Vec2 stop = path_end(arena, store, point, heading, kDriftLimit * p.active, p.radius);
        speed = std::min(speed, point.distance_to(stop) / time);
      }
      p.drift_speed = speed;
    }
  }
}

// Moves the last queued volley to the unit's spares, with its room.
void spend_last(EnemyUnit& u) {
  u.spare_volleys.push_back(std::move(u.shot_queue.back()));
  u.shot_queue.pop_back();
}

}  // namespace

void Exclusive::prepare(EnemyUnit& unit, AttackProfile& profile, Run& game) {
  ready(unit, profile, *game.arena, false, &game.enemies->exclusive_store);
}

void Exclusive::prepare(EnemyUnit& unit, AttackProfile& profile, const Arena& arena) {
  ready(unit, profile, arena, false, nullptr);
}

void Exclusive::sync_route_running(EnemyUnit& unit, Run& game) {
  sync_route(unit, *game.arena, &game.enemies->exclusive_store);
}

void Exclusive::sync_route(EnemyUnit& unit, const Arena& arena) {
  sync_route(unit, arena, nullptr);
}

void Exclusive::sync_route(EnemyUnit& u, const Arena& arena, ExclusiveStore* store) {
  // Both cases need a windup or a dash running: asked first, since the profile lies far from the unit's timers.
  if (u.warn <= 0.0 && u.dash <= 0.0) return;
  AttackProfile& p = u.attack;
  if (!p.exclusive || !p.cast_origin) return;
  // 1. Knocked or pushed during the windup: readied again from where it stands.
  if (u.warn > 0.0 && u.pos.distance_squared_to(*p.cast_origin) > kMoved2) ready(u, p, arena, true, store);
  // 2. A dash pushed off its line stops, and its follow-up with it.
  if (u.dash > 0.0 && p.route.size() >= 2) {
    const Vec2 nearest = Geometry::closest_on_segment(u.pos, p.route.front(), p.route.back());
    if (u.pos.distance_squared_to(nearest) > kOffLine2) {
      u.dash = 0.0;
      u.queued_attack.reset();
      u.recover = std::max(kStrayRecover, u.recover);
    }
  }
}

void Exclusive::launch_projectiles(EnemyUnit& unit, Run& game) {
  const AttackProfile& profile = unit.attack;
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(unit.kind)];
  const PointList headings = EnemyActions::angles(profile, unit.aim);
  const Vec2 side = unit.aim.perpendicular() * profile.parallel_offset;
  const double damage = EnemyActions::damage(profile, unit.damage, spec.damage);
  const DamageSource source = game.damage_source(unit, profile.source);
  // 1-3. The bolts that really left, for the later volleys.
  PointList starts;
  PointList fired;
  for (size_t i = 0; i < headings.size(); ++i) {
    Vec2 start = unit.pos;
    if (profile.parallel_offset > 0.0) start = i == 0 ? unit.pos - side : unit.pos + side;
    // A bolt that would start inside or behind a wall is not fired.
    if (!game.arena->line_clear(unit.pos, start, kBoltRadius) || !game.arena->is_clear(start, kBoltRadius)) continue;
    game.combat->enemy_bolt(start, headings[i], profile.speed, damage, game, source, profile.route);
    starts.push_back(start);
    fired.push_back(headings[i]);
  }

  // 4. Later volleys leave from where the first one left, whatever the unit does meanwhile; a ring's opening may
  // turn from one volley to the next.
  const int volleys = EnemyActions::volley_count(profile);
  if (volleys <= 1) return;
  // The volleys are written over spent ones, which keep their room.
  while (!unit.shot_queue.empty()) spend_last(unit);
  for (int i = 1; i < volleys; ++i) {
    const auto at = static_cast<size_t>(i);
    QueuedVolley volley;
    if (!unit.spare_volleys.empty()) {
      volley = std::move(unit.spare_volleys.back());
      unit.spare_volleys.pop_back();
    }
    volley.data = profile;
    volley.paths.clear();
    volley.done = false;
    PointList turned = fired;
    if (at < profile.gap_angles.size()) {
      volley.data.gap_angle = profile.gap_angles[at];
      turned = EnemyActions::angles(volley.data, unit.aim);
    }
    for (size_t b = 0; b < starts.size(); ++b) {
      volley.paths.push_back({starts[b], b < turned.size() ? turned[b] : fired[b]});
    }
    volley.left = EnemyActions::volley_delay(profile, i);
    volley.audio_beat = i;
    unit.shot_queue.push_back(std::move(volley));
  }
}

void Exclusive::fire_due_volleys(EnemyUnit& u, double delta, Run& game) {
  // Due volleys fire straight, whatever the unit is doing, with its damage as it stands now.
  const EnemySpec& spec = game.rules->enemy_specs[static_cast<size_t>(u.kind)];
  for (QueuedVolley& volley : u.shot_queue) {
    volley.left -= delta;
    if (volley.left > 0.0 || volley.done) continue;
    volley.done = true;
    Cues::emit(game, u, volley.data, "beat", volley.audio_beat);
    const double damage = EnemyActions::damage(volley.data, u.damage, spec.damage);
    const DamageSource source = game.damage_source(u, volley.data.source);
    for (const QueuedVolley::Path& path : volley.paths) {
      game.combat->enemy_bolt(path.origin, path.direction, volley.data.speed, damage, game, source, kStraight);
    }
  }
  // The fired ones leave the queue, the others keep their order.
  size_t kept = 0;
  for (size_t i = 0; i < u.shot_queue.size(); ++i) {
    if (u.shot_queue[i].done) continue;
    if (i != kept) std::swap(u.shot_queue[kept], u.shot_queue[i]);
    ++kept;
  }
  while (u.shot_queue.size() > kept) spend_last(u);
}

void Exclusive::perform(EnemyUnit& u, const AttackProfile& p) {
  // 1-2.
  u.recover = p.recovery_time() + p.active;
  if (p.queued_attack) u.queued_attack = p.queued_attack;
  // 3. The ambusher walks while it is awake.
  if (p.kind == K::rouse) {
    u.awake = p.active;
    u.cast = kRouseCast;
  }
  // 4.
  if (p.kind == K::hop) {
    u.hop_left = p.active;
    u.hop_age = 0.0;
    u.air_height = 0.0;
  }
}

void Exclusive::tick_hop(EnemyUnit& u, double delta, Run& game, Crowd& crowd) {
  AttackProfile& p = u.attack;
  // 1-2. Along the straight line to the landing, in an arc for drawing.
  u.hop_age = std::min(p.active, u.hop_age + delta);
  const double phase = u.hop_age / std::max(0.001, p.active);
  const Vec2 origin = p.hop_origin.value_or(u.pos);
  const Vec2 landing = p.landing.value_or(origin);
  u.pos = origin + (landing - origin) * phase;
  u.air_height = std::sin(phase * std::numbers::pi) * kHopHeight;

  // 3. Coming down, the landing blasts around itself once.
  u.hop_left = std::max(0.0, p.active - u.hop_age);
  if (u.hop_left > 0.0) return;
  u.air_height = 0.0;
  p.clipped = true;
  p.clipped_centers.assign(1, landing);
  p.point_indices.clear();
  p.frozen_origin = landing;
  PointList points;
  points.push_back(landing);
  crowd.area_damage(u, game, &points);
  u.cast = kLandingCast;
}

double Exclusive::hit(EnemyUnit& u, const EnemySpec& spec) {
  // 1. A stagger, at most once per cooldown.
  if (spec.stutter_on_hit && u.stutter_cooldown <= 0.0) {
    u.stutter = kStagger;
    u.stutter_cooldown = kStaggerCooldown;
  }
  // 2. A shell is closed between its attacks.
  if (spec.closed_reduction > 0.0) {
    const bool idle = u.warn <= 0.0 && u.dash <= 0.0 && u.cast <= 0.0 && u.recover <= 0.0 && u.hazard_left <= 0.0;
    if (idle) return 1.0 - spec.closed_reduction;
  }
  return 1.0;
}
