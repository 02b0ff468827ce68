#include "enemies/Crowd.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <cmath>

#include "base/Rng.h"
#include "enemies/Expedition.h"
#include "support/CrowdFixture.h"

namespace {

EnemySpec& entry(Run& run, const std::string& id) {
  return run.rules->enemy_specs[static_cast<size_t>(run.rules->spec_index(id))];
}

}  // namespace

// Health, damage, speed and experience by tier, stage, difficulty and endless wave.
TEST(CrowdSpawn, Scaling) {
  struct Case {
    const char* id;
    int stage;
    int difficulty;
    int wave;
    double hp;
    double damage;
    double speed_factor;
    int xp;
  };
  const double w20_hp = std::exp(20 * std::log(1.3));
  const double w20_dmg = std::exp(20 * std::log(1.16));
  const Case cases[] = {
      {"blob", 0, 0, 0, 24.0, 8.0, 1.0, 10},
      {"blob", 1, 0, 0, 24.0 * 1.4, 8.0 * 1.15, 1.0, 13},  // 12.5 rounds away from zero
      {"blob", 2, 3, 0, 24.0 * 1.9 * 1.35, 8.0 * 1.3 * 1.24, 1.0, 15},
      {"blob", 0, 0, 20, 24.0 * w20_hp, 8.0 * w20_dmg, 1.35, 10},  // the speed factor stops at 1.35, not 1.4
      {"charger", 2, 5, 0, 380.0 * 1.6 * 1.65, 18.0 * 1.3 * 1.4, 1.0, 120},
      {"keeper", 2, 0, 0, 7600.0, 22.0, 1.0, 300},  // a boss's numbers come from its stage, not its entry
      {"keeper", 1, 4, 0, 3600.0 * 1.5, 18.0 * 1.32, 1.0, 250},
      {"encounter_candle_pillar", 2, 0, 0, 85.0, 0.0, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " stage " + std::to_string(c.stage) + " wave " + std::to_string(c.wave));
    CrowdFixture f;
    f.run.stage_index = c.stage;
    f.run.difficulty = c.difficulty;
    f.run.endless_wave = c.wave;
    const auto u = f.place(c.id, {500.0, 600.0});
    ASSERT_TRUE(u);
    EXPECT_NEAR(u->hp, c.hp, 1e-9 * c.hp);
    EXPECT_EQ(u->max_hp, u->hp);
    EXPECT_NEAR(u->damage, c.damage, 1e-9 * std::max(1.0, c.damage));
    EXPECT_NEAR(u->speed, f.spec_of(*u).speed * c.speed_factor, 1e-9);
    EXPECT_EQ(u->xp_reward, c.xp);
  }
}

TEST(CrowdSpawn, EndlessWavesStayFiniteDoubles) {
  CrowdFixture f;
  f.run.endless_wave = 5000;
  const auto u = f.place("blob", {500.0, 600.0});
  ASSERT_TRUE(u);
  EXPECT_TRUE(std::isfinite(u->hp));
  EXPECT_TRUE(std::isfinite(u->damage));
  EXPECT_GT(u->hp, 1e250) << "far beyond any whole-number type, and still growing no further";
  EXPECT_NEAR(u->hp, 24.0 * std::exp(600.0), 1e-9 * u->hp);
  EXPECT_NEAR(u->damage, 8.0 * std::exp(600.0), 1e-9 * u->damage);
}

TEST(CrowdSpawn, TakesItsThreeDrawsInOrder) {
  CrowdFixture f;
  Rng expected = f.run.rng;
  const int id = f.crowd().next_id;
  const auto u = f.place("blob", {500.0, 600.0});
  ASSERT_TRUE(u);
  EXPECT_EQ(u->id, id);
  EXPECT_EQ(f.crowd().next_id, id + 1);
  EXPECT_EQ(u->age, expected.randf_range(0.0, 8.0));
  const double cooldown = expected.randf_range(1.2, 2.5);
  EXPECT_EQ(u->side, expected.randf() < 0.5 ? -1 : 1);
  EXPECT_EQ(f.run.rng.state(), expected.state()) << "exactly three draws";

  // Fresh from the spawn (before the fixture idles it): the drawn cooldown, the first attack, heading home.
  CrowdFixture g;
  const auto fresh = g.run.enemies->spawn_id("spitter", {500.0, 600.0}, g.run);
  ASSERT_TRUE(fresh);
  EXPECT_GE(fresh->cooldown, 1.2);
  EXPECT_LT(fresh->cooldown, 2.5);
  EXPECT_EQ(fresh->attack.kind, ActionKind::projectile);
  EXPECT_NEAR(fresh->nav_dir.length(), 1.0, 1e-12);
  EXPECT_EQ(fresh->attack_point, fresh->pos);
  (void)cooldown;
}

