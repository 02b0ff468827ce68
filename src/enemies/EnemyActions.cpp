/*
 * Turns an enemy's spec and action index into an attack profile, then answers questions of damage,
 * direction, place and time about it. Control starts in `profile`, which picks one source for the
 * attack; the other functions read the finished profile and keep no state between calls. Bolts get
 * headings from `angles` and firing times from `volley_count` and `volley_delay`. Ground attacks
 * get points from `area_centers`, and `active_centers` filters those by `point_delay`. The order
 * in which points are pushed is therefore part of the timing: reordering a pattern changes which
 * points fire first.
 */
#include "enemies/EnemyActions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/EnemyTraits.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "run/EnemySpec.h"

namespace {

using K = ActionKind;
using P = AreaPattern;

constexpr double kPi = std::numbers::pi;
constexpr Vec2 kArenaCentre{640.0, 480.0};
// A sequenced point fires within this much of its delay, so binary error never delays it by a step.
constexpr double kTimeSlack = 0.000001;
// How long each sequenced point hurts after it fires.
constexpr double kPointLife = 0.18;

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// C++ `%` keeps the sign of the dividend, so the second step lifts negatives into range: -1 with n
// = 3 gives -1, then 2. `n` must be positive.
int64_t positive_mod(int64_t index, int64_t n) {
  return ((index % n) + n) % n;
}

// A boss cycles through three moves and others through two, so the area move is reached by bosses
// alone. `enraged` changes just the boss's ring, from 13 bolts to 17.
EnemyAction keeper_move(bool boss, int64_t index, bool enraged) {
  const int64_t move = positive_mod(index, boss ? 3 : 2);
  EnemyAction a{.windup = boss ? 1.0 : 0.85, .cooldown = 2.7};
  if (move == 0) {
    a.kind = K::dash;
    a.active = 0.65;
    a.speed = boss ? 205.0 : 175.0;
    a.source = "冲锋";
  } else if (move == 1) {
    a.kind = K::ring;
    a.speed = 85.0;
    a.count = boss ? (enraged ? 17 : 13) : 7;
    a.gap = 0.9;
    a.damage_scale = 0.7;
    a.source = "环形散射";
  } else {
    a.kind = K::area;
    a.active = 0.35;
    a.radius = 76.0;
    a.damage_scale = 1.1;
    a.source = "近身震击";
  }
  return a;
}

}  // namespace

