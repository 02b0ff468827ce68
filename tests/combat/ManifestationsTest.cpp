// The traveler's arrows, fields and waves in flight: pierce and stop, walls, follow-ups leaving from where the
// traveler is, rifts sparing the swing's own targets and never made behind a wall, volleys, splits and blasts,
// aftershocks, and the arrow list's room.

#include "combat/Manifestations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/Definition.h"
#include "combat/Group.h"
#include "combat/Weapons.h"
#include "enemies/Roster.h"
#include "growth/RunStats.h"
#include "run/Arena.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

std::shared_ptr<EnemyUnit> tough(CrowdFixture& f, const std::string& id, Vec2 at) {
  auto unit = f.place(id, at);
  if (unit) unit->hp = unit->max_hp = 1000.0;  // none past an id's quota
  return unit;
}

}  // namespace

// An arrow of three targets among four enemies on its line stops at the third one's contact point.
TEST(Manifestations, AnArrowPiercesItsTargetsAndStopsAtTheLast) {
  CrowdFixture f;
  const Vec2 from = f.run.player_pos;
  const std::vector<std::string> ids = Roster::pool("courtyard", "normal");
  std::vector<std::shared_ptr<EnemyUnit>> line;
  for (int i = 0; i < 4; ++i) line.push_back(tough(f, ids[static_cast<size_t>(i)], from + Vec2{40.0 + 25.0 * i, 0.0}));
  AttackDefinition shot = Definition::attack(2, 1, 1.0, RunStats{});
  Manifestations& m = *f.run.manifestations;
  m.fire_burst(from, {1, 0}, shot);
  EXPECT_EQ(m.bolts[0].serial, Manifestations::FIRST_SERIAL);
  for (int i = 0; i < 30 && !m.bolts.empty(); ++i) m.update(kStep, f.run);
  EXPECT_TRUE(m.bolts.empty()) << "spent at its third target";
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(line[static_cast<size_t>(i)]->hp, 1000.0 - 24.0) << i;
  EXPECT_DOUBLE_EQ(line[3]->hp, 1000.0);
}

// A follow-up leaves from where the traveler stands when it falls due, and hits lightly.
TEST(Manifestations, FollowUpsLeaveFromTheTravelerAsTheyFallDue) {
  CrowdFixture f;
  RunStats stats;
  stats.arrow_power_rank = 1;  // one follow-up after 0.12 s at 0.1
  const AttackDefinition shot = Definition::attack(2, 1, 1.0, stats);
  Manifestations& m = *f.run.manifestations;
  const Vec2 start = f.run.player_pos;
  m.fire_burst(start, {1, 0}, shot);
  ASSERT_EQ(m.bursts.size(), 1U);
  for (int i = 0; i < 6; ++i) {
    f.run.player_pos = start + Vec2{0.0, 10.0 * (i + 1)};
    m.update(kStep, f.run);
  }
  EXPECT_EQ(m.bolts.size(), 1U) << "not yet at 0.1 s";
  f.run.player_pos = start + Vec2{0.0, 80.0};
  m.update(kStep, f.run);
  f.run.player_pos = start + Vec2{0.0, 90.0};
  m.update(kStep, f.run);
  ASSERT_EQ(m.bolts.size(), 2U);
  const PlayerBolt& follow = m.bolts[1];
  EXPECT_TRUE(follow.follow);
  EXPECT_DOUBLE_EQ(follow.damage, 2.4);
  // Due at 0.12 s, a fifth into the eighth step: a fifth of the way from 80 to 90 px.
  EXPECT_NEAR(follow.origin.y, start.y + 82.0, 1e-9) << "from where the traveler was as it fell due";
  EXPECT_NEAR(follow.pos.distance_to(follow.origin), 640.0 * (8.0 / 60.0 - 0.12), 1e-9)
      << "its first flight is the rest of the step";
  EXPECT_TRUE(m.bursts.empty());
}

