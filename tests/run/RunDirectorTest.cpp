// The spawning director alone: the run's clocks advanced as the fixed step advances them, the director called
// once per step, and every unit "killed" (retired) a few seconds after it arrives, as a traveler holding the field
// would. The crowd does not move, so every count the director read is the count the test sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "run/Events.h"
#include "run/RunRules.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Arrival {
  double at = 0.0;        // run time
  double stage_at = 0.0;  // stage time
  int stage = 0;
  std::string id;
  EnemyTier tier = EnemyTier::normal;
  bool supply = false;
};

// Drives the director through a run and records every arrival.
struct DirectorDriver {
  explicit DirectorDriver(::Run& run) : run(run) { seen = run.enemies->next_id; }

  // The step's clocks, the director, the grid, then the "kills" and the boss's fall after `boss_life` seconds.
  void step(double unit_life = 6.0, double boss_life = 20.0) {
    run.elapsed += kStep;
    if (!run.boss_spawned && run.endless_start < 0.0) {
      run.stage_elapsed = std::min(run.rules->boss_time, run.stage_elapsed + kStep);
    }
    const int local_before = run.enemies->local_normal_count(run.player_pos, 400.0);
    run.update_director(kStep);
    run.enemies->rebuild_grid();
    int normals = 0;
    for (const auto& unit : run.enemies->units) {
      if (unit->id < seen) continue;
      Arrival a{run.elapsed, run.stage_elapsed, run.stage_index, unit->enemy_id, unit->tier, unit->hp < unit->max_hp};
      arrivals.push_back(a);
      born[unit->id] = run.elapsed;
      if (unit->tier == EnemyTier::normal) normals += 1;
    }
    seen = run.enemies->next_id;
    // A normal came only while the local count stood below the cap of that moment.
    if (normals > 0) {
      int cap = run.elapsed < 60.0 ? 18 : (run.elapsed < 75.0 ? 12 : 240);
      if (run.boss_spawned && !run.boss_defeated) cap = 24;
      EXPECT_LT(local_before, cap) << "at " << run.elapsed;
      max_local = std::max(max_local, run.enemies->local_normal_count(run.player_pos, 400.0) - cap);
    }
    auto& units = run.enemies->units;
    for (auto it = units.begin(); it != units.end();) {
      const bool boss = (*it)->tier == EnemyTier::boss;
      if (run.elapsed - born[(*it)->id] >= (boss ? boss_life : unit_life)) {
        if (boss) run.boss_defeated = true;
        run.enemies->retire(*it);
        it = units.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A stage boss fell: through the milestone into the next stage or endless mode.
  void milestone() {
    run.state = RunState::milestone;
    if (run.stage_index < 2) {
      run.continue_stage();
    } else {
      run.continue_endless();
    }
    ASSERT_EQ(run.state, RunState::play);
  }

  int count(double from, double to, EnemyTier tier) const {
    return static_cast<int>(std::count_if(arrivals.begin(), arrivals.end(), [&](const Arrival& a) {
      return a.at >= from && a.at < to && a.tier == tier;
    }));
  }

  ::Run& run;
  int seen = 0;
  int max_local = -1000;  // the most the local count ever stood above the cap after a normal came
  std::vector<Arrival> arrivals;
  std::map<int, double> born;
};

}  // namespace

// Three stages and two endless waves on every map: the stream at its rates, the local caps, the elites in their
// order, each boss at 240 s of its stage, and endless waves whose number grows with the time.
TEST(RunDirector, ThreeStagesAndEndlessOnEveryMap) {
  for (const std::string_view map : Expedition::MAP_IDS) {
    SCOPED_TRACE(std::string(map));
    RunFixture f;
    RunOptions options;
    options.map_id = std::string(map);
    options.difficulty = 1;
    ASSERT_TRUE(f.run.start(7, "claw", options));
    ::Run& run = f.run;
    DirectorDriver driver(run);

    std::vector<double> boss_at;
    for (int stage = 0; stage < 3; ++stage) {
      const double stage_start = run.elapsed;
      while (!run.boss_spawned) {
        driver.step();
        ASSERT_LT(run.elapsed - stage_start, 245.0) << "the boss of stage " << stage << " never came";
      }
      boss_at.push_back(run.stage_elapsed);
      EXPECT_EQ(run.boss_unit->enemy_id, run.boss_order[static_cast<size_t>(stage)]);
      EXPECT_EQ(run.boss_unit->arrival, 2.0);
      EXPECT_EQ(run.enemies->elite_count(), 0);
      while (!run.boss_defeated) driver.step();
      driver.milestone();
    }
    for (const double at : boss_at) EXPECT_NEAR(at, 240.0, 1e-9);

    // The first stage's stream: the ramped rate, halved from 60 to 75 s (about 1.25 to 1.8 normals a second).
    EXPECT_NEAR(driver.count(0.0, 60.0, EnemyTier::normal), 60 * (1.25 + 1.25 * 30.0 / 210.0), 6);
    EXPECT_NEAR(driver.count(60.0, 75.0, EnemyTier::normal), 15 * 0.5 * (1.25 + 1.25 * 67.5 / 210.0), 3);
    EXPECT_NEAR(driver.count(120.0, 180.0, EnemyTier::normal), 60 * (1.25 + 1.25 * 150.0 / 210.0), 6);
    // While the boss is up: 0.8 a second, two weakened supply enemies 8 s after it and every 20 s.
    const double boss_from = 240.0;
    int supply = 0;
    int boss_normals = 0;
    for (const Arrival& a : driver.arrivals) {
      if (a.stage != 0 || a.at < boss_from || a.at >= boss_from + 20.0) continue;
      if (a.tier == EnemyTier::normal) (a.supply ? supply : boss_normals) += 1;
    }
    EXPECT_EQ(supply, 2 + 0) << "the first batch at 8 s, the next at 28 s";
    EXPECT_GE(boss_normals, 12);
    EXPECT_LE(boss_normals, 16);
    EXPECT_LT(driver.max_local, 1);

    // Elites: the first at 60 s, then every 70 s, each the next of the run's order that its stage allows.
    std::vector<Arrival> elites;
    for (const Arrival& a : driver.arrivals) {
      if (a.tier == EnemyTier::elite) elites.push_back(a);
    }
    ASSERT_GE(elites.size(), 6u);
    EXPECT_NEAR(elites[0].at, 60.0, kStep);
    EXPECT_NEAR(elites[1].at, 130.0, 2 * kStep);
    size_t cursor = 0;
    for (const Arrival& e : elites) {
      if (e.at >= run.endless_start && run.endless_start >= 0.0) break;
      const EnemySpec& spec = run.rules->enemy_specs[static_cast<size_t>(run.rules->spec_index(e.id))];
      EXPECT_LE(spec.first_stage, e.stage) << e.id;
      // The order is walked forward, skipping only elites the stage does not yet allow.
      for (size_t k = 0; k < run.elite_order.size(); ++k) {
        const std::string& next = run.elite_order[(cursor + k) % run.elite_order.size()];
        if (next == e.id) {
          cursor = (cursor + k + 1) % run.elite_order.size();
          break;
        }
        const EnemySpec& skipped = run.rules->enemy_specs[static_cast<size_t>(run.rules->spec_index(next))];
        EXPECT_GT(skipped.first_stage, e.stage) << e.id << " came before " << next;
      }
    }

    // Endless: waves grow every 180 s and bring more normals a second (8 in wave 1, 9 in wave 3).
    ASSERT_GE(run.endless_start, 0.0);
    const double endless = run.endless_start;
    while (run.elapsed < endless + 2 * 180.0 + 1.0) driver.step(1.0);
    EXPECT_EQ(run.endless_wave, 3);
    // The clock is set to a whole period and runs out on a step, so a rate r brings 3600 / ceil(60 / r) a minute.
    const auto per_minute = [](double rate) { return 3600.0 / std::ceil(60.0 / rate); };
    const int wave1 = driver.count(endless + 10.0, endless + 70.0, EnemyTier::normal);
    EXPECT_NEAR(wave1, per_minute(8.0), 2);
    // The last 30 s of a wave are quieter.
    EXPECT_NEAR(driver.count(endless + 151.0, endless + 179.0, EnemyTier::normal), 28 * 8.0 * 0.45, 15);
    // Wave 3 on the well makes the next elite the keeper's echo; elsewhere it changes nothing.
    while (run.elapsed < endless + 3 * 180.0) driver.step(1.0);
    const int wave3 = driver.count(endless + 370.0, endless + 430.0, EnemyTier::normal);
    EXPECT_NEAR(wave3, per_minute(9.0), 2);
    EXPECT_GT(wave3, wave1);
    const auto next_elite = std::find_if(driver.arrivals.begin(), driver.arrivals.end(), [&](const Arrival& a) {
      return a.tier == EnemyTier::elite && a.at >= endless + 360.0;
    });
    ASSERT_NE(next_elite, driver.arrivals.end());
    EXPECT_EQ(next_elite->id == "keeper_echo", map == "well") << next_elite->id;
  }
}

// At the enemy limit the farthest normal makes room and leaves the list; the lookup grid, not rebuilt, never hands
// it out again. With only elites left nothing is removed.
TEST(RunDirector, ReserveSlotRemovesTheFarthestNormal) {
  CrowdFixture f;
  ::Run& run = f.run;
  run.rules->enemy_limit = 4;
  const Vec2 at = run.player_pos;
  auto near = f.place("leaf_weasel", at + Vec2{40.0, 0.0});
  auto far = f.place("leaf_weasel", at + Vec2{0.0, 150.0});
  auto elite = f.place("branch_marshal", at + Vec2{-300.0, 0.0});
  auto mid = f.place("leaf_weasel", at + Vec2{90.0, 0.0});
  ASSERT_TRUE(near && far && elite && mid);
  run.reserve_enemy_slot();
  ASSERT_EQ(run.enemies->units.size(), 3u);
  EXPECT_FALSE(far->alive);
  EXPECT_EQ(std::count(run.enemies->units.begin(), run.enemies->units.end(), far), 0);
  for (const auto& unit : run.enemies->nearby(far->pos, 30.0)) EXPECT_NE(unit, far);
  run.reserve_enemy_slot();
  EXPECT_EQ(run.enemies->units.size(), 3u) << "below the limit nothing goes";

  run.rules->enemy_limit = 1;
  run.enemies->retire_all();
  run.enemies->units.push_back(elite);
  elite->alive = true;
  run.reserve_enemy_slot();
  EXPECT_EQ(run.enemies->units.size(), 1u) << "elites are never made room for";
}

// Which normal comes: a new kind is introduced once its journey time has come and while fewer than its quota
// (2 without one) stand; the stream takes a kind of the family below its quota, a quota of 0 capping nothing.
TEST(RunDirector, NormalKindsFollowFirstTimesAndQuotas) {
  CrowdFixture f;
  ::Run& run = f.run;
  const EnemySpec& bud = run.rules->enemy_specs[static_cast<size_t>(run.rules->spec_index("thorn_bud"))];
  ASSERT_EQ(bud.first_at, 70.0);
  ASSERT_EQ(bud.quota, 2);
  ASSERT_EQ(bud.family, 3);

  // The leaf weasel is a new kind with a quota of 0: never introduced by the first rule ("fewer than 0 alive"),
  // though the stream of its family brings it without a cap.
  const EnemySpec& weasel = run.rules->enemy_specs[static_cast<size_t>(run.rules->spec_index("leaf_weasel"))];
  ASSERT_EQ(weasel.quota, 0);
  ASSERT_EQ(weasel.family, 0);
  for (int i = 0; i < 20; ++i) EXPECT_NE(run.normal_id(3, true), "leaf_weasel");
  bool weasel_came = false;
  for (int i = 0; i < 40; ++i) weasel_came = weasel_came || run.normal_id(0, true) == "leaf_weasel";
  EXPECT_TRUE(weasel_came);

  run.stage_elapsed = 69.0;
  for (int i = 0; i < 20; ++i) EXPECT_NE(run.normal_id(3, true), "thorn_bud") << "before its time";
  run.stage_elapsed = 70.0;
  EXPECT_EQ(run.normal_id(3, true), "thorn_bud") << "the first new kind whose time has come";
  EXPECT_NE(run.normal_id(3, false), "") << "without introductions the family still brings something";
  auto unit = run.spawn_normal(3, run.player_pos + Vec2{200.0, 0.0}, true);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->enemy_id, "thorn_bud");
  EXPECT_EQ(run.introduced.count("thorn_bud"), 1u);
  EXPECT_NE(run.normal_id(3, true), "thorn_bud") << "introduced once; the next new kind's time has not come";

  // At its quota a kind is no longer chosen; the basic monster (quota 0) always may come.
  f.place("thorn_bud", run.player_pos + Vec2{-200.0, 0.0});
  for (int i = 0; i < 30; ++i) EXPECT_NE(run.normal_id(3, false), "thorn_bud");
  for (int i = 0; i < 30; ++i) f.place("leaf_weasel", run.player_pos + Vec2{-250.0 + 10.0 * i, 120.0});
  EXPECT_EQ(run.normal_id(0, false).empty(), false);
}

// The boss's arrival thins the field to the 12 nearest normals within 230 px and clears elites and bolts; with
// no place for the boss the thinning stays and the director tries again.
TEST(RunDirector, BossThinsTheField) {
  CrowdFixture f;
  ::Run& run = f.run;
  const Vec2 at = run.player_pos;
  for (int i = 0; i < 16; ++i) f.place("leaf_weasel", at + Vec2::from_angle(i * 0.39) * (60.0 + 8.0 * i));
  f.place("leaf_weasel", at + Vec2{300.0, 0.0});
  f.place("branch_marshal", at + Vec2{-80.0, 0.0});
  run.combat->enemy_bolts.emplace_back();
  run.stage_elapsed = run.rules->boss_time;
  run.spawn_clock = 10.0;  // no normal in the same step
  run.update_director(1.0 / 60.0);
  ASSERT_TRUE(run.boss_spawned);
  EXPECT_EQ(run.enemies->units.size(), 13u) << "twelve normals and the boss";
  EXPECT_EQ(run.enemies->elite_count(), 0);
  EXPECT_TRUE(run.combat->enemy_bolts.empty());
  for (const auto& unit : run.enemies->units) {
    if (unit->tier == EnemyTier::normal) {
      EXPECT_LT(unit->pos.distance_to(at), 60.0 + 8.0 * 12 + 1.0);
    }
  }
  EXPECT_EQ(run.boss_unit->arrival, 2.0);
  EXPECT_EQ(run.notice, run.rules->enemy_specs[static_cast<size_t>(run.boss_unit->kind)].name + "苏醒");
  EXPECT_DOUBLE_EQ(run.boss_supply_at, run.elapsed + 8.0);
}

// A boss with no free place 120 px from the traveler does not come, but the field is thinned all the same and
// nothing else of the boss's arrival happens; the next step tries again and brings it once a place is free.
TEST(RunDirector, BossWithoutAPlaceIsTriedAgainNextStep) {
  CrowdFixture f;
  ::Run& run = f.run;
  const Vec2 at = run.player_pos;
  for (int i = 0; i < 16; ++i) f.place("leaf_weasel", at + Vec2::from_angle(i * 0.39) * (60.0 + 8.0 * i));
  f.place("branch_marshal", at + Vec2{-80.0, 0.0});
  run.stage_elapsed = run.rules->boss_time;
  run.spawn_clock = 10.0;  // no normal in these steps
  // One round piece over every point the boss's search reaches (15 rings of 24 px round its origin).
  const std::vector<Obstacle> ground = run.arena->obstacles;
  run.arena->obstacles = {Expedition::obstacle(at, at, 900.0, true)};
  const std::string notice = run.notice;
  for (int attempt = 0; attempt < 3; ++attempt) {
    run.elapsed += kStep;
    run.update_director(kStep);
    ASSERT_FALSE(run.boss_spawned) << attempt;
    EXPECT_FALSE(run.boss_unit);
    EXPECT_EQ(run.enemies->units.size(), 12u) << "the nearest twelve normals stay";
    EXPECT_EQ(run.notice, notice);
    EXPECT_TRUE(std::isinf(run.boss_supply_at));
  }
  run.arena->obstacles = ground;
  run.elapsed += kStep;
  run.update_director(kStep);
  ASSERT_TRUE(run.boss_spawned);
  ASSERT_TRUE(run.boss_unit);
  EXPECT_EQ(run.enemies->units.size(), 13u);
  EXPECT_GE(run.boss_unit->pos.distance_to(at), 120.0);
  EXPECT_DOUBLE_EQ(run.boss_supply_at, run.elapsed + 8.0);
}

// With the elite limit reached (2 at difficulty 1, 3 at 2) no elite comes and its time stays, so the next comes as
// soon as one falls.
TEST(RunDirector, EliteWaitsForRoom) {
  for (const int difficulty : {1, 2}) {
    SCOPED_TRACE(difficulty);
    CrowdFixture f;
    ::Run& run = f.run;
    run.difficulty = difficulty;
    const int limit = difficulty >= 2 ? 3 : 2;
    std::vector<std::shared_ptr<EnemyUnit>> elites;
    for (int i = 0; i < limit; ++i) {
      elites.push_back(f.place("branch_marshal", run.player_pos + Vec2{-200.0, -60.0 + 60.0 * i}));
      ASSERT_TRUE(elites.back());
    }
    run.elapsed = 61.0;
    const int before = run.enemies->elite_count();
    run.update_director(1.0 / 60.0);
    EXPECT_EQ(run.enemies->elite_count(), before);
    EXPECT_EQ(run.elite_next, 60.0);
    run.enemies->retire(elites.front());
    const EliteSelection selection = run.next_elite_selection();
    run.update_director(1.0 / 60.0);
    EXPECT_EQ(run.enemies->elite_count(), limit);
    EXPECT_DOUBLE_EQ(run.elite_next, run.elapsed + 70.0);
    EXPECT_EQ(run.elite_index, selection.next_index);
    EXPECT_EQ(run.enemies->units.back()->enemy_id, selection.id);
    EXPECT_EQ(run.enemies->units.back()->arrival, 0.7);
  }
}
