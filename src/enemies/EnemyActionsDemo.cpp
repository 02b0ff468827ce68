// The move demonstrations of `EnemyActions`: an enemy's attack staged without a run, for the codex move preview,
// the practice pages and the idle bodies of capture silhouettes. The attacker stands at (0, 0) and aims along +x
// at a target point (68, 18); exclusive attacks are laid out in that local space, and a reflected shot bounces
// off a wall of its own private arena. Pure: nothing of a run or a profile is read or written.
//
// The recovery follows the game's strike: `recovery` (0.6 by default, 1.0 for exclusive attacks) plus the active
// time, for every kind, so a demonstration rests as long as the real attack does and its loop covers that rest.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyTraits.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "run/Arena.h"
#include "run/EnemySpec.h"

namespace {

using K = ActionKind;

constexpr Vec2 kTarget{68.0, 18.0};  // where a demonstration aimed at the traveler aims
constexpr double kShortestLoop = 1.7;
constexpr double kLegWindup = 0.85;  // s the second leg of a two-leg dash winds up
constexpr double kCombo = 0.25;      // s between an attack and its combo follow-up
constexpr double kCastPose = 0.24;
constexpr double kWalk = 16.0;       // px/s a contact-only enemy walks
constexpr double kBoltStart = 18.0;  // px in front of the attacker a bolt is first drawn
constexpr double kReflectFlight = 3.0;
constexpr double kBoltRadius = 3.0;
constexpr double kHopHeight = 15.0;
// The private ground of the reflected shot: one short wall 110 px ahead of the shooter.
constexpr Vec2 kShooter{400.0, 400.0};
constexpr Vec2 kWallTop{510.0, 365.0};
constexpr Vec2 kWallBottom{510.0, 435.0};
constexpr double kWallRadius = 8.0;

const Arena& demo_arena() {
  static const Arena arena = [] {
    Arena a("courtyard");
    a.obstacles = {Expedition::obstacle(kWallTop, kWallBottom, kWallRadius)};
    return a;
  }();
  return arena;
}

bool two_leg(const AttackProfile& p) {
  return p.special == "return_roll" || p.special == "corner_dash";
}

// The point at a distance along a polyline; empty past its end.
std::optional<Vec2> along(const std::vector<Vec2>& route, double distance) {
  for (size_t i = 1; i < route.size(); ++i) {
    const double leg = route[i - 1].distance_to(route[i]);
    if (distance <= leg) return route[i - 1] + (route[i] - route[i - 1]) * (leg > 0.0 ? distance / leg : 0.0);
    distance -= leg;
  }
  return std::nullopt;
}

// Where the bolts of every volley fired by an age since the strike have flown.
void place_bolts(const AttackProfile& p, Vec2 aim, double a, std::vector<Vec2>& out) {
  const Vec2 side = aim.perpendicular() * p.parallel_offset;
  for (int volley = 0; volley < EnemyActions::volley_count(p); ++volley) {
    const double age = a - EnemyActions::volley_delay(p, volley);
    if (age < 0.0) continue;
    if (!p.route.empty()) {
      if (const auto at = along(p.route, age * p.speed)) out.push_back(*at);
      continue;
    }
    AttackProfile turned = p;
    if (volley > 0 && static_cast<size_t>(volley) < p.gap_angles.size()) {
      turned.gap_angle = p.gap_angles[static_cast<size_t>(volley)];
    }
    const PointList headings = EnemyActions::angles(turned, aim);
    for (size_t i = 0; i < headings.size(); ++i) {
      const Vec2 start = p.parallel_offset > 0.0 ? (i == 0 ? -side : side) : Vec2{};
      out.push_back(start + headings[i] * (kBoltStart + age * p.speed));
    }
  }
}

}  // namespace

AttackProfile EnemyActions::preview_profile(const EnemySpec& spec, int64_t variant, int stage) {
  AttackProfile p = profile(spec, variant, false, stage);
  if (!p.exclusive) return p;
  p.local_preview = true;
  Vec2 d{1.0, 0.0};
  if (p.special == "backward") d = {-1.0, 0.0};
  if (p.special == "tangent" || p.special == "side_step") d = {0.0, 1.0};
  p.direction = d;
  p.frozen_origin = Vec2{};
  const double reach = p.reach.value_or(0.0);
  if (p.kind == K::area) {
    p.clipped = false;
    const PointList points = area_centers(p, {}, kTarget);
    p.clipped_centers.assign(points.begin(), points.end());
    p.clipped = true;
  }
  if (p.kind == K::hop) {
    p.hop_origin = Vec2{};
    p.landing = d * reach;
  }
  if (p.special == "return_roll") p.full_route = {{}, d * reach, {}};
  if (p.special == "corner_dash") p.full_route = {{}, d * reach, (d + d.perpendicular()) * reach};
  if (p.special == "reflect_once") {
    demo_arena().shot_path(p.route, kShooter, d, p.speed * kReflectFlight, kBoltRadius, 1);
    for (Vec2& point : p.route) point = point - kShooter;
    p.demo_wall = std::make_pair(kWallTop - kShooter, kWallBottom - kShooter);
  }
  return p;
}