TEST(CrowdSpawn, RefusalsChangeNothingAndDrawNothing) {
  CrowdFixture f;
  const auto refused = [&](const std::string& id, Vec2 at) {
    const uint64_t state = f.run.rng.state();
    const int next = f.crowd().next_id;
    const size_t count = f.crowd().units.size();
    const bool none = f.crowd().spawn_id(id, at, f.run) == nullptr;
    EXPECT_EQ(f.run.rng.state(), state) << id;
    EXPECT_EQ(f.crowd().next_id, next) << id;
    EXPECT_EQ(f.crowd().units.size(), count) << id;
    return none;
  };
  EXPECT_TRUE(refused("nobody", {500, 600})) << "unknown id";

  // Another map's monster, outside review mode; the candle pillar belongs to the courtyard.
  f.run.allow_foreign_preview = false;
  EXPECT_TRUE(refused("blob", {500, 600}));
  EXPECT_TRUE(f.place("encounter_candle_pillar", {500, 600}));
  CrowdFixture corridor("corridor");
  corridor.run.allow_foreign_preview = false;
  EXPECT_FALSE(corridor.crowd().spawn_id("encounter_candle_pillar", {500, 600}, corridor.run));
  f.run.allow_foreign_preview = true;

  // A quota of 3 refuses a fourth while three live; a death frees a place.
  entry(f.run, "blob").quota = 3;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.place("blob", {300.0 + 40 * i, 600}));
  EXPECT_TRUE(refused("blob", {500, 600}));
  f.crowd().retire(f.crowd().units.back());
  EXPECT_TRUE(f.place("blob", {500, 600}));

  // No clear point anywhere for so large a body.
  entry(f.run, "shell").radius = 600.0;
  EXPECT_TRUE(refused("shell", {500, 600}));

  // At the limit nothing spawns, even when some of the units died earlier in the same step.
  entry(f.run, "blob").quota = 0;
  while (static_cast<int>(f.crowd().units.size()) < f.run.rules->enemy_limit) {
    ASSERT_TRUE(f.crowd().spawn_id("blob", {200.0 + f.crowd().units.size() * 4.0, 700}, f.run));
  }
  f.crowd().retire(f.crowd().units.front());
  EXPECT_TRUE(refused("blob", {500, 600}));
}

TEST(CrowdSpawn, InsideAWallMovesToTheNearestFreePoint) {
  CrowdFixture f;
  const auto u = f.place("shell", {640.0, 360.0});  // the courtyard's centre piece
  ASSERT_TRUE(u);
  EXPECT_TRUE(f.run.arena->is_clear(u->pos, u->radius));
  EXPECT_EQ(u->pos, f.run.arena->free_point({640.0, 360.0}, u->radius));
  EXPECT_EQ(u->previous_pos, u->pos);
}

TEST(CrowdLookup, NearbyAndCounts) {
  CrowdFixture f;
  const auto a = f.place("blob", {300.0, 600.0});
  const auto b = f.place("charger", {340.0, 560.0});
  const auto c = f.place("blob", {200.0, 800.0});
  const auto arriving = f.place("blob", {305.0, 605.0});
  arriving->arrival = 0.7;
  f.crowd().rebuild_grid();

  // A query of radius 0 still finds the body that covers its point.
  const auto hit = f.crowd().nearby({300.0 + a->radius - 0.5, 600.0}, 0.0);
  ASSERT_EQ(hit.size(), 1U);
  EXPECT_EQ(hit[0], a);
  // Scan order: rows of increasing y, so the unit higher up comes first; arrivals are not in the grid.
  const auto around = f.crowd().nearby({320.0, 580.0}, 60.0);
  ASSERT_EQ(around.size(), 2U);
  EXPECT_EQ(around[0], b);
  EXPECT_EQ(around[1], a);
  // A unit retired during a step stays in its cell but is skipped.
  f.crowd().retire(a);
  EXPECT_EQ(f.crowd().nearby({320.0, 580.0}, 60.0).size(), 1U);

  EXPECT_EQ(f.crowd().count_id("blob"), 2);
  EXPECT_EQ(f.crowd().elite_count(), 1);
  EXPECT_EQ(f.crowd().local_normal_count({200.0, 800.0}, 0.0), 1);
  // A count asked only up to a number stops there, and never says more than there are.
  EXPECT_EQ(f.crowd().count_id("blob", 1), 1);
  EXPECT_EQ(f.crowd().count_id("blob", 5), 2);
  EXPECT_EQ(f.crowd().elite_count(0), 0);
  EXPECT_EQ(f.crowd().local_normal_count({320.0, 580.0}, 400.0, 1), 1);
  EXPECT_EQ(Crowd::hurt_center(*c), c->pos);
  c->summoned_by = b->id;
  EXPECT_EQ(f.crowd().summoned_count(), 1);
}