// Builds the row from the behaviour alone, then derives a dash's reach from speed and active time,
// so a charge covers 175 * 0.65 = 113.75 px. Changing either number in a dash row also changes how
// far it goes.
EnemyAction EnemyActions::built_in(const EnemySpec& spec, int64_t action_index, bool enraged) {
  const Behavior behavior = EnemyTraits::behavior_of(spec.behavior);
  // Serves the three-move behaviours, binder and colossus. The keeper gets the raw index instead
  // because its cycle may be two long: index 3 is move 0 of three but move 1 of two.
  const int64_t third = positive_mod(action_index, 3);
  EnemyAction row;
  // clang-format off
  switch (behavior) {
    case Behavior::burst:
      row = {.kind = K::area, .windup = 0.9, .active = 0.3, .cooldown = 3.0, .radius = 38.0, .source = "击败后囊影爆裂"};
      break;
    case Behavior::ward:
      row = {.kind = K::aura, .radius = 96.0, .damage_scale = 0.0, .source = "结界连接"};
      break;
    case Behavior::thief:
      row = {.kind = K::steal, .windup = 0.9, .active = 0.3, .cooldown = 3.0, .radius = 28.0, .damage_scale = 0.0,
             .target_player = true, .source = "夺取残影"};
      break;
    case Behavior::pounce:
      // A pouncer without a range of its own commits from 130 px.
      row = {.kind = K::dash, .windup = 0.6, .active = 0.28, .cooldown = 3.0, .speed = 220.0, .trigger_range = 130.0,
             .source = "扑击"};
      break;
    case Behavior::spit:
      row = {.kind = K::projectile, .windup = 0.6, .cooldown = 2.4, .speed = 115.0, .count = 1, .source = "影弹"};
      break;
    case Behavior::charge:
      row = {.kind = K::dash, .windup = 0.85, .active = 0.65, .cooldown = 3.4, .speed = 175.0, .source = "冲锋"};
      break;
    case Behavior::hunt:
      row = {.kind = K::dash, .windup = 0.85, .active = 0.38, .cooldown = 2.7, .speed = 225.0, .source = "冲锋"};
      break;
    case Behavior::fan:
      row = {.kind = K::projectile, .windup = 0.85, .cooldown = 3.0, .speed = 105.0, .count = 5, .spacing = 0.22,
             .source = "扇射"};
      break;
    case Behavior::snare:
      row = {.kind = K::area, .windup = 0.85, .active = 0.35, .cooldown = 3.5, .radius = 48.0, .target_player = true,
             .source = "地面抓握"};
      break;
    case Behavior::binder:
      if (third == 0) {
        row = {.kind = K::area, .windup = 1.1, .active = 1.0, .cooldown = 2.7, .radius = 28.0, .damage_scale = 0.8,
               .target_player = true, .source = "锁影灯阵", .pattern = P::triple, .pulse = 0.5};
      } else if (third == 1) {
        row = {.kind = K::projectile, .windup = 1.0, .cooldown = 2.5, .speed = 88.0, .count = 5, .spacing = 0.3,
               .source = "疏散灯弹"};
      } else {
        row = {.kind = K::area, .windup = 1.0, .active = 0.65, .cooldown = 2.8, .radius = 43.0, .target_player = true,
               .source = "余灯绽放"};
      }
      break;
    case Behavior::colossus:
      if (third == 0) {
        row = {.kind = K::dash, .windup = 1.1, .active = 0.65, .cooldown = 3.2, .speed = 270.0, .source = "裂庭冲撞"};
      } else if (third == 1) {
        row = {.kind = K::area, .windup = 1.1, .active = 0.35, .cooldown = 2.8, .radius = 84.0, .damage_scale = 1.1,
               .source = "近身重砸"};
      } else {
        row = {.kind = K::area, .windup = 1.0, .active = 0.35, .cooldown = 2.8, .radius = 32.0, .target_player = true,
               .source = "落石", .pattern = P::triple};
      }
      break;
    case Behavior::keeper:
    case Behavior::keeper_echo:
      row = keeper_move(spec.tier == "boss", action_index, enraged);
      break;
    case Behavior::flank:
      row = {.kind = K::dash, .windup = 0.75, .active = 0.24, .cooldown = 3.5, .speed = 160.0, .trigger_range = 68.0,
             .source = "侧袭", .retreat = 0.4};
      break;
    case Behavior::guard:
      // The arc is written in degrees and converted to radians, about 2.094.
      row = {.kind = K::guard, .windup = 0.0, .active = 1.2, .cooldown = 3.0, .trigger_range = 100.0,
             .source = "举盾守护", .arc = 120.0 * kPi / 180.0, .reduction = 0.5, .broken_time = 2.0};
      break;
    case Behavior::root:
      row = {.kind = K::area, .windup = 0.9, .active = 1.5, .cooldown = 4.5, .radius = 30.0, .target_player = true,
             .trigger_range = 180.0, .source = "腐根领域", .pulse = 0.5, .fixed_damage = 10.0};
      break;
    case Behavior::support:
      row = {.kind = K::aura, .radius = 96.0, .source = "鸣灯鼓舞"};
      break;
    default:
      // Leaves at once, so the contact attack skips the dash step below the switch.
      return Roster::contact();
  }
  // clang-format on
  // Keys a row leaves out keep the contact attack's values, which are the record's defaults.
  if (row.kind == K::dash) row.reach = row.speed * row.active;
  return row;
}

// The order of the checks is the priority: roster, then boss moves, then built-in. `stage_index`
// matters to boss moves alone, and a roster attack is chosen without `enraged`.
AttackProfile EnemyActions::profile(const EnemySpec& spec, int64_t action_index, bool enraged, int stage_index) {
  // A spec with the roster behaviour goes this way even when its own action list is empty.
  if (!spec.roster_actions.empty() || EnemyTraits::behavior_of(spec.behavior) == Behavior::roster) {
    return AttackProfile(Roster::attack(spec, action_index));
  }
  if (!spec.boss_moves.empty()) {
    return AttackProfile(Expedition::boss_move(spec, action_index, stage_index, enraged));
  }
  return AttackProfile(built_in(spec, action_index, enraged));
}

double EnemyActions::damage(const AttackProfile& profile, double base, double configured) {
  // Fixed damage grows with the unit's scaling and ignores `damage_scale`: fixed 10 with base 30
  // and configured 20 deals 10 * 30 / 20 = 15. The floor of 0.001 prevents division by zero.
  if (profile.fixed_damage) return *profile.fixed_damage * base / std::max(0.001, configured);
  return base * profile.damage_scale;
}

