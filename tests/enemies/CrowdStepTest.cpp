// The crowd's fixed step: recycling, arrival, first sightings, walking and steering, the attack start under the
// busy caps, stuns, dashes into walls and contact.

#include <gtest/gtest.h>

#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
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
    // The others wait with their cooldown spent and start as soon as a busy one frees.
    const auto waiting = std::find_if(spitters.begin(), spitters.end(), [](const auto& u) { return u->warn <= 0.0; });
    EXPECT_LE((*waiting)->cooldown, 0.0);
    int steps = 0;
    while ((*waiting)->warn <= 0.0 && steps < 120) {
      f.crowd_steps(1);
      ++steps;
    }
    EXPECT_GT((*waiting)->warn, 0.0);
    EXPECT_LE(std::count_if(spitters.begin(), spitters.end(), [](const auto& u) { return Crowd::major_active(*u); }),
              cap);
  }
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
  f.crowd_steps(1);
  EXPECT_EQ(x->warn, 0.0);
  EXPECT_GE(x->cooldown, 0.8 - CrowdFixture::kStep);
  EXPECT_GE(x->recover, 0.4);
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

TEST(CrowdStep, ContactHurtsByTouchOrByTheDash) {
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
  EXPECT_EQ(f.run.pending_damage == 0.0 || f.run.pending_event->unit_id != pillar->id, true);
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
