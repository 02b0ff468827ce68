#include "combat/Targeting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "combat/Definition.h"
#include "combat/SkillRecords.h"
#include "combat/Weapons.h"
#include "growth/RunStats.h"
#include "run/Depth.h"
#include "support/CrowdFixture.h"

// A freshly weakened unit in devour reach is left for the devour in automatic mode only; the target fields follow
// the answer; a walking unit is led by its movement.
TEST(Targeting, AimsAtTheFirstCandidateAndSparesTheWeak) {
  CrowdFixture f;
  const Vec2 at = f.run.player_pos;
  EXPECT_EQ(f.run.auto_attack_direction(0, 1), Vec2{});
  EXPECT_EQ(f.run.auto_target_id, -1);

  auto near = f.place("thorn_bud", at + Vec2{0.0, 30.0});
  auto far = f.place("wax_slug", at + Vec2{0.0, -55.0});
  f.run.elapsed = 5.0;
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1).y, 1.0, 1e-9) << "the touching one first";
  EXPECT_EQ(f.run.auto_target_id, near->id);
  EXPECT_DOUBLE_EQ(f.run.auto_target_changed_at, 5.0);

  near->hp = near->max_hp * 0.5;
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1).y, -1.0, 1e-9) << "the weakened one is left for the devour";
  EXPECT_EQ(f.run.auto_target_id, far->id);
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1, true).y, 1.0, 1e-9) << "a manual attack does not spare it";
  f.run.elapsed = 6.1;
  EXPECT_NEAR(f.run.auto_attack_direction(0, 1).y, 1.0, 1e-9) << "after a second of grace it is fair game";

  // A walking unit is led by where it will be; one running faster than 180 px/s is aimed at where it stands.
  far->motion_velocity = {0.0, 100.0};
  EXPECT_EQ(Targeting::predict(f.run, *far, 0.0, 0.1), (far->pos + Vec2{0.0, 10.0}));
  far->motion_velocity = {0.0, 400.0};
  EXPECT_EQ(Targeting::predict(f.run, *far, 0.0, 0.1), far->pos);
}

namespace {

// A unit of the courtyard at an offset from the traveler, standing still and arrived.
std::shared_ptr<EnemyUnit> put(CrowdFixture& f, const std::string& id, Vec2 offset) {
  auto unit = f.place(id, f.run.player_pos + offset);
  EXPECT_TRUE(unit) << id;
  return unit;
}

}  // namespace

// The heading covering the most value, in a table of fields: nearest first among equals, an elite over a normal,
// a unit touching the traveler over anything, equal candidates by id whatever the scan order, nothing in reach.
TEST(Targeting, ChoosesTheHeadingOfMostValue) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, Vec2>> units;
    int expected;  // index into `units` of the unit aimed at, -1 for none
  };
  // Edges beyond 26 px do not count as touching: the claw's first step reaches 60 px.
  const double reach = Definition::attack(0, 1, 1.0, {}).reach;
  const double r = reach * 0.85;
  const std::vector<Case> cases = {
      {"nearest of two equal normals", {{"leaf_weasel", {r, 0.0}}, {"leaf_weasel", {-40.0, 0.0}}}, 1},
      {"an elite over a nearer normal", {{"leaf_weasel", {-40.0, 0.0}}, {"branch_marshal", {r, 0.0}}}, 1},
      {"touching beats an elite", {{"branch_marshal", {0.0, r}}, {"leaf_weasel", {0.0, -20.0}}}, 1},
      {"equal candidates by id, the later one scanned first",
       {{"leaf_weasel", {0.0, r}}, {"leaf_weasel", {0.0, -r}}},
       0},
      {"nothing in reach", {{"leaf_weasel", {reach + 60.0, 0.0}}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdFixture f;
    std::vector<std::shared_ptr<EnemyUnit>> units;
    for (const auto& [id, offset] : c.units) units.push_back(put(f, id, offset));
    const AttackAim aim = Targeting::attack(f.run, 0, 1);
    if (c.expected < 0) {
      EXPECT_EQ(aim.id, -1);
      EXPECT_EQ(aim.direction, Vec2{});
      continue;
    }
    const auto& target = units[static_cast<size_t>(c.expected)];
    EXPECT_EQ(aim.id, target->id);
    EXPECT_NEAR(aim.direction.dot((target->pos - f.run.player_pos).normalized()), 1.0, 1e-9);
    EXPECT_GE(aim.score, 1.0);
  }
}

// Hysteresis: the held target's heading stays unless another scores 1.12 times as much, or 1.25 times within
// 0.25 s of the last change of target.
TEST(Targeting, KeepsItsTargetUnlessClearlyBeaten) {
  struct Case {
    int others;           // normals grouped on the other side
    double since_change;  // s since the target last changed
    bool switches;
  };
  // The held elite weighs 1.5 + 1 (the current target); two normals 2 (x 0.8), three 3 (x 1.2), four 4 (x 1.6).
  const std::vector<Case> cases = {{2, 1.0, false}, {3, 1.0, true}, {3, 0.1, false}, {4, 0.1, true}};
  const double r = 45.0;  // px: in the claw's reach, not touching
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.others << " others, " << c.since_change << " s");
    CrowdFixture f;
    auto held = put(f, "branch_marshal", {-r, 0.0});
    for (int i = 0; i < c.others; ++i) put(f, "leaf_weasel", {r, -12.0 + 8.0 * i});
    f.run.auto_target_id = held->id;
    f.run.elapsed = 10.0;
    f.run.auto_target_changed_at = 10.0 - c.since_change;
    const AttackAim aim = Targeting::attack(f.run, 0, 1);
    EXPECT_EQ(aim.id != held->id, c.switches) << "score " << aim.score;
  }
}

