/*
 * Pins the arithmetic behind enemy attacks with plain calls, no crowd or arena being built. An
 * entry and an index go in and an attack profile comes out; from that profile follow the damage,
 * the bolt headings, the points an area covers and the moment each point fires. The profile
 * carries the state between those steps, so tests set its fields by hand and reuse one object,
 * each change staying in force for the checks below it. The last test turns to a unit instead and
 * settles which way its picture is mirrored.
 */
#include "enemies/EnemyActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "run/EnemySpec.h"
#include "run/RunRules.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Sets only id, behaviour and tier and leaves the other fields at their defaults, so the numbers
// expected from such an entry depend on behaviour, tier and the call's arguments, not on the
// game's tables.
EnemySpec spec_with(const std::string& behavior, const std::string& tier = "normal") {
  EnemySpec s;
  s.id = "test";
  s.behavior = behavior;
  s.tier = tier;
  return s;
}

// Leaves reach, sequence and direction unset, so a layout falls back on its own measures and heads
// from attacker to target. The flag picks the anchor: a single area lies on the attacker when it
// is false and on the target when it is true.
AttackProfile area(AreaPattern pattern, bool target_player = false) {
  AttackProfile p;
  p.kind = ActionKind::area;
  p.pattern = pattern;
  p.target_player = target_player;
  return p;
}

