// The stage events: each kind's offer, start, win and timeout with its rewards; the lantern's paused progress, the
// hunt's target, the altar's reach; rifts and their waves; the silent end beside a boss; the offers by stage and
// in endless mode.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/Roster.h"
#include "growth/Progression.h"
#include "run/Events.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kStep = CrowdFixture::kStep;

// A run on the courtyard with the field empty and the traveler on open ground in the middle of the arena.
struct EventRun : CrowdFixture {
  explicit EventRun(const std::string& map = "courtyard") : CrowdFixture(map) {
    run.player_pos = {640.0, 480.0};
    run.notice_time = 0.0;
  }
  Events& events() { return *run.events; }

  // Offers the event of a stage, as 90 s into that stage.
  const StageEvent& offer(int stage) {
    run.stage_index = stage;
    events().next_index = stage;
    run.stage_elapsed = 90.0;
    events().update(kStep, run);
    EXPECT_TRUE(events().current.has_value());
    return *events().current;
  }
  // Offers a stage's event and starts it from its site.
  const StageEvent& start(int stage) {
    offer(stage);
    run.player_pos = events().current->pos;
    EXPECT_TRUE(events().interact(run));
    return *events().current;
  }
  // Updates the events for a number of steps of `delta` while the traveler stands at `at`.
  void wait(int steps, double delta = kStep) {
    for (int i = 0; i < steps && events().current; ++i) events().update(delta, run);
  }
  // The same whether or not an event is on.
  void steps(int count) {
    for (int i = 0; i < count; ++i) events().update(kStep, run);
  }
  // An elite that can be hunted, some way off the traveler.
  std::shared_ptr<EnemyUnit> elite_near(Vec2 at, size_t order = 0) {
    auto unit = place(run.elite_order.at(order), at);
    EXPECT_NE(unit, nullptr);
    if (unit) unit->arrival = 0.0;
    return unit;
  }
};

}  // namespace

