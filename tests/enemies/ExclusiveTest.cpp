// The exclusive mechanics on small fixtures with a wall: walking kinds, headings, wall-clipped dashes with their
// return and corner legs, the path a clipped route and the crowd's moves agree on, hops, the ambusher's rouse,
// reflected shots, parallel bolts and later volleys, clipped areas and drifts, re-readying, combos and the
// on-hit traits.

#include "enemies/Exclusive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Geometry.h"
#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "enemies/Signatures.h"
#include "support/CrowdFixture.h"
#include "support/EventSound.h"

namespace {

constexpr double kStep = CrowdFixture::kStep;

// A started courtyard run whose ground holds only the given walls.
struct WallFixture : CrowdFixture {
  explicit WallFixture(std::vector<Obstacle> walls = {}) {
    run.arena->obstacles = std::move(walls);
    run.player_pos = {640.0, 700.0};
    run.camera = run.player_pos;
  }

  // A unit of an id at a point, about to start its attack number `action`, on its side +1.
  std::shared_ptr<EnemyUnit> ready(const std::string& id, Vec2 at, int64_t action = 0) {
    auto u = place(id, at);
    u->cooldown = 0.0;
    u->recover = 0.0;
    u->action = action;
    u->side = 1;
    return u;
  }

  // A unit holding its attack `action`, aimed at a point, readied as its windup starts.
  std::shared_ptr<EnemyUnit> readied(const std::string& id, Vec2 at, Vec2 toward, int64_t action = 0) {
    auto u = ready(id, at, action);
    u->attack = EnemyActions::profile(spec_of(*u), action);
    u->aim = (toward - u->pos).normalized();
    u->attack.direction = u->aim;
    u->attack_point = u->attack.target_player ? toward : u->pos;
    Exclusive::prepare(*u, u->attack, run);
    return u;
  }

  // Steps the crowd; the largest hurt of each step is kept in `hurts` with its attack name.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      crowd_steps(1);
      if (run.pending_damage > 0.0) hurts.emplace_back(run.pending_event->attack, run.pending_damage);
    }
  }

  // Steps until a unit starts a new windup (or `limit` steps pass); true when it did.
  bool until_windup(EnemyUnit& u, int limit) {
    for (int i = 0; i < limit; ++i) {
      const bool winding = u.warn > 0.0;
      steps(1);
      if (!winding && u.warn > 0.0) return true;
    }
    return false;
  }

  std::vector<std::pair<std::string, double>> hurts;
};

Obstacle wall(Vec2 a, Vec2 b, double radius = 10.0) {
  return Expedition::obstacle(a, b, radius);
}

}  // namespace

TEST(Exclusive, WalkingKinds) {
  EnemyUnit u;
  u.speed = 50.0;
  u.side = -1;
  u.sight = true;
  const Vec2 travel{1.0, 0.0};
  struct Case {
    Movement movement;
    double distance;
    bool sight;
    double awake;
    double stutter;
    Vec2 expected;
  };
  const Vec2 arc = travel.rotated(-0.43) * 50.0;
  const Vec2 flank = travel.rotated(-0.75) * 50.0;
  const Case cases[] = {
      {Movement::arc_chase, 174.0, true, 0.0, 0.0, arc},
      {Movement::arc_chase, 175.0, true, 0.0, 0.0, travel * 50.0},
      {Movement::arc_chase, 100.0, false, 0.0, 0.0, travel * 50.0},
      {Movement::wall_flank, 86.0, true, 0.0, 0.0, flank},
      {Movement::wall_flank, 85.0, true, 0.0, 0.0, travel * 50.0},
      {Movement::wall_flank, 200.0, false, 0.0, 0.0, travel * 50.0},
      {Movement::ambush, 50.0, true, 0.0, 0.0, {}},
      {Movement::ambush, 50.0, true, 0.5, 0.0, travel * 50.0},
      {Movement::stutter, 50.0, true, 0.0, 0.1, {}},
      {Movement::stutter, 50.0, true, 0.0, 0.0, travel * 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnemyTraits::movement_text(c.movement)) + " " + std::to_string(c.distance));
    u.movement = c.movement;
    u.sight = c.sight;
    u.awake = c.awake;
    u.stutter = c.stutter;
    const Vec2 m = Exclusive::movement(u, c.distance, travel);
    EXPECT_NEAR(m.x, c.expected.x, 1e-12);
    EXPECT_NEAR(m.y, c.expected.y, 1e-12);
  }
  for (const Movement other : {Movement::none, Movement::chase, Movement::kite, Movement::orbit}) {
    u.movement = other;
    EXPECT_FALSE(Exclusive::movement(u, 50.0, travel).is_finite());
  }
}

