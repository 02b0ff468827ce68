/*
 * Turns attack data into the numbers and outlines that warnings are painted from. A countdown goes
 * through `progress` and then `urgency`; shapes are worked out in world offsets around the
 * attacker and only then projected, scaled and moved to its drawn place. That order matters,
 * because a circle or a right angle in the world need not stay one after projection.
 */
#include "world/logic/ThreatShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/Arena.h"
#include "run/Depth.h"

namespace {

constexpr double kPi = std::numbers::pi;

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

void relative(std::vector<Vec2>& points, Vec2 origin) {
  for (Vec2& p : points) p = p - origin;
}

void relative(std::optional<Vec2>& point, Vec2 origin) {
  if (point) *point = *point - origin;
}

}  // namespace

// With a windup of 0.8 and 0.2 remaining the result is 0.75. The floor of 0.001 keeps a windup of
// zero from dividing by zero.
double ThreatShape::progress(const AttackProfile& profile, double remaining) {
  if (remaining < 0.0) return 0.5;
  return std::clamp(1.0 - remaining / std::max(0.001, profile.windup), 0.0, 1.0);
}

// Nothing shows up to phase 0.64; 0.73 gives about 0.16, 0.82 gives 0.5 and 1 gives 1.
double ThreatShape::urgency(double phase) {
  return smoothstep(0.64, 1.0, phase);
}

void ThreatShape::capsule(std::vector<Vec2>& out, Vec2 origin, Vec2 direction, double reach, double radius,
                          double scale) {
  out.clear();
  if (direction.length_squared() < 0.00001) {
    direction = {1.0, 0.0};
    reach = 0.0;
  }
  direction = direction.normalized();
  if (reach < 0.01) {
    for (int i = 0; i < 16; ++i) {
      out.push_back(origin + Depth::project(Vec2::from_angle(2.0 * kPi * i / 16.0) * radius) * scale);
    }
  } else {
    // Each cap is a half turn in eight steps, and the straight sides come from joining the caps.
    // For direction (1, 0), reach 100 and radius 20, the far cap runs (100, -20), (120, 0), (100,
    // 20) and the near one (0, 20), (-20, 0), (0, -20), before projection.
    const double a = direction.angle();
    for (int i = 0; i <= 8; ++i) {
      const Vec2 rim = Vec2::from_angle(a - kPi / 2.0 + i * kPi / 8.0) * radius;
      out.push_back(origin + Depth::project(direction * reach + rim) * scale);
    }
    for (int i = 0; i <= 8; ++i) {
      out.push_back(origin + Depth::project(Vec2::from_angle(a + kPi / 2.0 + i * kPi / 8.0) * radius) * scale);
    }
  }
  out.push_back(out.front());
}

std::vector<Vec2> ThreatShape::capsule(Vec2 origin, Vec2 direction, double reach, double radius, double scale) {
  std::vector<Vec2> out;
  capsule(out, origin, direction, reach, radius, scale);
  return out;
}

void ThreatShape::local_data(const AttackProfile& profile, Vec2 origin, AttackProfile& out) {
  out = profile;
  relative(out.clipped_centers, origin);
  relative(out.route, origin);
  relative(out.full_route, origin);
  relative(out.frozen_origin, origin);
  relative(out.landing, origin);
}

// The target is taken back to a world offset by undoing the scale and then the projection, so the
// hit circles are computed around a zero origin; the centres then go forward through the same
// steps in reverse.
PointList ThreatShape::area_centers(const AttackProfile& profile, Vec2 position, Vec2 target, double scale) {
  const Vec2 local_target = Depth::unproject((target - position) / std::max(0.001, scale));
  PointList centres = EnemyActions::area_centers(profile, {}, local_target);
  for (Vec2& c : centres) c = position + Depth::project(c) * scale;
  return centres;
}

double ThreatShape::dash_reach(const EnemyUnit& unit, const Arena* arena) {
  // A unit away from any run (a page's figure) is measured against the default map; building an arena lays out
  // its grid and links, so it is built on first need and kept, never once a frame.
  static const Arena fallback;
  const Arena& field = arena != nullptr ? *arena : fallback;
  const double reach = unit.attack.reach.value_or(0.0);
  const auto clear = [&](double length) {
    return field.line_clear(unit.pos, unit.pos + unit.aim * length, unit.radius);
  };
  if (reach <= 0.0 || clear(reach)) return reach;
  // `low` is 0 or a length tested clear, so the answer errs short, by at most reach / 512. With
  // reach 256 and a line clear up to 100.2, the halvings end at 100.
  double low = 0.0;
  double high = reach;
  for (int i = 0; i < 9; ++i) {
    const double middle = (low + high) / 2.0;
    if (clear(middle)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}