// Each heading is the aim turned by an angle in radians. With a positive `parallel_offset`, bolts
// other than a ring's all keep the aim itself, and the caller has to separate their starting
// points. A count of zero or less yields no headings.
PointList EnemyActions::angles(const AttackProfile& profile, Vec2 aim) {
  PointList out;
  const int n = profile.count;
  for (int i = 0; i < n; ++i) {
    double angle = 0.0;
    if (profile.kind == K::ring) {
      // The opening is centred on `gap_angle`, measured from the aim, and the bolts span the rest
      // of the circle with one on each edge. Seven bolts and a gap of 0.9 run from 0.45 to about
      // 5.83 rad in steps of about 0.9. `max` keeps a single bolt from dividing by zero.
      angle = profile.gap_angle + profile.gap / 2.0 + i * (2.0 * kPi - profile.gap) / std::max(1, n - 1);
    } else if (profile.parallel_offset <= 0.0) {
      // Centres the fan on the aim: five bolts at 0.22 give -0.44, -0.22, 0, 0.22 and 0.44. An
      // even count has no bolt straight down the aim.
      angle = (i - (n - 1) / 2.0) * profile.spacing;
    }
    out.push_back(aim.rotated(angle));
  }
  return out;
}

// At least one volley is fired even when `repeats` is zero, and never more than three.
int EnemyActions::volley_count(const AttackProfile& profile) {
  return std::clamp(profile.repeats, 1, 3);
}

// The first volley has no delay, so `repeat_times[0]` belongs to volley 1. Volleys past the list
// use the regular delay, counted from the strike: with times {0.4} and a delay of 0.3, volley 1
// fires at 0.4 and volley 2 at 0.6.
double EnemyActions::volley_delay(const AttackProfile& profile, int volley) {
  if (volley <= 0) return 0.0;
  const auto listed = static_cast<size_t>(volley - 1);
  return listed < profile.repeat_times.size() ? profile.repeat_times[listed] : profile.repeat_delay * volley;
}

PointList EnemyActions::area_centers(const AttackProfile& profile, Vec2 position, Vec2 target) {
  PointList out;
  // Clipped centres replace the pattern, so `position` and `target` no longer matter, and an empty
  // clipped list means no points. Drift is added on each call rather than stored, which keeps the
  // list at its starting place.
  if (profile.clipped) {
    Vec2 drift;
    if (profile.pattern == P::drift_pair) {
      drift = profile.direction.value_or(Vec2{1.0, 0.0}) * (profile.drift_age * profile.drift_speed);
    }
    for (const Vec2 c : profile.clipped_centers) out.push_back(c + drift);
    return out;
  }
  // A hop without a landing point falls through to the pattern below.
  if (profile.kind == K::hop && profile.landing) {
    out.push_back(*profile.landing);
    return out;
  }

  // A frozen origin holds `p` still while the attacker moves. `c` is the target for attacks aimed
  // at the player and `p` for the rest.
  const Vec2 p = profile.frozen_origin.value_or(position);
  const Vec2 c = profile.target_player ? target : p;
  Vec2 h = profile.direction.value_or((target - p).normalized());
  // With attacker and target on the same spot there is no heading; without this fallback, points
  // laid out along `h` and `s` would collapse onto one place.
  if (h.length_squared() < 0.01) h = {1.0, 0.0};
  const Vec2 s = h.perpendicular();
  const double r = profile.reach_length();
  // A sweeping beam turns its line through 1.1 rad over its active time.
  Vec2 beam_h = h;
  if (profile.special == "beam") beam_h = h.rotated(lerp(-0.55, 0.55, profile.sweep_phase));

  switch (profile.pattern) {
    case P::stone_lines:
      // The middle lane must come first: `point_delay` fires the first nine points at once and
      // both side lanes 0.45 s later.
      for (const double lateral : {0.0, -58.0, 58.0}) {
        for (int k = 1; k <= 9; ++k) out.push_back(p + s * lateral + h * (r * k / 9.0));
      }
      break;
    case P::tidal_rings:
      // The 32 outer points precede the inner ring because `point_delay` splits the two at index
      // 32.
      for (int k = 0; k < 32; ++k) out.push_back(p + Vec2::from_angle(2.0 * kPi * k / 32.0) * 118.0);
      for (int k = 0; k < 20; ++k) out.push_back(p + Vec2::from_angle(2.0 * kPi * k / 20.0) * 63.0);
      break;
    case P::burrow_points:
      out.push_back(c - s * 56.0);
      out.push_back(c + s * 56.0);
      out.push_back(c + h * 60.0);
      break;
    case P::front_cone:
      for (int ring = 0; ring < 3; ++ring) {
        for (int k = 0; k <= 4; ++k) out.push_back(p + h.rotated(lerp(-0.6, 0.6, k / 4.0)) * (43.0 + 32.0 * ring));
      }
      break;
    case P::tide_lanes:
      for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k <= 6; ++k) out.push_back(c + s * (55.0 * side) + h * ((k - 3) * 32.0));
      }
      break;
    case P::thorn_bands:
      // Five points per band, at 45, 87 and 129 px ahead, match the division by five in
      // `point_delay`, so each band fires as one.
      for (int band = 0; band < 3; ++band) {
        for (int k = 0; k <= 4; ++k) out.push_back(p + h * (45.0 + 42.0 * band) + s * ((k - 2) * 32.0));
      }
      break;
    case P::pair_points:
      out.push_back(c - h * 20.0);
      out.push_back(c + h * 22.0);
      break;
    case P::line_points:
      out.push_back(c - h * 38.0);
      out.push_back(c);
      out.push_back(c + h * 38.0);
      break;
    case P::tangent_points: {
      // The marks follow the tangent of the circle around the arena centre that passes through
      // `c`. At the centre itself that direction does not exist, hence the length check.
      const Vec2 radial = c - kArenaCentre;
      // A demonstration stands nowhere on the arena: its marks run across the heading.
      const bool across = profile.local_preview || radial.length_squared() < 0.01;
      const Vec2 g = across ? s : radial.normalized().perpendicular();
      out.push_back(c - g * 46.0);
      out.push_back(c);
      out.push_back(c + g * 46.0);
      break;
    }
    case P::crossline:
      // The line is `r` long in total and centred on `c`: r = 120 gives offsets from -60 to 60 in
      // steps of 20.
      for (int k = 0; k <= 6; ++k) out.push_back(c + s * (r * (k - 3) / 6.0));
      break;
    case P::paired_lanes:
      for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k <= 2; ++k) out.push_back(c + s * (55.0 * side) + h * ((k - 1) * 28.0));
      }
      break;
    case P::drift_pair:
      out.push_back(p + h * 35.0 - s * 42.0);
      out.push_back(p + h * 35.0 + s * 42.0);
      break;
    case P::alternate_arcs:
      // The inner arc comes first, and its five points share one delay in `point_delay`.
      for (const double radius : {0.56 * r, r}) {
        for (int k = 0; k <= 4; ++k) out.push_back(p + h.rotated(lerp(-1.0, 1.0, k / 4.0)) * radius);
      }
      break;
    case P::grid:
      for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) out.push_back(c + Vec2{x * 16.0, y * 16.0});
      }
      break;
    case P::line:
      // Starts at k = 1, which leaves the attacker's own position out, and ends exactly at `r`.
      for (int k = 1; k <= 7; ++k) out.push_back(p + beam_h * (r * k / 7.0));
      break;
    case P::sweep:
      for (int k = 0; k <= 6; ++k) out.push_back(p + beam_h.rotated(lerp(-1.1, 1.1, k / 6.0)) * r);
      break;
    case P::triple:
      // These offsets follow the world's x axis, whatever the heading.
      out.push_back(c - Vec2{64.0, 0.0});
      out.push_back(c);
      out.push_back(c + Vec2{64.0, 0.0});
      break;
    case P::pinch: {
      const Vec2 f = p + h * r;
      out.push_back(f + s * 15.0);
      out.push_back(f - s * 15.0);
      break;
    }
    case P::single:
      out.push_back(c);
      break;
  }
  return out;
}