// Each special turns the heading its own way; the unit's aim and the profile's direction follow.
TEST(Exclusive, HeadingsBySpecial) {
  WallFixture f;
  const Vec2 right{1.0, 0.0};
  struct Case {
    const char* id;
    Vec2 at;
    Vec2 heading;
  };
  const Case cases[] = {
      {"return_wheel", {600.0, 600.0}, right},                            // no turn
      {"tail_shrimp", {600.0, 600.0}, {-1.0, 0.0}},                       // backward
      {"rust_porter", {600.0, 600.0}, {0.0, -1.0}},                       // side step: the perpendicular
      {"briar_duelist", {600.0, 600.0}, right.rotated(0.7)},              // side pounce
      {"drift_tangle", {640.0, 600.0}, Vec2{0.0, 1.0}.perpendicular()},   // tangent below the centre
      {"drift_tangle", {440.0, 480.0}, Vec2{-1.0, 0.0}.perpendicular()},  // and to its left
      {"counterfin_skiff", {640.0, 480.0}, right},                        // at the centre itself: +x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const auto u = f.readied(c.id, c.at, c.at + Vec2{100.0, 0.0});
    EXPECT_NEAR(u->aim.x, c.heading.x, 1e-12);
    EXPECT_NEAR(u->aim.y, c.heading.y, 1e-12);
    EXPECT_EQ(u->attack.direction, std::optional<Vec2>(u->aim));
    f.crowd().retire(u);
  }
}

// A dash of reach 62.4 whose wall-clipped route is 40 px long becomes a 40 px dash over the same active time;
// its return leg is readied for the same 40 px back.
TEST(Exclusive, AWallClipsADashAndItsReturnLeg) {
  // The wheel (radius 9) at x 500 touches a wall of radius 10 at x 559 after 40 px.
  WallFixture f({wall({559.0, 540.0}, {559.0, 660.0})});
  f.run.player_pos = {620.0, 600.0};
  const auto u = f.readied("return_wheel", {500.0, 600.0}, f.run.player_pos);
  const AttackProfile& p = u->attack;
  ASSERT_EQ(p.route.size(), 2U);
  EXPECT_NEAR(*p.reach, 40.0, 0.01);
  EXPECT_NEAR(p.speed, *p.reach / 0.48, 1e-9);
  EXPECT_EQ(p.planned_reach, std::optional<double>(62.4));
  ASSERT_EQ(p.full_route.size(), 3U);
  EXPECT_EQ(p.full_route[0], (Vec2{500.0, 600.0}));
  EXPECT_EQ(p.full_route[1], p.route.back());
  EXPECT_EQ(p.full_route[2], (Vec2{500.0, 600.0}));
  ASSERT_TRUE(p.queued_attack);
  const AttackProfile& back = *p.queued_attack;
  EXPECT_TRUE(back.continuation);
  EXPECT_EQ(back.locked_direction, std::optional<Vec2>(Vec2{-1.0, 0.0}));
  EXPECT_EQ(back.windup, 0.85);
  EXPECT_EQ(back.reach, p.reach);
  EXPECT_TRUE(back.route.empty());
  EXPECT_FALSE(back.queued_attack);

  // Unclipped in the open: the whole reach at the table's speed.
  WallFixture open;
  const auto free = open.readied("return_wheel", {500.0, 600.0}, {620.0, 600.0});
  EXPECT_NEAR(*free->attack.reach, 62.4, 1e-9);
  EXPECT_NEAR(free->attack.speed, 130.0, 1e-9);
}