// Busy is any of the six attack timers running, or volleys queued, on a living unit: each timer alone, and the
// values that must not count (zero of either sign, below zero, not a number).
TEST(CrowdLookup, BusyIsAnyAttackTimerRunning) {
  using Timer = double EnemyUnit::*;
  const Timer timers[] = {&EnemyUnit::warn,        &EnemyUnit::dash,  &EnemyUnit::hop_left,
                          &EnemyUnit::hazard_left, &EnemyUnit::guard, &EnemyUnit::cast};
  const struct {
    double value;
    bool busy;
  } values[] = {{0.01, true}, {1e-300, true}, {0.0, false}, {-0.0, false}, {-0.5, false}, {std::nan(""), false}};
  for (size_t t = 0; t < std::size(timers); ++t) {
    for (const auto& v : values) {
      EnemyUnit u;
      u.*timers[t] = v.value;
      EXPECT_EQ(Crowd::major_active(u), v.busy) << "timer " << t << " at " << v.value;
      u.alive = false;
      EXPECT_FALSE(Crowd::major_active(u));
    }
  }
  EnemyUnit queued;
  EXPECT_FALSE(Crowd::major_active(queued));
  queued.shot_queue.emplace_back();
  EXPECT_TRUE(Crowd::major_active(queued));
  queued.alive = false;
  EXPECT_FALSE(Crowd::major_active(queued));
}

TEST(CrowdSeparation, NeighboursPushApartAndTwinsPart) {
  CrowdFixture f;
  const auto a = f.place("blob", {300.0, 600.0});
  const auto b = f.place("blob", {306.0, 600.0});  // 6 px apart, 16 wanted
  f.crowd().rebuild_crowd_grid();
  const Vec2 push = f.crowd().separation_for(*a);
  EXPECT_NEAR(push.x, -20.0, 1e-9);
  EXPECT_NEAR(push.y, 0.0, 1e-9);

  // A large body is found through the short list, not the cells.
  const auto big = f.place("keeper", {300.0, 625.0});
  f.crowd().rebuild_crowd_grid();
  EXPECT_EQ(f.crowd().heavy_places.size(), 1U);
  EXPECT_LT(f.crowd().separation_for(*a).y, 0.0);
  EXPECT_LE(f.crowd().separation_for(*a).length(), std::max(60.0, 1.1 * a->speed) + 1e-9);

  // Two units on exactly the same point part in opposite senses along one axis.
  CrowdFixture g;
  const auto one = g.place("blob", {500.0, 600.0});
  const auto two = g.place("blob", {500.0, 600.0});
  ASSERT_EQ(one->pos, two->pos);
  g.crowd().rebuild_crowd_grid();
  const Vec2 p1 = g.crowd().separation_for(*one);
  const Vec2 p2 = g.crowd().separation_for(*two);
  EXPECT_GT(p1.length(), 1.0);
  EXPECT_NEAR((p1 + p2).length(), 0.0, 1e-9);
  (void)b;
  (void)big;
}