// Once a heading covers the most any heading can (here both units), the other candidates need no trial, but the
// held target's own heading is still tried, and it stays when it scores as much.
TEST(Targeting, TheHeldTargetIsTriedAfterAFullHeading) {
  CrowdFixture f;
  auto busy = put(f, "leaf_weasel", {40.0, -6.0});
  auto held = put(f, "leaf_weasel", {45.0, 6.0});
  busy->warn = 1.0;  // winding up: aimed at first
  f.run.auto_target_id = held->id;
  f.run.elapsed = 10.0;
  const AttackAim aim = Targeting::attack(f.run, 0, 1);
  EXPECT_EQ(aim.id, held->id);
  EXPECT_DOUBLE_EQ(aim.score, 8.0) << "5 + 1 for the one winding up, 1 + 1 for the held one";
  EXPECT_NEAR(aim.direction.dot((held->pos - f.run.player_pos).normalized()), 1.0, 1e-9);
}

// The skill's aims: a point beyond the whip's reach is pulled back; a point behind a wall is clipped, marked
// blocked and refused when the clipped point is not clear; smart aim finds the group and refuses units out of view.
TEST(Targeting, SkillAimsCheckReachWallsAndView) {
  CrowdFixture f;
  ::Run& run = f.run;
  const SkillSnapshot whip = Weapons::skill_snapshot("whip", 1.0, {});
  const Vec2 at = run.player_pos;

  SkillSolution far = Targeting::manual_skill(run, whip, {Vec2{1.0, 0.0}, at + Vec2{whip.reach * 3.0, 0.0}});
  EXPECT_NEAR(far.requested_point.distance_to(at), whip.reach, 1e-9);
  EXPECT_TRUE(far.manual);

  auto a = put(f, "leaf_weasel", {whip.reach * 0.5, 0.0});
  auto b = put(f, "leaf_weasel", {whip.reach * 0.5, 6.0});
  auto c = put(f, "leaf_weasel", {-whip.reach * 0.5, 0.0});
  const SkillSolution smart = Targeting::smart_skill(run, whip);
  ASSERT_TRUE(smart.ready);
  EXPECT_FALSE(smart.manual);
  EXPECT_EQ(smart.units.size(), 2u) << "the pair, not the lone one";
  EXPECT_GE(smart.score, 2.0);

  // Everything outside the view: nothing to aim at.
  run.camera = at + Vec2{2000.0, 2000.0};
  const SkillSolution none = Targeting::smart_skill(run, whip);
  EXPECT_FALSE(none.ready);
  EXPECT_EQ(none.reason, "附近没有可命中的目标");
  (void)a;
  (void)b;
  (void)c;
}