TEST(Manifestations, WallsStopArrowsAndRifts) {
  CrowdFixture f("corridor");
  const Obstacle& wall = f.run.arena->obstacles.front();
  const Vec2 centre = (wall.a + wall.b) * 0.5;
  const Vec2 side = (wall.b - wall.a).normalized().perpendicular();
  const Vec2 here = centre + side * (wall.radius + 30.0);
  const Vec2 there = centre - side * (wall.radius + 30.0);
  EXPECT_EQ(Manifestations::clipped_end(centre, there, 4.0, f.run), centre) << "from inside an obstacle: itself";
  const Vec2 clipped = Manifestations::clipped_end(here, there, 4.0, f.run);
  EXPECT_TRUE(f.run.arena->is_clear(clipped, 4.0));
  EXPECT_LT(clipped.distance_to(here), here.distance_to(centre));

  auto behind = tough(f, "thorn_bud", there);
  AttackDefinition shot = Definition::attack(2, 1, 1.0, RunStats{});
  Manifestations& m = *f.run.manifestations;
  m.fire_burst(here, (there - here).normalized(), shot);
  for (int i = 0; i < 30 && !m.bolts.empty(); ++i) m.update(kStep, f.run);
  EXPECT_TRUE(m.bolts.empty());
  EXPECT_DOUBLE_EQ(behind->hp, 1000.0);

  // A rift whose start lies behind the wall is not made at all.
  RunStats st;
  st.fissure_reach = 40.0;
  st.fissure_power = 0.5;
  AttackDefinition third = Definition::attack(0, 3, 1.0, st);
  third.arc = 0.0;
  third.reach = here.distance_to(there);
  m.fissure(here, (there - here).normalized(), third, {}, f.run);
  EXPECT_TRUE(m.waves.empty());
}

// The rift runs its path in 0.24 s, hitting each enemy on it once, never one of the swing's own.
TEST(Manifestations, TheRiftSparesTheSwingsTargets) {
  CrowdFixture f;
  const Vec2 from = f.run.player_pos;
  RunStats st;
  st.fissure_reach = 60.0;
  st.fissure_power = 0.5;
  st.fissure_rank = 1;
  AttackDefinition third = Definition::attack(0, 3, 1.0, st);
  third.arc = 0.0;  // the rift starts straight ahead, 72 px out
  auto spared = tough(f, "thorn_bud", from + Vec2{90.0, 0.0});
  auto cut = tough(f, "wax_slug", from + Vec2{115.0, 0.0});
  Manifestations& m = *f.run.manifestations;
  m.fissure(from, {1, 0}, third, {spared->id}, f.run);
  ASSERT_EQ(m.waves.size(), 1U);
  for (int i = 0; i < 20; ++i) m.update(kStep, f.run);
  EXPECT_TRUE(m.waves.empty()) << "gone at 0.24 s";
  EXPECT_DOUBLE_EQ(spared->hp, 1000.0);
  EXPECT_DOUBLE_EQ(cut->hp, 1000.0 - 9.0);
}

namespace {

// The arrow skill's numbers for a cast of serial 1, with a blast and a split rank of its own.
SkillSnapshot arrow_skill(int detonate = 0) {
  SkillSnapshot s = Weapons::skill_snapshot("arrow", 1.0, RunStats{});
  s.serial = 1;
  s.detonate = detonate;
  s.root_group = std::make_shared<Group>(GroupKind::skill, 1);
  return s;
}

// Steps until nothing flies any more (or a second has passed).
void settle(CrowdFixture& f) {
  Manifestations& m = *f.run.manifestations;
  for (int i = 0; i < 60 && !(m.bolts.empty() && m.waves.empty() && m.fields.empty()); ++i) m.update(kStep, f.run);
}

}  // namespace

