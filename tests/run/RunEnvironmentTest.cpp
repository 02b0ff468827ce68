// The map hazards on each map's own arena: what each map's mark is, its warning, strike and linger; the period
// by difficulty; the pauses for stage 1, the boss and busy elites; the reach of the strike and its gap.

#include <gtest/gtest.h>

#include <numbers>

#include "enemies/Expedition.h"
#include "profile/Checkpoint.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A run of a map in its second stage with the opening monsters gone, the hazard clock long run out, and the
// traveler where a test puts it.
struct HazardRun : CrowdFixture {
  explicit HazardRun(const std::string& map = "courtyard", int difficulty = 0) : CrowdFixture(map) {
    run.difficulty = difficulty;
    run.stage_index = 1;
    run.environment_clock = 100.0;
  }

  // One step of the map hazards, with the step's hurt applied as the tick does.
  void step() {
    run.update_environment(kStep);
    run.commit_player_hurt();
    run.invincible = 0.0;
  }
  // Steps until a new hazard is marked; the steps taken, or -1 within `limit`.
  int until_marked(int limit) {
    const int before = run.environment_cycle;
    for (int i = 1; i <= limit; ++i) {
      step();
      if (run.environment_cycle != before) return i;
    }
    return -1;
  }
};

}  // namespace