// Against a wall: a ground point inside an obstacle is clipped to the near side and marked blocked; a heading
// straight into a wall leaves the cast no room and is refused with its reason.
TEST(Targeting, SkillAimsAreClippedByWalls) {
  CrowdFixture f;
  ::Run& run = f.run;
  ASSERT_FALSE(run.arena->obstacles.empty());
  const Obstacle& wall = run.arena->obstacles.front();
  const SkillSnapshot whip = Weapons::skill_snapshot("whip", 1.0, {});
  const SkillSnapshot claw = Weapons::skill_snapshot("claw", 1.0, {});
  bool tried = false;
  for (int i = 0; i < 8 && !tried; ++i) {
    const Vec2 side = Vec2::from_angle(i * 0.785398);
    const Vec2 stand = wall.a + side * (wall.radius + 30.0);
    const Vec2 touching = wall.a + side * (wall.radius + 7.0);
    if (!run.arena->is_clear(stand, 8.0) || !run.arena->is_clear(touching, 6.0)) continue;
    tried = true;
    run.player_pos = stand;
    const SkillSolution point = Targeting::manual_skill(run, whip, {-side, wall.a});
    EXPECT_TRUE(point.blocked);
    EXPECT_EQ(point.requested_point, wall.a);
    EXPECT_LT(point.point.distance_to(stand), 30.0);
    EXPECT_TRUE(run.arena->is_clear(point.point, 4.0));

    run.player_pos = touching;
    const SkillSolution heading = Targeting::manual_skill(run, claw, {-side, std::nullopt});
    EXPECT_FALSE(heading.ready);
    EXPECT_EQ(heading.reason, "落点被墙体阻挡");
    EXPECT_TRUE(Targeting::manual_skill(run, claw, {side, std::nullopt}).ready) << "away from the wall it goes";
  }
  EXPECT_TRUE(tried) << "no clear side beside the first obstacle";
}

// A smart aim scores what it reaches in view: an aim whose extra units lie beyond the view's edge loses to one
// reaching fewer units, all in view.
TEST(Targeting, SmartSkillScoresOnlyWhatIsInView) {
  CrowdFixture f;
  ::Run& run = f.run;
  const SkillSnapshot whip = Weapons::skill_snapshot("whip", 1.0, {});
  const double reach = whip.reach;
  const double area = whip.area_radius.value_or(0.0);
  ASSERT_GT(area, 30.0);
  const Vec2 at = run.player_pos;
  auto ahead = put(f, "leaf_weasel", {reach * 0.5, 0.0});
  auto beyond_upper = put(f, "leaf_weasel", {reach * 0.5 + area * 0.7, -4.0});
  auto beyond_lower = put(f, "leaf_weasel", {reach * 0.5 + area * 0.7, 4.0});
  auto behind = put(f, "leaf_weasel", {-reach * 0.5, -4.0});
  auto behind_too = put(f, "leaf_weasel", {-reach * 0.5, 4.0});
  // The view's right edge runs between the unit ahead and the two beyond it.
  const Vec2 half = Depth::half_world_view(run.view_size);
  run.camera = {at.x + reach * 0.5 + area * 0.35 - half.x, at.y};
  ASSERT_TRUE(Targeting::visible(run, *ahead));
  ASSERT_FALSE(Targeting::visible(run, *beyond_upper));
  ASSERT_FALSE(Targeting::visible(run, *beyond_lower));
  ASSERT_TRUE(Targeting::visible(run, *behind));
  const SkillSolution smart = Targeting::smart_skill(run, whip);
  ASSERT_TRUE(smart.ready);
  EXPECT_LT(smart.direction.x, 0.0) << "score " << smart.score;
  EXPECT_DOUBLE_EQ(smart.score, 2.0);
  (void)behind_too;
}

