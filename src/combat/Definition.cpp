/*
 * Turns a weapon's table row and the run's stats into an attack definition, then turns that
 * definition and an age into the shapes that can hit. The age first becomes progress, extension,
 * swing angle and active state, and the form's own pose code builds points and capsules from
 * these. Form numbers 0 to 3 select claw, whip, arrow and wheel throughout. `Sweep` stores the
 * heading-free part of each coverage pose once, so `fill` only has to turn and place it. Both
 * routes share the same shape helpers, so a change to a shape reaches `pose`, `coverage` and
 * `fill` together. The touch tests at the end work on the resulting capsules alone.
 */
#include "combat/Definition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Geometry.h"
#include "base/Numbers.h"
#include "combat/WeaponGrowth.h"
#include "combat/Weapons.h"
#include "growth/RunStats.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRest = 0.12;  // extension of a weapon drawn in
// Progress stops just short of 1, so the wheel's look-ahead in `wheel_next`, capped at 1, still
// lies ahead of the present position.
constexpr double kLatestProgress = 0.99999;

double smoothstep(double t) {
  const double x = clampd(t, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// part / whole held to 0..1; a whole of 0 or less means the part is already complete (no wind-up before a
// window that opens at once, no wind-down after one that closes at the end).
double share(double part, double whole) {
  // The negated test also sends a NaN whole down this branch, before the division.
  if (!(whole > 0.0)) return 1.0;
  return clampd(part / whole, 0.0, 1.0);
}

// The shorter way from one angle toward another, by a fraction.
double turn_toward(double from, double to, double fraction) {
  return from + wrap_angle(to - from) * fraction;
}

// The cubic curve from (0, 0) through two control points to an end, at a parameter.
Vec2 bezier(Vec2 a, Vec2 b, Vec2 end, double t) {
  const double u = 1.0 - t;
  // The curve starts at the origin, so the start point's term drops out and only three remain.
  return a * (3.0 * u * u * t) + b * (3.0 * u * t * t) + end * (t * t * t);
}

// The claw's blade at an extension along a heading (the aim turned by the swing's angle).
HitShape claw_capsule(const AttackDefinition& d, Vec2 anchor, Vec2 heading, double e, double s) {
  const Vec2 near = anchor + heading * (10.0 * s * e);
  // The blade's centre line ends one hit radius short of the reach, so the round end of the
  // capsule lands on it. With reach 100 and hit radius 12, a full extension puts this point at 88
  // and the edge at 100.
  const Vec2 far = anchor + heading * ((d.reach - d.hit_radius) * e);
  return HitShape{near, far, d.hit_radius, false};
}

// Reads the anchor, direction and extension that `pose` has already stored. The direction is used
// as given, so a vector that is not of unit length would stretch or shrink the blade.
void claw_pose(const AttackDefinition& d, double angle, double s, Pose& p) {
  const Vec2 heading = p.direction.rotated(angle);
  const double e = p.extension;
  const HitShape blade = claw_capsule(d, p.anchor, heading, e, s);
  p.capsules.push_back(blade);
  p.path.push_back(blade.a);
  p.path.push_back(blade.b);
  p.tip = p.anchor + heading * (d.reach * e);
  p.center = p.anchor + heading * ((d.reach - 20.0 * s) * e);
  p.rotation = heading.angle();
  p.radius = d.hit_radius;
}

// The literal 12s below (the curve's divisor, the joint loop, the last point's index) count on 13
// points and must change together with this.
constexpr size_t kLashPoints = Pose::MAX_PATH;  // the whip: 13 points, 12 joints
using Lash = std::array<Vec2, kLashPoints>;

// The lash's points in the swing's own frame (x along the aim), before the turn to the aim: nothing here depends
// on the heading.
Lash whip_curve(const AttackDefinition& d, double angle, double sweep, double s, double e) {
  // Zero at both ends of the sweep and 1 halfway, where the first control point turns ahead by 0.8
  // rad and the second back by 0.58 rad. The bend keeps its sign on steps that sweep the other
  // way; only the angle is negated there.
  const double bend = std::sin(kPi * sweep);
  // The 22 units held back are used up by the tip capsule: 14 of extra length and 8 of radius. At
  // full extension the lash therefore does not pass the reach.
  const Vec2 end = Vec2::from_angle(angle) * ((d.reach - 22.0 * s) * e);
  const Vec2 control_a = Vec2::from_angle(angle + 0.8 * bend) * (26.0 * s * e);
  const Vec2 control_b = end.rotated(-0.58 * bend) * 0.66 + Vec2{0.0, -16.0 * s * e};
  Lash curve;
  for (size_t i = 0; i < kLashPoints; ++i) curve[i] = bezier(control_a, control_b, end, static_cast<int>(i) / 12.0);
  return curve;
}

// The lash turned to the aim (the cosine and sine of its angle) at the anchor: its points into `pts` and its
// capsules appended to `capsules`.
template <typename Capsules>
void whip_shapes(const AttackDefinition& d, const Lash& curve, Vec2 aim, Vec2 anchor, double s, double e, Lash& pts,
                 Capsules& capsules) {
  for (size_t i = 0; i < kLashPoints; ++i) pts[i] = anchor + curve[i].turned(aim);
  // The boundary of the outer part is a fixed distance from the hand; it does not shrink while the
  // lash is drawn in.
  const auto beyond = [&](Vec2 point) { return point.distance_to(anchor) >= d.outer_start; };
  for (size_t i = 0; i < 12; ++i) {
    capsules.push_back(HitShape{pts[i], pts[i + 1], 2.5 * s, beyond((pts[i] + pts[i + 1]) * 0.5)});
  }
  // Three bone blades along the lash, growing toward its end.
  constexpr std::array<size_t, 3> kBones = {4, 7, 10};
  constexpr std::array<double, 3> kLengths = {16.0, 20.0, 24.0};
  constexpr std::array<double, 3> kRadii = {4.5, 5.5, 6.0};
  for (size_t b = 0; b < kBones.size(); ++b) {
    const Vec2 point = pts[kBones[b]];
    // Each blade follows the line between its point's two neighbours, so a bone index must stay
    // within 1 to 11.
    const Vec2 h = (pts[kBones[b] + 1] - pts[kBones[b] - 1]).normalized();
    capsules.push_back(
        HitShape{point - h * (2.0 * s), point + h * (0.65 * kLengths[b] * s), kRadii[b] * s, beyond(point)});
  }
  const Vec2 tip_heading = (pts[12] - pts[11]).normalized();
  // The tip counts as outer whatever its distance. It is the last of 16 capsules per pose: 12
  // joints, 3 bones and this one.
  capsules.push_back(HitShape{pts[11], pts[12] + tip_heading * (14.0 * s * e), 8.0 * s, true});
}

void whip_pose(const AttackDefinition& d, double angle, double sweep, double s, Pose& p) {
  const double e = p.extension;
  Lash pts;
  // Going through the angle gives a unit aim for any length of direction. `Sweep::fill` does the
  // same, so both place the lash alike.
  whip_shapes(d, whip_curve(d, angle, sweep, s, e), Vec2::from_angle(p.direction.angle()), p.anchor, s, e, pts,
              p.capsules);
  for (const Vec2 point : pts) p.path.push_back(point);
  p.tip = pts[12];
  p.rotation = (pts[12] - pts[11]).angle();
}

// Adds no capsules, so an arrow's pose and coverage hold nothing to touch. The tip moves from
// 12.88 units ahead of the hand at rest to 34 at full extension.
void arrow_pose(Pose& p) {
  p.tip = p.anchor + p.direction * (10.0 + 24.0 * p.extension);
  p.center = p.tip;
  p.path.push_back(p.anchor);
  p.path.push_back(p.tip);
}

// The wheel's orbit axis for an aim angle: the aim leaning toward the walking heading.
double wheel_axis_of(const AttackDefinition& d, double aim) {
  // Rank 4 or more gives the full effect. At rank 2 and full walking speed the axis turns 0.25 *
  // 0.5 * 1 = 0.125 of the way to the walking heading; without a heading it stays on the aim.
  const double m = clampd(d.return_rank / 4.0, 0.0, 1.0);
  const double v = clampd(d.wheel_moving, 0.0, 1.0);
  return turn_toward(aim, d.wheel_axis.value_or(aim), 0.25 * m * v);
}

// The two wheel blade offsets at a progress before the turn to the orbit's axis: nothing here depends on the
// heading.
std::array<Vec2, 2> wheel_local(const AttackDefinition& d, double progress) {
  const double m = clampd(d.return_rank / 4.0, 0.0, 1.0);
  const double v = clampd(d.wheel_moving, 0.0, 1.0);
  // Return rank pulls the orbit in by up to 18% while standing; walking at full gives it all back.
  const double outer_limit = d.outer * (1.0 - 0.18 * m * (1.0 - v));
  // The blades start at the inner radius, are farthest out halfway and come back. The exponent
  // below 1 keeps them wide for longer: a quarter of the way through they are already about 80%
  // out. A negative base would make `pow` return NaN, hence the floor at 0.
  const double radial = lerp(d.inner, outer_limit, std::pow(std::max(0.0, std::sin(kPi * progress)), 0.65));
  // Two full turns over one attack.
  const double theta = 4.0 * kPi * progress;
  const double minor = 1.0 - 0.15 * m * v;
  const double c = std::cos(theta);
  const double sn = std::sin(theta);
  const Vec2 first = Vec2{c, sn * minor} * radial;
  // At rank 0 the second blade sits opposite the first. At rank 4 it mirrors it across the other
  // axis, so the two circle in opposite senses. At rank 2 its sideways part is 0 and it runs along
  // the axis.
  const Vec2 second = Vec2{-c, lerp(-sn, sn, m) * minor} * radial;
  return {first, second};
}

// The blades' capsules from their offsets now and a moment later, turned to the axis (its cosine and sine); the
// points go to `points`, the tangents' angles to `rotations` when asked. `spin` is the drawing rotation, needed
// only by a blade that stands still.
template <typename Capsules>
void wheel_shapes(const std::array<Vec2, 2>& now_local, const std::array<Vec2, 2>& next_local, Vec2 axis, Vec2 anchor,
                  double spin, double s, std::array<Vec2, 2>& points, Capsules& capsules,
                  std::array<double, 2>* rotations) {
  for (size_t i = 0; i < 2; ++i) {
    const Vec2 now = now_local[i].turned(axis);
    const Vec2 next = next_local[i].turned(axis);
    const Vec2 point = anchor + now;
    points[i] = point;
    const Vec2 motion = next - now;
    // The direction of travel comes from two nearby positions. When they almost coincide there is
    // no usable direction, so the blade is set square to its spoke instead, the second one half a
    // turn from the first.
    const Vec2 tangent = motion.length() > 0.001
                             ? motion.normalized()
                             : Vec2::from_angle(spin + static_cast<double>(i) * kPi).perpendicular();
    if (rotations != nullptr) (*rotations)[i] = tangent.angle() - kPi / 2.0;
    capsules.push_back(HitShape{point - tangent * (12.0 * s), point + tangent * (12.0 * s), 8.0 * s, false});
  }
}

double wheel_next(double progress) {
  return std::min(1.0, progress + 0.0001);
}

// Replaces the extension and active state from `timing`: a wheel is fully out and active at every
// age it is posed for.
void wheel_pose(const AttackDefinition& d, double sweep, double s, Pose& p) {
  p.extension = 1.0;
  p.active = true;
  const double aim = p.direction.angle();
  const Vec2 axis = Vec2::from_angle(wheel_axis_of(d, aim));
  const auto now = wheel_local(d, p.progress);
  const auto next = wheel_local(d, wheel_next(p.progress));
  p.rotation = aim + sweep * 4.0 * kPi;
  p.orbit_radius = std::max(now[0].turned(axis).length(), now[1].turned(axis).length());
  std::array<Vec2, 2> points;
  wheel_shapes(now, next, axis, p.anchor, p.rotation, s, points, p.capsules, &p.blade_rotations);
  p.path.push_back(points[0]);
  p.path.push_back(points[1]);
  p.tip = p.path[0];
}

}  // namespace

namespace {

// One step of a form's normal attack; `all_ranks` false leaves the advanced ranks out of every step but the claw's
// third (see `Definition::attack_to_aim`).
AttackDefinition attack_step(int form_in, int step, double power, const RunStats& st, bool all_ranks) {
  const int form = std::clamp(form_in, 0, 3);
  const bool claw = form == 0;
  const bool whip = form == 1;
  const bool arrow = form == 2;
  const bool wheel = form == 3;
  const bool third = claw && step >= 3;
  const bool current = st.growth_revision >= 2;
  const WeaponAttack& table = Weapons::DATA[static_cast<size_t>(form)].attack;
  const double s = WeaponGrowth::scale_of(st);

  AttackDefinition d;
  d.form = form;
  d.weapon_id = std::string(Weapons::IDS[static_cast<size_t>(form)]);
  d.step = step;

  // 1-4. Period, reach and strength.
  const double period = whip ? st.whip_period : 1.0;
  double reach = WeaponAttack::at(table.reaches, step);
  if (claw) reach += st.claw_reach;
  if (whip) reach += st.whip_reach;
  if (wheel) reach += st.wheel_reach;
  // Scaling comes after the reach bonuses, so they grow with the body, while the edge node's
  // addition to the claw's third step below stays unscaled.
  if (claw || whip) reach *= s;
  double strength = power;
  if (claw) strength *= st.claw_power * (third ? st.finisher_power : st.claw_first_power);
  if (whip) strength *= st.whip_inner_power;
  if (arrow) strength *= st.arrow_power;
  if (wheel) strength *= st.wheel_power;
  if (third && current) reach += 2.0 * st.edge_node;
  d.reach = reach;

  // 5. Timing.
  if (claw) {
    d.duration = WeaponAttack::at(table.periods, step);
    d.active_from = third ? 0.1 : 0.04;
    d.active_to = third ? 0.24 : 0.14;
  } else if (whip) {
    // The period stretches the window along with the duration: at 0.5 the whip lasts 0.32 s and is
    // active from 0.06 to 0.18 s.
    d.duration = 0.64 * period;
    d.active_from = 0.12 * period;
    d.active_to = 0.36 * period;
  } else if (arrow) {
    d.duration = 0.72;
    d.active_from = 0.08;
    d.active_to = 0.09;
  } else {
    d.duration = 0.9;
    d.active_from = 0.0;
    d.active_to = 0.9;
  }

  // 6-9.
  d.arc = (WeaponAttack::at(table.arcs, step) + (whip ? st.whip_arc : 0.0)) * kDegree;
  const double base = WeaponAttack::at(table.damages, step);
  d.damage = base * strength;
  // `strength` already holds the whip's inner power, so its outer damage is multiplied by both
  // powers. A table without outer damage falls back to the normal base.
  d.outer_damage = table.outer_damage.value_or(base) * strength * (whip ? st.outer_power : 1.0);
  d.outer_start = whip ? 0.64 * d.reach : 0.0;
  d.targets = WeaponAttack::at(table.targets, step) + (claw ? st.claw_targets : 0) + (arrow ? st.arrow_targets : 0);
  d.heavy = third;
  if (claw) {
    d.stun = third ? 0.16 : 0.04;
    d.push = third ? 20.0 : 8.0;
  } else if (whip) {
    d.stun = 0.04;
    d.push = 6.0;
  }

  // 10. Extras.
  d.fissure_reach = third ? st.fissure_reach : 0.0;
  d.fissure_power = claw ? st.fissure_power : 0.0;
  d.fissure_rank = claw ? st.fissure_rank : 0;
  d.snare_bind = whip && st.snare_bind;
  d.entangle = whip ? st.entangle : 0.0;
  d.split = arrow ? st.split : 0;
  d.return_rank = wheel ? st.wheel_return_rank : 0;
  d.return_power = wheel ? st.wheel_return : 0.0;
  d.speed = table.speed.value_or(0.0);
  d.radius = table.radius.value_or(0.0);
  d.inner = table.inner.value_or(0.0);
  d.outer = wheel ? table.outer.value_or(0.0) + st.wheel_reach : 0.0;
  d.weapon_tier = st.weapon_tier;
  d.weapon_total = st.weapon_total;
  d.accent_color = st.accent_color.value_or(WeaponGrowth::ACCENTS[static_cast<size_t>(form)]);
  d.accent_strength = st.accent_strength;
  d.growth_revision = st.growth_revision;
  // The claw's third step needs its ranks in either case, because the "claw_break" check below
  // reads them for the damage. That is the only use of the ranks here, so leaving them out
  // elsewhere changes no other field.
  if (all_ranks || third) d.build_ranks = BuildRanks(st.build_ranks);

  // 11. The edge training's node.
  if (current) {
    const double n = st.edge_node;
    if (whip) d.outer_start = std::max(0.0, d.outer_start - 2.0 * n);
    if (arrow) d.radius += 0.5 * n;
    if (wheel) d.inner = std::max(0.0, d.inner - n);
  }

  // 12.
  if (third && d.build_ranks.rank("claw_break") >= 1) {
    d.damage *= 1.1;
    d.outer_damage *= 1.1;
  }

  // 13-15. Body scale and the weapons' own keys.
  d.body_scale = s;
  // On the third step each claw rank adds one unit before scaling: rank 3 at scale 1.1 gives (12 +
  // 3) * 1.1 = 16.5.
  d.hit_radius = (12.0 + (third ? st.claw_rank : 0)) * s;
  d.fissure_reach *= s;
  if (arrow) {
    d.radius *= s;
    d.followups = Weapons::followup_schedule(st.arrow_power_rank);
  }
  if (wheel) {
    d.return_from = d.duration / 2.0;
    d.defer_commit = true;
    d.group_committed = false;
    // Replaces the reach set earlier. The 20 units are a blade's half length of 12 plus its radius
    // of 8, so a blade at the outer radius stays within it.
    d.reach = d.outer + 20.0 * s;
  }
  return d;
}

}  // namespace

AttackDefinition Definition::attack(int form, int step, double power, const RunStats& st) {
  return attack_step(form, step, power, st, true);
}

// Gives the same numbers as `attack`, but its build ranks are filled only on the claw's third
// step. Code that reads ranks from a definition needs `attack`.
AttackDefinition Definition::attack_to_aim(int form, int step, double power, const RunStats& st) {
  return attack_step(form, step, power, st, false);
}

CaptureDefinition Definition::capture(int form, double cooldown, const RunStats& st) {
  CaptureDefinition d;
  d.form = std::clamp(form, 0, 3);
  d.reach = st.capture_reach;
  d.remnant_reach = st.remnant_reach;
  d.targets = st.capture_targets;
  d.cooldown = cooldown;
  d.normal_threshold = st.normal_threshold;
  d.elite_threshold = st.elite_threshold;
  // The heal bonus raises base and cap alike, so the gap between them stays 4.
  d.heal_base = 6.0 + st.heal_bonus;
  d.heal_cap = 10.0 + st.heal_bonus;
  return d;
}

Definition::Timing Definition::timing(const AttackDefinition& d, double age) {
  Timing t;
  t.progress = d.duration > 0.0 ? clampd(age / d.duration, 0.0, kLatestProgress) : kLatestProgress;
  const double f = d.active_from;
  const double e = d.active_to;
  // Held at 0 before the window and at 1 after it, so the swing's angle rests at its ends during
  // wind-up and wind-down. The floor of 0.001 prevents a division by zero for an empty window.
  t.sweep = clampd((age - f) / std::max(0.001, e - f), 0.0, 1.0);
  if (age < f) {
    // For a window opening at 0.04 s, age 0.02 is halfway: the smoothed share is 0.5 and the
    // extension 0.56.
    t.extension = lerp(kRest, 1.0, smoothstep(share(age, f)));
  } else if (age > e) {
    const double r = share(age - e, d.duration - e);
    // Draws in fast, then slows: halfway through the wind-down 75% of the way is done and the
    // extension is 0.34.
    t.extension = lerp(1.0, kRest, 1.0 - (1.0 - r) * (1.0 - r));
  } else {
    t.extension = 1.0;
  }
  t.active = age >= f && age <= e;

  // Steps alternate sides: the whip's even steps and the claw's second step sweep the other way.
  t.angle = lerp(-d.arc / 2.0, d.arc / 2.0, t.sweep);
  if ((d.form == 1 && d.step % 2 == 0) || (d.form == 0 && d.step == 2)) t.angle = -t.angle;
  return t;
}

Pose Definition::pose(const AttackDefinition& d, Vec2 position, Vec2 direction, double age) {
  Pose p;
  p.anchor = hand(position);
  p.direction = direction;
  // These shared fields must be stored before the switch, since the form functions read them from
  // the pose.
  const Timing t = timing(d, age);
  p.progress = t.progress;
  p.extension = t.extension;
  p.active = t.active;
  switch (d.form) {
    case 0:
      claw_pose(d, t.angle, d.body_scale, p);
      break;
    case 1:
      whip_pose(d, t.angle, t.sweep, d.body_scale, p);
      break;
    case 2:
      arrow_pose(p);
      break;
    default:
      wheel_pose(d, t.sweep, d.body_scale, p);
      break;
  }
  return p;
}

Pose Definition::pose(const CaptureDefinition& d, Vec2 position, Vec2 direction, double age) {
  Pose p;
  p.anchor = hand(position);
  p.direction = direction;
  p.progress = d.duration > 0.0 ? clampd(age / d.duration, 0.0, kLatestProgress) : kLatestProgress;
  // Grows from 0 to full halfway through and falls back again. A capture pose gets no capsules
  // here.
  p.extension = std::sin(kPi * p.progress);
  return p;
}

// The points are offsets from the hand, not world positions. The progress is not clamped here.
std::array<Vec2, 2> Definition::wheel_points(const AttackDefinition& d, double progress, Vec2 direction) {
  const Vec2 axis = Vec2::from_angle(wheel_axis_of(d, direction.angle()));
  const auto local = wheel_local(d, progress);
  return {local[0].turned(axis), local[1].turned(axis)};
}

double Definition::coverage_age(const AttackDefinition& d, size_t i) {
  // Evenly spaced over the active window, with index 0 at its start and 6 at its end, so the
  // divisor belongs with `COVERAGE_POSES`. For a window of 0.04 to 0.14 s, index 3 gives 0.09.
  return d.active_from + (d.active_to - d.active_from) * (static_cast<double>(i) / 6.0);
}

Definition::Coverage Definition::coverage(const AttackDefinition& d, Vec2 position, Vec2 direction) {
  Coverage out;
  for (size_t i = 0; i < COVERAGE_POSES; ++i) {
    const Pose p = pose(d, position, direction, coverage_age(d, i));
    for (const HitShape& shape : p.capsules) out.push_back(shape);
  }
  return out;
}

// Does the trigonometry of the swing once per coverage pose, independent of heading and position.
// The frames match the definition as it was here; a changed definition needs a new sweep.
Definition::Sweep::Sweep(const AttackDefinition& d) : info_(d) {
  const double s = d.body_scale;
  for (size_t i = 0; i < COVERAGE_POSES; ++i) {
    const Timing t = timing(d, coverage_age(d, i));
    Frame& f = frames_[i];
    f.extension = t.extension;
    switch (d.form) {
      case 0:
        f.turn = Vec2::from_angle(t.angle);
        break;
      case 1:
        f.curve = whip_curve(d, t.angle, t.sweep, s, t.extension);
        break;
      case 3:
        f.spin = t.sweep * 4.0 * kPi;
        f.blades = wheel_local(d, t.progress);
        f.blades_next = wheel_local(d, wheel_next(t.progress));
        break;
      default:
        break;
    }
  }
}

// Appends to `out` without emptying it. The shapes come in the same order as from `coverage`, and
// the arrow adds none.
void Definition::Sweep::fill(Vec2 position, Vec2 direction, Coverage& out) const {
  const AttackDefinition& d = info_;
  const double s = d.body_scale;
  const Vec2 anchor = hand(position);
  switch (d.form) {
    case 0:
      for (const Frame& f : frames_) out.push_back(claw_capsule(d, anchor, direction.turned(f.turn), f.extension, s));
      break;
    case 1: {
      const Vec2 aim = Vec2::from_angle(direction.angle());
      Lash pts;
      for (const Frame& f : frames_) whip_shapes(d, f.curve, aim, anchor, s, f.extension, pts, out);
      break;
    }
    case 3: {
      const double aim = direction.angle();
      // The lean toward the walking heading depends on the aim, so the axis cannot be stored in
      // the frames.
      const Vec2 axis = Vec2::from_angle(wheel_axis_of(d, aim));
      std::array<Vec2, 2> points;
      for (const Frame& f : frames_) {
        wheel_shapes(f.blades, f.blades_next, axis, anchor, aim + f.spin, s, points, out, nullptr);
      }
      break;
    }
    default:
      break;
  }
}

bool Definition::any_touch(std::span<const HitShape> capsules, Vec2 centre, double radius) {
  return std::any_of(capsules.begin(), capsules.end(), [&](const HitShape& c) {
    const double reach = c.radius + radius;
    // Comparing squares avoids a root. Exact contact counts as a touch, and an empty span gives
    // false.
    return Geometry::closest_on_segment(centre, c.a, c.b).distance_squared_to(centre) <= reach * reach;
  });
}

// The point returned lies on the capsule's centre line, not on its surface. If nothing touches,
// the default result comes back.
TouchResult Definition::touch(std::span<const HitShape> capsules, Vec2 centre, double radius, bool prefer_outer) {
  TouchResult last;
  for (const HitShape& c : capsules) {
    const Vec2 point = Geometry::closest_on_segment(centre, c.a, c.b);
    const double reach = c.radius + radius;
    if (point.distance_squared_to(centre) > reach * reach) continue;
    if (!prefer_outer) return TouchResult{true, c.outer, point};
    if (c.outer) return TouchResult{true, true, point};
    // An inner touch is only remembered, since a later capsule may be an outer one. If none is,
    // the last inner touch is returned, whereas without the preference the first touch wins.
    last = TouchResult{true, false, point};
  }
  return last;
}
