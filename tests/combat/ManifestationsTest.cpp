// The traveler's arrows and rifts in flight: pierce and stop, walls, follow-ups leaving from where the traveler is,
// rifts sparing the swing's own targets and never made behind a wall.

#include "combat/Manifestations.h"

#include <gtest/gtest.h>

#include "combat/Definition.h"
#include "enemies/Roster.h"
#include "growth/RunStats.h"
#include "run/Arena.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

std::shared_ptr<EnemyUnit> tough(CrowdFixture& f, const std::string& id, Vec2 at) {
  auto unit = f.place(id, at);
  unit->hp = unit->max_hp = 1000.0;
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
