#include "combat/Definition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "combat/Group.h"
#include "combat/Weapons.h"
#include "growth/RunStats.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

AttackDefinition plain(int form, int step) {
  return Definition::attack(form, step, 1.0, RunStats{});
}

}  // namespace

// Every step at power 1 without statistics, as the weapon table and the timing rules make them.
TEST(Definition, EveryStepAtPowerOne) {
  struct Row {
    int form, step;
    double duration, from, to, reach, arc, damage, outer;
    int targets;
    double stun, push;
  };
  const Row rows[] = {
      {0, 1, 0.26, 0.04, 0.14, 60, 100, 12, 12, 6, 0.04, 8},   {0, 2, 0.28, 0.04, 0.14, 64, 115, 12, 12, 6, 0.04, 8},
      {0, 3, 0.36, 0.1, 0.24, 72, 135, 18, 18, 8, 0.16, 20},   {1, 1, 0.64, 0.12, 0.36, 110, 160, 14, 17, 10, 0.04, 6},
      {1, 2, 0.64, 0.12, 0.36, 110, 160, 14, 17, 10, 0.04, 6}, {2, 1, 0.72, 0.08, 0.09, 240, 8, 24, 24, 3, 0, 0},
      {3, 1, 0.9, 0.0, 0.9, 84, 360, 22, 22, 8, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "form " << r.form << " step " << r.step);
    const AttackDefinition d = plain(r.form, r.step);
    EXPECT_DOUBLE_EQ(d.duration, r.duration);
    EXPECT_DOUBLE_EQ(d.active_from, r.from);
    EXPECT_DOUBLE_EQ(d.active_to, r.to);
    EXPECT_DOUBLE_EQ(d.reach, r.reach);
    EXPECT_NEAR(d.arc, r.arc * kDeg, 1e-12);
    EXPECT_DOUBLE_EQ(d.damage, r.damage);
    EXPECT_DOUBLE_EQ(d.outer_damage, r.outer);
    EXPECT_EQ(d.targets, r.targets);
    EXPECT_DOUBLE_EQ(d.stun, r.stun);
    EXPECT_DOUBLE_EQ(d.push, r.push);
    EXPECT_EQ(d.heavy, r.form == 0 && r.step == 3);
  }
  EXPECT_DOUBLE_EQ(plain(1, 1).outer_start, 0.64 * 110);
  EXPECT_DOUBLE_EQ(plain(0, 3).hit_radius, 12.0);
  const AttackDefinition wheel = plain(3, 1);
  EXPECT_DOUBLE_EQ(wheel.return_from, 0.45);
  EXPECT_TRUE(wheel.defer_commit);
  EXPECT_FALSE(wheel.group_committed);
  EXPECT_DOUBLE_EQ(plain(2, 1).speed, 640.0);
  EXPECT_DOUBLE_EQ(plain(2, 1).radius, 4.0);
}