// The route of `shot_path` and the crowd's moves (8 px sub-steps pushing bodies out of walls) agree: a dash that
// runs its clipped route never ends more than 2 px short of a step, so the crowd's wall test keeps its legs.
TEST(Exclusive, ClippedRoutesAndTheCrowdsMovesAgree) {
  const std::vector<Obstacle> walls = {wall({600.0, 500.0}, {600.0, 700.0}, 12.0),
                                       wall({380.0, 520.0}, {460.0, 560.0}, 9.0)};
  Arena arena("courtyard");
  arena.obstacles = walls;
  const Vec2 start{520.0, 610.0};
  for (const double radius : {6.0, 7.0, 9.0, 14.0}) {
    for (const double angle : {0.0, 0.35, -0.6, 1.1, 2.6, -2.9, 1.5708, -1.5708}) {
      SCOPED_TRACE("radius " + std::to_string(radius) + " angle " + std::to_string(angle));
      const Vec2 heading = Vec2{1.0, 0.0}.rotated(angle);
      const std::vector<Vec2> route = arena.shot_path(start, heading, 600.0, radius, 0);
      const double reach = start.distance_to(route.back());
      // As the crowd runs a dash: the body moves by speed x step, each step through the arena's move.
      const double active = 0.5;
      const double speed = reach / active;
      Vec2 pos = start;
      double left = active;
      while (left > 0.0) {
        const Vec2 intended = pos + heading * (speed * std::min(kStep, left));
        const Vec2 moved = arena.move(pos, intended - pos, radius);
        ASSERT_LE(moved.distance_squared_to(intended), 4.0) << "the crowd would call this a wall";
        pos = moved;
        left -= kStep;
      }
      EXPECT_LT(pos.distance_to(route.back()), 0.01);
      EXPECT_TRUE(arena.is_clear(route.back(), radius));
    }
  }

  // In play, into the wall and back: the first leg ends at the wall with its return leg kept, and the wheel
  // rolls back to where it started.
  WallFixture f({wall({559.0, 540.0}, {559.0, 660.0})});
  f.run.player_pos = {620.0, 600.0};
  const auto u = f.ready("return_wheel", {500.0, 600.0});
  f.steps(1);
  ASSERT_GT(u->warn, 0.0);
  const Vec2 end = u->attack.route.back();
  while (u->warn > 0.0 || u->dash <= 0.0) f.steps(1);
  while (u->dash > 0.0) f.steps(1);
  EXPECT_LT(u->pos.distance_to(end), 0.01);
  ASSERT_TRUE(u->queued_attack) << "the return leg survived the wall test";
  ASSERT_TRUE(f.until_windup(*u, 300));
  EXPECT_TRUE(u->attack.continuation);
  EXPECT_EQ(u->aim, (Vec2{-1.0, 0.0}));
  while (u->warn > 0.0 || u->dash <= 0.0) f.steps(1);
  while (u->dash > 0.0) f.steps(1);
  EXPECT_LT(u->pos.distance_to({500.0, 600.0}), 0.01);
  EXPECT_FALSE(u->queued_attack) << "no third leg";
}

TEST(Exclusive, CornerDashTakesASidewaysSecondLeg) {
  // The ram (radius 14) heads +x into a wall 30 px away; its side is up (the perpendicular of +x times +1).
  WallFixture f({wall({554.0, 520.0}, {554.0, 680.0})});
  const auto u = f.readied("rail_ram", {500.0, 600.0}, {620.0, 600.0});
  const AttackProfile& p = u->attack;
  const Vec2 end = p.route.back();
  EXPECT_NEAR(end.x, 530.0, 0.01);
  ASSERT_TRUE(p.queued_attack);
  const AttackProfile& leg = *p.queued_attack;
  EXPECT_EQ(leg.locked_direction, std::optional<Vec2>(Vec2{0.0, -1.0}));
  EXPECT_EQ(leg.windup, 0.8);
  EXPECT_NEAR(*leg.reach, 84.0, 1e-9) << "the side is open for the whole reach";
  ASSERT_EQ(p.full_route.size(), 3U);
  EXPECT_NEAR(p.full_route[2].x, end.x, 1e-9);
  EXPECT_NEAR(p.full_route[2].y, end.y - 84.0, 1e-9);

  // A side leg blocked from the start has length 0.
  // (a wall 0.01 px from touching the ram's first leg, which it therefore leaves open).
  WallFixture g({wall({554.0, 520.0}, {554.0, 680.0}), wall({480.0, 575.99}, {580.0, 575.99})});
  const auto v = g.readied("rail_ram", {500.0, 600.0}, {620.0, 600.0});
  EXPECT_NEAR(v->attack.route.back().x, 530.0, 0.01);
  ASSERT_TRUE(v->attack.queued_attack);
  EXPECT_NEAR(*v->attack.queued_attack->reach, 0.0, 0.02);

  // In play the second leg runs up from the corner.
  f.crowd().retire(u);
  const auto ram = f.ready("rail_ram", {500.0, 600.0});
  f.run.player_pos = {620.0, 600.0};
  f.steps(1);
  ASSERT_GT(ram->warn, 0.0);
  ASSERT_TRUE(f.until_windup(*ram, 300));
  EXPECT_TRUE(ram->attack.continuation);
  while (ram->warn > 0.0 || ram->dash <= 0.0) f.steps(1);
  while (ram->dash > 0.0) f.steps(1);
  EXPECT_NEAR(ram->pos.x, 530.0, 0.05);
  EXPECT_NEAR(ram->pos.y, 600.0 - 84.0, 0.05);
}

