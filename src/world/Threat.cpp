/*
 * Turns an attack profile and the windup left into ground marks. `warning` first works out one
 * `Look` (progress, urgency, line colour and width), then hands it to the painter for the attack's
 * kind, which does either the fill sweep or the edge sweep. `ThreatShape` supplies the capsules
 * and area centres, `EnemyActions` the bolt headings and the delays of sequenced points. The
 * capsule and route painters share one point list, so each outline must be drawn before the next
 * is built. The live hazard, source cue, dash streak and aura are separate entry points that need
 * no earlier call.
 */
#include "world/Threat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "enemies/AttackProfile.h"
#include "enemies/EnemyActions.h"
#include "platform/Canvas.h"
#include "run/Depth.h"
#include "world/Art.h"
#include "world/GroundPaint.h"
#include "world/logic/ThreatShape.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::string_view kSheet = "threat_ground_v1";
constexpr int kSoftMark = 0;
constexpr int kHotMark = 1;
constexpr int kStreak = 2;
constexpr int kArrowhead = 3;

// Replaces the colour's alpha instead of multiplying it.
Color alpha(Color c, double a) {
  return {c.r, c.g, c.b, a};
}

Color lerp(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The capsule's outline is kept between calls: a warning is drawn for every winding-up unit every frame.
std::vector<Vec2>& scratch() {
  // Every caller gets this same list, so only one outline exists at a time and two threads must
  // not paint warnings at once.
  static std::vector<Vec2> points;
  return points;
}

// Outlines a closed point list (its last point repeats its first) or fills it without that closing point.
void stroke(Canvas& canvas, const std::vector<Vec2>& points, Color color, double width) {
  canvas.draw_polyline(points, color, width, false, true);
}
void fill(Canvas& canvas, const std::vector<Vec2>& points, Color color) {
  // The list must not be empty: size() - 1 would wrap round to a huge count.
  canvas.fill_polygon(std::span<const Vec2>(points.data(), points.size() - 1), color);
}

// What the painters of one warning share. `phase` sizes the growing cores, `urgency` drives the
// line colour, and `width` already includes the scale, so it must not be multiplied by it again.
struct Look {
  double phase;
  double urgency;
  Color line;
  double width;
  bool shapes;  // false: only the sprites
};

Look look(const AttackProfile& profile, double remaining, double scale, bool shapes) {
  const double phase = ThreatShape::progress(profile, remaining);
  const double urgency = ThreatShape::urgency(phase);
  return {phase, urgency, Threat::line_color(profile, urgency), (1.0 + urgency * 0.4) * scale, shapes};
}

void dash_route(Canvas& canvas, const AttackProfile& profile, Vec2 position, double radius, bool edges, double scale,
                const Look& l) {
  // A routed dash has no sprites, so a sprites-only call has nothing to draw.
  if (!l.shapes) return;
  std::vector<Vec2>& points = scratch();
  // Each leg joins point i - 1 to point i, both offsets from the attacker, so a route of one point
  // draws nothing.
  for (size_t i = 1; i < profile.full_route.size(); ++i) {
    const Vec2 from = profile.full_route[i - 1];
    const Vec2 leg = profile.full_route[i] - from;
    ThreatShape::capsule(points, position + Depth::project(from) * scale, leg, leg.length(), radius + 6.0, scale);
    if (edges) {
      // The first leg is outlined more strongly than the later ones.
      stroke(canvas, points, alpha(l.line, i == 1 ? 0.9 : 0.55), l.width);
    } else {
      fill(canvas, points, alpha(Threat::ROUTE, 0.1));
    }
  }
}

void dash(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 direction, double radius, bool edges,
          double scale, Art* art, double reach_limit, const Look& l) {
  double reach = profile.reach.value_or(0.0);
  // The limit can only shorten: a reach of 200 with a limit of 120 draws 120, and a limit of 0
  // still counts.
  if (reach_limit >= 0.0) reach = std::min(reach, reach_limit);
  const double half = radius + 6.0;
  std::vector<Vec2>& points = scratch();
  if (l.shapes) {
    ThreatShape::capsule(points, position, direction, reach, half, scale);
    if (edges) {
      // The dark stroke goes first and is 1.2 wider, leaving a rim of 0.6 on each side of the
      // coloured line.
      stroke(canvas, points, alpha(Threat::INK, 0.88), l.width + 1.2 * scale);
      stroke(canvas, points, alpha(l.line, 0.7 + l.urgency * 0.26), l.width);
      return;
    }
    fill(canvas, points, alpha(Threat::ROUTE, 0.11 + l.urgency * 0.08));
    // This overwrites the body's points, so the body must be filled before it. With a reach of 200
    // at phase 0.5 the core is 100 long.
    ThreatShape::capsule(points, position, direction, reach * l.phase, half * 0.76, scale);
    fill(canvas, points, alpha(Threat::SURGE, 0.1 + l.phase * 0.08));
  }
  // Catches the edge sweep of a sprites-only call, which skipped the return above; sprites belong
  // to the fill sweep.
  if (edges) return;
  if (art != nullptr && reach > 5.0) {
    // A direction of almost no length has no usable angle, so the streak falls back to pointing
    // along +x.
    const Vec2 heading = direction.length_squared() < 0.00001 ? Vec2{1.0, 0.0} : direction.normalized();
    art->atlas_piece(canvas, kSheet, kStreak, position + Depth::project(heading * (reach * 0.5)) * scale,
                     Vec2{reach, half * 1.7} * scale, heading.angle(), {1, 1, 1, 0.38 + l.phase * 0.42}, true);
  }
}

void area(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 target, bool edges, double scale, Art* art,
          const Look& l) {
  const PointList centres = ThreatShape::area_centers(profile, position, target, scale);
  const double r = profile.radius;
  // Drifting zones also show the ground they will sweep: a speed of 40 over 1.5 active seconds
  // gives a capsule 60 long from each centre.
  if (profile.pattern == AreaPattern::drift_pair && l.shapes) {
    std::vector<Vec2>& points = scratch();
    const Vec2 drift = profile.direction.value_or(Vec2{1.0, 0.0});
    for (const Vec2 c : centres) {
      ThreatShape::capsule(points, c, drift, profile.drift_speed * profile.active, r, scale);
      if (edges) {
        stroke(canvas, points, alpha(l.line, 0.8), l.width);
      } else {
        fill(canvas, points, alpha(Threat::ROUTE, 0.13));
      }
    }
  }
  // The square root makes the core's area, not its radius, grow evenly: at phase 0.25 it has half
  // the radius and a quarter of the area.
  const double grown = std::sqrt(l.phase);
  for (const Vec2 c : centres) {
    if (edges) {
      if (!l.shapes) continue;
      // Widths go in without the scale, since `ground_circle` is given it separately.
      GroundPaint::ground_circle(canvas, c, r, alpha(Threat::INK, 0.94), 2.8, scale);
      GroundPaint::ground_circle(canvas, c, r, alpha(l.line, 0.78 + l.urgency * 0.22), 1.2 + l.urgency * 0.4, scale);
      continue;
    }
    if (l.shapes) {
      GroundPaint::ground_circle(canvas, c, r, alpha(Threat::AREA, 0.1 + l.urgency * 0.08), -1.0, scale);
      GroundPaint::ground_circle(canvas, c, r * grown, alpha(Threat::CORE, 0.11 + l.urgency * 0.1), -1.0, scale);
    }
    if (art != nullptr) {
      // The mark grows from 0.3 to 0.96 of the diameter: radius 50 at phase 0.25 and scale 1 gives
      // a side of 63.
      const double side = r * 2.0 * (0.3 + 0.66 * grown) * scale;
      art->atlas_piece(canvas, kSheet, l.urgency > 0.5 ? kHotMark : kSoftMark, c, {side, side}, 0.0,
                       {1, 1, 1, 0.24 + l.urgency * 0.3}, true);
    }
  }
}

void bolts(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 direction, bool edges, double scale,
           Art* art, const Look& l) {
  if (!profile.route.empty()) {
    // A bolt with a known path (a reflected shot) shows that path as a line: an outline only.
    if (!edges || !l.shapes) return;
    std::vector<Vec2>& points = scratch();
    // No capsule call refills the list here, so the last outline must be cleared by hand. This
    // line stays open.
    points.clear();
    for (const Vec2 p : profile.route) points.push_back(position + Depth::project(p) * scale);
    canvas.draw_polyline(points, alpha(Threat::INK, 0.85), 4.0 * scale, false, true);
    canvas.draw_polyline(points, alpha(l.line, 0.86), 1.8 * scale, false, true);
    for (const Vec2 p : points) GroundPaint::ground_circle(canvas, p, 5.0, alpha(l.line, 0.85), 1.2, scale);
    return;
  }
  const PointList headings = EnemyActions::angles(profile, direction);
  // The offset is multiplied by the direction's length, so it is exact only for a unit direction.
  const Vec2 side = direction.perpendicular() * profile.parallel_offset;
  for (size_t i = 0; i < headings.size(); ++i) {
    const Vec2 heading = headings[i];
    // The first bolt starts on one side and all later ones on the other; with no offset they share
    // the attacker's point.
    const Vec2 origin = position + Depth::project(side * (i == 0 ? -1.0 : 1.0)) * scale;
    if (!edges) {
      if (art == nullptr) continue;
      // Centred 39 ahead and 58 long, the streak runs from 10 to 68 and so lies under all three
      // chevrons.
      art->atlas_piece(canvas, kSheet, kStreak, origin + Depth::project(heading * 39.0) * scale,
                       Vec2{58.0, 9.0} * scale, heading.angle(), {1, 1, 1, 0.13 + l.urgency * 0.2}, true);
      continue;
    }
    if (!l.shapes) continue;
    const Vec2 back = -heading;
    for (const double along : {23.0, 39.0, 55.0}) {
      const Vec2 tip = heading * along;
      // The arms are built in world units and projected afterwards, so the chevron flattens with
      // the ground.
      const Vec2 chevron[3] = {origin + Depth::project(tip + back.rotated(0.65) * 5.0) * scale,
                               origin + Depth::project(tip) * scale,
                               origin + Depth::project(tip + back.rotated(-0.65) * 5.0) * scale};
      canvas.draw_polyline(chevron, alpha(Threat::INK, 0.85), (3.3 + l.urgency * 0.4) * scale, false, true);
      // Chevrons fade with distance, to about 0.79, 0.65 and 0.5 of the line's strength.
      canvas.draw_polyline(chevron, alpha(l.line, (0.45 + l.urgency * 0.5) * (1.0 - along / 110.0)),
                           (1.3 + l.urgency * 0.4) * scale, false, true);
    }
  }
}

}  // namespace