// The statistics each rule reads, one telling case each.
TEST(Definition, StatisticsShapeTheSteps) {
  RunStats whip;
  whip.whip_period = 0.8;
  const AttackDefinition w = Definition::attack(1, 1, 1.0, whip);
  EXPECT_NEAR(w.duration, 0.512, 1e-12);
  EXPECT_NEAR(w.active_from, 0.096, 1e-12);
  EXPECT_NEAR(w.active_to, 0.288, 1e-12);

  // Reach bonuses are scaled by the body on the claw and the whip; the third claw step's edge node comes after.
  RunStats grown;
  grown.claw_reach = 10.0;
  grown.weapon_tier = 2;  // body scale 1.16
  grown.growth_revision = 2;
  grown.edge_node = 3;
  grown.fissure_reach = 50.0;
  grown.claw_rank = 2;
  grown.finisher_power = 1.5;
  grown.claw_first_power = 1.25;
  grown.build_ranks = {{"claw_break", 1}};
  const AttackDefinition third = Definition::attack(0, 3, 2.0, grown);
  EXPECT_NEAR(third.reach, (72 + 10) * 1.16 + 6, 1e-9);
  EXPECT_NEAR(third.damage, 18 * 2.0 * 1.5 * 1.1, 1e-9) << "finisher power and the third-strike upgrade";
  EXPECT_NEAR(third.hit_radius, (12 + 2) * 1.16, 1e-9);
  EXPECT_NEAR(third.fissure_reach, 50 * 1.16, 1e-9);
  const AttackDefinition first = Definition::attack(0, 1, 2.0, grown);
  EXPECT_NEAR(first.damage, 12 * 2.0 * 1.25, 1e-9);
  EXPECT_DOUBLE_EQ(first.fissure_reach, 0.0) << "only the third step sends a rift";
  EXPECT_NEAR(first.hit_radius, 12 * 1.16, 1e-9);

  // The edge node, from growth revision 2 only.
  RunStats node;
  node.edge_node = 2;
  node.growth_revision = 2;
  EXPECT_NEAR(Definition::attack(1, 1, 1.0, node).outer_start, 70.4 - 4, 1e-9);
  EXPECT_NEAR(Definition::attack(2, 1, 1.0, node).radius, 5.0, 1e-12);
  EXPECT_NEAR(Definition::attack(3, 1, 1.0, node).inner, 8.0, 1e-12);
  node.growth_revision = 1;
  EXPECT_NEAR(Definition::attack(1, 1, 1.0, node).outer_start, 70.4, 1e-9);

  RunStats wheel;
  wheel.wheel_reach = 12.0;
  wheel.wheel_return = 0.4;
  wheel.wheel_return_rank = 2;
  const AttackDefinition spin = Definition::attack(3, 1, 1.0, wheel);
  EXPECT_DOUBLE_EQ(spin.outer, 76.0);
  EXPECT_DOUBLE_EQ(spin.reach, 96.0) << "outer + 20 at scale 1, whatever the table's reach";
  EXPECT_DOUBLE_EQ(spin.return_power, 0.4);
  EXPECT_EQ(spin.return_rank, 2);

  RunStats arrows;
  arrows.arrow_power_rank = 3;
  arrows.arrow_targets = 2;
  const AttackDefinition shot = Definition::attack(2, 1, 1.0, arrows);
  ASSERT_EQ(shot.followups.size(), 2U);
  EXPECT_DOUBLE_EQ(shot.followups[1].delay, 0.2);
  EXPECT_EQ(shot.targets, 5);

  const CaptureDefinition devour = Definition::capture(1, 3.5, RunStats{});
  EXPECT_DOUBLE_EQ(devour.duration, 0.36);
  EXPECT_DOUBLE_EQ(devour.reach, 128.0);
  EXPECT_DOUBLE_EQ(devour.remnant_reach, 180.0);
  EXPECT_EQ(devour.targets, 6);
  EXPECT_DOUBLE_EQ(devour.cooldown, 3.5);
  EXPECT_DOUBLE_EQ(devour.heal_base, 6.0);
  EXPECT_DOUBLE_EQ(devour.heal_cap, 10.0);
}