// Knocked during its windup, an attack readies again from where it stands: the backward dasher still dashes
// away from the traveler, the tangent is taken afresh; a dash pushed off its line stops with its follow-up.
TEST(Exclusive, RoutesKeepInStepWithTheUnit) {
  WallFixture f;
  const auto shrimp = f.readied("tail_shrimp", {500.0, 600.0}, {560.0, 600.0});
  shrimp->warn = 0.4;
  EXPECT_EQ(shrimp->aim, (Vec2{-1.0, 0.0}));
  shrimp->pos = {490.0, 606.0};
  Exclusive::sync_route(*shrimp, f.run);
  EXPECT_EQ(shrimp->aim, (Vec2{-1.0, 0.0})) << "not turned toward the traveler again";
  EXPECT_EQ(shrimp->attack.cast_origin, std::optional<Vec2>(Vec2{490.0, 606.0}));
  EXPECT_EQ(shrimp->attack.route.front(), (Vec2{490.0, 606.0}));
  EXPECT_NEAR(*shrimp->attack.reach, 45.0, 1e-9) << "the reach asked for, not the last one";

  const auto drift = f.readied("drift_tangle", {640.0, 600.0}, {700.0, 600.0});
  drift->warn = 0.4;
  drift->pos = {440.0, 480.0};
  Exclusive::sync_route(*drift, f.run);
  EXPECT_NEAR(drift->aim.x, 0.0, 1e-12);
  EXPECT_NEAR(drift->aim.y, 1.0, 1e-12);

  // A route clipped short and then readied in the open gets its whole reach back.
  WallFixture walled({wall({559.0, 540.0}, {559.0, 660.0})});
  const auto wheel = walled.readied("return_wheel", {500.0, 600.0}, {620.0, 600.0});
  wheel->warn = 0.5;
  wheel->pos = {500.0, 400.0};
  Exclusive::sync_route(*wheel, walled.run);
  EXPECT_NEAR(*wheel->attack.reach, 62.4, 1e-9);
  ASSERT_TRUE(wheel->attack.queued_attack);
  EXPECT_NEAR(*wheel->attack.queued_attack->reach, 62.4, 1e-9);

  // Pushed 3 px off its line mid-dash.
  const auto dasher = f.readied("return_wheel", {500.0, 700.0}, {620.0, 700.0});
  dasher->warn = 0.0;
  dasher->dash = 0.3;
  dasher->queued_attack = dasher->attack.queued_attack;
  dasher->recover = 0.1;
  dasher->pos = {520.0, 702.0};
  Exclusive::sync_route(*dasher, f.run);
  EXPECT_EQ(dasher->dash, 0.3) << "2 px off still counts as on the line";
  dasher->pos = {520.0, 703.0};
  Exclusive::sync_route(*dasher, f.run);
  EXPECT_EQ(dasher->dash, 0.0);
  EXPECT_FALSE(dasher->queued_attack);
  EXPECT_EQ(dasher->recover, 0.6);
}