// Each kind, from its offer to its win: the name's offer notice and warning cue, 45 s on offer, its limit once
// started and its start text; on winning its cores, experience, heal or buff, the win text and the harvest cue.
TEST(Events, EachKindFromOfferToWin) {
  struct Case {
    int stage;
    const char* offered;
    double limit;
    const char* started;
    const char* won;
    int cores;
    int growth;
  };
  const Case cases[] = {
      {0, "守影灯出现 · 靠近后开始挑战", 40.0, "守在灯圈内", "灯火修复 · 生命恢复", 8, 80},
      {1, "裂隙追猎出现 · 靠近后开始挑战", 35.0, "击败标记精英", "追猎完成 · 获得经验", 10, 120},
      {2, "饥影仪式出现 · 靠近后开始挑战", 35.0, "圈内吞噬目标或残影", "仪式完成 · 伤害提升", 12, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EventRun f;
    const Vec2 from = f.run.player_pos;
    const StageEvent& offered = f.offer(c.stage);
    EXPECT_EQ(offered.index, c.stage);
    EXPECT_EQ(offered.status, EventStatus::available);
    EXPECT_DOUBLE_EQ(offered.left, 45.0);
    EXPECT_EQ(offered.target, -1);
    EXPECT_GE(offered.pos.distance_to(from), 140.0);
    EXPECT_TRUE(f.run.arena->is_clear(offered.pos, 72.0));
    EXPECT_EQ(f.run.notice, c.offered);
    EXPECT_DOUBLE_EQ(f.run.notice_time, 4.0);
    EXPECT_EQ(f.sound.count(CueName::warning), 1);
    EXPECT_FALSE(f.events().can_start(f.run));
    EXPECT_FALSE(f.events().interact(f.run)) << "too far from the site";

    std::shared_ptr<EnemyUnit> prey;
    if (c.stage == 1) prey = f.elite_near(offered.pos + Vec2{0.0, 90.0});
    // The site's reach is inclusive.
    f.run.player_pos = offered.pos + Vec2{36.0, 0.0};
    ASSERT_TRUE(f.events().can_start(f.run));
    ASSERT_TRUE(f.events().interact(f.run));
    const StageEvent& running = *f.events().current;
    EXPECT_EQ(running.status, EventStatus::active);
    EXPECT_DOUBLE_EQ(running.left, c.limit);
    EXPECT_DOUBLE_EQ(f.events().wave_clock, 0.6);
    EXPECT_EQ(f.run.notice, c.started);
    EXPECT_DOUBLE_EQ(f.run.notice_time, 3.0);
    EXPECT_TRUE(f.events().active());

    f.run.hp = 50.0;
    const int level = f.run.progress->level;
    const double xp = f.run.progress->xp;
    switch (c.stage) {
      case 0:
        f.wait(100, 0.25);  // 25 s in the circle
        break;
      case 1:
        f.run.defeat_enemy(prey, "attack", {1.0, 0.0});
        break;
      default:
        f.events().on_absorbed(running.pos, 12, f.run);
        break;
    }
    ASSERT_FALSE(f.events().current.has_value());
    EXPECT_EQ(f.events().completed, 1);
    EXPECT_EQ(f.events().core_rewards, c.cores);
    EXPECT_EQ(f.run.notice, c.won);
    EXPECT_DOUBLE_EQ(f.run.notice_time, 3.0);
    EXPECT_EQ(f.sound.count(CueName::harvest), 1);
    // The hunt's elite brings its own experience besides the event's.
    const int elite_xp = prey ? prey->xp_reward : 0;
    if (f.run.progress->level == level)
      EXPECT_DOUBLE_EQ(f.run.progress->xp - xp, c.growth + elite_xp);
    else
      EXPECT_GT(f.run.progress->level, level);
    EXPECT_DOUBLE_EQ(f.run.hp, c.stage == 0 ? 65.0 : 50.0 + (f.run.progress->level - level));
    EXPECT_DOUBLE_EQ(f.run.ritual_time, c.stage == 2 ? 20.0 : 0.0);
    EXPECT_DOUBLE_EQ(f.run.power(), f.run.progress->stats.power * (c.stage == 2 ? 1.2 : 1.0));
  }
}

// Each kind runs out: an offer left alone for 45 s, a started event at its limit; the name's failure notice and
// nothing won.
TEST(Events, OffersAndStartedEventsRunOut) {
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    EventRun left_alone;
    left_alone.offer(stage);
    left_alone.wait(179, 0.25);
    ASSERT_TRUE(left_alone.events().current.has_value());
    left_alone.wait(1, 0.25);
    EXPECT_FALSE(left_alone.events().current.has_value());
    EXPECT_EQ(left_alone.run.notice,
              std::string(Events::DEFINITIONS[static_cast<size_t>(stage)].name) + "结束 · 继续狩猎");
    EXPECT_DOUBLE_EQ(left_alone.run.notice_time, 2.5);

    EventRun started;
    if (stage == 1) started.elite_near({640.0, 300.0});
    started.start(stage);
    started.run.player_pos = {20.0, 20.0};  // out of the lantern's circle
    const int steps = static_cast<int>(Events::DEFINITIONS[static_cast<size_t>(stage)].limit / 0.25);
    started.wait(steps - 1, 0.25);
    ASSERT_TRUE(started.events().current.has_value());
    started.wait(1, 0.25);
    EXPECT_FALSE(started.events().current.has_value());
    EXPECT_EQ(started.run.notice, left_alone.run.notice);
    EXPECT_EQ(started.events().completed, 0);
    EXPECT_EQ(started.events().core_rewards, 0);
    EXPECT_EQ(started.sound.count(CueName::harvest), 0);
  }
}