// Each map's mark: where and what it is, 1.5 s of warning, one strike of 8 + 2 per stage index under the map's
// title and the mark's name, then 0.35 s of linger.
TEST(RunEnvironment, EachMapsHazard) {
  struct Case {
    const char* map;
    Vec2 traveler;
    const char* kind;
    Vec2 pos;
    double radius;
    double inner;
    const char* name;
    CueName strike;
    const char* title;
  };
  const Case cases[] = {
      {"courtyard",
       {300.0, 800.0},
       "circle",
       {820.0, 390.0},
       65.0,
       0.0,
       "灯区灼影",
       CueName::lamp_ignite,
       "残灯庭院 · 第2阶段"},
      {"corridor",
       {300.0, 700.0},
       "line",
       {300.0, 765.0},
       20.0,
       0.0,
       "回廊裂震",
       CueName::stone_line,
       "裂石回廊 · 第2阶段"},
      {"well",
       {300.0, 800.0},
       "annulus",
       {640.0, 480.0},
       150.0,
       122.0,
       "沉井环流",
       CueName::tide_outer,
       "井底余响 · 第2阶段"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    HazardRun f(c.map);
    f.run.player_pos = c.traveler;
    f.step();
    ASSERT_EQ(f.run.environment_hazards.size(), 1U) << "the first of stage 2 comes at once";
    EXPECT_EQ(f.sound.count(CueName::warn_area), 1);
    const EnvironmentHazard h = f.run.environment_hazards[0];
    EXPECT_EQ(h.kind, c.kind);
    EXPECT_EQ(h.pos, c.pos);
    EXPECT_EQ(h.radius, c.radius);
    EXPECT_EQ(h.inner, c.inner);
    EXPECT_EQ(h.name, c.name);
    EXPECT_EQ(h.total, 1.5);
    EXPECT_EQ(h.left, 1.5);
    EXPECT_EQ(h.damage, 10.0);
    EXPECT_FALSE(h.spent);
    EXPECT_EQ(f.run.environment_clock, 0.0);
    if (std::string(c.kind) == "line") {
      EXPECT_EQ(h.a, (c.pos - Vec2{85.0, 0.0}));
      EXPECT_EQ(h.b, (c.pos + Vec2{85.0, 0.0}));
    }
    if (std::string(c.kind) == "annulus") {
      EXPECT_EQ(h.gap_angle, 1.37);
      EXPECT_NEAR(h.gap_arc, 0.65 * std::numbers::pi, 1e-12);
    }

    // The traveler steps onto the mark: struck once, when the warning runs out.
    // (on the ring, across from its gap)
    const Vec2 across = Vec2::from_angle(h.gap_angle + std::numbers::pi) * 136.0;
    const Vec2 on = std::string(c.kind) == "annulus" ? h.pos + across : h.pos;
    f.run.player_pos = on;
    const double hp = f.run.hp;
    int steps = 0;
    while (!f.run.environment_hazards[0].spent) {
      EXPECT_EQ(f.run.hp, hp);
      f.step();
      ++steps;
    }
    EXPECT_NEAR(steps * kStep, 1.5, kStep);
    EXPECT_EQ(f.run.hp, hp - 10.0);
    EXPECT_EQ(f.sound.count(c.strike), 1);
    ASSERT_FALSE(f.run.damage_history.empty());
    const DamageEvent& e = f.run.damage_history.back();
    EXPECT_EQ(e.source.name, c.title);
    EXPECT_EQ(e.source.attack, c.name);
    EXPECT_EQ(e.source.origin, h.pos);
    EXPECT_EQ(e.direction, (Vec2{0.0, -1.0}));

    // Only once; it lingers until 0.35 s after the strike, its timer below 0.
    int linger = 0;
    while (!f.run.environment_hazards.empty()) {
      EXPECT_LT(f.run.environment_hazards[0].left, 0.0);
      f.step();
      ++linger;
    }
    EXPECT_NEAR(linger * kStep, 0.35, kStep);
    EXPECT_EQ(f.run.hp, hp - 10.0);
    EXPECT_EQ(f.sound.count(c.strike), 1);
  }
}

// The lamps burn in turn from the run's first hazard on; the well's ring alternates and turns its gap.
TEST(RunEnvironment, CyclesTurnThroughTheMarks) {
  HazardRun court("courtyard");
  court.run.player_pos = {300.0, 800.0};
  const Vec2 lamps[] = {{820.0, 390.0}, {660.0, 720.0}, {420.0, 330.0}, {820.0, 390.0}};
  for (const Vec2 lamp : lamps) {
    court.run.environment_clock = 100.0;
    court.run.environment_hazards.clear();
    court.step();
    ASSERT_EQ(court.run.environment_hazards.size(), 1U);
    EXPECT_EQ(court.run.environment_hazards[0].pos, lamp);
  }

  HazardRun well("well");
  well.run.player_pos = {300.0, 800.0};
  for (const int cycle : {1, 2, 3}) {
    well.run.environment_clock = 100.0;
    well.run.environment_hazards.clear();
    well.step();
    const EnvironmentHazard& h = well.run.environment_hazards.at(0);
    EXPECT_EQ(h.radius, cycle % 2 == 1 ? 150.0 : 250.0);
    EXPECT_EQ(h.inner, h.radius - 28.0);
    EXPECT_DOUBLE_EQ(h.gap_angle, cycle * 1.37);
  }
  EXPECT_EQ(well.run.environment_cycle, 3);
  EXPECT_EQ(well.run.checkpoint().environment_cycle, 3) << "the count is saved";
}

TEST(RunEnvironment, PeriodByDifficulty) {
  struct Case {
    int difficulty;
    double period;
  };
  for (const Case c : {Case{0, 25.0}, Case{2, 23.0}, Case{5, 20.0}}) {
    SCOPED_TRACE(c.difficulty);
    HazardRun f("well", c.difficulty);
    f.run.player_pos = {300.0, 800.0};
    EXPECT_EQ(f.until_marked(1), 1);
    const int steps = f.until_marked(2000);
    EXPECT_NEAR(steps * kStep, c.period, kStep);
  }

  // Stage 1 makes none, though the clock runs on; the first of stage 2 comes at its first step.
  HazardRun f("courtyard");
  f.run.stage_index = 0;
  f.run.environment_clock = 0.0;
  for (int i = 0; i < 60 * 40; ++i) f.step();
  EXPECT_TRUE(f.run.environment_hazards.empty());
  EXPECT_NEAR(f.run.environment_clock, 40.0, 1e-6);
  f.run.stage_index = 1;
  EXPECT_EQ(f.until_marked(1), 1);
}

// From the boss's arrival none until the next stage, except in the third stage and endless mode at difficulty
// 3 and above; two busy elites or bosses hold the map back, and it strikes as soon as they are done.
TEST(RunEnvironment, BossesAndBusyElitesHoldTheMapBack) {
  struct Case {
    int stage_index;
    int difficulty;
    bool endless;
    bool marks;
  };
  const Case cases[] = {{1, 5, false, false}, {2, 2, false, false}, {2, 2, true, false},
                        {2, 3, false, true},  {2, 3, true, true},   {2, 5, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage_index) + " at " + std::to_string(c.difficulty));
    HazardRun f("well", c.difficulty);
    f.run.player_pos = {300.0, 800.0};
    f.run.stage_index = c.stage_index;
    f.run.boss_spawned = true;
    if (c.endless) f.run.endless_wave = 3;
    EXPECT_EQ(f.until_marked(1) == 1, c.marks);
  }

  HazardRun f("courtyard");
  f.run.player_pos = {300.0, 800.0};
  const auto a = f.place("branch_marshal", {500.0, 700.0});
  const auto b = f.place("candle_judge", {700.0, 700.0});
  const auto normal = f.place("thorn_bud", {600.0, 600.0});
  a->warn = 0.5;
  b->dash = 0.5;
  normal->warn = 0.5;
  f.step();
  EXPECT_TRUE(f.run.environment_hazards.empty());
  EXPECT_GT(f.run.environment_clock, 100.0) << "the clock is not reset";
  b->dash = 0.0;
  f.step();
  EXPECT_EQ(f.run.environment_hazards.size(), 1U) << "one busy elite does not";
}