// The record the aim builds matches the full one in the keys aiming reads, for every step; the claw's third step
// keeps the ranks too, so its rift fans out (and its damage keeps the break bonus) as the full step's does.
TEST(Definition, AimRecordMatchesTheFullStep) {
  RunStats st;
  st.fissure_reach = 40.0;
  st.claw_targets = 1;
  st.arrow_power_rank = 2;
  st.build_ranks = {{"claw_break", 1}, {"claw_fan", 1}};
  const std::pair<int, int> steps[] = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {2, 1}, {3, 1}};
  for (const auto& [form, step] : steps) {
    const AttackDefinition full = Definition::attack(form, step, 1.5, st);
    const AttackDefinition aim = Definition::attack_to_aim(form, step, 1.5, st);
    SCOPED_TRACE(testing::Message() << "form " << form << " step " << step);
    EXPECT_EQ(aim.form, full.form);
    EXPECT_EQ(aim.step, full.step);
    EXPECT_EQ(aim.targets, full.targets);
    EXPECT_EQ(aim.fissure_rank, full.fissure_rank);
    for (const auto key :
         {&AttackDefinition::duration, &AttackDefinition::active_from, &AttackDefinition::active_to,
          &AttackDefinition::reach, &AttackDefinition::arc, &AttackDefinition::speed, &AttackDefinition::radius,
          &AttackDefinition::inner, &AttackDefinition::outer, &AttackDefinition::body_scale,
          &AttackDefinition::hit_radius, &AttackDefinition::fissure_reach, &AttackDefinition::outer_start}) {
      EXPECT_EQ(std::bit_cast<uint64_t>(aim.*key), std::bit_cast<uint64_t>(full.*key));
    }
  }
  const AttackDefinition third = Definition::attack_to_aim(0, 3, 1.5, st);
  EXPECT_TRUE(third.build_ranks == Definition::attack(0, 3, 1.5, st).build_ranks);
  EXPECT_EQ(third.damage, Definition::attack(0, 3, 1.5, st).damage);
  EXPECT_EQ(Weapons::fissure_wave({100, 100}, {1, 0}, third).paths.size(), 3U);
}

// The weapon is drawn in at 0.12 before and after its window and fully out inside it; a window that opens at
// once or closes at the very end divides by nothing.
TEST(Definition, PoseExtensionAroundTheWindow) {
  const AttackDefinition claw = plain(0, 1);
  const Vec2 at{100, 100};
  const Vec2 right{1, 0};
  EXPECT_DOUBLE_EQ(Definition::pose(claw, at, right, 0.0).extension, 0.12);
  EXPECT_DOUBLE_EQ(Definition::pose(claw, at, right, 0.04).extension, 1.0);
  EXPECT_DOUBLE_EQ(Definition::pose(claw, at, right, 0.26).extension, 0.12);
  EXPECT_TRUE(Definition::pose(claw, at, right, 0.14).active);
  EXPECT_FALSE(Definition::pose(claw, at, right, 0.141).active);

  AttackDefinition edge = claw;
  edge.active_from = 0.0;
  edge.active_to = edge.duration;
  for (const double age : {-0.01, 0.0, 0.26, 0.3}) {
    const Pose p = Definition::pose(edge, at, right, age);
    EXPECT_TRUE(std::isfinite(p.extension)) << age;
    EXPECT_GE(p.extension, 0.12);
    EXPECT_LE(p.extension, 1.0);
    for (const HitShape& c : p.capsules) EXPECT_TRUE(c.b.is_finite());
  }
  const Pose wheel = Definition::pose(plain(3, 1), at, right, 0.0);
  EXPECT_DOUBLE_EQ(wheel.extension, 1.0);
  EXPECT_TRUE(wheel.active);
}