// Time outside the lit circle pauses the watch: 10 s outside, then the win comes with the 25th second inside.
// An offered watch makes no progress at all.
TEST(Events, TheLanternCountsOnlyTimeInsideItsCircle) {
  EventRun f;
  f.offer(0);
  const Vec2 site = f.events().current->pos;
  f.run.player_pos = site;
  f.wait(8, 0.25);
  EXPECT_DOUBLE_EQ(f.events().current->progress, 0.0) << "not started yet";

  ASSERT_TRUE(f.events().interact(f.run));
  f.run.player_pos = site + Vec2{72.5, 0.0};
  f.wait(40, 0.25);
  EXPECT_DOUBLE_EQ(f.events().current->progress, 0.0);
  f.run.player_pos = site + Vec2{0.0, 72.0};  // the rim is inside
  f.wait(99, 0.25);
  ASSERT_TRUE(f.events().current.has_value());
  EXPECT_DOUBLE_EQ(f.events().current->progress, 24.75);
  f.wait(1, 0.25);
  EXPECT_FALSE(f.events().current.has_value());
  EXPECT_EQ(f.events().completed, 1);
}

// The hunt marks the first living rewardable elite; a non-rewardable one could never be won and is passed over.
// With none on the field the next elite of the run's order comes 125 px from the site toward the centre, 0.65 s
// out, without moving the director's order on.
TEST(Events, TheHuntMarksAnEliteThatCanBeWon) {
  {
    EventRun f;
    auto spare = f.elite_near({640.0, 260.0});
    spare->reward_eligible = false;
    auto prey = f.elite_near({640.0, 700.0}, 1);
    f.start(1);
    EXPECT_EQ(f.events().current->target, prey->id);
    EXPECT_TRUE(f.events().is_target(prey->id));
    EXPECT_FALSE(f.events().is_target(spare->id));
    f.run.defeat_enemy(spare, "attack", {1.0, 0.0});
    EXPECT_TRUE(f.events().current.has_value()) << "another elite's fall wins nothing";
    f.run.defeat_enemy(prey, "capture", {1.0, 0.0});
    EXPECT_EQ(f.events().completed, 1) << "a devoured target counts";
  }
  {
    EventRun f;
    f.offer(1);
    const Vec2 site = f.events().current->pos;
    f.run.player_pos = site;
    const int order = f.run.elite_index;
    const std::string expected = f.run.next_elite_selection().id;
    ASSERT_TRUE(f.events().interact(f.run));
    const auto unit = f.crowd().find(f.events().current->target);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->enemy_id, expected);
    EXPECT_DOUBLE_EQ(unit->arrival, 0.65);
    const Vec2 toward = (Vec2{640.0, 480.0} - site).normalized();
    EXPECT_NEAR(unit->pos.distance_to(site + toward * 125.0), 0.0, 24.0 * 15.0) << "at or near the stated point";
    EXPECT_EQ(f.run.elite_index, order);
  }
  {
    EventRun f;
    f.offer(1);
    f.run.player_pos = f.events().current->pos;
    f.run.rules->enemy_limit = 0;  // nothing may come
    EXPECT_FALSE(f.events().interact(f.run));
    EXPECT_EQ(f.run.notice, "目标暂未出现，请稍后重试。");
    EXPECT_DOUBLE_EQ(f.run.notice_time, 2.0);
    EXPECT_EQ(f.events().current->status, EventStatus::available);
  }
}

// The altar counts essence absorbed within 140 px of it, 141 px does not; a devoured rewardable unit brings its
// essence.
TEST(Events, TheRitualCountsEssenceNearItsAltar) {
  EventRun f;
  f.start(2);
  const Vec2 altar = f.events().current->pos;
  f.events().on_absorbed(altar + Vec2{141.0, 0.0}, 5, f.run);
  EXPECT_DOUBLE_EQ(f.events().current->progress, 0.0);
  f.events().on_absorbed(altar + Vec2{0.0, 140.0}, 5, f.run);
  EXPECT_DOUBLE_EQ(f.events().current->progress, 5.0);

  auto unit = f.place(std::string(Roster::basic(f.run.map_id)), altar + Vec2{30.0, 0.0});
  unit->arrival = 0.0;
  const int essence = f.spec_of(*unit).essence;
  ASSERT_GT(essence, 0);
  f.run.defeat_enemy(unit, "capture", {1.0, 0.0});
  if (5 + essence >= 12) {
    EXPECT_EQ(f.events().completed, 1);
  } else {
    EXPECT_DOUBLE_EQ(f.events().current->progress, 5.0 + essence);
  }
}