Color Threat::line_color(const AttackProfile& profile, double urgency) {
  // Tested first, so a harmless attack keeps its own colour however near the strike is.
  if (profile.damage_scale <= 0.0) return HARMLESS;
  return lerp(WARM, HOT, urgency * 0.45);
}

void Threat::warning(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 direction, Vec2 target,
                     double radius, bool edges, double scale, double remaining, Art* art, double reach_limit,
                     bool shapes) {
  const Look l = look(profile, remaining, scale, shapes);
  switch (profile.kind) {
    case ActionKind::dash:
      // A full route takes precedence over the straight dash, and the reach limit does not apply
      // to it.
      if (!profile.full_route.empty()) {
        dash_route(canvas, profile, position, radius, edges, scale, l);
      } else {
        dash(canvas, profile, position, direction, radius, edges, scale, art, reach_limit, l);
      }
      break;
    case ActionKind::area:
    case ActionKind::steal:
    case ActionKind::hop:
      area(canvas, profile, position, target, edges, scale, art, l);
      break;
    case ActionKind::projectile:
    case ActionKind::ring:
      bolts(canvas, profile, position, direction, edges, scale, art, l);
      break;
    // Named one by one without a default, so that a compiler's switch warnings can point out a
    // kind added later.
    case ActionKind::contact:
    case ActionKind::guard:
    case ActionKind::rouse:
    case ActionKind::aura:
      break;
  }
}