void expect_point(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace

TEST(EnemyActions, ProfileSourcesByEntry) {
  // An empty action list touches; an index past the list wraps around it.
  EnemySpec roster = spec_with("roster");
  // Has to run while the action list is still empty; the assignment below ends that case.
  EXPECT_EQ(EnemyActions::profile(roster).kind, ActionKind::contact);
  EXPECT_EQ(EnemyActions::profile(roster).source, "接触");
  roster.roster_actions = {"thorn_fan", "wax_trail", "close_slam"};
  // With three actions, 5 leaves remainder 2, the last entry, and 3 leaves 0, the first.
  EXPECT_EQ(EnemyActions::profile(roster, 5).source, Roster::action("close_slam")->source);
  EXPECT_EQ(EnemyActions::profile(roster, 3).source, Roster::action("thorn_fan")->source);

  // A boss takes its moves for the stage.
  const RunRules rules;
  // A reference into the rules object, which therefore has to outlive it.
  const EnemySpec& keeper = rules.enemy_specs[static_cast<size_t>(rules.spec_index("keeper"))];
  const AttackProfile move = EnemyActions::profile(keeper, 1, false, 2);
  // Stage and enraged flag stand in opposite order in the two calls: the profile takes (index,
  // enraged, stage), the boss move (index, stage, enraged). An int and a bool convert into each
  // other silently, so a swap would still compile.
  EXPECT_EQ(move.source, Expedition::boss_move(keeper, 1, 2, false).source);
  EXPECT_EQ(move.special, Expedition::boss_move(keeper, 1, 2, false).special);
}

// Every behaviour's built-in attack by its defining numbers; dashes carry reach = speed x active.
TEST(EnemyActions, BuiltInAttacksByBehaviour) {
  // Index and enraged are inputs with behaviour and tier; the fields from kind onward are expected
  // results. Count is the number of bolts, 0 for attacks that fire none.
  struct Case {
    const char* behavior;
    const char* tier;
    int index;
    bool enraged;
    ActionKind kind;
    const char* source;
    double windup;
    double cooldown;
    double trigger;
    int count;
  };
  // Indices reach past the ends on purpose. The binder's -1 must still name an attack, although %
  // in C++ keeps the sign and leaves -1 negative. Rage changes only the bolt count in the keeper's
  // ring rows, 17 against 13, with windup and cooldown equal.
  const Case cases[] = {
      {"chase", "normal", 0, false, ActionKind::contact, "接触", 0.0, 0.0, 270.0, 0},
      {"boss", "boss", 0, false, ActionKind::contact, "接触", 0.0, 0.0, 270.0, 0},
      {"burst", "normal", 0, false, ActionKind::area, "击败后囊影爆裂", 0.9, 3.0, 270.0, 0},
      {"ward", "normal", 0, false, ActionKind::aura, "结界连接", 0.0, 0.0, 270.0, 0},
      {"thief", "normal", 0, false, ActionKind::steal, "夺取残影", 0.9, 3.0, 270.0, 0},
      {"pounce", "normal", 0, false, ActionKind::dash, "扑击", 0.6, 3.0, 130.0, 0},
      {"spit", "normal", 0, false, ActionKind::projectile, "影弹", 0.6, 2.4, 270.0, 1},
      {"charge", "elite", 0, false, ActionKind::dash, "冲锋", 0.85, 3.4, 270.0, 0},
      {"hunt", "elite", 0, false, ActionKind::dash, "冲锋", 0.85, 2.7, 270.0, 0},
      {"fan", "elite", 0, false, ActionKind::projectile, "扇射", 0.85, 3.0, 270.0, 5},
      {"snare", "elite", 0, false, ActionKind::area, "地面抓握", 0.85, 3.5, 270.0, 0},
      {"binder", "boss", 3, false, ActionKind::area, "锁影灯阵", 1.1, 2.7, 270.0, 0},
      {"binder", "boss", 4, false, ActionKind::projectile, "疏散灯弹", 1.0, 2.5, 270.0, 5},
      {"binder", "boss", -1, false, ActionKind::area, "余灯绽放", 1.0, 2.8, 270.0, 0},
      {"colossus", "boss", 0, false, ActionKind::dash, "裂庭冲撞", 1.1, 3.2, 270.0, 0},
      {"colossus", "boss", 1, false, ActionKind::area, "近身重砸", 1.1, 2.8, 270.0, 0},
      {"colossus", "boss", 2, false, ActionKind::area, "落石", 1.0, 2.8, 270.0, 0},
      {"keeper", "boss", 1, true, ActionKind::ring, "环形散射", 1.0, 2.7, 270.0, 17},
      {"keeper", "boss", 1, false, ActionKind::ring, "环形散射", 1.0, 2.7, 270.0, 13},
      {"keeper", "boss", 2, false, ActionKind::area, "近身震击", 1.0, 2.7, 270.0, 0},
      {"keeper_echo", "elite", 1, false, ActionKind::ring, "环形散射", 0.85, 2.7, 270.0, 7},
      {"keeper_echo", "elite", 2, false, ActionKind::dash, "冲锋", 0.85, 2.7, 270.0, 0},  // mod 2 off a boss
      {"flank", "normal", 0, false, ActionKind::dash, "侧袭", 0.75, 3.5, 68.0, 0},
      {"guard", "normal", 0, false, ActionKind::guard, "举盾守护", 0.0, 3.0, 100.0, 0},
      {"root", "normal", 0, false, ActionKind::area, "腐根领域", 0.9, 4.5, 180.0, 0},
      {"support", "normal", 0, false, ActionKind::aura, "鸣灯鼓舞", 0.0, 0.0, 270.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.behavior) + " " + std::to_string(c.index));
    const AttackProfile p = EnemyActions::profile(spec_with(c.behavior, c.tier), c.index, c.enraged);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.source, c.source);
    EXPECT_DOUBLE_EQ(p.windup, c.windup);
    EXPECT_DOUBLE_EQ(p.cooldown, c.cooldown);
    EXPECT_DOUBLE_EQ(p.trigger_range, c.trigger);
    EXPECT_EQ(p.count, c.count);
    if (p.kind == ActionKind::dash) {
      // Reading an empty optional is undefined, so this must stop first; a failure ends the whole
      // test, later rows included.
      ASSERT_TRUE(p.reach.has_value());
      EXPECT_DOUBLE_EQ(*p.reach, p.speed * p.active);
    }
  }
  const AttackProfile keeper_dash = EnemyActions::profile(spec_with("keeper", "boss"), 0);
  EXPECT_DOUBLE_EQ(keeper_dash.speed, 205.0);
  const AttackProfile guard = EnemyActions::profile(spec_with("guard"));
  // The arc is held in radians: 120 degrees is about 2.094.
  EXPECT_NEAR(guard.arc, 120.0 * kPi / 180.0, 1e-12);
  EXPECT_EQ(EnemyActions::profile(spec_with("root")).fixed_damage, 10.0);
  EXPECT_EQ(EnemyActions::profile(spec_with("flank")).retreat, 0.4);
}

TEST(EnemyActions, DamageRule) {
  AttackProfile p;
  p.damage_scale = 0.75;
  // Without a set damage the configured base of 8 plays no part: 20 x 0.75 = 15.
  EXPECT_DOUBLE_EQ(EnemyActions::damage(p, 20.0, 8.0), 15.0);
  // A set damage grows with the unit's own factors: 10 on a unit scaled from 9 to 13.5 deals 15.
  p.fixed_damage = 10.0;
  // The 0.75 scale is still set here but is not applied on top: 10 x 13.5 / 9 = 15, where scaling
  // as well would give 11.25.
  EXPECT_DOUBLE_EQ(EnemyActions::damage(p, 13.5, 9.0), 15.0);
  EXPECT_TRUE(std::isfinite(EnemyActions::damage(p, 13.5, 0.0))) << "a zero configured base is not divided by";
}