// Five arrows share one hit list: an enemy that several of them cross is hit once, and one volley reaches at most
// twelve different enemies; the central arrow's blast may catch a pierced enemy again.
TEST(Manifestations, AVolleyHitsEachEnemyOnceAndAtMostTwelve) {
  CrowdFixture f;
  const Vec2 from = f.run.player_pos;
  const std::vector<std::string> ids = Roster::pool("courtyard", "normal");
  // Close ahead, where the five headings have not yet parted: every arrow crosses it.
  auto crossed = tough(f, ids[0], from + Vec2{30.0, 0.0});
  Manifestations& m = *f.run.manifestations;
  m.volley(from, {1, 0}, arrow_skill());
  ASSERT_EQ(m.bolts.size(), 5U);
  EXPECT_TRUE(m.bolts[2].central);
  settle(f);
  EXPECT_DOUBLE_EQ(crossed->hp, 1000.0 - 48.0);

  // A wall of enemies across all five headings: twelve hit in all.
  CrowdFixture g;
  std::vector<std::shared_ptr<EnemyUnit>> crowd;
  for (int row = 0; row < 4; ++row) {
    for (int col = -3; col <= 3; ++col) {
      auto unit = tough(g, ids[static_cast<size_t>(row * 7 + col + 3) % ids.size()],
                        g.run.player_pos + Vec2{120.0 + 30.0 * row, 24.0 * col});
      if (unit) crowd.push_back(unit);
    }
  }
  g.run.manifestations->volley(g.run.player_pos, {1, 0}, arrow_skill());
  settle(g);
  int hit = 0;
  for (const auto& unit : crowd) hit += unit->hp < 1000.0 ? 1 : 0;
  EXPECT_EQ(hit, 12);

  // The central arrow's blast where it stops (at its third target) hits that target a second time.
  CrowdFixture h;
  std::vector<std::shared_ptr<EnemyUnit>> line;
  for (int i = 0; i < 3; ++i)
    line.push_back(tough(h, ids[static_cast<size_t>(i)], h.run.player_pos + Vec2{150.0 + 30.0 * i, 0}));
  h.run.manifestations->volley(h.run.player_pos, {1, 0}, arrow_skill(1));
  settle(h);
  EXPECT_DOUBLE_EQ(line[2]->hp, 1000.0 - 48.0 - 48.0 * Weapons::BLAST_FACTORS[1]);
}

// An arrow of three targets with a split rank stops at the third enemy's contact point; its split arrows start
// there, turned 22 degrees each way, and pass over the three already hit. One that ends on a wall explodes but
// does not split.
TEST(Manifestations, SplitArrowsStartWhereTheArrowStopped) {
  CrowdFixture f;
  const Vec2 from = f.run.player_pos;
  const std::vector<std::string> ids = Roster::pool("courtyard", "normal");
  std::vector<std::shared_ptr<EnemyUnit>> line;
  for (int i = 0; i < 3; ++i) line.push_back(tough(f, ids[static_cast<size_t>(i)], from + Vec2{40.0 + 25.0 * i, 0.0}));
  RunStats st;
  st.split = 1;
  AttackDefinition shot = Definition::attack(2, 1, 1.0, st);
  shot.targets = 3;
  Manifestations& m = *f.run.manifestations;
  m.fire_burst(from, {1, 0}, shot);
  const int parent = m.bolts[0].serial;
  for (int i = 0; i < 30; ++i) {
    m.update(kStep, f.run);
    if (!m.bolts.empty() && m.bolts[0].phase == HitPhase::split) break;
  }
  ASSERT_EQ(m.bolts.size(), 2U);
  // The last pierce mark is drawn at the third enemy's contact point.
  Vec2 contact;
  for (const Effect& e : f.run.combat->effects) {
    if (e.kind == EffectKind::pierce) contact = e.pos;
  }
  EXPECT_LE(contact.distance_to(line[2]->pos), shot.radius + line[2]->radius);
  EXPECT_LT(contact.x, line[2]->pos.x + 1e-9) << "short of the enemy's centre, not past it";
  for (const PlayerBolt& b : m.bolts) {
    EXPECT_EQ(b.phase, HitPhase::split);
    EXPECT_EQ(b.serial, parent) << "a split arrow carries its parent's serial";
    EXPECT_EQ(b.pos, contact) << "starts at the third enemy's contact point";
    EXPECT_NEAR(std::abs(std::atan2(b.dir.y, b.dir.x)) * 180.0 / M_PI, Manifestations::SPLIT_TURN, 1e-9);
    EXPECT_EQ(b.targets, 1);
  }
  EXPECT_EQ(m.serial, parent + 3) << "the counter moves on for each split arrow";
  settle(f);
  for (const auto& unit : line) EXPECT_DOUBLE_EQ(unit->hp, 1000.0 - 24.0) << "split arrows skip the three";

  CrowdFixture g("corridor");
  const Obstacle& wall = g.run.arena->obstacles.front();
  const Vec2 centre = (wall.a + wall.b) * 0.5;
  const Vec2 side = (wall.b - wall.a).normalized().perpendicular();
  const Vec2 here = centre + side * (wall.radius + 30.0);
  auto beside = tough(g, ids[0], centre + side * (wall.radius + 12.0) + (wall.b - wall.a).normalized() * 20.0);
  AttackDefinition walled = shot;
  walled.detonate = 1;
  g.run.manifestations->fire_burst(here, -side, walled);
  settle(g);
  EXPECT_TRUE(g.run.manifestations->bolts.empty()) << "no split arrows off a wall";
  EXPECT_LT(beside->hp, 1000.0) << "the blast at the wall";
}