// The hopper leaves the ground, comes down at its wall-clipped landing and blasts the traveler there once.
TEST(Exclusive, HoppersHopAndHurt) {
  WallFixture f;
  f.run.player_pos = {560.0, 600.0};
  const auto u = f.ready("twig_hopper", {500.0, 600.0});
  f.steps(1);
  ASSERT_GT(u->warn, 0.0);
  EXPECT_EQ(u->attack.landing, std::optional<Vec2>(Vec2{565.0, 600.0}));
  double highest = 0.0;
  while (u->warn > 0.0 || u->hop_left <= 0.0) f.steps(1);
  f.hurts.clear();
  while (u->hop_left > 0.0) {
    f.steps(1);
    highest = std::max(highest, u->air_height);
  }
  EXPECT_NEAR(highest, 15.0, 0.5);
  EXPECT_EQ(u->air_height, 0.0);
  EXPECT_EQ(u->pos, (Vec2{565.0, 600.0}));
  ASSERT_EQ(f.hurts.size(), 1U) << "no contact while in the air, one blast on landing";
  EXPECT_EQ(f.hurts[0].first, "枝节落跃");
  EXPECT_DOUBLE_EQ(f.hurts[0].second, u->damage);
  EXPECT_EQ(u->cast, 0.2);
  EXPECT_EQ(u->attack.frozen_origin, u->attack.landing);

  // A wall cuts the hop short: the sinker comes down before it, clear of it.
  WallFixture g({wall({540.0, 540.0}, {540.0, 660.0})});
  g.run.player_pos = {600.0, 600.0};
  const auto sinker = g.ready("sinker_weight", {500.0, 600.0});
  g.steps(1);
  ASSERT_GT(sinker->warn, 0.0);
  const Vec2 landing = *sinker->attack.landing;
  EXPECT_NEAR(landing.x, 540.0 - 10.0 - sinker->radius, 0.01);
  while (sinker->warn > 0.0 || sinker->hop_left > 0.0 || sinker->cast <= 0.0) g.steps(1);
  EXPECT_EQ(sinker->pos, landing);
  EXPECT_TRUE(g.hurts.empty()) << "the traveler beyond the wall is out of the blast";
}

// The ambusher stands until the traveler comes within 95 px, rouses, walks while awake and hurts by touch, then
// settles again.
TEST(Exclusive, TheAmbusherWakes) {
  WallFixture f;
  f.run.player_pos = {700.0, 600.0};
  const auto u = f.ready("leaf_ambusher", {500.0, 600.0});
  f.steps(120);
  EXPECT_EQ(u->pos, (Vec2{500.0, 600.0}));
  EXPECT_EQ(u->warn, 0.0);

  f.run.player_pos = {580.0, 600.0};
  f.steps(1);
  ASSERT_GT(u->warn, 0.0);
  EXPECT_EQ(u->attack.source, "伏叶苏醒");
  while (u->warn > 0.0) f.steps(1);
  EXPECT_EQ(u->awake, 3.0);
  EXPECT_EQ(u->cast, 0.3);
  f.hurts.clear();
  f.steps(90);
  EXPECT_GT(u->pos.x, 560.0) << "it walked up to the traveler";
  ASSERT_FALSE(f.hurts.empty());
  EXPECT_EQ(f.hurts[0].first, "接触");

  f.run.player_pos = {900.0, 600.0};
  f.steps(150);  // awake runs out
  EXPECT_EQ(u->awake, 0.0);
  const Vec2 settled = u->pos;
  f.steps(30);
  EXPECT_EQ(u->pos, settled);
}

// The reflected bolt flies its route with one bounce and hits a traveler on the way back out.
TEST(Exclusive, AReflectedShotBouncesOffTheWall) {
  // The prism shoots up-right at 45 degrees into a vertical wall at x 600 (radius 10).
  WallFixture f({wall({600.0, 400.0}, {600.0, 700.0})});
  const Vec2 from{500.0, 620.0};
  const auto u = f.readied("bent_prism", from, from + Vec2{1.0, -1.0} * 50.0);
  const std::vector<Vec2>& route = u->attack.route;
  ASSERT_EQ(route.size(), 3U);
  EXPECT_EQ(route[0], from);
  EXPECT_NEAR(route[1].x, 600.0 - 10.0 - 3.0, 0.01) << "the bolt's body touches the wall";
  EXPECT_NEAR(route[1].y, from.y - (route[1].x - from.x), 0.01);
  const Vec2 out = (route[2] - route[1]).normalized();
  EXPECT_NEAR(out.x, -std::sqrt(0.5), 1e-6) << "reflected";
  EXPECT_NEAR(out.y, -std::sqrt(0.5), 1e-6);
  double length = 0.0;
  for (size_t i = 1; i < route.size(); ++i) length += route[i - 1].distance_to(route[i]);
  EXPECT_NEAR(length, 108.0 * 3.0, 0.05);

  // Fired: it follows the route and finds the traveler standing on the reflected leg.
  f.run.player_pos = route[1] + out * 60.0;
  f.crowd().perform_attack(*u, f.run);
  ASSERT_EQ(f.run.combat->enemy_bolts.size(), 1U);
  EXPECT_EQ(f.run.combat->enemy_bolts[0].route, route);
  for (int i = 0; i < 120 && f.run.pending_damage <= 0.0; ++i) f.run.combat->update(kStep, f.run);
  ASSERT_GT(f.run.pending_damage, 0.0);
  EXPECT_EQ(f.run.pending_event->attack, "折光反弹");
}

