// The geometry of the enemy warnings: windup progress, the capsule outline, a profile laid around its attacker,
// an area's centres on the view, and how far a dash may run before a wall.

#include "world/logic/ThreatShape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemyUnit.h"
#include "run/Arena.h"
#include "run/Depth.h"

TEST(ThreatShape, ProgressAndUrgency) {
  AttackProfile p;
  p.windup = 0.8;
  struct Case {
    double remaining, phase;
  };
  for (const Case c : {Case{0.8, 0.0}, Case{0.4, 0.5}, Case{0.0, 1.0}, Case{2.0, 0.0}, Case{-1.0, 0.5}}) {
    EXPECT_DOUBLE_EQ(ThreatShape::progress(p, c.remaining), c.phase) << c.remaining;
  }
  p.windup = 0.0;  // no windup: done at once rather than a division by zero
  EXPECT_DOUBLE_EQ(ThreatShape::progress(p, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(ThreatShape::urgency(0.5), 0.0);
  EXPECT_DOUBLE_EQ(ThreatShape::urgency(1.0), 1.0);
  EXPECT_NEAR(ThreatShape::urgency(0.82), 0.5, 1e-12);
}

TEST(ThreatShape, CapsuleOutline) {
  const Vec2 o{100, 50};
  // Along +x, 60 long, 10 round: 9 + 9 points and the first again; the far cap reaches 70 along, the sides lie
  // 10 world units (7.2 view units) either side.
  const auto c = ThreatShape::capsule(o, {2, 0}, 60, 10);
  ASSERT_EQ(c.size(), 19u);
  EXPECT_EQ(c.front(), c.back());
  double far = 0, top = 1e9, bottom = -1e9;
  for (const Vec2 p : c) {
    far = std::max(far, p.x - o.x);
    top = std::min(top, p.y - o.y);
    bottom = std::max(bottom, p.y - o.y);
  }
  EXPECT_NEAR(far, 70.0, 1e-9);
  EXPECT_NEAR(top, -7.2, 1e-9);
  EXPECT_NEAR(bottom, 7.2, 1e-9);

  // No direction, or no reach: a ground circle of 16 points and the first again, scaled.
  for (const Vec2 dir : {Vec2{}, Vec2{1e-4, 0}}) {
    const auto circle = ThreatShape::capsule(o, dir, 60, 10, 0.5);
    ASSERT_EQ(circle.size(), 17u);
    for (const Vec2 p : circle) {
      EXPECT_TRUE(p.is_finite());
      EXPECT_NEAR(Depth::unproject(p - o).length(), 5.0, 1e-9);
    }
  }
  EXPECT_EQ(ThreatShape::capsule(o, {0, 1}, 0.005, 10).size(), 17u);
}

TEST(ThreatShape, LocalDataAndAreaCentres) {
  AttackProfile p;
  p.kind = ActionKind::area;
  p.clipped = true;
  p.clipped_centers = {{300, 200}, {340, 230}};
  p.route = {{300, 200}};
  p.full_route = {{310, 200}, {330, 260}};
  p.frozen_origin = Vec2{305, 205};
  p.landing = Vec2{350, 200};
  AttackProfile local;
  ThreatShape::local_data(p, {300, 200}, local);
  EXPECT_EQ(local.clipped_centers[1], (Vec2{40, 30}));
  EXPECT_EQ(local.route[0], Vec2{});
  EXPECT_EQ(local.full_route[1], (Vec2{30, 60}));
  EXPECT_EQ(*local.frozen_origin, (Vec2{5, 5}));
  EXPECT_EQ(*local.landing, (Vec2{50, 0}));
  EXPECT_EQ(p.clipped_centers[1], (Vec2{340, 230})) << "the original is untouched";

  // Drawn at (50, 40) at half size, the second centre lies at its projected offset, halved.
  const PointList centres = ThreatShape::area_centers(local, {50, 40}, {70, 50}, 0.5);
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_NEAR(centres[1].x, 50 + 40 * 0.5, 1e-9);
  EXPECT_NEAR(centres[1].y, 40 + 30 * 0.72 * 0.5, 1e-9);

  // A single area aimed at the traveler lands on the view point aimed at, whatever the scale.
  AttackProfile aimed;
  aimed.kind = ActionKind::area;
  aimed.target_player = true;
  for (const double scale : {1.0, 0.4}) {
    const PointList at = ThreatShape::area_centers(aimed, {50, 40}, {80, 10}, scale);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].x, 80, 1e-9);
    EXPECT_NEAR(at[0].y, 10, 1e-9);
  }
}

TEST(ThreatShape, DashReachStopsAtTheFirstWall) {
  const Arena arena("courtyard");
  ASSERT_FALSE(arena.obstacles.empty());
  EnemyUnit unit;
  unit.radius = 10;
  unit.attack.kind = ActionKind::dash;
  unit.attack.reach = 400.0;
  // Straight at the first obstacle from 150 to its left.
  const Obstacle& o = arena.obstacles.front();
  const Vec2 centre = o.a.lerp(o.b, 0.5);
  unit.pos = arena.resolve(centre - Vec2{o.radius + 150, 0}, unit.radius);
  unit.aim = (centre - unit.pos).normalized();
  const double reach = ThreatShape::dash_reach(unit, &arena);
  EXPECT_LT(reach, 150.0);
  EXPECT_GT(reach, 100.0);
  EXPECT_TRUE(arena.line_clear(unit.pos, unit.pos + unit.aim * reach, unit.radius)) << "never past the wall";
  EXPECT_FALSE(arena.line_clear(unit.pos, unit.pos + unit.aim * (reach + 400.0 / 512 * 1.001), unit.radius))
      << "within the last of the nine halvings of the wall";
  // Without an arena of its own the unit is measured against the default map, the same every time.
  EXPECT_DOUBLE_EQ(ThreatShape::dash_reach(unit, nullptr), reach);
  EXPECT_DOUBLE_EQ(ThreatShape::dash_reach(unit, nullptr), reach);

  // A clear line, no reach or a negative one: the reach as it stands.
  unit.aim = -unit.aim;
  unit.attack.reach = 20.0;
  EXPECT_DOUBLE_EQ(ThreatShape::dash_reach(unit, &arena), 20.0);
  unit.attack.reach.reset();
  EXPECT_DOUBLE_EQ(ThreatShape::dash_reach(unit, &arena), 0.0);
  unit.attack.reach = -5.0;
  EXPECT_DOUBLE_EQ(ThreatShape::dash_reach(unit, &arena), -5.0);
}