void Threat::source_cue(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 direction, double radius,
                        double remaining, Art& art, double scale) {
  const double phase = ThreatShape::progress(profile, remaining);
  const double urgency = ThreatShape::urgency(phase);
  // The lift is straight up the view and capped: radius 10 gives 18, radius 12 or more gives 20.
  const Vec2 at = position - Vec2{0.0, std::min(20.0, radius + 8.0)} * scale;
  // The aim is projected before its angle is taken, to match what is seen: a world aim of 45
  // degrees shows at about 36. Adding pi turns the arrowhead back.
  art.atlas_piece(canvas, kSheet, kArrowhead, at, Vec2{10.0 + phase * 8.0, 7.0 + phase * 5.0} * scale,
                  Depth::project(direction).angle() + kPi, {1, 1, 1, 0.25 + urgency * 0.7});
}

void Threat::hazard(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 target, double scale, Art* art,
                    double age, bool shapes) {
  const PointList centres = ThreatShape::area_centers(profile, position, target, scale);
  const double r = profile.radius;
  for (size_t i = 0; i < centres.size(); ++i) {
    const Vec2 c = centres[i];
    // Without a sequence every point burns at once, for as long as the caller keeps drawing the
    // hazard.
    if (profile.sequence > 0.0) {
      // The index must stay that of the centre list, because it picks the delay. With a delay of
      // 0.4 the point is ringed until 0.4, burns until 0.58 and then vanishes.
      const double delay = EnemyActions::point_delay(profile, i);
      if (age >= delay + 0.18) continue;
      if (age < delay) {
        if (shapes) GroundPaint::ground_circle(canvas, c, r, alpha(WARM, 0.65), 1.1, scale);
        continue;
      }
    }
    if (art != nullptr) {
      const double side = r * scale * 1.95;
      art->atlas_piece(canvas, kSheet, kHotMark, c, {side, side}, 0.0, {1, 1, 1, 0.58}, true);
    }
    if (!shapes) continue;
    GroundPaint::ground_circle(canvas, c, r, alpha(LIVE, 0.24), -1.0, scale);
    GroundPaint::ground_circle(canvas, c, r, alpha(INK, 0.95), 4.0, scale);
    GroundPaint::ground_circle(canvas, c, r, HOT, 1.8, scale);
    // A pulse every half second: a disc that swells from the centre and fades over 0.18 s.
    const double p = std::clamp(1.0 - std::fmod(std::max(0.0, age), 0.5) / 0.18, 0.0, 1.0);
    // At age 0.09, p is 0.5, so the disc is 0.7 of the radius at alpha 0.08; from 0.18 to 0.5
    // nothing is drawn.
    if (p > 0.0)
      GroundPaint::ground_circle(canvas, c, r * (0.45 + 0.5 * (1.0 - p)), alpha(WARM, p * 0.16), -1.0, scale);
  }
}

void Threat::dash_active(Canvas& canvas, Vec2 position, Vec2 direction, double radius, Art& art) {
  const Vec2 heading = direction.length_squared() < 0.00001 ? Vec2{1.0, 0.0} : direction.normalized();
  // Centred 13 behind the attacker and 40 long, the streak trails 33 back and reaches 7 ahead.
  art.atlas_piece(canvas, kSheet, kStreak, position - Depth::project(heading * 13.0), {40.0, (radius + 6.0) * 1.8},
                  heading.angle(), {1, 1, 1, 0.66}, true);
}

void Threat::aura(Canvas& canvas, Vec2 position, double phase, double scale) {
  for (int i = 0; i < 12; ++i) {
    // Arcs start 30 degrees apart and span 0.16 radians, about 9 degrees, leaving wide gaps. A
    // full turn takes about 52 units of `phase`.
    const double start = i * 2.0 * kPi / 12.0 + phase * 0.12;
    GroundPaint::ground_arc(canvas, position, 96.0, start, start + 0.16, alpha(GOLD, 0.42), 1.0, scale);
  }
}