// `index` is a position in the current list, while `point_indices` gives the point's number in the
// full pattern. If clipping leaves points 0 and 2 and the sequence is 0.3, the second survivor
// still fires at 0.6.
double EnemyActions::point_delay(const AttackProfile& profile, size_t index) {
  // Points dropped by clipping leave the timing of the others unchanged.
  const double source =
      index < profile.point_indices.size() ? profile.point_indices[index] : static_cast<double>(index);
  switch (profile.pattern) {
    case P::stone_lines:
      return source < 9 ? 0.0 : 0.45;
    case P::tidal_rings:
      return source < 32 ? 0.0 : 0.55;
    case P::alternate_arcs:
    case P::thorn_bands:
      // Whole groups of five share a delay: with a sequence of 0.3, points 0 to 4 fire at 0, 5 to
      // 9 at 0.3 and 10 to 14 at 0.6.
      return profile.sequence * std::floor(source / 5.0);
    default:
      return profile.sequence * source;
  }
}

PointList EnemyActions::active_centers(const AttackProfile& profile, Vec2 position, Vec2 target, double age) {
  const PointList all = area_centers(profile, position, target);
  // A profile without a positive `sequence` never consults `point_delay`, so even the fixed delays
  // of the stone lines and tidal rings need one to take effect.
  if (profile.sequence <= 0.0) return all;
  PointList out;
  for (size_t i = 0; i < all.size(); ++i) {
    const double d = point_delay(profile, i);
    // The afterglow goes to the last point of the current list, whatever its number in the
    // pattern.
    const double life = kPointLife + (i + 1 == all.size() ? profile.third_afterglow : 0.0);
    // The start is inclusive and the end exclusive: a point with delay 0.4 and no afterglow hurts
    // from 0.4 until just before 0.58.
    if (d <= age + kTimeSlack && age < d + life) out.push_back(all[i]);
  }
  return out;
}