TEST(EnemyActions, BoltHeadings) {
  AttackProfile ring;
  ring.kind = ActionKind::ring;
  ring.count = 13;
  ring.gap = 0.9;
  const PointList r = EnemyActions::angles(ring, {1.0, 0.0});
  ASSERT_EQ(r.size(), 13U);
  // The two end bolts sit 0.9 rad apart across the aim, and none flies along the aim itself.
  EXPECT_NEAR(r[0].angle(), 0.45, 1e-9);
  // The list starts at +0.45 and goes round behind the attacker to 2 pi - 0.45, about 5.833, which
  // angle() reports as -0.45.
  EXPECT_NEAR(r[12].angle(), -0.45, 1e-9);
  // The bound sits just under 0.45 because the two end bolts lie right on the edge of the gap and
  // may round to either side of it.
  for (const Vec2 h : r) EXPECT_GT(std::fabs(h.angle()), 0.449);
  ring.gap_angle = kPi / 2.0;  // the opening turned a quarter away from the aim
  EXPECT_NEAR(EnemyActions::angles(ring, {1.0, 0.0})[0].angle(), kPi / 2.0 + 0.45, 1e-9);

  AttackProfile fan;
  fan.kind = ActionKind::projectile;
  fan.count = 5;
  fan.spacing = 0.22;
  const PointList f = EnemyActions::angles(fan, {0.0, 1.0});
  // Five bolts have four gaps, 4 x 0.22 = 0.88. The first has the smallest angle, about 1.13
  // against 2.01 for the last, hence the minus sign. Aiming along +y keeps both away from the jump
  // at pi, so they can be subtracted directly.
  EXPECT_NEAR(f[0].angle() - f[4].angle(), -0.88, 1e-9) << "a fan of 5 spans 0.88 rad";
  EXPECT_NEAR(f[2].angle(), kPi / 2.0, 1e-9) << "centred on the aim";

  fan.parallel_offset = 16.0;
  // The spacing of 0.22 is still set, but parallel bolts ignore it and all fly along the aim.
  for (const Vec2 h : EnemyActions::angles(fan, {0.0, 1.0})) expect_point(h, {0.0, 1.0}, "parallel bolts");
}

