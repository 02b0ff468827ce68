// The crowd's fixed step: recycling, arrival, first sightings, walking and steering, the attack start under the
// busy caps, stuns, dashes into walls and contact.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "profile/Profile.h"
#include "support/CrowdFixture.h"

namespace {

// Ready to attack now.
void ready(EnemyUnit& u) {
  u.cooldown = 0.0;
  u.recover = 0.0;
}

}  // namespace

TEST(CrowdStep, FarOffscreenNormalsAreRecycled) {
  CrowdFixture f;
  const Vec2 player = f.run.player_pos;
  const auto far = f.place("blob", player - Vec2{600.0, 0.0});
  const auto near = f.place("blob", player - Vec2{500.0, 0.0});
  const auto elite = f.place("charger", player + Vec2{0.0, 420.0} + Vec2{580.0, 0.0});
  for (const auto& u : {far, near, elite}) u->base_speed = 0.0;  // they stay where they are
  f.crowd_steps(119);                                            // 1.98 s off screen
  EXPECT_TRUE(far->alive);
  f.crowd_steps(7);  // 2.1 s
  EXPECT_FALSE(far->alive);
  EXPECT_TRUE(near->alive) << "500 px away is kept";
  EXPECT_TRUE(elite->alive) << "only normals are recycled";
  EXPECT_EQ(f.crowd().units.size(), 2U);
}

// The off-screen clock runs outside the view grown by 24 px: a far normal 20 px beyond the view's edge is still on
// screen for it, one 28 px beyond is recycled.
TEST(CrowdStep, TheOffScreenClockStartsTwentyFourPixelsOutsideTheView) {
  CrowdFixture f;
  f.run.player_pos = {150.0, 480.0};
  f.run.camera = {850.0, 480.0};
  const double edge = f.run.camera.x + f.run.view_size.x / 2.0;
  const auto inside = f.place("blob", {edge + 20.0, f.run.camera.y});
  const auto outside = f.place("blob", {edge + 28.0, f.run.camera.y - 60.0});
  for (const auto& u : {inside, outside}) u->base_speed = 0.0;
  inside->pos = {edge + 20.0, f.run.camera.y};
  outside->pos = {edge + 28.0, f.run.camera.y - 60.0};
  f.crowd_steps(130);
  EXPECT_TRUE(inside->alive);
  EXPECT_EQ(inside->outside, 0.0);
  EXPECT_FALSE(outside->alive);
}

// Sight and separation are refreshed for every unit once in six steps, spread over the units by id: a unit's turn
// is the step whose sixth is its id's.
TEST(CrowdStep, EveryUnitRefreshesItsSightOnceInSixSteps) {
  CrowdFixture f;
  std::vector<std::shared_ptr<EnemyUnit>> units;
  for (int i = 0; i < 6; ++i) {
    const auto u = f.place("blob", f.run.player_pos + Vec2{200.0, -150.0 + 60.0 * i});
    u->base_speed = 0.0;
    u->sight = false;
    units.push_back(u);
  }
  std::set<int> residues;
  for (const auto& u : units) residues.insert(u->id % 6);
  ASSERT_EQ(residues.size(), 6U);
  std::set<int> frames;
  for (int step = 0; step < 6; ++step) {
    f.crowd_steps(1);
    frames.insert(f.crowd().separation_frame);
    for (const auto& u : units)
      EXPECT_EQ(u->sight, frames.contains(u->id % 6)) << "unit " << u->id << ", step " << step;
  }
  EXPECT_EQ(frames.size(), 6U);
}

// Without sight a unit follows the path field around the obstacle, not the blocked straight line.
TEST(CrowdStep, WithoutSightTheWayAroundIsTaken) {
  CrowdFixture f;
  f.run.player_pos = {640.0, 480.0};
  f.run.camera = f.run.player_pos;
  f.run.arena->update(f.run.player_pos, 1.0);
  const auto u = f.place("blob", {640.0, 250.0});  // the courtyard's centre piece stands between
  u->pos = {640.0, 250.0};
  u->base_speed = 0.0;
  f.crowd_steps(6);
  EXPECT_FALSE(u->sight);
  EXPECT_GT(std::abs(u->nav_dir.x), 0.2) << "heads round the centre piece";
}

// Auras are worked out again every 0.25 s, or at once when a support unit comes or goes: a unit that walks into a
// lantern's aura between two refreshes gains its speed at the next one.
TEST(CrowdStep, AurasRefreshEveryQuarterSecond) {
  CrowdFixture f;
  const auto lantern = f.place("lantern", f.run.player_pos + Vec2{150.0, 0.0});
  const auto walker = f.place("blob", f.run.player_pos + Vec2{-300.0, 0.0});
  for (const auto& u : {lantern, walker}) u->base_speed = 0.0;
  f.crowd_steps(1);
  EXPECT_EQ(walker->support_bonus, 0.0);
  walker->pos = lantern->pos + Vec2{30.0, 0.0};
  f.crowd_steps(1);
  EXPECT_EQ(walker->support_bonus, 0.0) << "not before the next refresh";
  f.crowd_steps(16);
  EXPECT_DOUBLE_EQ(walker->support_bonus, 0.15);
}

// A support unit's aura comes on or goes out within the step where that happens, forcing a refresh: at the step's
// start for one that left the view, at its end for one that arrived during it.
TEST(CrowdStep, AnAuraThatComesOnOrGoesOutRefreshesAtOnce) {
  CrowdFixture f;
  const auto lantern = f.place("lantern", f.run.player_pos + Vec2{150.0, 0.0});
  const auto walker = f.place("blob", lantern->pos + Vec2{30.0, 0.0});
  for (const auto& u : {lantern, walker}) u->base_speed = 0.0;
  lantern->arrival = 0.5 * CrowdFixture::kStep;
  f.crowd_steps(1);
  EXPECT_TRUE(lantern->aura_active) << "arrived in the step";
  EXPECT_DOUBLE_EQ(walker->support_bonus, 0.15) << "lit at the step's end, not a quarter second later";
  lantern->pos = f.run.player_pos + Vec2{0.0, 900.0};
  f.crowd_steps(1);
  EXPECT_FALSE(lantern->aura_active);
  EXPECT_EQ(walker->support_bonus, 0.0) << "out of the view at the step's start";
}