// Two parallel bolts 16 px either side of the aim; a start inside a wall is skipped.
TEST(Exclusive, ParallelBoltsSkipAStartInsideAWall) {
  WallFixture f;
  const auto crow = f.readied("ash_crow", {500.0, 600.0}, {600.0, 600.0});
  f.crowd().perform_attack(*crow, f.run);
  ASSERT_EQ(f.run.combat->enemy_bolts.size(), 2U);
  EXPECT_EQ(f.run.combat->enemy_bolts[0].pos, (Vec2{500.0, 616.0}));
  EXPECT_EQ(f.run.combat->enemy_bolts[1].pos, (Vec2{500.0, 584.0}));

  // A post just below blocks the first start (the aim's perpendicular points up; the first bolt goes 16 px the
  // other way).
  WallFixture g({wall({500.0, 620.0}, {500.0, 640.0}, 6.0)});
  const auto blocked = g.readied("ash_crow", {500.0, 600.0}, {600.0, 600.0});
  g.crowd().perform_attack(*blocked, g.run);
  ASSERT_EQ(g.run.combat->enemy_bolts.size(), 1U);
  EXPECT_EQ(g.run.combat->enemy_bolts[0].pos, (Vec2{500.0, 584.0}));
}

// Later volleys leave on their delays from where the first left, with the beat voiced; at most three in all;
// a ring's opening turns per volley.
TEST(Exclusive, LaterVolleysFireOnTheirDelays) {
  WallFixture f;
  EventSound sound;
  f.run.sound = &sound;
  const auto cup = f.readied("leaking_cup", {500.0, 600.0}, {600.0, 600.0});
  f.crowd().perform_attack(*cup, f.run);
  auto& bolts = f.run.combat->enemy_bolts;
  ASSERT_EQ(bolts.size(), 1U);
  ASSERT_EQ(cup->shot_queue.size(), 1U);
  EXPECT_EQ(cup->shot_queue[0].left, 0.45);
  EXPECT_EQ(cup->shot_queue[0].audio_beat, 1);
  cup->pos = {450.0, 650.0};  // moved meanwhile
  cup->stun = 1.0;            // and stunned: the volley still leaves
  bolts.clear();
  int steps = 0;
  while (bolts.empty() && steps < 60) {
    Exclusive::tick_owned(*cup, kStep, f.run);
    ++steps;
  }
  EXPECT_NEAR(steps * kStep, 0.45, kStep);
  ASSERT_EQ(bolts.size(), 1U);
  EXPECT_EQ(bolts[0].pos, (Vec2{500.0, 600.0}));
  EXPECT_EQ(bolts[0].dir, (Vec2{1.0, 0.0}));
  EXPECT_EQ(bolts[0].source.attack, "错拍双滴");
  EXPECT_TRUE(cup->shot_queue.empty());
  EXPECT_EQ(sound.events.back(), "beat:1");

  // Five asked for: three fired, the later ones at repeat_delay x i.
  cup->attack.repeats = 5;
  f.crowd().perform_attack(*cup, f.run);
  ASSERT_EQ(cup->shot_queue.size(), 2U);
  EXPECT_NEAR(cup->shot_queue[1].left, 0.9, 1e-12);
  EXPECT_EQ(cup->shot_queue[1].audio_beat, 2);
  f.crowd().retire(cup);
  EXPECT_TRUE(cup->shot_queue.empty()) << "a retired unit fires nothing more";

  // The bell's beats: the second volley opens behind the aim, at 0.55 and 1.4 s.
  const auto bell = f.place("bell_priest", {640.0, 600.0});
  bell->attack = AttackProfile(Expedition::boss_move(f.spec_of(*bell), 0, 0, false));
  bell->aim = {1.0, 0.0};
  ASSERT_EQ(bell->attack.signature, "bell_beats");
  bolts.clear();
  Exclusive::launch_projectiles(*bell, f.run);
  ASSERT_EQ(bolts.size(), 10U);
  ASSERT_EQ(bell->shot_queue.size(), 2U);
  EXPECT_EQ(bell->shot_queue[0].left, 0.55);
  EXPECT_EQ(bell->shot_queue[1].left, 1.4);
  const double edge = 1.35 / 2.0;
  EXPECT_NEAR(bolts[0].dir.angle(), edge, 1e-9) << "first volley: the opening on the aim";
  EXPECT_NEAR(bell->shot_queue[0].paths[0].direction.angle(), wrap_angle(std::numbers::pi + edge), 1e-9);
  EXPECT_NEAR(bell->shot_queue[1].paths[0].direction.angle(), edge, 1e-9);
  EXPECT_EQ(bell->shot_queue[0].paths.size(), 10U);
}