// The claw's strike reaches the units inside its fan only: its arc is the row's, in degrees (140), so a unit at
// 95 degrees from the heading is left out as one behind the traveler is, and one at 60 degrees is struck.
TEST(Targeting, TheClawsStrikeKeepsToItsFan) {
  CrowdFixture f;
  ::Run& run = f.run;
  const SkillSnapshot claw = Weapons::skill_snapshot("claw", 1.0, {});
  ASSERT_DOUBLE_EQ(claw.arc, 140.0);
  const double d = claw.reach * 0.6;
  const Vec2 heading{1.0, 0.0};
  const auto at = [&](double degrees) { return Vec2::from_angle(degrees * std::numbers::pi / 180.0) * d; };
  auto ahead = put(f, "leaf_weasel", at(0.0));
  auto inside = put(f, "leaf_weasel", at(60.0));
  auto outside = put(f, "leaf_weasel", at(-95.0));
  auto behind = put(f, "leaf_weasel", at(180.0));
  const Targeting::Units struck =
      Targeting::skill_targets(run, claw, run.player_pos, heading, run.player_pos + heading * d, true);
  const auto has = [&](const std::shared_ptr<EnemyUnit>& u) {
    return std::find(struck.begin(), struck.end(), u) != struck.end();
  };
  EXPECT_TRUE(has(ahead));
  EXPECT_TRUE(has(inside));
  EXPECT_FALSE(has(outside));
  EXPECT_FALSE(has(behind));
}

// A claw's smart aim tries each candidate's heading against the same gathered units: a unit's place in the fan is
// measured for each heading anew, so the heading toward the farther group of three wins over the nearer lone
// unit it tried first, and reaches what the plain query gives for it.
TEST(Targeting, SmartClawAimJudgesEachHeadingsOwnFan) {
  CrowdFixture f;
  ::Run& run = f.run;
  SkillSnapshot skill = Weapons::skill_snapshot("claw", 1.0, {});
  skill.targets = 8;
  skill.wave_targets.reset();
  const double reach = skill.reach;
  auto lone = put(f, "leaf_weasel", {reach * 0.3, 0.0});
  for (const double y : {-12.0, 0.0, 12.0}) put(f, "leaf_weasel", {-reach * 0.6, y});
  const SkillSolution smart = Targeting::smart_skill(run, skill);
  ASSERT_TRUE(smart.ready);
  EXPECT_LT(smart.direction.x, 0.0);
  ASSERT_EQ(smart.units.size(), 3u);
  EXPECT_EQ(std::find(smart.units.begin(), smart.units.end(), lone), smart.units.end());
  EXPECT_EQ(smart.units, Targeting::skill_targets(run, skill, smart.origin, smart.direction, smart.point, true));
}

// A claw or arrow aim that reaches more units than its target count keeps the nearest ones, equal distances by
// id: what the plain query gives for the chosen heading, however the search finds it.
TEST(Targeting, SmartSkillKeepsTheNearestUpToItsCount) {
  for (const char* weapon : {"claw", "arrow"}) {
    SCOPED_TRACE(weapon);
    CrowdFixture f;
    ::Run& run = f.run;
    SkillSnapshot skill = Weapons::skill_snapshot(weapon, 1.0, {});
    skill.targets = 2;
    skill.wave_targets.reset();
    const double reach = skill.reach;
    auto far = put(f, "leaf_weasel", {reach * 0.7, 0.0});
    auto upper = put(f, "leaf_weasel", {reach * 0.45, -3.0});
    auto lower = put(f, "leaf_weasel", {reach * 0.45, 3.0});
    auto middle = put(f, "leaf_weasel", {reach * 0.6, 0.0});
    const SkillSolution smart = Targeting::smart_skill(run, skill);
    ASSERT_TRUE(smart.ready);
    const Targeting::Units plain =
        Targeting::skill_targets(run, skill, smart.origin, smart.direction, smart.point, true);
    EXPECT_EQ(smart.units, plain);
    ASSERT_EQ(smart.units.size(), 2u);
    const auto first = upper->id < lower->id ? upper : lower;
    EXPECT_EQ(smart.units[0], first);
    EXPECT_EQ(smart.units[1], first == upper ? lower : upper);
    (void)far;
    (void)middle;
  }
}