// A due rift brings a normal of its quarter, unless the traveler stands within 70 px of it; due rifts go.
TEST(Events, ARiftBringsANormalUnlessTheTravelerStandsOnIt) {
  EventRun f;
  const Vec2 rift{900.0, 300.0};
  const int family = f.run.rules->region(rift);
  f.events().rifts.push_back({rift, 0.65, family});
  f.run.player_pos = rift + Vec2{0.0, 70.0};
  f.steps(40);
  EXPECT_TRUE(f.events().rifts.empty());
  EXPECT_TRUE(f.crowd().units.empty());

  f.events().rifts.push_back({rift, 0.65, family});
  f.run.player_pos = rift + Vec2{0.0, 71.0};
  f.steps(38);
  EXPECT_EQ(f.events().rifts.size(), 1u) << "0.65 s have not passed yet";
  f.steps(2);
  EXPECT_TRUE(f.events().rifts.empty());
  ASSERT_EQ(f.crowd().units.size(), 1u);
  EXPECT_LT(f.crowd().units[0]->pos.distance_to(rift), 40.0);
}

// Rift waves of a lantern (every 6 s, two candidates 120 px out) and a ritual (every 4 s, three 160 px out) next
// to the arena's edge and its obstacles: every rift on clear ground, 100 px off the traveler, 28 px inside, at most
// eight, and each candidate takes exactly one draw whether it is kept or not. The hunt opens none.
TEST(Events, RiftWavesOnlyOnClearGround) {
  struct Case {
    int stage;
    double period;
    int candidates;
    double distance;
  };
  for (const Case c : {Case{0, 6.0, 2, 120.0}, Case{2, 4.0, 3, 160.0}}) {
    SCOPED_TRACE(c.stage);
    for (const std::string map : {"courtyard", "corridor", "well"}) {
      EventRun f(map);
      f.start(c.stage);
      // Move the running site into a corner with the traveler beside it, so candidates fall outside and near.
      f.events().current->pos = {60.0, 60.0};
      f.run.player_pos = {150.0, 60.0};
      f.events().current->left = 1000.0;
      Rng before = f.run.rng;
      f.wait(36);  // the first wave after 0.6 s
      for (int i = 0; i < c.candidates; ++i) before.randf();
      EXPECT_EQ(f.run.rng.state(), before.state());
      EXPECT_DOUBLE_EQ(f.events().wave_clock, c.period - (36 * kStep - 0.6));
      f.events().current->pos = {640.0, 300.0};
      for (int wave = 0; wave < 12; ++wave) {
        f.events().wave_clock = 0.0;
        f.events().rifts.clear();
        f.events().update(kStep, f.run);
        EXPECT_LE(f.events().rifts.size(), static_cast<size_t>(c.candidates));
        for (const EventRift& r : f.events().rifts) {
          EXPECT_TRUE(f.run.arena->is_clear(r.pos, 16.0));
          EXPECT_GE(r.pos.distance_to(f.run.player_pos), 100.0);
          EXPECT_LE(r.pos.distance_to(f.events().current->pos), c.distance + 1e-9);
          EXPECT_DOUBLE_EQ(r.left, 0.65);
          EXPECT_EQ(r.family, f.run.rules->region(r.pos));
        }
      }
    }
  }
  EventRun full;
  full.start(2);
  full.run.player_pos = {1200.0, 900.0};
  full.events().current->left = 1000.0;
  for (int i = 0; i < 8; ++i) full.events().rifts.push_back({{300.0, 300.0}, 100.0, 0});
  full.events().wave_clock = 0.0;
  full.events().update(kStep, full.run);
  EXPECT_EQ(full.events().rifts.size(), 8u) << "at most eight";

  EventRun hunt;
  hunt.elite_near({640.0, 300.0});
  hunt.start(1);
  hunt.wait(600);
  EXPECT_TRUE(hunt.events().rifts.empty());
}