// Whatever cells a unit's push is gathered from, it is the push of every other unit near enough: a dense crowd
// of light and large bodies across cell borders, against a plain sum over the whole list.
TEST(CrowdSeparation, ThePushIsThatOfEveryNeighbourInReach) {
  CrowdFixture f;
  entry(f.run, "keeper").quota = 0;
  Rng rng(9);
  for (int i = 0; i < 60; ++i) {
    const auto u = f.place(i % 12 == 0 ? "keeper" : "blob", {500.0, 500.0});
    ASSERT_TRUE(u);
    u->pos = {rng.randf_range(430.0, 570.0), rng.randf_range(430.0, 570.0)};
  }
  f.crowd().rebuild_crowd_grid();
  for (const auto& unit : f.crowd().units) {
    Vec2 expected;
    for (const auto& other : f.crowd().units) {
      if (other->id == unit->id) continue;
      const Vec2 d = unit->pos - other->pos;
      const double desired = unit->radius + other->radius + 2.0;
      if (d.length() < desired) expected += d * ((desired - d.length()) * 2.0 / d.length());
    }
    expected = expected.limit_length(std::max(60.0, 1.1 * unit->speed));
    const Vec2 push = f.crowd().separation_for(*unit);
    EXPECT_NEAR(push.x, expected.x, 1e-9) << "unit " << unit->id;
    EXPECT_NEAR(push.y, expected.y, 1e-9) << "unit " << unit->id;
  }
}

namespace {

// The push on a unit summed neighbour by neighbour in the grid's scan order (cells row by row, list order within
// a cell), then over the large bodies, from the units themselves.
Vec2 scan_order_push(const Crowd& c, const EnemyUnit& unit) {
  Vec2 push;
  const auto add = [&](int place) {
    const EnemyUnit& other = *c.units[static_cast<size_t>(place)];
    if (other.id == unit.id) return;
    const Vec2 d = unit.pos - other.pos;
    const double desired = unit.radius + other.radius + 2.0;
    const double l2 = d.length_squared();
    if (l2 >= desired * desired) return;
    if (l2 <= 0.0001) {
      const Vec2 axis = Vec2::from_angle(2.399963229728653 * std::min(unit.id, other.id));
      push += axis * (unit.id < other.id ? -2.0 * desired : 2.0 * desired);
      return;
    }
    const double l = std::sqrt(l2);
    push += d * ((desired - l) * 2.0 / l);
  };
  const int cx = c.crowd_grid.cell_of(unit.pos.x);
  const int cy = c.crowd_grid.cell_of(unit.pos.y);
  const int e = std::max(1, static_cast<int>(std::ceil((unit.radius + 13.0) / Crowd::CROWD_CELL)));
  c.crowd_grid.visit_places(cx - e, cy - e, cx + e, cy + e, add);
  for (const int heavy : c.heavy_places) add(heavy);
  return push.limit_length(std::max(60.0, 1.1 * unit.speed));
}

// Checks every living unit's push against `scan_order_push`, bit for bit; returns how many were pushed.
int expect_scan_order_pushes(const Crowd& c, const std::string& when) {
  int pushed = 0;
  for (const auto& unit : c.units) {
    if (!unit->alive) continue;
    const Vec2 push = c.separation_for(*unit);
    const Vec2 expected = scan_order_push(c, *unit);
    if (std::bit_cast<uint64_t>(push.x) != std::bit_cast<uint64_t>(expected.x) ||
        std::bit_cast<uint64_t>(push.y) != std::bit_cast<uint64_t>(expected.y)) {
      ADD_FAILURE() << when << ": unit " << unit->id << " pushed (" << push.x << ", " << push.y << "), expected ("
                    << expected.x << ", " << expected.y << ")";
      return pushed;
    }
    pushed += push.length_squared() > 0.0 ? 1 : 0;
  }
  return pushed;
}

}  // namespace