// Exclusive areas keep only the points on clear ground that the unit can see, with their places in the full
// layout; with none left they hurt nobody.
TEST(Exclusive, AreasKeepOnlyClearVisiblePoints) {
  // The stele's cross line at the traveler (600, 600) runs from y 675 up to y 525, 25 px apart. A wall hides the
  // top two points; a post stands on the point at y 650.
  WallFixture f({wall({580.0, 440.0}, {580.0, 555.0}, 6.0), wall({600.0, 650.0}, {600.0, 650.0}, 5.0)});
  const Vec2 target{600.0, 600.0};
  const auto stele = f.readied("lane_stele", {500.0, 600.0}, target);
  const AttackProfile& p = stele->attack;
  EXPECT_TRUE(p.clipped);
  EXPECT_EQ(p.frozen_origin, std::optional<Vec2>(Vec2{500.0, 600.0}));
  EXPECT_EQ(p.point_indices, (std::vector<int>{0, 2, 3, 4}));
  ASSERT_EQ(p.clipped_centers.size(), 4U);
  EXPECT_EQ(p.clipped_centers[0], (Vec2{600.0, 675.0}));
  EXPECT_EQ(p.clipped_centers[3], (Vec2{600.0, 575.0}));
  struct Standing {
    Vec2 at;
    bool hurt;
  };
  for (const Standing s : {Standing{{600.0, 675.0}, true}, Standing{{600.0, 575.0}, true},
                           Standing{{600.0, 525.0}, false}, Standing{{600.0, 550.0}, false}}) {
    f.run.player_pos = s.at;
    f.run.pending_damage = 0.0;
    f.crowd().area_damage(*stele, f.run);
    EXPECT_EQ(f.run.pending_damage > 0.0, s.hurt) << s.at.y;
  }

  // All points behind walls: none kept, nobody hurt.
  WallFixture g({wall({550.0, 400.0}, {550.0, 800.0})});
  const auto hidden = g.readied("lane_stele", {500.0, 600.0}, target);
  EXPECT_TRUE(hidden->attack.clipped);
  EXPECT_TRUE(hidden->attack.clipped_centers.empty());
  g.run.player_pos = target;
  g.crowd().perform_attack(*hidden, g.run);
  EXPECT_EQ(g.run.pending_damage, 0.0);

  // Marks along the ring whose first one is lost still fire the others at their own beats (the tangent at
  // (640, 700) runs along x).
  WallFixture h({wall({594.0, 700.0}, {594.0, 700.0}, 5.0)});
  const auto quill = h.readied("tide_quill", {640.0, 600.0}, {640.0, 700.0});
  EXPECT_EQ(quill->attack.point_indices, (std::vector<int>{1, 2}));
  EXPECT_EQ(quill->attack.clipped_centers[0], (Vec2{640.0, 700.0}));
  EXPECT_EQ(EnemyActions::point_delay(quill->attack, 0), 0.3);
  EXPECT_EQ(EnemyActions::point_delay(quill->attack, 1), 0.6);
}