// The shapes of telling instants: the claw's blade mid-swing, the whip's sixteen capsules with its outer tip, the
// wheel's two blades opposite at return rank 0 and mirrored across the axis at rank 4.
TEST(Definition, TellingShapes) {
  const Vec2 at{100, 100};
  const Vec2 right{1, 0};
  const Pose claw = Definition::pose(plain(0, 1), at, right, 0.09);
  ASSERT_EQ(claw.capsules.size(), 1U);
  EXPECT_NEAR(claw.capsules[0].a.x, 110.0, 1e-9);
  EXPECT_NEAR(claw.capsules[0].b.x, 148.0, 1e-9);
  EXPECT_NEAR(claw.capsules[0].b.y, 100.0, 1e-9);
  EXPECT_DOUBLE_EQ(claw.capsules[0].radius, 12.0);
  EXPECT_NEAR(claw.tip.x, 160.0, 1e-9);
  // The second step sweeps from the other side.
  const Pose start1 = Definition::pose(plain(0, 1), at, right, 0.04);
  const Pose start2 = Definition::pose(plain(0, 2), at, right, 0.04);
  EXPECT_LT(start1.tip.y, 100.0);
  EXPECT_GT(start2.tip.y, 100.0);

  const AttackDefinition whip = plain(1, 1);
  const Pose lash = Definition::pose(whip, at, right, 0.24);
  ASSERT_EQ(lash.capsules.size(), 16U);
  ASSERT_EQ(lash.path.size(), 13U);
  EXPECT_TRUE(lash.capsules[15].outer);
  EXPECT_DOUBLE_EQ(lash.capsules[15].radius, 8.0);
  EXPECT_FALSE(lash.capsules[0].outer) << "the lash near the hand is inner";
  // The lash ends 22 px short of the reach; the bone blades sit on points 4, 7 and 10, 16, 20 and 24 px long, 0.65
  // of them ahead of the point; the tip blade reaches 14 px past the tip.
  EXPECT_NEAR(lash.path[12].distance_to(at), 110.0 - 22.0, 1e-9);
  const double bones[][3] = {{4, 16, 4.5}, {7, 20, 5.5}, {10, 24, 6.0}};
  for (size_t i = 0; i < 3; ++i) {
    const HitShape& bone = lash.capsules[12 + i];
    const Vec2 point = lash.path[static_cast<size_t>(bones[i][0])];
    EXPECT_NEAR(bone.b.distance_to(point), 0.65 * bones[i][1], 1e-9) << i;
    EXPECT_NEAR(bone.a.distance_to(point), 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(bone.radius, bones[i][2]);
  }
  EXPECT_NEAR(lash.capsules[15].b.distance_to(lash.path[12]), 14.0, 1e-9);

  AttackDefinition spin = plain(3, 1);
  // Two turns a step: an eighth in, the first blade points a quarter turn on, at its eased distance.
  auto points = Definition::wheel_points(spin, 0.125, right);
  const double radial = 10.0 + (64.0 - 10.0) * std::pow(std::sin(std::numbers::pi * 0.125), 0.65);
  EXPECT_NEAR(points[0].x, 0.0, 1e-9);
  EXPECT_NEAR(points[0].y, radial, 1e-9);
  const Pose blades = Definition::pose(spin, at, right, 0.3);
  EXPECT_NEAR(blades.capsules[0].a.distance_to(blades.capsules[0].b), 24.0, 1e-9);
  EXPECT_DOUBLE_EQ(blades.capsules[0].radius, 8.0);
  points = Definition::wheel_points(spin, 0.3, right);
  EXPECT_NEAR(points[0].x, -points[1].x, 1e-9);
  EXPECT_NEAR(points[0].y, -points[1].y, 1e-9);
  spin.return_rank = 4;
  spin.wheel_moving = 0.0;
  points = Definition::wheel_points(spin, 0.3, right);
  EXPECT_NEAR(points[0].x, -points[1].x, 1e-9);
  EXPECT_NEAR(points[0].y, points[1].y, 1e-9);
}

// The touch test: the whip asks for an outer contact; a circle touching only inner capsules gets the last
// touching capsule's point and outer false; without a touch the point is (0, 0).
TEST(Definition, TouchPrefersOuterAndReportsTheLastInnerContact) {
  const HitShape shapes[] = {{{0, 0}, {10, 0}, 2, false}, {{10, 0}, {20, 0}, 2, false}, {{30, 0}, {40, 0}, 2, true}};
  const TouchResult inner = Definition::touch(shapes, {10, 3}, 2.0);
  EXPECT_TRUE(inner.hit);
  EXPECT_FALSE(inner.outer);
  EXPECT_EQ(inner.point, (Vec2{10, 0})) << "the second capsule's nearest point";
  const TouchResult first = Definition::touch(shapes, {10, 3}, 2.0, false);
  EXPECT_EQ(first.point, (Vec2{10, 0}));
  const TouchResult outer = Definition::touch(shapes, {29, 0}, 1.0);
  EXPECT_TRUE(outer.outer);
  const TouchResult none = Definition::touch(shapes, {0, 50}, 1.0);
  EXPECT_FALSE(none.hit);
  EXPECT_EQ(none.point, (Vec2{}));
  EXPECT_TRUE(Definition::any_touch(shapes, {0, 2}, 0.0)) << "touching at the summed radii counts";
  EXPECT_FALSE(Definition::any_touch(shapes, {0, 2.01}, 0.0));

  EXPECT_EQ(Definition::coverage(plain(0, 1), {0, 0}, {1, 0}).size(), 7U);
  EXPECT_EQ(Definition::coverage(plain(2, 1), {0, 0}, {1, 0}).size(), 0U);
}

TEST(Definition, GroupAdmitsUpToItsLimitAndGrantsEachFlagOnce) {
  Group group(GroupKind::normal, 4, 2);
  EXPECT_TRUE(group.admit(10));
  EXPECT_TRUE(group.admit(11));
  EXPECT_FALSE(group.admit(12));
  EXPECT_TRUE(group.admit(10)) << "an admitted id is admitted again";
  EXPECT_TRUE(group.once(GroupFlag::camera));
  EXPECT_FALSE(group.once(GroupFlag::camera));
  EXPECT_TRUE(group.once(GroupFlag::impact_sound));
  group.reset(GroupKind::skill, 5);
  EXPECT_TRUE(group.once(GroupFlag::camera)) << "a group made new forgets its flags";
  EXPECT_TRUE(group.admit(12));
}

// The sweep gives the very shapes of `coverage`, bit for bit, for every step of every weapon: with growth (body
// scale, reach, the whip's outer start, the wheel's return rank and walking values) and for headings of any
// angle, length and sign of zero, at the origin and far out.
TEST(Definition, SweepGivesCoverageToTheLastBit) {
  RunStats grown;
  grown.body_scale = 1.35;
  grown.claw_reach = 7.5;
  grown.whip_reach = 11.0;
  grown.wheel_reach = 9.0;
  grown.wheel_return_rank = 4;
  grown.growth_revision = 2;
  grown.edge_node = 3.0;
  std::vector<AttackDefinition> steps;
  for (const RunStats& stats : {RunStats{}, grown}) {
    for (const auto& [form, step] : {std::pair{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {2, 1}, {3, 1}}) {
      steps.push_back(Definition::attack(form, step, 1.0, stats));
    }
  }
  AttackDefinition walking = Definition::attack(3, 1, 1.0, grown);
  walking.wheel_axis = 2.5;
  walking.wheel_moving = 0.4;
  steps.push_back(walking);

  std::vector<Vec2> headings = {{1, 0}, {1, -0.0}, {-1, 0}, {-1, -0.0}, {0, 1}, {0, -1}, {0, 0}, {3, 4}};
  for (int i = 0; i < 29; ++i) headings.push_back(Vec2::from_angle(-3.2 + i * 0.23));
  const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  for (const AttackDefinition& d : steps) {
    const Definition::Sweep sweep(d);
    for (const Vec2 at : {Vec2{0, 0}, Vec2{1234.567, 987.125}}) {
      for (const Vec2 heading : headings) {
        SCOPED_TRACE(testing::Message() << "form " << d.form << " step " << d.step << " heading " << heading.x << ","
                                        << heading.y << " at " << at.x);
        const Definition::Coverage want = Definition::coverage(d, at, heading);
        Definition::Coverage got;
        sweep.fill(at, heading, got);
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
          const HitShape& g = got[k];
          const HitShape& w = want[k];
          ASSERT_TRUE(same(g.a.x, w.a.x) && same(g.a.y, w.a.y) && same(g.b.x, w.b.x) && same(g.b.y, w.b.y) &&
                      same(g.radius, w.radius) && g.outer == w.outer)
              << "shape " << k;
        }
      }
    }
  }
}