// The push is summed in the grid's scan order, then over the large bodies: bit for bit the sum taken neighbour by
// neighbour that way, for a dense crowd on cell borders with twins, right after the rebuild and again after a step
// has moved every unit (the crowd's copies of the positions follow the units; the cells stay those of the
// rebuild).
TEST(CrowdSeparation, ThePushIsSummedInScanOrderToTheLastBit) {
  CrowdFixture f;
  entry(f.run, "keeper").quota = 0;
  Rng rng(21);
  for (int i = 0; i < 90; ++i) {
    const auto u = f.place(i % 9 == 0 ? "keeper" : "blob", {500.0, 500.0});
    ASSERT_TRUE(u);
    // Near the corners of 24 px cells, a few exactly on them, every fifth on its predecessor's point.
    const double x =
        480.0 + 24.0 * static_cast<double>(rng.randi() % 4) + (i % 7 == 0 ? 0.0 : rng.randf_range(-3.0, 3.0));
    const double y =
        480.0 + 24.0 * static_cast<double>(rng.randi() % 4) + (i % 7 == 0 ? 0.0 : rng.randf_range(-3.0, 3.0));
    u->pos = i % 5 == 4 ? f.crowd().units[static_cast<size_t>(i - 1)]->pos : Vec2{x, y};
    u->cooldown = 100.0;
  }
  f.crowd().rebuild_crowd_grid();
  EXPECT_GT(expect_scan_order_pushes(f.crowd(), "after the rebuild"), 60);
  const size_t count = f.crowd().units.size();
  f.crowd().update(CrowdFixture::kStep, f.run);
  ASSERT_EQ(f.crowd().units.size(), count);
  EXPECT_GT(expect_scan_order_pushes(f.crowd(), "after a step"), 60);
}

// The same sum where four neighbours are weighed at a time: bodies (almost) on one point at any place of a batch,
// among the large bodies too; pushes with a zero coordinate, and -0.0 beside 0.0; runs that end inside a batch
// with bodies filed beyond them; the bodies left past the list's end when fewer units are packed than before.
TEST(CrowdSeparation, BatchedNeighboursSumAsOneByOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, Vec2>> units;
    int fallen_every = 0;  // after a first rebuild, every n-th unit falls and the grid is rebuilt
    int pushed = 0;        // units pushed at least
  };
  const Vec2 o{500.0, 500.0};
  const auto at = [&](double dx, double dy) { return o + Vec2{dx, dy}; };
  const Case cases[] = {
      {"near twins in every lane",
       {{"blob", at(0, 0)},
        {"blob", at(5, 0)},
        {"blob", at(5.005, 0)},
        {"blob", at(10, 0)},
        {"blob", at(0, 0.003)},
        {"blob", at(-6, 4)},
        {"blob", at(-6, 4)},
        {"blob", at(-6, 4)},
        {"blob", at(3, -7)}},
       0,
       9},
      {"twins among the large bodies",
       {{"keeper", at(0, 0)}, {"keeper", at(0, 0)}, {"blob", at(0, 0)}, {"keeper", at(14, 0)}, {"blob", at(30, 2)}},
       0,
       5},
      {"a column, and -0.0 beside 0.0",
       {{"blob", {-0.0, 40.0}},
        {"blob", {0.0, 48.0}},
        {"blob", {-0.0, 56.0}},
        {"blob", at(0, 0)},
        {"blob", at(0, 9)},
        {"blob", at(0, -9)},
        {"blob", at(9, 0)}},
       0,
       6},  // the middle of the column is pushed both ways alike: to exactly nothing
      {"runs ending inside a batch", {}, 0, 30},
      {"fewer bodies packed than before", {}, 3, 20},
  };
  for (const Case& c : cases) {
    CrowdFixture f;
    entry(f.run, "keeper").quota = 0;
    std::vector<std::pair<const char*, Vec2>> units = c.units;
    if (units.empty()) {
      // Bodies filed cell after cell along two rows, one to three to a cell, so that runs end at every lane.
      for (int i = 0; i < 48; ++i) {
        units.emplace_back("blob", at(7.0 * i - 160.0, (i % 3) * 9.0 + (i % 2) * 0.4));
      }
    }
    for (const auto& [id, point] : units) {
      const auto u = f.place(id, o);
      ASSERT_TRUE(u) << c.name;
      u->pos = point;
    }
    f.crowd().rebuild_crowd_grid();
    if (c.fallen_every > 0) {
      for (size_t i = 0; i < f.crowd().units.size(); i += static_cast<size_t>(c.fallen_every)) {
        f.crowd().units[i]->alive = false;
      }
      f.crowd().rebuild_crowd_grid();
    }
    EXPECT_GE(expect_scan_order_pushes(f.crowd(), c.name), c.pushed) << c.name;
  }
}