// The step ends with every unit's drawing velocity: the blend toward this step's motion, none after a jump.
TEST(CrowdStep, EndsWithEachUnitsDrawingVelocity) {
  CrowdFixture f;
  const auto walker = f.place("blob", f.run.player_pos + Vec2{150.0, 0.0});
  const auto jumper = f.place("blob", f.run.player_pos + Vec2{-150.0, 0.0});
  for (const auto& u : f.crowd().units) {
    u->previous_pos = u->pos;
    u->motion_velocity = {30.0, -12.0};
  }
  jumper->previous_pos = jumper->pos - Vec2{100.0, 0.0};  // 100 px within the step
  f.crowd_steps(1);
  const Vec2 v = (walker->pos - walker->previous_pos) / CrowdFixture::kStep;
  ASSERT_GT(v.length_squared(), 0.0) << "the walker walked";
  EXPECT_EQ(walker->motion_velocity, Vec2(30.0, -12.0).lerp(v, 0.65));
  EXPECT_EQ(jumper->motion_velocity, Vec2{});
}

// An attack starts only with the cooldown and recovery spent and no area of the unit's still running, and strikes
// only when its whole windup has passed.
TEST(CrowdStep, AttacksStartAndStrikeOnlyWhenTheirTimesAreUp) {
  struct Case {
    const char* name;
    std::function<void(EnemyUnit&)> setup;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"ready", [](EnemyUnit&) {}, true},
      {"cooldown left", [](EnemyUnit& u) { u.cooldown = 0.3; }, false},
      {"recovering", [](EnemyUnit& u) { u.recover = 0.3; }, false},
      {"its area still running",
       [](EnemyUnit& u) {
         u.attack.active = 0.3;
         u.hazard_age = 0.0;
         u.hazard_left = 0.3;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdFixture f;
    const auto u = f.place("spitter", f.run.player_pos + Vec2{160.0, 0.0});
    u->base_speed = 0.0;
    ready(*u);
    c.setup(*u);
    f.crowd_steps(1);
    EXPECT_EQ(u->warn > 0.0, c.starts);
  }
  CrowdFixture f;
  const auto u = f.place("spitter", f.run.player_pos + Vec2{160.0, 0.0});
  u->base_speed = 0.0;
  u->attack = EnemyActions::profile(f.spec_of(*u));
  u->warn = 0.3;
  const double cooldown = u->cooldown;
  f.crowd_steps(1);
  EXPECT_NEAR(u->warn, 0.3 - CrowdFixture::kStep, 1e-12) << "still winding up";
  EXPECT_NEAR(u->cooldown, cooldown - CrowdFixture::kStep, 1e-9) << "not struck yet: no new cooldown";
}

// A boss below half its health attacks enraged; from difficulty 4 (at 0.65 of its health) or 5 (at 0.75) it
// takes its next move early; a pending return makes the "折返回袭" dash.
TEST(CrowdStep, BossesChooseTheirMoveByHealthDifficultyAndReturn) {
  struct Case {
    const char* name;
    int difficulty;
    double health;
    const char* move;  // keeper: dash, ring, slam
    double cooldown;
  };
  const std::vector<Case> cases = {
      {"calm", 0, 0.6, "dash", 3.1},
      {"enraged below half", 0, 0.45, "dash", 3.1 * 0.86},
      {"difficulty 3 never skips", 3, 0.6, "dash", 3.1},
      {"difficulty 4 at 0.6 skips ahead", 4, 0.6, "ring", 2.8},
      {"difficulty 4 at 0.7 does not", 4, 0.7, "dash", 3.1},
      {"difficulty 5 at 0.7 skips ahead", 5, 0.7, "ring", 2.8},
      {"difficulty 5 at 0.8 does not", 5, 0.8, "dash", 3.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdFixture f;
    f.run.difficulty = c.difficulty;
    const auto boss = f.place("keeper", f.run.player_pos + Vec2{150.0, 0.0});
    boss->base_speed = 0.0;
    boss->hp = boss->max_hp * c.health;
    ready(*boss);
    f.crowd_steps(1);
    ASSERT_GT(boss->warn, 0.0);
    EXPECT_EQ(boss->attack.special, c.move);
    EXPECT_NEAR(boss->attack.cooldown, c.cooldown, 1e-9);
  }

  CrowdFixture f;
  const auto boss = f.place("keeper", f.run.player_pos + Vec2{150.0, 0.0});
  boss->base_speed = 0.0;
  ready(*boss);
  boss->return_pending = true;
  f.crowd_steps(1);
  EXPECT_FALSE(boss->return_pending);
  EXPECT_EQ(boss->attack.source, "折返回袭");
  EXPECT_NEAR(boss->warn, 0.65, 1e-12);
  EXPECT_EQ(boss->attack.active, 0.32);
  EXPECT_NEAR(boss->attack.reach.value_or(0.0), boss->attack.speed * 0.32, 1e-9);
  EXPECT_TRUE(boss->attack.continuation);
}

// A thief goes for the first remnant nearer than 58 px in clear sight; without one it waits half a second.
TEST(CrowdStep, AThiefStealsOnlyANearRemnant) {
  for (const double gap : {50.0, 60.0}) {
    SCOPED_TRACE(gap);
    CrowdFixture f;
    const auto thief = f.place("soul_thief", f.run.player_pos + Vec2{150.0, 0.0});
    thief->base_speed = 0.0;
    ready(*thief);
    const auto& spec = f.run.rules->enemy_specs[static_cast<size_t>(f.run.rules->spec_index("shell"))];
    f.run.combat->remnant(thief->pos + Vec2{0.0, gap}, spec, f.run);
    ASSERT_EQ(f.run.combat->remnants.size(), 1U);
    f.crowd_steps(1);
    if (gap < 58.0) {
      EXPECT_NEAR(thief->warn, 0.9, 1e-12);
      EXPECT_EQ(thief->attack.kind, ActionKind::steal);
      EXPECT_EQ(thief->attack.cooldown, 3.0);
      EXPECT_EQ(thief->attack.radius, 28.0);
      EXPECT_EQ(thief->attack.damage_scale, 0.0);
      EXPECT_EQ(thief->attack.source, "夺取残影");
      EXPECT_EQ(thief->steal_target, f.run.combat->remnants[0].id);
      EXPECT_EQ(thief->attack_point, f.run.combat->remnants[0].pos);
    } else {
      EXPECT_EQ(thief->warn, 0.0);
      EXPECT_NEAR(thief->cooldown, 0.5, 1e-12);
    }
  }
}

// A ready cycling unit is measured against the template due in its turn, also once its turn has moved on since
// the last step: between a short and a long template's range it waits at the first and starts the second.
TEST(CrowdStep, AReadyCyclingUnitMeetsTheRangeOfTheTemplateNowDue) {
  CrowdFixture f;
  const EnemySpec* row = nullptr;
  int64_t short_turn = 0;
  int64_t long_turn = 0;
  for (const EnemySpec& spec : f.run.rules->enemy_specs) {
    if (spec.behavior != "roster" || spec.map != "courtyard") continue;
    for (int64_t a = 0; a < static_cast<int64_t>(spec.roster_actions.size()) && row == nullptr; ++a) {
      for (int64_t b = 0; b < static_cast<int64_t>(spec.roster_actions.size()); ++b) {
        const EnemyAction& near = Roster::attack(spec, a);
        const EnemyAction& far = Roster::attack(spec, b);
        if (far.trigger_range - near.trigger_range >= 20.0 && far.trigger_range <= 200.0 && far.windup > 0.0) {
          row = &spec;
          short_turn = a;
          long_turn = b;
          break;
        }
      }
    }
    if (row != nullptr) break;
  }
  ASSERT_NE(row, nullptr) << "a roster row of this map with two templates of different ranges";
  const double between =
      (Roster::attack(*row, short_turn).trigger_range + Roster::attack(*row, long_turn).trigger_range) / 2.0;
  const auto u = f.place(row->id, f.run.player_pos + Vec2{between, 0.0});
  u->base_speed = 0.0;
  u->pos = f.run.player_pos + Vec2{between, 0.0};
  ready(*u);
  u->action = short_turn;
  f.crowd_steps(1);
  EXPECT_EQ(u->warn, 0.0);
  ready(*u);
  u->action = long_turn;
  f.crowd_steps(1);
  EXPECT_GT(u->warn, 0.0);
}

// A roster line in the open keeps every one of its points.
TEST(CrowdStep, ARosterLineInTheOpenKeepsAllItsPoints) {
  CrowdFixture f;
  const auto u = f.place("root_lancer", f.run.player_pos + Vec2{100.0, 0.0});
  u->base_speed = 0.0;
  ready(*u);
  const AttackProfile profile = EnemyActions::profile(f.spec_of(*u), u->action);
  ASSERT_EQ(profile.pattern, AreaPattern::line);
  f.crowd_steps(1);
  ASSERT_GT(u->warn, 0.0);
  ASSERT_TRUE(u->attack.clipped);
  AttackProfile aimed = profile;
  aimed.direction = {-1.0, 0.0};
  EXPECT_EQ(u->attack.clipped_centers.size(), EnemyActions::area_centers(aimed, u->pos, u->pos).size());
  EXPECT_EQ(u->attack.point_indices.front(), 0);
}

// An exclusive windup holds the unit where it stands, unpushed by its neighbours; an ordinary one does not.
TEST(CrowdStep, AnExclusiveWindupIsNotPushedApart) {
  for (const bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive);
    CrowdFixture f;
    const Vec2 at = f.run.player_pos + Vec2{200.0, 0.0};
    const auto u = f.place("twig_hopper", at);
    const auto other = f.place("blob", at);
    u->pos = at;
    other->pos = at + Vec2{2.0, 0.0};
    for (const auto& v : {u, other}) v->base_speed = 0.0;
    u->attack = EnemyActions::profile(f.spec_of(*u));
    u->attack.exclusive = exclusive;
    u->warn = 0.3;
    f.crowd_steps(6);
    EXPECT_EQ(u->pos == at, exclusive);
  }
}

// When a dash ends, an owed return leaves 0.15 s and a queued follow-up 0.2 s before the next attack; a dashing
// boss keeps its full speed however near the traveler.
TEST(CrowdStep, TheEndOfADashSetsWhatComesNext) {
  for (const bool returning : {true, false}) {
    SCOPED_TRACE(returning);
    CrowdFixture f;
    const auto boss = f.place("keeper", f.run.player_pos + Vec2{300.0, 0.0});
    boss->attack = AttackProfile(Expedition::move_data("dash", 0));
    boss->aim = {0.0, 1.0};
    boss->dash = CrowdFixture::kStep * 0.5;
    if (returning) {
      boss->return_pending = true;
    } else {
      boss->queued_attack = std::make_shared<const AttackProfile>(boss->attack);
    }
    f.crowd_steps(1);
    EXPECT_EQ(boss->dash, 0.0);
    EXPECT_NEAR(boss->cooldown, returning ? 0.15 : 0.2, 1e-12);
  }

  CrowdFixture f;
  const auto boss = f.place("keeper", f.run.player_pos + Vec2{60.0, 0.0});
  boss->pos = f.run.player_pos + Vec2{60.0, 0.0};
  boss->attack = AttackProfile(Expedition::move_data("dash", 0));
  boss->aim = {0.0, 1.0};
  boss->dash = 0.3;
  const Vec2 before = boss->pos;
  f.crowd_steps(1);
  EXPECT_NEAR(boss->pos.y - before.y, 250.0 * CrowdFixture::kStep, 1e-9);
}

// A running area is advanced every step until it has lasted its active time.
TEST(CrowdStep, ARunningAreaAdvancesEveryStep) {
  CrowdFixture f;
  const auto u = f.place("spitter", f.run.player_pos + Vec2{160.0, 0.0});
  u->base_speed = 0.0;
  u->attack.kind = ActionKind::area;
  u->attack.active = 0.3;
  u->hazard_age = 0.0;
  u->hazard_left = 0.3;
  f.crowd_steps(1);
  EXPECT_NEAR(u->hazard_left, 0.3 - CrowdFixture::kStep, 1e-12);
}

// Bolts need a line to the traveler clear of obstacles by 3 px, a theft one to its remnant clear by 1 px, and a
// roster line that sees none of its points waits 0.7 s. The courtyard's centre piece stands at (640, 360), 34 px
// round.
TEST(CrowdStep, AttacksNeedTheirLinesClear) {
  for (const auto& [clearance, starts] : {std::pair{3.4, true}, std::pair{2.6, false}}) {
    SCOPED_TRACE(clearance);
    CrowdFixture f;
    const double y = 360.0 - 34.0 - clearance;
    f.run.player_pos = {510.0, y};
    f.run.camera = {640.0, y};
    const auto u = f.place("spitter", {770.0, y});
    u->pos = {770.0, y};
    u->base_speed = 0.0;
    ready(*u);
    f.crowd_steps(1);
    EXPECT_EQ(u->warn > 0.0, starts);
  }
  for (const auto& [clearance, steals] : {std::pair{1.1, true}, std::pair{0.9, false}}) {
    SCOPED_TRACE(clearance);
    CrowdFixture f;
    const double y = 360.0 - 34.0 - clearance;
    f.run.player_pos = {640.0, 150.0};
    f.run.camera = {640.0, 300.0};
    const auto thief = f.place("soul_thief", {612.0, y});
    thief->pos = {612.0, y};
    thief->base_speed = 0.0;
    ready(*thief);
    const auto& spec = f.run.rules->enemy_specs[static_cast<size_t>(f.run.rules->spec_index("shell"))];
    f.run.combat->remnant({662.0, y}, spec, f.run);
    f.crowd_steps(1);
    EXPECT_EQ(thief->warn > 0.0, steals);
  }
  CrowdFixture f;
  f.run.player_pos = {640.0, 402.0};
  f.run.camera = {640.0, 360.0};
  const auto lancer = f.place("root_lancer", {640.0, 317.0});
  lancer->pos = {640.0, 317.0};
  lancer->base_speed = 0.0;
  ready(*lancer);
  f.crowd_steps(1);
  EXPECT_EQ(lancer->warn, 0.0);
  EXPECT_NEAR(lancer->cooldown, 0.7, 1e-12);
}

// A knockback moves the unit and fades by 500 px/s every second.
TEST(CrowdStep, AKnockbackFadesAtFiveHundredPerSecond) {
  CrowdFixture f;
  const auto u = f.place("blob", f.run.player_pos + Vec2{300.0, 0.0});
  u->base_speed = 0.0;
  u->pos = f.run.player_pos + Vec2{300.0, 0.0};
  u->knock = {120.0, 0.0};
  const Vec2 before = u->pos;
  f.crowd_steps(1);
  EXPECT_NEAR(u->pos.x - before.x, 120.0 * CrowdFixture::kStep, 1e-9);
  EXPECT_NEAR(u->knock.x, 120.0 - 500.0 * CrowdFixture::kStep, 1e-9);
  f.crowd_steps(20);
  EXPECT_EQ(u->knock, Vec2()) << "it stops at zero";
}

TEST(CrowdStep, AnArrivingUnitOnlyArrives) {
  CrowdFixture f;
  Profile& p = f.with_profile();
  const auto u = f.place("lantern", f.run.player_pos + Vec2{150.0, 0.0});
  u->arrival = 0.1;
  u->stun = 0.5;
  const Vec2 at = u->pos;
  f.crowd_steps(3);
  EXPECT_EQ(u->pos, at);
  EXPECT_EQ(u->stun, 0.5) << "no timer runs";
  EXPECT_FALSE(u->encountered);
  EXPECT_FALSE(p.entry("lantern").encountered);
  EXPECT_NEAR(u->arrival, 0.05, 1e-12);
  while (u->arrival > 0.0) f.crowd_steps(1);
  EXPECT_FALSE(u->encountered) << "the step that ends the arrival does nothing else";
  f.crowd_steps(1);
  EXPECT_TRUE(u->encountered);
  EXPECT_LT(u->stun, 0.5);
}

TEST(CrowdStep, ANewEnemyIsAnnouncedOnceEver) {
  CrowdFixture f;
  Profile& p = f.with_profile();
  f.place("lantern", f.run.player_pos + Vec2{150.0, 0.0});
  f.crowd_steps(1);
  EXPECT_EQ(f.run.notice, "新敌 · 鸣灯侍");
  EXPECT_DOUBLE_EQ(f.run.notice_time, 2.0);
  EXPECT_TRUE(p.entry("lantern").encountered);

  // The profile knows it now: another one, in this run or the next, is not announced again.
  f.run.notice.clear();
  f.run.rules->enemy_specs[static_cast<size_t>(f.run.rules->spec_index("lantern"))].quota = 0;
  f.place("lantern", f.run.player_pos + Vec2{-150.0, 0.0});
  f.crowd_steps(1);
  EXPECT_EQ(f.run.notice, "");

  // Ids that are not introduced are recorded quietly; the candle pillar is never seen at all.
  f.place("blob", f.run.player_pos + Vec2{0.0, 150.0});
  f.place("encounter_candle_pillar", f.run.player_pos + Vec2{0.0, -150.0});
  f.crowd_steps(1);
  EXPECT_EQ(f.run.notice, "");
  EXPECT_TRUE(p.entry("blob").encountered);
  EXPECT_FALSE(p.entry("encounter_candle_pillar").encountered);
}

TEST(CrowdStep, BusyCapsLimitWindups) {
  for (const int stage : {0, 2}) {
    SCOPED_TRACE(stage);
    CrowdFixture f;
    f.run.stage_index = stage;
    f.run.rules->enemy_specs[static_cast<size_t>(f.run.rules->spec_index("spitter"))].quota = 0;
    std::vector<std::shared_ptr<EnemyUnit>> spitters;
    for (int i = 0; i < 7; ++i) {
      spitters.push_back(f.place("spitter", f.run.player_pos + Vec2::from_angle(2.0 + i * 0.35) * 200.0));
      ready(*spitters.back());
    }
    f.crowd_steps(1);
    const auto winding = [&] {
      return std::count_if(spitters.begin(), spitters.end(), [](const auto& u) { return u->warn > 0.0; });
    };
    const long cap = 4 + std::min(2, stage);
    EXPECT_EQ(winding(), cap);
    // The others wait with their cooldown spent and start as soon as busy ones free; one stays busy longer, and
    // counts once.
    const auto waiting = std::find_if(spitters.begin(), spitters.end(), [](const auto& u) { return u->warn <= 0.0; });
    EXPECT_LE((*waiting)->cooldown, 0.0);
    const long waiting_count = static_cast<long>(spitters.size()) - cap;
    (*std::find_if(spitters.begin(), spitters.end(), [](const auto& u) { return u->warn > 0.0; }))->warn = 3.0;
    int steps = 0;
    while ((*waiting)->warn <= 0.0 && steps < 120) {
      f.crowd_steps(1);
      ++steps;
    }
    EXPECT_GT((*waiting)->warn, 0.0);
    EXPECT_EQ(std::count_if(spitters.begin(), spitters.end(), [](const auto& u) { return Crowd::major_active(*u); }),
              1 + waiting_count)
        << "all the waiting ones start beside the one still busy";
  }

  // Elites and bosses: two busy at most, the third starting as soon as one frees.
  CrowdFixture f;
  std::vector<std::shared_ptr<EnemyUnit>> weavers;
  for (int i = 0; i < 3; ++i) {
    weavers.push_back(f.place("weaver", f.run.player_pos + Vec2::from_angle(2.0 + i * 0.6) * 200.0));
    ready(*weavers.back());
  }
  f.crowd_steps(1);
  const auto busy = [&] {
    return std::count_if(weavers.begin(), weavers.end(), [](const auto& u) { return Crowd::major_active(*u); });
  };
  EXPECT_EQ(busy(), 2);
  const auto third = std::find_if(weavers.begin(), weavers.end(), [](const auto& u) { return u->warn <= 0.0; });
  ASSERT_NE(third, weavers.end());
  // One of the two stays busy, the other gives up its attack: the third may start beside the first at once.
  bool kept = false;
  for (const auto& u : weavers) {
    if (u->warn <= 0.0) continue;
    if (!kept) {
      u->warn = 4.0;
      kept = true;
    } else {
      u->warn = 0.0;
      u->cooldown = 100.0;
    }
  }
  f.crowd_steps(1);
  EXPECT_GT((*third)->warn, 0.0);
  EXPECT_EQ(busy(), 2);
}

TEST(CrowdStep, MapHazardsInTheirStrikeHoldBackStrongEnemies) {
  CrowdFixture f;
  const auto elite = f.place("charger", f.run.player_pos + Vec2{150.0, 0.0});
  f.run.environment_hazards.resize(2);
  for (auto& h : f.run.environment_hazards) h.left = -0.2;  // both striking
  ready(*elite);
  f.crowd_steps(1);
  EXPECT_EQ(elite->warn, 0.0);
  f.run.environment_hazards[0].left = -0.4;  // one is over
  f.crowd_steps(1);
  EXPECT_GT(elite->warn, 0.0);
}

TEST(CrowdStep, AttackStartNeedsRangeViewAndSight) {
  CrowdFixture f;
  const auto spitter = f.place("spitter", f.run.player_pos + Vec2{280.0, 0.0});
  spitter->base_speed = 0.0;
  ready(*spitter);
  f.crowd_steps(1);
  EXPECT_EQ(spitter->warn, 0.0) << "beyond the 270 px trigger range";
  spitter->pos = f.run.player_pos + Vec2{200.0, 0.0};
  f.crowd_steps(1);
  EXPECT_NEAR(spitter->warn, 0.6, 1e-12);
  EXPECT_EQ(spitter->aim, Vec2(-1.0, 0.0));
  EXPECT_EQ(spitter->attack.direction, std::optional<Vec2>(Vec2{-1.0, 0.0}));

  // A spitter behind the centre piece does not shoot at what it cannot see.
  CrowdFixture g;
  g.run.player_pos = {640.0, 460.0};
  g.run.camera = g.run.player_pos;
  const auto hidden = g.place("spitter", {640.0, 270.0});
  hidden->base_speed = 0.0;
  ready(*hidden);
  g.crowd_steps(1);
  EXPECT_EQ(hidden->warn, 0.0);
}

TEST(CrowdStep, StunsFreezeOrdinaryWindupsAndCancelExclusiveOnes) {
  CrowdFixture f;
  const auto u = f.place("charger", f.run.player_pos + Vec2{150.0, 0.0});
  u->warn = 0.5;
  u->stun = 0.1;
  f.crowd_steps(6);  // the stun ends
  EXPECT_NEAR(u->warn, 0.5, 1e-12);
  f.crowd_steps(1);
  EXPECT_NEAR(u->warn, 0.5 - CrowdFixture::kStep, 1e-12) << "and the windup resumes";

  const auto x = f.place("twig_hopper", f.run.player_pos + Vec2{-150.0, 0.0});
  x->attack.exclusive = true;
  x->warn = 0.5;
  x->stun = 0.2;
  x->cooldown = 0.1;
  x->air_height = 6.0;
  x->moving_distance = 3.0;
  f.crowd_steps(1);
  EXPECT_EQ(x->warn, 0.0);
  EXPECT_DOUBLE_EQ(x->cooldown, 0.8);
  EXPECT_DOUBLE_EQ(x->recover, 0.4);
  EXPECT_EQ(x->air_height, 0.0) << "a stun cuts a hop";
  EXPECT_EQ(x->moving_distance, 0.0) << "a stunned unit walks nothing this step";
}

TEST(CrowdStep, DashesMoveAlongTheAimAndStopAtWalls) {
  CrowdFixture f;
  f.run.player_pos = {300.0, 800.0};
  f.run.camera = {640.0, 480.0};
  const auto u = f.place("charger", {500.0, 600.0});
  u->attack = EnemyActions::profile(f.spec_of(*u));
  u->aim = {1.0, 0.0};
  u->dash = 0.65;
  const Vec2 start = u->pos;
  f.crowd_steps(10);
  EXPECT_NEAR(u->pos.x - start.x, 175.0 * 10 * CrowdFixture::kStep, 1e-6);
  EXPECT_NEAR(u->pos.y, start.y, 1e-9);

  // A boss's wall dash into the centre piece stuns it for 1 s; an ordinary dash just stops.
  for (const char* key : {"wall_dash", "dash"}) {
    SCOPED_TRACE(key);
    CrowdFixture g;
    g.run.player_pos = {200.0, 800.0};
    const auto boss = g.place("colossus", {640.0, 450.0});
    boss->attack = AttackProfile(Expedition::move_data(key, 0));
    boss->aim = {0.0, -1.0};
    boss->dash = boss->attack.active;
    int steps = 0;
    while (boss->dash > 0.0 && steps < 60) {
      g.crowd_steps(1);
      ++steps;
    }
    EXPECT_LT(steps, 20) << "stopped short by the wall";
    const bool wall = std::string(key) == "wall_dash";
    EXPECT_EQ(boss->stun, wall ? 1.0 : 0.0);
    EXPECT_EQ(boss->mechanic_vulnerable, wall ? 1.0 : 0.0);
    EXPECT_EQ(boss->flash, wall ? 0.18 : 0.0);
    if (wall) {
      EXPECT_GE(boss->cooldown, 1.0);
    }
    EXPECT_EQ(g.sound.count(CueName::shield_break), wall ? 1 : 0);
  }
}

TEST(CrowdStep, UnitsSteerAroundObstaclesAndKeepApart) {
  CrowdFixture f;
  f.run.player_pos = {640.0, 470.0};
  f.run.arena->update(f.run.player_pos, 1.0);
  const auto a = f.place("blob", {640.0, 250.0});  // the centre piece stands between
  const auto b = f.place("blob", {640.0, 250.0});  // on the very same point
  f.crowd_steps(1);
  ASSERT_TRUE(f.run.arena->line_clear(a->pos, f.run.player_pos, a->radius) == false);
  double closest = 1e9;
  double apart = 0.0;
  for (int i = 0; i < 60 * 8; ++i) {
    f.crowd_steps(1);
    closest = std::min(closest, a->pos.distance_to(f.run.player_pos));
    if (i == 60) apart = a->pos.distance_to(b->pos);
    EXPECT_TRUE(f.run.arena->is_clear(a->pos, a->radius));
  }
  EXPECT_LT(closest, 30.0) << "found the way around";
  EXPECT_GT(apart, 8.0) << "the twins parted on the way";
  EXPECT_GT(a->walk_distance, 150.0);
}

// Separation reads a neighbour where its own step of this update left it: the unit stepped first has moved by the
// time the second one measures its push.
TEST(CrowdStep, SeparationSeesWhereANeighboursStepLeftIt) {
  CrowdFixture f;
  const Vec2 at = f.run.player_pos + Vec2{0.0, 200.0};
  const auto first = f.place("blob", at);
  for (int i = 0; i < 5; ++i) f.place("blob", at + Vec2{-300.0 + 120.0 * i, 150.0})->base_speed = 0.0;
  const auto second = f.place("blob", at + Vec2{6.0, 0.0});
  ASSERT_EQ(first->id % 6, second->id % 6) << "both refresh their push in the same step";
  first->base_speed = 0.0;
  second->base_speed = 0.0;
  first->knock = {300.0, 0.0};  // 5 px toward the second unit in its step
  f.crowd().separation_frame = first->id % 6 == 0 ? 5 : first->id % 6 - 1;
  const Vec2 second_before = second->pos;
  const Vec2 first_before = first->pos;
  f.crowd_steps(1);
  ASSERT_GT(first->pos.x - first_before.x, 3.0);

  const Vec2 d = second_before - first->pos;
  const double desired = first->radius + second->radius + 2.0;
  const Vec2 expected = (d * ((desired - d.length()) * 2.0 / d.length())).limit_length(60.0);
  EXPECT_NEAR(second->separate.x, expected.x, 1e-9);
  EXPECT_NEAR(second->separate.y, expected.y, 1e-9);
}

TEST(CrowdStep, ContactHurtsByTouchOrByTheDash) {
  // Touching is being nearer than the body radius and 6 px.
  for (const auto& [gap, hurts] : {std::pair{5.5, true}, std::pair{6.5, false}}) {
    CrowdFixture g;
    const auto blob = g.place("blob", g.run.player_pos + Vec2{20.0, 0.0});
    blob->base_speed = 0.0;
    blob->pos = g.run.player_pos + Vec2{blob->radius + gap, 0.0};
    g.crowd_steps(1);
    EXPECT_EQ(g.run.pending_damage > 0.0, hurts) << gap;
  }
  CrowdFixture f;
  const auto u = f.place("charger", f.run.player_pos + Vec2{10.0, 0.0});
  f.crowd_steps(1);
  EXPECT_DOUBLE_EQ(f.run.pending_damage, u->damage);
  ASSERT_TRUE(f.run.pending_event.has_value());
  EXPECT_EQ(f.run.pending_event->attack, "接触");
  EXPECT_EQ(f.run.pending_event->unit_id, u->id);
  EXPECT_EQ(f.run.pending_direction, Vec2(-1.0, 0.0));

  u->attack = EnemyActions::profile(f.spec_of(*u));
  u->attack.damage_scale = 1.5;
  u->aim = {-1.0, 0.0};
  u->dash = 0.3;
  u->pos = f.run.player_pos + Vec2{10.0, 0.0};
  f.crowd_steps(1);
  EXPECT_DOUBLE_EQ(f.run.pending_damage, u->damage * 1.5);
  EXPECT_EQ(f.run.pending_event->attack, "冲锋");
}

TEST(CrowdStep, TheCandlePillarNeverMovesNorHurts) {
  CrowdFixture f;
  const auto pillar = f.place("encounter_candle_pillar", f.run.player_pos + Vec2{12.0, 0.0});
  pillar->stationary_link = true;
  pillar->knock = {200.0, 0.0};
  f.place("blob", pillar->pos + Vec2{2.0, 0.0});
  const Vec2 at = pillar->pos;
  f.crowd_steps(30);
  EXPECT_EQ(pillar->pos, at);

  // Touching the traveler with a damage of its own, it still never hurts: an object does not touch.
  CrowdFixture g;
  const auto touching = g.place("encounter_candle_pillar", g.run.player_pos + Vec2{4.0, 0.0});
  touching->damage = 10.0;
  touching->pos = g.run.player_pos + Vec2{4.0, 0.0};
  g.crowd_steps(1);
  EXPECT_EQ(g.run.pending_damage, 0.0);
  EXPECT_FALSE(g.run.pending_event.has_value());
}

namespace {

// One step of a lone unit walking in the open, at a distance from the traveler straight along +x, so that the
// direction to the traveler is (-1, 0) and its perpendicular (0, 1). Answers the step's displacement divided by
// the step, and the unit's speed in that step.
struct Walk {
  Vec2 velocity;
  double speed = 0.0;
  int last_dir = 0;
};

Walk walk_one_step(const std::string& id, double distance, const std::function<void(EnemyUnit&)>& setup = {}) {
  CrowdFixture f;
  f.run.player_pos = {640.0, 800.0};
  f.run.camera = f.run.player_pos;
  const auto u = f.place(id, f.run.player_pos + Vec2{distance, 0.0});
  EXPECT_TRUE(u != nullptr) << id;
  if (!u) return {};
  u->pos = f.run.player_pos + Vec2{distance, 0.0};
  u->arrival = 0.0;
  u->recover = 0.0;
  u->side = 1;
  u->age = 0.0;
  u->sight = true;
  u->last_dir = 0;
  if (setup) setup(*u);
  const Vec2 before = u->pos;
  f.crowd_steps(1);
  return {(u->pos - before) / CrowdFixture::kStep, u->speed, u->last_dir};
}

}  // namespace

// The behaviour rules and the walking kinds over them, each at the distances where it changes, on one unit in
// the open (d: the direction to the traveler, p: its perpendicular, s: the unit's speed).
TEST(CrowdStep, BehavioursAndWalkingKindsMoveByTheirRules) {
  const Vec2 d{-1.0, 0.0};
  const Vec2 p{0.0, 1.0};
  const double step = CrowdFixture::kStep;
  struct Case {
    const char* name;
    const char* id;
    double distance;
    std::function<Vec2(double speed)> expected;
    std::function<void(EnemyUnit&)> setup = {};
  };
  const std::vector<Case> cases = {
      {"spit far: walks", "spitter", 200.0, [&](double s) { return d * s; }},
      {"spit mid: sways", "spitter", 120.0, [&](double) { return p * (std::sin(step * 0.8) * 9.0); }},
      {"spit near: backs off", "spitter", 100.0, [&](double s) { return -d * (s * 0.6); }},
      {"fan near: backs off", "weaver", 100.0, [&](double s) { return -d * (s * 0.6); }},
      {"support far: walks", "lantern", 170.0, [&](double s) { return d * s; }},
      {"support at 165: stands", "lantern", 165.0, [](double) { return Vec2{}; }},
      {"support at 120: stands", "lantern", 120.0, [](double) { return Vec2{}; }},
      {"support near: backs off", "lantern", 110.0, [&](double s) { return -d * (s * 0.6); }},
      {"ward near: backs off", "ward_attendant", 110.0, [&](double s) { return -d * (s * 0.6); }},
      {"root at 180: stands", "root_pod", 180.0, [](double) { return Vec2{}; }},
      {"root beyond: walks", "root_pod", 185.0, [&](double s) { return d * s; }},
      {"flank at 150: turns 55 degrees", "flanker", 150.0,
       [&](double s) { return d.rotated(55.0 * std::numbers::pi / 180.0) * s; }},
      {"flank close: sidesteps", "flanker", 40.0, [&](double s) { return p * s; }},
      {"flank just beyond 48: turns", "flanker", 50.0,
       [&](double s) { return d.rotated(55.0 * std::numbers::pi / 180.0) * s; }},
      {"flank far: walks", "flanker", 200.0, [&](double s) { return d * s; }},
      {"guard raised: along its facing at a third", "shield_guard", 200.0,
       [&](double s) {
         return Vec2{0, -1} * (s / 3.0);
       },
       [](EnemyUnit& u) {
         u.guard = 0.3;
         u.guard_dir = {0.0, -1.0};
       }},
      {"zigzag: swings on a sine", "flint_tick", 200.0,
       [&](double s) { return d.rotated(std::sin(step * 3.0) * 0.65) * s; }},
      {"kind flank near: turns 0.9", "paper_moth", 150.0, [&](double s) { return d.rotated(0.9) * s; }},
      {"kind flank far: walks", "paper_moth", 160.0, [&](double s) { return d * s; }},
      {"kite close: backs off at 0.75", "shard_thrower", 90.0, [&](double s) { return -d * (s * 0.75); }},
      {"kite mid: sidesteps at 0.45", "shard_thrower", 150.0, [&](double s) { return p * (s * 0.45); }},
      {"kite far: walks", "shard_thrower", 160.0, [&](double s) { return d * s; }},
      {"anchor near: stands", "thorn_bud", 185.0, [](double) { return Vec2{}; }},
      {"anchor far: walks", "thorn_bud", 195.0, [&](double s) { return d * s; }},
      {"hold near: stands", "branch_marshal", 115.0, [](double) { return Vec2{}; }},
      {"hold far: walks", "branch_marshal", 125.0, [&](double s) { return d * s; }},
      {"orbit close: backs off at 0.6", "ember_wisp", 60.0, [&](double s) { return -d * (s * 0.6); }},
      {"orbit mid: circles at 0.85", "ember_wisp", 160.0, [&](double s) { return p * (s * 0.85); }},
      {"orbit far: walks", "ember_wisp", 170.0, [&](double s) { return d * s; }},
      {"recovering: stands", "blob", 200.0, [](double) { return Vec2{}; }, [](EnemyUnit& u) { u.recover = 0.3; }},
      {"hopping: walks nothing", "blob", 200.0, [](double) { return Vec2{}; }, [](EnemyUnit& u) { u.hop_left = 0.3; }},
      {"an ambusher asleep: stands", "leaf_ambusher", 200.0, [](double) { return Vec2{}; }},
      {"an ambusher awake: walks", "leaf_ambusher", 200.0, [&](double s) { return d * s; },
       [](EnemyUnit& u) { u.awake = 0.3; }},
      {"orbit at 70: circles", "ember_wisp", 70.0, [&](double s) { return p * (s * 0.85); }},
      {"a boss near the traveler: at 0.3", "keeper", 60.0, [&](double s) { return d * (s * 0.3); }},
      {"a boss beyond 65 px: full speed", "keeper", 70.0, [&](double s) { return d * s; }},
      {"a boss whose area runs: stands", "keeper", 200.0, [](double) { return Vec2{}; },
       [](EnemyUnit& u) { u.hazard_left = 0.3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Walk w = walk_one_step(c.id, c.distance, c.setup);
    ASSERT_GT(w.speed, 0.0);
    const Vec2 want = c.expected(w.speed);
    EXPECT_NEAR(w.velocity.x, want.x, 1e-6);
    EXPECT_NEAR(w.velocity.y, want.y, 1e-6);
    // The walk cycle faces the way the unit walked across.
    EXPECT_EQ(w.last_dir, std::abs(want.x) < 1e-9 ? 0 : want.x > 0.0 ? 1 : -1);
  }
}

// Speed: the largest slow of a snare and the field slows; an elite keeps at least three quarters of its speed, a
// boss takes no slow; the wave and support bonuses add at most 0.35.
TEST(CrowdStep, SlowsAndBonusesSetTheSpeed) {
  struct Case {
    const char* name;
    const char* id;
    std::function<void(EnemyUnit&)> setup;
    double factor;
  };
  const std::vector<Case> cases = {
      {"snare on a normal", "blob",
       [](EnemyUnit& u) {
         u.snare_strength = 0.4;
         u.snare_left = 1.0;
       },
       0.6},
      {"the stronger field slow", "blob",
       [](EnemyUnit& u) {
         u.snare_strength = 0.2;
         u.snare_left = 1.0;
         u.field_slows["a"] = {0.3, 1.0};
         u.field_slows["b"] = {0.5, 1.0};
       },
       0.5},
      {"a snare near its end still slows", "blob",
       [](EnemyUnit& u) {
         u.snare_strength = 0.4;
         u.snare_left = 0.3;
       },
       0.6},
      {"a field slow near its end still slows", "blob",
       [](EnemyUnit& u) {
         u.field_slows["x"] = {0.3, 0.3};
       },
       0.7},
      {"a spent snare counts nothing", "blob",
       [](EnemyUnit& u) {
         u.snare_strength = 0.4;
         u.snare_left = 0.0;
       },
       1.0},
      {"an elite is slowed by a quarter at most", "charger",
       [](EnemyUnit& u) {
         u.snare_strength = 0.6;
         u.snare_left = 1.0;
       },
       0.75},
      {"an elite below the cap", "charger",
       [](EnemyUnit& u) {
         u.snare_strength = 0.2;
         u.snare_left = 1.0;
       },
       0.8},
      {"a boss takes no slow", "keeper",
       [](EnemyUnit& u) {
         u.snare_strength = 0.6;
         u.snare_left = 1.0;
       },
       1.0},
      {"bonuses capped at 1.35", "blob", [](EnemyUnit& u) { u.wave_bonus = 0.5; }, 1.35},
      {"a bonus below the cap", "blob", [](EnemyUnit& u) { u.wave_bonus = 0.2; }, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double base = 0.0;
    const Walk w = walk_one_step(c.id, 300.0, [&](EnemyUnit& u) {
      c.setup(u);
      base = u.base_speed;
    });
    EXPECT_NEAR(w.speed, base * c.factor, 1e-9);
  }
}

TEST(CrowdStep, ShiftedViewKeepsTheNoticeAndAttacksOnScreen) {
  // A unit off screen is neither seen nor allowed to start an attack, even within range.
  CrowdFixture f;
  f.with_profile();
  f.run.camera = f.run.player_pos + Vec2{400.0, 0.0};
  const auto u = f.place("spitter", f.run.player_pos + Vec2{-150.0, 0.0});
  u->base_speed = 0.0;
  ready(*u);
  f.crowd_steps(1);
  EXPECT_FALSE(u->encountered);
  EXPECT_EQ(u->warn, 0.0);
}