// The seed pair drifts no faster than 8 px/s, and slower where a wall lies ahead of one of its points, so that
// point stops short of the wall by the end of the area.
TEST(Exclusive, DriftingPairsSlowBeforeWalls) {
  WallFixture open;
  const auto seeds = open.readied("wind_seed", {500.0, 600.0}, {600.0, 600.0});
  EXPECT_EQ(seeds->attack.drift_speed, 8.0);

  // The lower point sits at (535, 642) with radius 17; a wall 30 px ahead of it.
  WallFixture f({wall({565.0, 630.0}, {565.0, 700.0}, 4.0)});
  const auto slowed = f.readied("wind_seed", {500.0, 600.0}, {600.0, 600.0});
  AttackProfile& p = slowed->attack;
  ASSERT_EQ(p.clipped_centers.size(), 2U);
  EXPECT_NEAR(p.drift_speed, (565.0 - 4.0 - 17.0 - 535.0) / 3.0, 0.01);
  p.drift_age = p.active;
  const PointList end = EnemyActions::area_centers(p, slowed->pos, slowed->attack_point);
  EXPECT_TRUE(f.run.arena->is_clear(end[1], p.radius));
}

// A combo queues its follow-up row as a continuation along the heading.
TEST(Exclusive, CombosQueueTheirFollowup) {
  WallFixture f;
  const auto duelist = f.readied("briar_duelist", {500.0, 600.0}, {600.0, 600.0});
  ASSERT_TRUE(duelist->attack.queued_attack);
  const AttackProfile& backhand = *duelist->attack.queued_attack;
  EXPECT_EQ(backhand.source, "反手荆扫");
  EXPECT_TRUE(backhand.continuation);
  EXPECT_EQ(backhand.locked_direction, std::optional<Vec2>(duelist->aim));

  const auto sentry = f.readied("broken_sentry", {500.0, 700.0}, {600.0, 700.0});
  ASSERT_TRUE(sentry->attack.queued_attack);
  EXPECT_EQ(sentry->attack.queued_attack->source, "直线压进");

  // In play the sweep's strike hands the advance to the unit, due right after the recovery.
  f.crowd().perform_attack(*sentry, f.run);
  ASSERT_TRUE(sentry->queued_attack);
  EXPECT_EQ(sentry->recovery_kind, RecoveryKind::link);
  EXPECT_NEAR(sentry->recover, 0.6 + 0.3, 1e-12);
  ASSERT_TRUE(f.until_windup(*sentry, 120));
  EXPECT_EQ(sentry->attack.source, "直线压进");
  EXPECT_EQ(sentry->aim, (Vec2{1.0, 0.0}));
  EXPECT_NEAR(*sentry->attack.reach, 60.0, 1e-9);
}

TEST(Exclusive, OnHitTraits) {
  WallFixture f;
  // A stutterer staggers once per 1.2 s.
  const auto pebble = f.place("offset_pebble", {500.0, 600.0});
  const EnemySpec& pebble_spec = f.spec_of(*pebble);
  ASSERT_TRUE(pebble_spec.stutter_on_hit);
  EXPECT_EQ(Exclusive::hit(*pebble, pebble_spec), 1.0);
  EXPECT_EQ(pebble->stutter, 0.25);
  EXPECT_EQ(pebble->stutter_cooldown, 1.2);
  for (int i = 0; i < 30; ++i) Exclusive::tick_owned(*pebble, kStep, f.run);
  EXPECT_EQ(pebble->stutter, 0.0);
  Exclusive::hit(*pebble, pebble_spec);
  EXPECT_EQ(pebble->stutter, 0.0) << "hit again within 1.2 s";
  for (int i = 0; i < 43; ++i) Exclusive::tick_owned(*pebble, kStep, f.run);
  Exclusive::hit(*pebble, pebble_spec);
  EXPECT_EQ(pebble->stutter, 0.25);

  // A closed shell takes 0.65 between attacks and the full hit during them.
  const auto clam = f.place("silt_clam", {600.0, 600.0});
  const EnemySpec& clam_spec = f.spec_of(*clam);
  EXPECT_NEAR(Exclusive::hit(*clam, clam_spec), 0.65, 1e-12);
  for (double EnemyUnit::*busy :
       {&EnemyUnit::warn, &EnemyUnit::dash, &EnemyUnit::cast, &EnemyUnit::recover, &EnemyUnit::hazard_left}) {
    (*clam).*busy = 0.1;
    EXPECT_EQ(Exclusive::hit(*clam, clam_spec), 1.0);
    (*clam).*busy = 0.0;
  }
  EXPECT_EQ(Exclusive::hit(*pebble, f.spec_of(*clam)) < 1.0, true) << "by the entry, whatever the unit";
  EXPECT_EQ(pebble->stutter, 0.25);
}