TEST(CrowdAuras, SupportBonusOnceAndCapped) {
  CrowdFixture f;
  entry(f.run, "lantern").quota = 0;
  const auto s1 = f.place("lantern", {600.0, 600.0});
  const auto s2 = f.place("lantern", {660.0, 600.0});
  const auto target = f.place("blob", {630.0, 640.0});
  const Rect view = Rect::from({320, 230}, {640, 500});
  f.crowd().refresh_auras(0.0, view);
  EXPECT_TRUE(s1->aura_active);
  EXPECT_DOUBLE_EQ(target->support_bonus, 0.15) << "two auras give the bonus once";
  EXPECT_EQ(target->support_owner, s2->id) << "the later support unit owns it";
  EXPECT_EQ(s1->support_bonus, 0.0) << "support units never boost each other";

  // At wave 20 the bonus meets the cap: still 1.35.
  target->wave_bonus = 0.35;
  f.crowd_steps(1);
  EXPECT_NEAR(target->speed, target->base_speed * 1.35, 1e-9);

  // Retiring a support unit takes its bonus back at once and forces the next refresh.
  f.crowd().retire(s2);
  EXPECT_EQ(target->support_bonus, 0.0);
  EXPECT_EQ(f.crowd().aura_clock, 0.0);
  f.crowd().refresh_auras(0.0, view);
  EXPECT_EQ(target->support_owner, s1->id);

  // Off screen, a support unit's aura goes out.
  s1->pos = {100.0, 100.0};
  f.crowd().refresh_auras(0.01, view);
  EXPECT_FALSE(s1->aura_active);
  EXPECT_EQ(target->support_bonus, 0.0);
}

TEST(CrowdAuras, SupportReachesTheEightNearest) {
  CrowdFixture f;
  entry(f.run, "blob").quota = 0;
  const auto support = f.place("lantern", {640.0, 600.0});
  std::vector<std::shared_ptr<EnemyUnit>> ring;
  for (int i = 0; i < 10; ++i)
    ring.push_back(f.place("blob", support->pos + Vec2::from_angle(i * 0.6) * (30.0 + 5 * i)));
  f.crowd().refresh_auras(0.0, Rect::from({320, 230}, {640, 500}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ring[static_cast<size_t>(i)]->support_bonus, i < 8 ? 0.15 : 0.0) << i;
}

TEST(CrowdAuras, WardCoversFourNormals) {
  CrowdFixture f;
  entry(f.run, "ward_attendant").quota = 0;
  const auto ward = f.place("ward_attendant", {640.0, 600.0});
  const auto other_ward = f.place("ward_attendant", {660.0, 600.0});
  const auto elite = f.place("charger", {600.0, 600.0});
  std::vector<std::shared_ptr<EnemyUnit>> normals;
  for (int i = 0; i < 6; ++i) normals.push_back(f.place("blob", {600.0 + 16 * i, 640.0}));
  f.crowd().refresh_auras(0.0, Rect::from({320, 230}, {640, 500}));
  int warded = 0;
  for (const auto& n : normals) warded += n->ward == 0.25 ? 1 : 0;
  EXPECT_EQ(warded, 4);
  EXPECT_EQ(ward->ward, 0.0) << "a ward unit never wards itself or another ward unit";
  EXPECT_EQ(other_ward->ward, 0.0);
  EXPECT_EQ(elite->ward, 0.0);

  // Retiring the ward unit that owns a ward takes it back.
  const auto owned =
      std::find_if(normals.begin(), normals.end(), [&](const auto& n) { return n->ward_owner == other_ward->id; });
  ASSERT_NE(owned, normals.end());
  f.crowd().retire(other_ward);
  EXPECT_EQ((*owned)->ward, 0.0);
  EXPECT_EQ((*owned)->ward_owner, -1);
}

TEST(CrowdAuras, LinkedPillarsWardTheirBoss) {
  CrowdFixture f;
  const auto boss = f.place("candle_priest", {640.0, 600.0});
  const auto pillar = f.place("encounter_candle_pillar", {560.0, 640.0});
  pillar->summoned_by = boss->id;
  boss->linked_wards = {pillar->id};
  f.crowd_steps(1);
  EXPECT_EQ(boss->ward, 0.35);
  f.crowd().retire(pillar);
  EXPECT_EQ(boss->ward, 0.0) << "the last pillar's fall lifts the ward at once";
  f.crowd_steps(1);
  EXPECT_EQ(boss->ward, 0.0);
  EXPECT_TRUE(std::none_of(f.crowd().units.begin(), f.crowd().units.end(), [](const auto& u) { return !u->alive; }))
      << "the dead leave the list at the end of the step";
}