// The aftershock's front grows through its cone over 0.18 s: an enemy near the reach is hit only when the front
// gets there, one behind the traveler never.
TEST(Manifestations, AnAftershockTravelsItsLength) {
  CrowdFixture f;
  const Vec2 from = f.run.player_pos;
  const std::vector<std::string> ids = Roster::pool("courtyard", "normal");
  auto far = tough(f, ids[0], from + Vec2{100.0, 0.0});
  auto behind = tough(f, ids[1], from + Vec2{-60.0, 0.0});
  SkillSnapshot claw = Weapons::skill_snapshot("claw", 1.0, RunStats{});
  claw.serial = 1;
  Manifestations& m = *f.run.manifestations;
  m.aftershock(from, {1, 0}, claw, 20.0);
  // The front reaches 100 - its radius - the enemy's by 0.18 s x that share of the reach.
  const double due = (100.0 - 6.0 - far->radius) / 110.0 * 0.18;
  int steps = 0;
  while (far->hp == 1000.0 && steps < 30) {
    m.update(kStep, f.run);
    ++steps;
  }
  EXPECT_EQ(steps, static_cast<int>(std::ceil(due * 60.0 - 1e-9)));
  EXPECT_DOUBLE_EQ(far->hp, 980.0);
  settle(f);
  EXPECT_TRUE(m.waves.empty());
  EXPECT_DOUBLE_EQ(behind->hp, 1000.0);
}

// The arrow list holds two full volleys with every split arrow beside normal shots, within its room: nothing is
// dropped and the list never grows.
TEST(Manifestations, FullVolleysFitTheArrowList) {
  CrowdFixture f;
  Manifestations& m = *f.run.manifestations;
  const PlayerBolt* room = m.bolts.data();
  for (int i = 0; i < 2; ++i) m.volley(f.run.player_pos, {1, 0}, arrow_skill());
  for (int i = 0; i < 4; ++i) m.fire_burst(f.run.player_pos, {0, 1}, Definition::attack(2, 1, 1.0, RunStats{}));
  EXPECT_EQ(m.bolts.size(), 14U);
  EXPECT_GE(Manifestations::MAX_BOLTS, 10U * 4U + 4U) << "every volley arrow may split into three";
  for (size_t i = m.bolts.size(); i < Manifestations::MAX_BOLTS + 5; ++i) {
    m.fire(f.run.player_pos, {0, -1}, Definition::attack(2, 1, 1.0, RunStats{}));
  }
  EXPECT_EQ(m.bolts.size(), Manifestations::MAX_BOLTS) << "beyond the room an arrow is not fired";
  EXPECT_EQ(m.bolts.data(), room) << "sized up front";
}