double EnemyActions::preview_duration(const AttackProfile& p) {
  const double tail = volley_delay(p, volley_count(p) - 1);
  double loop = p.windup + std::max(p.active, tail) + p.recovery_time();
  if (two_leg(p)) loop += p.active + p.recovery_time() + kLegWindup;
  if (!p.combo.empty()) {
    if (const auto row = Roster::combo_action(p.combo)) {
      loop += row->windup + row->active + row->recovery_time() + kCombo;
    }
  }
  return std::max(kShortestLoop, loop);
}

EnemyDemoFrame EnemyActions::preview(const EnemySpec& spec, double time, int64_t variant, int stage) {
  EnemyDemoFrame out;
  AttackProfile p = preview_profile(spec, variant, stage);

  // 1. The idle attacker at the origin.
  EnemyUnit& u = out.unit;
  u.enemy_id = spec.id;
  u.appearance_id = spec.appearance.empty() ? spec.id : spec.appearance;
  u.tier = EnemyTraits::tier_of(spec.tier);
  u.behavior = EnemyTraits::behavior_of(spec.behavior);
  u.radius = spec.radius;
  u.source_facing = spec.source_facing;
  u.age = std::max(0.0, time);
  u.aim = p.direction.value_or(Vec2{1.0, 0.0});
  u.attack_point = p.target_player ? kTarget : Vec2{};

  // 2-4.
  const double a = time - p.windup;
  const double rest = p.recovery_time();
  if (time >= 0.0) {
    if (p.kind != K::contact && p.kind != K::guard && p.kind != K::aura && a >= 0.0) {
      u.cast = std::max(0.0, kCastPose - a);
      u.recover = std::max(0.0, rest + p.active - a);
    }
    switch (p.kind) {
      case K::contact:
        u.pos = {kWalk * time, 0.0};
        u.walk_distance = kWalk * time;
        u.moving_distance = kWalk / 60.0;  // one fixed step's walk
        break;
      case K::guard:
        if (a < 0.0) {
          u.warn = -a;
        } else {
          u.guard = std::max(0.0, p.active - a);
          u.recover = std::max(0.0, rest + p.active - a);
        }
        break;
      case K::aura:
        u.aura_active = true;
        break;
      default:
        if (a < 0.0) {
          u.warn = -a;
          break;
        }
        if (p.kind == K::dash) {
          const double reach = p.reach.value_or(p.speed * p.active);
          if (p.full_route.size() < 3 || a < p.active + rest) {
            u.dash = std::max(0.0, p.active - a);
            u.pos = u.aim * std::min(reach, a * p.speed);
            if (u.behavior == Behavior::flank && a > p.active) {
              u.pos.x -= std::min(p.retreat, a - p.active) * spec.speed;
            }
          } else {
            // The second leg: from the corner (or the far end) on to the route's end, after its own windup.
            const Vec2 mid = p.full_route[1];
            const Vec2 end = p.full_route[2];
            const double b = a - p.active - rest;
            const Vec2 heading = (end - mid).normalized();
            AttackProfile leg = p;
            leg.windup = kLegWindup;
            leg.full_route.clear();
            leg.direction = heading;
            u.aim = heading.length_squared() > 0.0 ? heading : u.aim;
            u.pos = mid;
            u.cast = 0.0;
            u.recover = 0.0;
            if (b < kLegWindup) {
              u.warn = kLegWindup - b;
            } else {
              const double c = b - kLegWindup;
              u.dash = std::max(0.0, p.active - c);
              u.pos = mid + (end - mid) * std::min(1.0, c / std::max(0.001, p.active));
              u.cast = std::max(0.0, kCastPose - c);
              u.recover = std::max(0.0, rest + p.active - c);
            }
            p = std::move(leg);
          }
        } else if (p.kind == K::hop) {
          u.hop_left = std::max(0.0, p.active - a);
          const double phase = std::clamp(a / std::max(0.001, p.active), 0.0, 1.0);
          u.pos = p.landing.value_or(Vec2{}) * phase;
          u.air_height = std::sin(phase * std::numbers::pi) * kHopHeight;
        } else if (p.kind == K::area || p.kind == K::steal) {
          u.hazard_left = std::max(0.0, p.active - a);
          if (p.pattern == AreaPattern::drift_pair) p.drift_age = std::min(a, p.active);
        } else if (p.kind == K::projectile || p.kind == K::ring) {
          place_bolts(p, u.aim, a, out.bolts);
        }
        break;
    }
  }

  // 5.
  u.attack = p;
  out.frame = body_frame(spec, u);
  out.profile = std::move(p);
  return out;
}