// Every layout by its point count and a few exact points, for an attacker at (100, 100) aiming along +x at a
// target at (200, 100).
TEST(EnemyActions, AreaLayouts) {
  const Vec2 p{100.0, 100.0};
  const Vec2 t{200.0, 100.0};
  // Positive multiples of this point to smaller y: s x -58 moves a point 58 px towards larger y.
  const Vec2 s{0.0, -1.0};  // the perpendicular of +x
  // The position in the list is checked along with the point, because firing delays are looked up
  // by that position; reordering a layout would change its timing.
  struct Case {
    AreaPattern pattern;
    bool target_player;
    double reach;  // 0: the layout's default
    size_t count;
    size_t at;
    Vec2 point;
  };
  // Stone lines are 27 points, nine to a line with the aim line first, so point 9 opens the second
  // line at (110, 158). Tidal rings hold 32 points at radius 118, where point 8 is a quarter turn
  // round at (100, 218), and then 20 at radius 63 from point 32 on. The grid runs row by row:
  // point 5 is the middle row's last, 16 px to the right of the target.
  const Case cases[] = {
      {AreaPattern::single, false, 0, 1, 0, p},
      {AreaPattern::single, true, 0, 1, 0, t},
      {AreaPattern::stone_lines, false, 90, 27, 0, p + Vec2{10, 0}},
      {AreaPattern::stone_lines, false, 90, 27, 9, p + s * -58.0 + Vec2{10, 0}},
      {AreaPattern::tidal_rings, false, 0, 52, 32, p + Vec2{63, 0}},
      {AreaPattern::tidal_rings, false, 0, 52, 8, p + Vec2{0, 118}},
      {AreaPattern::burrow_points, true, 0, 3, 2, t + Vec2{60, 0}},
      {AreaPattern::burrow_points, true, 0, 3, 0, t - s * 56.0},
      {AreaPattern::front_cone, false, 0, 15, 12, p + Vec2{107, 0}},
      {AreaPattern::front_cone, false, 0, 15, 0, p + Vec2::from_angle(-0.6) * 43.0},
      {AreaPattern::tide_lanes, true, 0, 14, 0, t + s * -55.0 + Vec2{-96, 0}},
      {AreaPattern::tide_lanes, true, 0, 14, 13, t + s * 55.0 + Vec2{96, 0}},
      {AreaPattern::thorn_bands, false, 0, 15, 14, p + Vec2{129, 0} + s * 64.0},
      {AreaPattern::pair_points, true, 0, 2, 1, t + Vec2{22, 0}},
      {AreaPattern::line_points, true, 0, 3, 0, t - Vec2{38, 0}},
      {AreaPattern::crossline, true, 0, 7, 0, t + s * -25.0},
      {AreaPattern::crossline, true, 120, 7, 6, t + s * 60.0},
      {AreaPattern::paired_lanes, true, 0, 6, 5, t + s * 55.0 + Vec2{28, 0}},
      {AreaPattern::drift_pair, false, 0, 2, 1, p + Vec2{35, 0} + s * 42.0},
      {AreaPattern::alternate_arcs, false, 0, 10, 2, p + Vec2{0.56 * 65.0, 0}},
      {AreaPattern::alternate_arcs, false, 0, 10, 9, p + Vec2::from_angle(1.0) * 65.0},
      {AreaPattern::grid, true, 0, 9, 0, t + Vec2{-16, -16}},
      {AreaPattern::grid, true, 0, 9, 5, t + Vec2{16, 0}},
      {AreaPattern::line, false, 0, 7, 6, p + Vec2{112, 0}},
      {AreaPattern::line, false, 70, 7, 0, p + Vec2{10, 0}},
      {AreaPattern::sweep, false, 0, 7, 3, p + Vec2{112, 0}},
      {AreaPattern::sweep, false, 0, 7, 0, p + Vec2::from_angle(-1.1) * 112.0},
      {AreaPattern::triple, true, 0, 3, 0, t - Vec2{64, 0}},
      {AreaPattern::pinch, false, 0, 2, 0, p + Vec2{43, 0} + s * 15.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnemyAction::pattern_text(c.pattern)) + " #" + std::to_string(c.at));
    AttackProfile prof = area(c.pattern, c.target_player);
    // A zero must leave the field unset rather than store a reach of 0, or the default measures
    // would not be tested.
    if (c.reach > 0.0) prof.reach = c.reach;
    const PointList points = EnemyActions::area_centers(prof, p, t);
    // Stops before the lookup below could read past the end of a list that came out short.
    ASSERT_EQ(points.size(), c.count);
    expect_point(points[c.at], c.point, "point");
  }
}

TEST(EnemyActions, AreaHeadingsAndStoredPoints) {
  // A target on the attacker itself heads along +x.
  const PointList pinch = EnemyActions::area_centers(area(AreaPattern::pinch), {50, 50}, {50, 50});
  // 43 px ahead and 15 px to the side of (50, 50); normalising the zero vector by plain division
  // would give no usable number.
  expect_point(pinch[0], {93.0, 35.0}, "zero heading");

  // Tangent marks run across the line from the arena centre; at the very centre, across the heading.
  AttackProfile tangent = area(AreaPattern::tangent_points, true);
  // The arena centre is (640, 480), so the line to this target runs along x and the marks spread
  // along y, the first at 480 + 46.
  expect_point(EnemyActions::area_centers(tangent, {0, 0}, {740, 480})[0], {740, 526}, "tangent");
  tangent.direction = Vec2{0.0, 1.0};
  // The target is the centre itself, so there is no line to cross. The stored heading +y is used
  // rather than the one from attacker to target, (0.8, 0.6), and the marks spread along x.
  expect_point(EnemyActions::area_centers(tangent, {0, 0}, {640, 480})[0], {640 - 46, 480}, "degenerate tangent");

  // A frozen origin holds the area where the attacker stood.
  AttackProfile slam = area(AreaPattern::single);
  slam.frozen_origin = Vec2{10, 10};
  expect_point(EnemyActions::area_centers(slam, {300, 300}, {0, 0})[0], {10, 10}, "frozen");

  // A sweeping beam turns its line by lerp(-0.55, 0.55, phase).
  AttackProfile beam = area(AreaPattern::line);
  beam.special = "beam";
  beam.reach = 70.0;
  // The phase has not been set yet and counts as 0, the start of the sweep. Point 6 is the line's
  // last and lies at the full reach of 70.
  expect_point(EnemyActions::area_centers(beam, {0, 0}, {10, 0})[6], Vec2::from_angle(-0.55) * 70.0, "beam start");
  beam.sweep_phase = 1.0;
  expect_point(EnemyActions::area_centers(beam, {0, 0}, {10, 0})[6], Vec2::from_angle(0.55) * 70.0, "beam end");

  // Stored points win; a drifting pair drifts along its heading; a hop comes down at its landing.
  AttackProfile drift = area(AreaPattern::drift_pair);
  drift.clipped = true;
  drift.clipped_centers = {{5, 5}};
  drift.direction = Vec2{0.0, 1.0};
  drift.drift_age = 2.0;
  drift.drift_speed = 3.0;
  const PointList drifted = EnemyActions::area_centers(drift, {0, 0}, {0, 0});
  ASSERT_EQ(drifted.size(), 1U);
  // Age times speed along the heading: 5 + 2 x 3 = 11 in y, x unchanged.
  expect_point(drifted[0], {5, 11}, "drift");
  AttackProfile none = area(AreaPattern::sweep);
  none.clipped = true;
  // The flag decides, not whether points are stored; going by the empty list would bring back the
  // sweep's seven points.
  EXPECT_TRUE(EnemyActions::area_centers(none, {0, 0}, {0, 0}).empty()) << "clipped to nothing stays nothing";
  AttackProfile hop;
  hop.kind = ActionKind::hop;
  hop.landing = Vec2{7, 8};
  expect_point(EnemyActions::area_centers(hop, {0, 0}, {0, 0})[0], {7, 8}, "landing");
}