// The strike reaches 6 px beyond a mark; the ring's gap is safe; a dodge or invincibility spares the traveler but
// the strike still sounds.
TEST(RunEnvironment, WhoTheStrikeReaches) {
  struct Case {
    const char* map;
    Vec2 offset;  // from the mark's position
    bool hurt;
  };
  const Case cases[] = {
      {"courtyard", {71.0, 0.0}, true},    {"courtyard", {71.01, 0.0}, false}, {"corridor", {85.0, 26.0}, true},
      {"corridor", {60.0, -26.01}, false}, {"corridor", {111.0, 0.0}, true},   {"corridor", {111.01, 0.0}, false},
      {"well", {0.0, -136.0}, true},       {"well", {0.0, 117.0}, true},       {"well", {0.0, 115.9}, false},
      {"well", {0.0, 156.0}, true},        {"well", {0.0, 156.1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
    HazardRun f(c.map);
    f.run.player_pos = {300.0, 700.0};
    f.step();
    EnvironmentHazard& h = f.run.environment_hazards.at(0);
    h.gap_angle = 0.0;  // the ring's gap on +x
    f.run.player_pos = h.pos + c.offset;
    const double hp = f.run.hp;
    for (int i = 0; i < 95; ++i) f.step();
    EXPECT_EQ(f.run.hp < hp, c.hurt);
  }

  // In the ring's gap (its middle on +x, 0.65 pi wide), at the ring's own distance.
  HazardRun g("well");
  g.run.player_pos = {300.0, 800.0};
  g.step();
  EnvironmentHazard& ring = g.run.environment_hazards[0];
  g.run.player_pos = ring.pos + Vec2::from_angle(ring.gap_angle + 0.3 * std::numbers::pi) * 136.0;
  const double hp = g.run.hp;
  for (int i = 0; i < 95; ++i) g.step();
  EXPECT_EQ(g.run.hp, hp);

  for (const bool dodging : {true, false}) {
    HazardRun f("courtyard");
    f.run.player_pos = {300.0, 800.0};
    f.step();
    f.run.player_pos = f.run.environment_hazards[0].pos;
    const double before = f.run.hp;
    for (int i = 0; i < 95; ++i) {
      (dodging ? f.run.dodge_protection : f.run.invincible) = 1.0;
      f.run.update_environment(kStep);
      f.run.commit_player_hurt();
    }
    EXPECT_EQ(f.run.hp, before);
    EXPECT_EQ(f.sound.count(CueName::lamp_ignite), 1);
  }
}

// The corridor cracks the free ground nearest to 65 px below the traveler; with none, it keeps still this time.
TEST(RunEnvironment, TheCorridorNeedsFreeGround) {
  HazardRun f("corridor");
  f.run.player_pos = {300.0, 700.0};
  f.run.arena->obstacles = {Expedition::obstacle({200.0, 765.0}, {400.0, 765.0}, 12.0)};
  f.step();
  const EnvironmentHazard& h = f.run.environment_hazards.at(0);
  EXPECT_TRUE(f.run.arena->is_clear(h.pos, 6.0));
  EXPECT_NE(h.pos, (Vec2{300.0, 765.0}));
  EXPECT_EQ(h.pos, f.run.arena->free_point({300.0, 765.0}, 6.0));

  HazardRun g("corridor");
  g.run.arena->obstacles = {Expedition::obstacle({0.0, 480.0}, {1280.0, 480.0}, 700.0)};
  g.step();
  EXPECT_TRUE(g.run.environment_hazards.empty());
  EXPECT_EQ(g.run.environment_clock, 0.0) << "the clock stays reset";
  EXPECT_EQ(g.sound.count(CueName::warn_area), 0);
}