// When the stage boss is up the event and its rifts end silently: no notice, no reward.
TEST(Events, ABossEndsTheEventSilently) {
  EventRun f;
  f.start(0);
  f.events().rifts.push_back({{300.0, 300.0}, 0.65, 0});
  f.run.announce("首领苏醒", 3.0);
  f.run.boss_spawned = true;
  f.events().update(kStep, f.run);
  EXPECT_FALSE(f.events().current.has_value());
  EXPECT_TRUE(f.events().rifts.empty());
  EXPECT_EQ(f.run.notice, "首领苏醒");
  EXPECT_EQ(f.events().completed, 0);
  f.run.stage_elapsed = 200.0;
  f.events().update(kStep, f.run);
  EXPECT_FALSE(f.events().current.has_value()) << "nothing is offered beside a boss";
}

// Each stage offers its own event once, at 90 s of its time; endless mode offers lantern, hunt and ritual in turn
// every 180 s, counting an offer that found no site.
TEST(Events, OffersByStageAndInEndlessMode) {
  EventRun f;
  f.run.stage_elapsed = 89.9;
  f.events().update(kStep, f.run);
  EXPECT_FALSE(f.events().current.has_value());
  f.run.stage_elapsed = 90.0;
  f.events().update(kStep, f.run);
  ASSERT_TRUE(f.events().current.has_value());
  EXPECT_EQ(f.events().next_index, 1);
  f.events().cancel();
  f.run.stage_elapsed = 150.0;
  f.events().update(kStep, f.run);
  EXPECT_FALSE(f.events().current.has_value()) << "once per stage";
  f.run.stage_index = 2;  // a stage whose predecessor offered nothing still offers its own
  f.events().update(kStep, f.run);
  ASSERT_TRUE(f.events().current.has_value());
  EXPECT_EQ(f.events().current->index, 2);
  EXPECT_EQ(f.events().next_index, 3);

  EventRun endless;
  endless.run.endless_start = 500.0;
  endless.run.elapsed = 560.0;
  endless.events().next_at = 560.0;
  for (int i = 0; i < 4; ++i) {
    endless.events().update(kStep, endless.run);
    ASSERT_TRUE(endless.events().current.has_value());
    EXPECT_EQ(endless.events().current->index, i % 3);
    EXPECT_EQ(endless.events().endless_index, i + 1);
    EXPECT_DOUBLE_EQ(endless.events().next_at, endless.run.elapsed + 180.0);
    endless.events().cancel();
    endless.run.elapsed += 179.0;
    endless.events().update(kStep, endless.run);
    EXPECT_FALSE(endless.events().current.has_value());
    endless.run.elapsed += 1.0;
  }
}

// On open ground (no obstacles) the placements are exact: every offered site 220 to 320 px from the traveler,
// the hunt's fresh elite 125 px from the site toward the centre, and a lantern's wave around a traveler standing
// on its site keeps both its candidates, 120 px out and so more than 100 px from the traveler.
TEST(Events, PlacementsOnOpenGround) {
  for (int64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    EventRun f;
    f.run.arena->obstacles.clear();
    f.run.rng = Rng(static_cast<uint64_t>(seed));
    const StageEvent& offered = f.offer(1);
    const double distance = offered.pos.distance_to(f.run.player_pos);
    EXPECT_GE(distance, 220.0 - 1e-9);
    EXPECT_LE(distance, 320.0 + 1e-9);

    const Vec2 site = offered.pos;
    f.run.player_pos = site;
    ASSERT_TRUE(f.events().interact(f.run));
    const auto unit = f.crowd().find(f.events().current->target);
    ASSERT_NE(unit, nullptr);
    const Vec2 expected = site + (Vec2{640.0, 480.0} - site).normalized() * 125.0;
    EXPECT_NEAR(unit->pos.distance_to(expected), 0.0, 1e-6);
  }
  EventRun f;
  f.run.arena->obstacles.clear();
  f.start(0);
  f.run.player_pos = f.events().current->pos;
  f.events().wave_clock = 0.0;
  f.events().update(kStep, f.run);
  EXPECT_EQ(f.events().rifts.size(), 2u);
}