TEST(EnemyActions, SequencedTiming) {
  AttackProfile bands = area(AreaPattern::thorn_bands);
  bands.sequence = 0.28;
  // Clipping dropped the first band: the others keep firing at one and two sequences.
  bands.clipped = true;
  bands.clipped_centers = std::vector<Vec2>(10, Vec2{});
  // Gives each kept point its place in the full layout, in step with the ten stored centres.
  for (int i = 5; i < 15; ++i) bands.point_indices.push_back(i);
  // Kept point 0 was point 5, and with five to a band it belongs to band 1: 1 x 0.28. Kept point 9
  // was point 14, band 2: 0.56.
  EXPECT_DOUBLE_EQ(EnemyActions::point_delay(bands, 0), 0.28);
  EXPECT_DOUBLE_EQ(EnemyActions::point_delay(bands, 9), 0.56);

  AttackProfile stones = area(AreaPattern::stone_lines);
  EXPECT_EQ(EnemyActions::point_delay(stones, 8), 0.0);
  EXPECT_EQ(EnemyActions::point_delay(stones, 9), 0.45);
  AttackProfile rings = area(AreaPattern::tidal_rings);
  EXPECT_EQ(EnemyActions::point_delay(rings, 31), 0.0);
  // Point 32 is the first of the inner ring, so the outer ring fires first.
  EXPECT_EQ(EnemyActions::point_delay(rings, 32), 0.55);

  // Each point hurts for 0.18 s after it fires; the last one longer by its afterglow.
  AttackProfile stakes = area(AreaPattern::line_points, true);
  stakes.sequence = 0.3;
  stakes.third_afterglow = 0.2;
  // The three stakes fire at 0, 0.3 and 0.6. The first two hurt until 0.18 and 0.48, the last
  // until 0.6 + 0.18 + 0.2 = 0.98, so 0.2 falls between two stakes and 0.99 after them all. The
  // moment of firing itself counts, as the check at 0.3 shows.
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 0.0).size(), 1U);
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 0.2).size(), 0U);
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 0.3).size(), 1U);
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 0.7).size(), 1U);
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 0.97).size(), 1U) << "afterglow";
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 0.99).size(), 0U);
  stakes.sequence = 0.0;
  EXPECT_EQ(EnemyActions::active_centers(stakes, {0, 0}, {100, 0}, 5.0).size(), 3U) << "unsequenced: all";
}

TEST(EnemyActions, Mirroring) {
  EnemyUnit u;
  u.last_dir = -1;
  EXPECT_TRUE(EnemyActions::visual_flip(u));
  u.source_facing = -1;
  // Walking left with art that already faces left needs no mirroring; the two signs cancel.
  EXPECT_FALSE(EnemyActions::visual_flip(u)) << "art drawn facing left";
  u.source_facing = 1;
  u.warn = 0.3;
  u.aim = {0.5, 0.8};
  // The unit still has -1 as its walking side, so only the aim's positive x can turn the picture
  // here.
  EXPECT_FALSE(EnemyActions::visual_flip(u)) << "a windup faces its aim";
  u.aim = {0.05, 1.0};
  // An x of 0.05 is too small to choose a side, so the walking side of -1 decides again, which
  // keeps the picture from flickering on a near-vertical aim.
  EXPECT_TRUE(EnemyActions::visual_flip(u)) << "an aim nearly straight up or down keeps the walking side";
}
