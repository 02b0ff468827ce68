// The devour evolution at run time: blood charges and their bite, the feast shock, corrosion fields and their
// ticks, shadow lamps rising, following and firing, the hunt, the shared enemy query, and what each effect books
// to the damage totals.

#include "growth/Evolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "combat/AttackDefinition.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Group.h"
#include "enemies/Crowd.h"
#include "growth/BuildRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicLegacy.h"
#include "growth/RelicRuntime.h"
#include "growth/Routes.h"
#include "run/Arena.h"
#include "run/CaptureResult.h"
#include "support/CrowdFixture.h"
#include "support/RunHash.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A run with the opening monsters gone, route ranks set by hand, and idle units placed around the traveler.
struct EvolutionBench : CrowdFixture {
  explicit EvolutionBench(const std::string& map = "courtyard") : CrowdFixture(map) {}
  Evolution& evo() { return *run.evolution; }
  void rank(const std::string& id, int r) { run.progress->ranks[id] = r; }
  // A normal unit with plenty of hit points at an offset from the traveler.
  std::shared_ptr<EnemyUnit> dummy(Vec2 offset, const std::string& id = "leaf_weasel") {
    auto u = place(id, run.player_pos + offset);
    u->hp = u->max_hp = 10000.0;
    return u;
  }
  // The middle of the map's first obstacle, the unit normal of its side and its half thickness.
  std::tuple<Vec2, Vec2, double> wall() const {
    const Obstacle& w = run.arena->obstacles.front();
    return {(w.a + w.b) * 0.5, (w.b - w.a).normalized().perpendicular(), w.radius};
  }
  double lost(const EnemyUnit& u) const { return u.max_hp - u.hp; }
  // Only the evolution's own step, as the tick calls it.
  void advance(double seconds) {
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) evo().update(kStep, run);
  }
  void capture(int live, int remnants = 0, int elites = 0) {
    CaptureResult r;
    r.live = live;
    r.remnants = remnants;
    r.elites = elites;
    evo().on_capture(r, run.player_pos + Vec2{30.0, 0.0}, run);
  }
  // A normal attack definition with its own group, as the action machine makes one.
  AttackDefinition attack(double damage = 10.0, int serial = 7) {
    AttackDefinition a;
    a.damage = damage;
    a.outer_damage = damage * 2.0;
    a.normal_base = damage;
    a.serial = serial;
    a.root_group = std::make_shared<Group>(GroupKind::normal, serial);
    return a;
  }
};

}  // namespace

TEST(Evolution, TheSharedQueryTakesLivingArrivedUnitsInClearLineNearestFirst) {
  EvolutionBench b;
  const auto far = b.dummy({50.0, 0.0});
  const auto near = b.dummy({20.0, 0.0});
  const auto beyond = b.dummy({0.0, 90.0});
  const auto dead = b.dummy({10.0, 10.0});
  dead->alive = false;
  const auto arriving = b.dummy({-10.0, 0.0});
  arriving->arrival = 0.5;
  b.run.enemies->rebuild_grid();
  arriving->arrival = 0.5;

  std::vector<std::shared_ptr<EnemyUnit>> out{beyond};
  b.evo().nearby_targets(b.run.player_pos, 60.0, 10, b.run, out);
  ASSERT_EQ(out.size(), 2u) << "the list is cleared first; the dead, the arriving and the far ones stay out";
  EXPECT_EQ(out[0], near);
  EXPECT_EQ(out[1], far);
  b.evo().nearby_targets(b.run.player_pos, 60.0, 1, b.run, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], near);
  // The unit's own radius counts: a body whose edge reaches the circle is in.
  b.evo().nearby_targets(b.run.player_pos, 90.0 - beyond->radius + 0.5, 10, b.run, out);
  EXPECT_EQ(out.size(), 3u);
}

TEST(Evolution, AWallHidesAUnitFromTheQuery) {
  EvolutionBench b("corridor");
  const auto [centre, side, thickness] = b.wall();
  const Vec2 here = centre + side * (thickness + 10.0);
  auto u = b.place("leaf_weasel", centre - side * (thickness + 12.0));
  ASSERT_FALSE(b.run.arena->line_clear(here, u->pos, 1.0));
  std::vector<std::shared_ptr<EnemyUnit>> out;
  b.evo().nearby_targets(here, 200.0, 10, b.run, out);
  EXPECT_TRUE(out.empty());
}

// Charges per devour at every rank: set (never added) and lasting 8 s; the haste only from rank 4, only for a
// live devour.
TEST(Evolution, BloodChargesPerDevourAtEveryRank) {
  for (int r = 1; r <= 6; ++r) {
    for (const bool live : {true, false}) {
      SCOPED_TRACE(testing::Message() << "bloodthirst " << r << (live ? " live" : " remnants"));
      EvolutionBench b;
      b.rank("bloodthirst", r);
      b.evo().charges = 2;
      b.capture(live ? 1 : 0, live ? 0 : 1);
      EXPECT_EQ(b.evo().charges, Routes::BLOOD_CHARGES[static_cast<size_t>(r)]);
      EXPECT_DOUBLE_EQ(b.evo().charge_left, 8.0);
      EXPECT_DOUBLE_EQ(b.evo().speed_multiplier(), r >= 4 && live ? 1.1 : 1.0);
      b.advance(3.0 + kStep);
      EXPECT_DOUBLE_EQ(b.evo().speed_multiplier(), 1.0) << "the haste lasts 3 s";
      b.advance(5.0 - 2.0 * kStep);
      EXPECT_GT(b.evo().charges, 0);
      b.advance(2.0 * kStep);
      EXPECT_EQ(b.evo().charges, 0) << "unspent charges lapse 8 s after the devour";
    }
  }
}

TEST(Evolution, ADevourThatTookNothingCountsNothingAndSetsNothingOff) {
  EvolutionBench b;
  for (const char* id : {"bloodthirst", "feast", "corrosion", "servitude"}) b.rank(id, 1);
  b.capture(0, 0);
  EXPECT_EQ(b.evo().captures, 0);
  EXPECT_EQ(b.evo().charges, 0);
  EXPECT_TRUE(b.evo().fields.empty());
  EXPECT_TRUE(b.evo().servants.empty());
  b.capture(2, 3, 1);
  EXPECT_EQ(b.evo().captures, 1);
  EXPECT_EQ(b.evo().live_total, 2);
  EXPECT_EQ(b.evo().remnant_total, 3);
  const EvolutionSummary s = b.evo().snapshot();
  EXPECT_EQ(s.captures, 1);
  EXPECT_EQ(s.live, 2);
  EXPECT_EQ(s.remnants, 3);
  EXPECT_EQ(s.charges, 3);
  EXPECT_EQ(s.fields, 1);
  EXPECT_EQ(s.servants, 1);
}

// One charge per action: the first commit spends it and raises the definition; the action's later definitions
// (the wheel's return cut) take the same raise from the group without spending another.
TEST(Evolution, AnAttackSpendsOneChargeAndItsGroupCarriesTheRaise) {
  EvolutionBench b;
  b.rank("bloodthirst", 3);
  b.capture(1);
  ASSERT_EQ(b.evo().charges, 4);
  AttackDefinition a = b.attack(10.0);
  b.evo().on_attack_commit(a, b.run);
  EXPECT_EQ(b.evo().charges, 3);
  EXPECT_DOUBLE_EQ(a.damage, 12.5);
  EXPECT_DOUBLE_EQ(a.outer_damage, 25.0);
  EXPECT_DOUBLE_EQ(a.blood_bonus, 0.25);
  EXPECT_FALSE(a.blood_last);
  EXPECT_TRUE(a.routes_snapshot_applied);
  const GroupData& g = a.root_group->data;
  EXPECT_DOUBLE_EQ(g.outgoing_multiplier.value_or(0.0), 1.25);
  EXPECT_DOUBLE_EQ(g.blood_bonus.value_or(0.0), 0.25);
  EXPECT_DOUBLE_EQ(g.normal_base.value_or(0.0), 10.0);

  AttackDefinition cut = a;
  cut.damage = 4.0;
  cut.outer_damage = 4.0;
  cut.blood_bonus = 0.0;
  cut.routes_snapshot_applied = false;
  b.evo().on_attack_commit(cut, b.run);
  EXPECT_EQ(b.evo().charges, 3) << "the same action spends no second charge";
  EXPECT_DOUBLE_EQ(cut.damage, 5.0);
  EXPECT_DOUBLE_EQ(cut.blood_bonus, 0.25);
  b.evo().on_attack_commit(cut, b.run);
  EXPECT_DOUBLE_EQ(cut.damage, 5.0) << "a definition already brought up to date is left alone";

  // The last charge is marked, and at rank 6 it carries the bite.
  for (const int r : {5, 6}) {
    b.rank("bloodthirst", r);
    b.evo().charges = 1;
    b.evo().charge_left = 1.0;
    AttackDefinition last = b.attack(10.0, 20 + r);
    b.evo().on_attack_commit(last, b.run);
    EXPECT_TRUE(last.blood_last);
    EXPECT_EQ(last.blood_bite, r == 6);
    AttackDefinition none = b.attack(10.0, 30 + r);
    b.evo().on_attack_commit(none, b.run);
    EXPECT_DOUBLE_EQ(none.damage, 10.0) << "no charge left, no raise";
    EXPECT_DOUBLE_EQ(none.root_group->data.outgoing_multiplier.value_or(0.0), 1.0);
  }
}

// Through the real action machine: a charged claw swing hits harder, and the damage totals split the raise off
// into the predator route's bucket.
TEST(Evolution, AChargedSwingBooksItsRaiseToThePredatorTotal) {
  EvolutionBench b;
  b.rank("bloodthirst", 6);
  auto u = b.dummy({24.0, 0.0});
  b.capture(1);
  for (int i = 0; i < 120 && b.evo().charges == 5; ++i) b.run.tick(kStep);
  ASSERT_EQ(b.evo().charges, 4) << "one swing, one charge";
  for (int i = 0; i < 20; ++i) b.run.tick(kStep);
  const DamageTotals& t = b.evo().damage_totals;
  ASSERT_GT(t.attack, 0.0);
  EXPECT_NEAR(t.predator, 0.4 * t.attack, 1e-9);
  EXPECT_NEAR(t.attack + t.predator, b.lost(*u), 1e-9);
}

TEST(Evolution, TheBiteAnswersTheFirstOwnHitOfTheAttackOnly) {
  EvolutionBench b;
  auto u = b.dummy({30.0, 0.0});
  auto other = b.dummy({30.0, 30.0});
  HitContext own;
  own.blood_bite = true;
  own.attack_serial = 41;
  b.evo().on_attack_hit(own, u->pos, b.run);
  b.evo().on_attack_hit(own, u->pos, b.run);
  HitContext lamp = own;
  lamp.attack_serial = 42;
  lamp.evolution_source = "servant";
  b.evo().on_attack_hit(lamp, u->pos, b.run);
  HitContext relic = own;
  relic.attack_serial = 43;
  relic.relic_source = "relic";
  b.evo().on_attack_hit(relic, u->pos, b.run);
  HitContext plain;
  plain.attack_serial = 44;
  b.evo().on_attack_hit(plain, u->pos, b.run);
  ASSERT_EQ(b.evo().bursts.size(), 1u);
  EXPECT_DOUBLE_EQ(b.evo().bursts[0].radius, 48.0);
  EXPECT_EQ(b.evo().bursts[0].targets, 6);

  b.advance(kStep);
  EXPECT_TRUE(b.evo().bursts.empty());
  const double bite = 8.0 * b.run.power();
  EXPECT_DOUBLE_EQ(b.lost(*u), bite);
  EXPECT_DOUBLE_EQ(b.lost(*other), bite) << "the bite is a pulse of 48 px around the bitten enemy";
  EXPECT_DOUBLE_EQ(b.evo().damage_totals.predator, 2.0 * bite);
  EXPECT_EQ(b.run.combat->critical_effects.back().kind, EffectKind::predator_burst);
}

// The feast: a shock around the traveler at every rank, at most its targets, nearest first; at rank 4 a devour of
// three or more alive adds a second shock 0.15 s later.
TEST(Evolution, TheFeastShocksAroundTheTraveler) {
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(testing::Message() << "feast " << r);
    EvolutionBench b;
    b.rank("feast", r);
    const double radius = Routes::FEAST_RADIUS[static_cast<size_t>(r)];
    const int targets = Routes::FEAST_TARGETS[static_cast<size_t>(r)];
    std::vector<std::shared_ptr<EnemyUnit>> ring;
    for (int i = 0; i < 14; ++i) {
      const double d = 18.0 + 2.0 * i;
      ring.push_back(b.dummy(Vec2::from_angle(i * 0.45) * d));
    }
    auto outside = b.dummy({0.0, radius + 40.0});
    b.capture(3);
    const double shock = Routes::FEAST_DAMAGE[static_cast<size_t>(r)] * b.run.power();
    int hit = 0;
    for (const auto& u : ring) hit += b.lost(*u) > 0.0 ? 1 : 0;
    EXPECT_EQ(hit, targets);
    EXPECT_DOUBLE_EQ(b.lost(*ring.front()), shock);
    EXPECT_DOUBLE_EQ(b.lost(*ring[static_cast<size_t>(targets)]), 0.0) << "the nearest are taken";
    EXPECT_DOUBLE_EQ(b.lost(*outside), 0.0);
    EXPECT_EQ(b.evo().bursts.size(), r == 4 ? 1u : 0u);
    b.advance(0.15 - kStep);
    EXPECT_DOUBLE_EQ(b.lost(*ring.front()), shock);
    b.advance(2.0 * kStep);
    EXPECT_DOUBLE_EQ(b.lost(*ring.front()), shock + (r == 4 ? 10.0 * b.run.power() : 0.0));
  }
  EvolutionBench two;
  two.rank("feast", 4);
  two.capture(2);
  EXPECT_TRUE(two.evo().bursts.empty()) << "two alive is not enough for the second shock";
}

// Pending pulses due together are taken from the last to the first and fired in that order.
TEST(Evolution, DuePulsesFireFromTheLastQueued) {
  EvolutionBench b;
  auto u = b.dummy({20.0, 0.0});
  b.evo().bursts.push_back({0.0, u->pos, 30.0, 1.0, 1, false});
  b.evo().bursts.push_back({0.0, u->pos, 30.0, 2.0, 1, true});
  b.evo().bursts.push_back({5.0, u->pos, 30.0, 4.0, 1, false});
  b.advance(kStep);
  ASSERT_EQ(b.evo().bursts.size(), 1u) << "the pulse not yet due stays";
  const auto& fx = b.run.combat->critical_effects;
  ASSERT_GE(fx.size(), 2u);
  EXPECT_EQ(fx[fx.size() - 2].kind, EffectKind::evolution_burst) << "the later queued, corrosion pulse went first";
  EXPECT_EQ(fx.back().kind, EffectKind::predator_burst);
  EXPECT_DOUBLE_EQ(b.evo().damage_totals.corrosion, 2.0);
  EXPECT_DOUBLE_EQ(b.evo().damage_totals.predator, 1.0);
}

// A field at every rank: its numbers, a tick every 0.5 s through its life (the last at its end), and gone after.
TEST(Evolution, CorrosionFieldsTickThroughTheirLife) {
  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE(testing::Message() << "corrosion " << r);
    EvolutionBench b;
    b.rank("corrosion", r);
    auto u = b.dummy({30.0, 0.0});
    b.capture(1);
    ASSERT_EQ(b.evo().fields.size(), 1u);
    const DevourField f = b.evo().fields[0];
    const size_t i = static_cast<size_t>(r);
    EXPECT_EQ(f.id, 2000000) << "the first evolution serial";
    EXPECT_DOUBLE_EQ(f.radius, Routes::FIELD_RADIUS[i]);
    EXPECT_DOUBLE_EQ(f.ends - f.start, Routes::FIELD_DURATION[i]);
    EXPECT_EQ(f.targets, Routes::FIELD_TARGETS[i]);
    EXPECT_DOUBLE_EQ(f.slow, 0.0);
    EXPECT_DOUBLE_EQ(f.burst, 0.0);
    const double tick = Routes::FIELD_DAMAGE[i] * b.run.power();
    b.advance(0.5 - kStep);
    EXPECT_DOUBLE_EQ(b.lost(*u), 0.0);
    b.advance(kStep);
    EXPECT_DOUBLE_EQ(b.lost(*u), tick);
    b.advance(Routes::FIELD_DURATION[i] - 0.5);
    const int ticks = static_cast<int>(std::lround(Routes::FIELD_DURATION[i] / 0.5));
    EXPECT_NEAR(b.lost(*u), ticks * tick, 1e-9);
    b.advance(kStep);
    EXPECT_TRUE(b.evo().fields.empty());
    EXPECT_NEAR(b.lost(*u), ticks * tick, 1e-9);
    EXPECT_NEAR(b.evo().damage_totals.corrosion, ticks * tick, 1e-9);
  }
}

TEST(Evolution, ANewFieldNearAnOldOneRestartsItOrReplacesTheOldestAtTheLimit) {
  struct Case {
    int rank;
    double apart;
    size_t fields;
    bool same_id;
  };
  for (const Case& c :
       {Case{2, 20.0, 1, true}, Case{2, 40.0, 1, false}, Case{4, 40.0, 2, false}, Case{4, 20.0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "corrosion " << c.rank << ", " << c.apart << " px apart");
    EvolutionBench b;
    b.rank("corrosion", c.rank);
    const Vec2 p = b.run.player_pos;
    b.evo().make_field(p, c.rank, b.run);
    const DevourField first = b.evo().fields[0];
    b.advance(0.7);
    b.evo().make_field(p + Vec2{c.apart, 0.0}, c.rank, b.run);
    ASSERT_EQ(b.evo().fields.size(), c.fields);
    const DevourField& last = b.evo().fields.back();
    EXPECT_EQ(last.id == first.id, c.same_id);
    EXPECT_DOUBLE_EQ(last.pos.x, p.x + c.apart);
    EXPECT_NEAR(last.start, 0.7, 1e-9) << "its life starts again";
    EXPECT_NEAR(last.next, c.same_id ? 1.0 : 1.2, 1e-9) << "a restarted field keeps its tick rhythm";
  }
}

// Overlapping fields hurt an enemy once per half second, at the stronger field's damage and from its position; at
// equal ticks and equal damage the older field in the list comes first.
TEST(Evolution, OverlappingFieldsTickOncePerHalfSecondAtTheStrongerDamage) {
  EvolutionBench b;
  b.rank("corrosion", 4);
  auto u = b.dummy({0.0, 30.0});
  const Vec2 p = b.run.player_pos;
  b.evo().make_field(p + Vec2{-20.0, 0.0}, 1, b.run);
  b.evo().make_field(p + Vec2{40.0, 0.0}, 6, b.run);
  ASSERT_EQ(b.evo().fields.size(), 2u);
  b.advance(2.0);
  EXPECT_NEAR(b.lost(*u), 4 * 4.5 * b.run.power(), 1e-9) << "four ticks in 2 s, all at the stronger damage";

  EvolutionBench e;
  auto v = e.dummy({0.0, 30.0});
  const Vec2 q = e.run.player_pos;
  e.evo().make_field(q + Vec2{-34.0, 0.0}, 4, e.run);
  e.evo().make_field(q + Vec2{34.0, 0.0}, 4, e.run);
  e.advance(0.5 + kStep);
  EXPECT_DOUBLE_EQ(e.lost(*v), 3.5 * e.run.power());
  EXPECT_GT(v->visual_hit_dir.x, 0.0) << "the hit came from the first field of the list, on the left";
}

TEST(Evolution, SurgeSlowsInsideAndBurstsAtTheEnd) {
  for (const int s : {1, 4}) {
    SCOPED_TRACE(testing::Message() << "surge " << s);
    EvolutionBench b;
    b.rank("corrosion", 1);
    b.rank("surge", s);
    auto u = b.dummy({30.0, 0.0});
    auto boss = b.place("binder", b.run.player_pos + Vec2{-40.0, 0.0});
    ASSERT_EQ(boss->tier, EnemyTier::boss);
    boss->hp = boss->max_hp = 10000.0;
    b.evo().make_field(b.run.player_pos, 1, b.run);
    const DevourField f = b.evo().fields[0];
    EXPECT_DOUBLE_EQ(f.slow, Routes::SURGE_SLOW[static_cast<size_t>(s)]);
    EXPECT_EQ(f.pull, s == 4);
    b.advance(0.5);
    const auto slow = u->field_slows.find("formal:" + std::to_string(f.id));
    ASSERT_NE(slow, u->field_slows.end());
    EXPECT_DOUBLE_EQ(slow->second.strength, f.slow);
    EXPECT_DOUBLE_EQ(slow->second.left, 0.6);
    EXPECT_TRUE(boss->field_slows.empty());
    const Vec2 before = u->pos;
    const double hurt = b.lost(*u);
    b.advance(1.5 + kStep);
    ASSERT_TRUE(b.evo().fields.empty());
    const double burst = Routes::SURGE_DAMAGE[static_cast<size_t>(s)] * b.run.power();
    EXPECT_NEAR(b.lost(*u) - hurt, 3 * f.damage + burst, 1e-9);
    EXPECT_NEAR(before.distance_to(u->pos), s == 4 ? 12.0 : 0.0, 1e-6) << "rank 4 pulls normal enemies 12 px in";
    EXPECT_EQ(b.run.combat->critical_effects.back().kind, EffectKind::evolution_burst);
  }
}

// A stronger build trail over the enemy takes the field's tick as a linked hit.
TEST(Evolution, AStrongerTrailTakesTheTick) {
  EvolutionBench b;
  auto u = b.dummy({20.0, 0.0});
  b.evo().make_field(b.run.player_pos, 1, b.run);
  b.run.builds->scar_candidates[u->id] = {"mix_corrosion_trail", u->pos + Vec2{0.0, -5.0}, 50.0};
  b.advance(0.5);
  EXPECT_DOUBLE_EQ(b.lost(*u), 50.0);
  EXPECT_DOUBLE_EQ(b.run.builds->damage_total, 50.0);
  EXPECT_DOUBLE_EQ(b.evo().damage_totals.corrosion, 0.0);
}

TEST(Evolution, LampsRiseUpToTheLimitAndRenewTheOneClosestToGoingOut) {
  struct Case {
    int rank;
    int elites;
    size_t lamps_after_one;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{5, 0, 1}, Case{6, 0, 1}, Case{6, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << "servitude " << c.rank << " elites " << c.elites);
    EvolutionBench b;
    b.rank("servitude", c.rank);
    b.capture(1, 0, c.elites);
    ASSERT_EQ(b.evo().servants.size(), c.lamps_after_one);
    const Lamp& l = b.evo().servants[0];
    EXPECT_DOUBLE_EQ(l.duration, Routes::SERVANT_DURATION[static_cast<size_t>(c.rank)]);
    EXPECT_DOUBLE_EQ(l.damage, Routes::SERVANT_DAMAGE[static_cast<size_t>(c.rank)] * b.run.power());
    EXPECT_DOUBLE_EQ(l.next, 0.25);
  }

  EvolutionBench b;
  b.rank("servitude", 3);
  b.capture(1);
  b.advance(1.0);
  b.capture(1);
  ASSERT_EQ(b.evo().servants.size(), 2u);
  const int first = b.evo().servants[0].id;
  const int second = b.evo().servants[1].id;
  b.advance(1.0);
  b.capture(1);
  ASSERT_EQ(b.evo().servants.size(), 2u) << "the third devour renews a lamp instead of adding one";
  EXPECT_EQ(b.evo().servants[0].id, first) << "the lamp closest to going out is renewed";
  EXPECT_NEAR(b.evo().servants[0].ends, 2.0 + 8.0, 1e-9);
  EXPECT_EQ(b.evo().servants[1].id, second);
  EXPECT_NEAR(b.evo().servants[1].ends, 1.0 + 8.0, 1e-9);
  b.advance(9.0 - 2.0 + kStep);
  ASSERT_EQ(b.evo().servants.size(), 1u);
  EXPECT_EQ(b.evo().servants[0].id, first);
}

// The wick lengthens a lamp's life: by its rank in the current engine, by 0.5 x rank + 0.5 in the older one.
TEST(Evolution, TheWickLengthensALampsLife) {
  for (const bool legacy : {false, true}) {
    for (int wick = 0; wick <= 3; ++wick) {
      SCOPED_TRACE(testing::Message() << (legacy ? "older" : "current") << " engine, wick " << wick);
      EvolutionBench b;
      if (legacy) b.run.relics = std::make_unique<RelicLegacy>();
      if (wick > 0) b.run.relics->ranks["wick"] = wick;
      b.rank("servitude", 1);
      b.capture(1);
      const double bonus = wick == 0 ? 0.0 : (legacy ? 0.5 * wick + 0.5 : wick);
      EXPECT_DOUBLE_EQ(b.evo().servants[0].duration, 6.0 + bonus);
    }
  }
}

TEST(Evolution, LampsFollowTheTravelerInTheirPlaces) {
  EvolutionBench b;
  b.rank("servitude", 5);
  for (int i = 0; i < 3; ++i) b.capture(1);
  ASSERT_EQ(b.evo().servants.size(), 3u);
  b.run.move_facing = {1.0, 0.0};
  b.run.ceasefire = true;
  b.advance(3.0);
  const Vec2 me = b.run.player_pos;
  // Heading right: the perpendicular is (0, -1), so lamp 0 stands behind and below, lamp 1 behind and above.
  EXPECT_NEAR(b.evo().servants[0].pos.distance_to(me + Vec2{-20.0, 46.0}), 0.0, 0.01);
  EXPECT_NEAR(b.evo().servants[1].pos.distance_to(me + Vec2{-20.0, -46.0}), 0.0, 0.01);
  EXPECT_NEAR(b.evo().servants[2].pos.distance_to(me + Vec2{-56.0, 0.0}), 0.0, 0.01);
  // Standing still with no heading, the lamps take their places as if walking down the screen.
  b.run.move_facing = {};
  b.advance(3.0);
  EXPECT_NEAR(b.evo().servants[2].pos.distance_to(me + Vec2{0.0, -56.0}), 0.0, 0.01);
}

// A lamp fires at 0.25 s and every 0.9 s after; its shot flies 420 px/s and hits the enemy for the lamp's damage
// into the servant total.
TEST(Evolution, LampsFireAndTheirShotsHit) {
  EvolutionBench b;
  b.rank("servitude", 2);
  auto u = b.dummy({110.0, 0.0});
  b.capture(1);
  b.advance(0.25 - kStep);
  EXPECT_TRUE(b.evo().bolts.empty());
  b.advance(2.0 * kStep);
  ASSERT_EQ(b.evo().bolts.size(), 1u);
  const LampBolt shot = b.evo().bolts[0];
  EXPECT_TRUE(shot.natural);
  EXPECT_EQ(shot.salvo, -1);
  EXPECT_EQ(shot.lamp_id, b.evo().servants[0].id);
  EXPECT_NEAR(shot.left, 200.0 - 7.0, 1e-9);
  EXPECT_DOUBLE_EQ(b.evo().servants[0].last_shot, b.evo().clock);
  EXPECT_NEAR(b.evo().servants[0].next, b.evo().clock + 0.9, 1e-9);
  b.advance(0.5);
  EXPECT_TRUE(b.evo().bolts.empty());
  const double shot_damage = 4.0 * b.run.power();
  EXPECT_DOUBLE_EQ(b.lost(*u), shot_damage);
  EXPECT_DOUBLE_EQ(b.evo().damage_totals.servant, shot_damage);
  b.advance(0.9);
  EXPECT_DOUBLE_EQ(b.lost(*u), 2.0 * shot_damage);
}

// A relic's bonus on a lamp raises its shot and goes to the relics' total; the one-shot bonus is used up, the bell
// lasts until its time; the orbit raises the shot too but stays the servant route's.
TEST(Evolution, RelicAndOrbitBonusesRaiseALampsShot) {
  EvolutionBench b;
  b.rank("servitude", 1);
  auto u = b.dummy({60.0, 0.0});
  b.capture(1);
  Lamp& lamp = b.evo().servants[0];
  lamp.pos = b.run.player_pos;
  lamp.relic_shot = 0.5;
  ASSERT_TRUE(b.evo().fire_servant(0, 4.0, b.run));
  EXPECT_DOUBLE_EQ(b.evo().bolts.back().damage, 6.0);
  EXPECT_DOUBLE_EQ(b.evo().bolts.back().relic_bonus, 0.5);
  EXPECT_DOUBLE_EQ(b.evo().servants[0].relic_shot, 0.0);
  ASSERT_TRUE(b.evo().fire_servant(0, 4.0, b.run));
  EXPECT_DOUBLE_EQ(b.evo().bolts.back().damage, 4.0) << "the one-shot bonus is spent";
  b.evo().servants[0].bell_until = b.evo().clock + 1.0;
  b.evo().servants[0].bell_bonus = 0.25;
  b.evo().servants[0].orbit_until = b.evo().clock + 1.0;
  b.evo().servants[0].orbit_bonus = 0.2;
  ASSERT_TRUE(b.evo().fire_servant(0, 4.0, b.run));
  EXPECT_DOUBLE_EQ(b.evo().bolts.back().damage, 4.0 * 1.45);
  EXPECT_DOUBLE_EQ(b.evo().bolts.back().relic_bonus, 0.25);

  b.evo().bolts.erase(b.evo().bolts.begin(), b.evo().bolts.begin() + 2);
  b.run.ceasefire = true;  // no further shots while the raised one flies
  b.advance(0.3);
  ASSERT_NEAR(b.lost(*u), 5.8, 1e-9);
  EXPECT_NEAR(b.evo().damage_totals.servant, 5.8 / 1.25, 1e-9);
  EXPECT_NEAR(b.run.relics->damage_total, 5.8 / 1.25 * 0.25, 1e-9);
}

TEST(Evolution, AShotPassingTwoEnemiesHitsTheOneNearestTheMiddleOfItsMove) {
  EvolutionBench b;
  auto a = b.dummy({0.0, 0.0});
  auto c = b.dummy({0.0, 0.0});
  const Vec2 start = b.run.player_pos + Vec2{37.0, 0.0};
  a->pos = start + Vec2{0.5, 0.0};  // first on the way, 3 px from the middle of the move
  c->pos = start + Vec2{3.5, 2.5};  // 2.5 px from the middle
  b.run.enemies->rebuild_grid();
  LampBolt shot;
  shot.pos = start;
  shot.previous = shot.pos;
  shot.dir = {1.0, 0.0};
  shot.damage = 5.0;
  b.evo().bolts.push_back(shot);
  b.evo().update(kStep, b.run);
  EXPECT_DOUBLE_EQ(b.lost(*c), 5.0) << "the middle of the 7 px move lies nearer the second";
  EXPECT_DOUBLE_EQ(b.lost(*a), 0.0);
  EXPECT_TRUE(b.evo().bolts.empty());
}

TEST(Evolution, AWallEndsAShot) {
  EvolutionBench b("corridor");
  const auto [centre, side, thickness] = b.wall();
  LampBolt shot;
  shot.pos = centre + side * (thickness + 5.0);
  shot.dir = -side;
  shot.damage = 5.0;
  b.evo().bolts.push_back(shot);
  b.evo().update(kStep, b.run);
  EXPECT_TRUE(b.evo().bolts.empty());
}

// Lamps hold their fire while the traveler does not attack, and shoot no sooner than 0.15 s after it resumes; a
// lamp due while 12 shots fly does not shoot, and its next shot is already scheduled.
TEST(Evolution, LampsHoldTheirFireAndRespectTheShotLimit) {
  EvolutionBench b;
  b.rank("servitude", 1);
  b.dummy({110.0, 0.0});
  b.capture(1);
  b.run.ceasefire = true;
  b.advance(2.0);
  EXPECT_TRUE(b.evo().bolts.empty());
  EXPECT_NEAR(b.evo().servants[0].next, b.evo().clock + 0.15, 1e-9);
  b.run.ceasefire = false;
  b.advance(0.15 - kStep);
  EXPECT_TRUE(b.evo().bolts.empty());
  b.advance(2.0 * kStep);
  EXPECT_EQ(b.evo().bolts.size(), 1u);

  EvolutionBench full;
  full.rank("servitude", 1);
  full.dummy({110.0, 0.0});
  full.capture(1);
  LampBolt parked;  // standing still far from every enemy
  parked.pos = full.run.player_pos + Vec2{-300.0, -300.0};
  parked.dir = {};
  parked.left = 1e9;
  full.evo().bolts.assign(12, parked);
  full.advance(0.25 + kStep);
  EXPECT_EQ(full.evo().bolts.size(), 12u);
  EXPECT_DOUBLE_EQ(full.evo().servants[0].last_shot, -1000.0);
  EXPECT_GT(full.evo().servants[0].next, full.evo().clock + 0.8) << "the missed shot's time has moved on";
}

// The lamp's target is the nearest, a boss counting as 1000 px nearer; an enemy in the devour grace is spared.
TEST(Evolution, ALampAimsAtTheNearestWithBossesFirstAndSparesTheDevourable) {
  EvolutionBench b;
  b.rank("servitude", 1);
  b.capture(1);
  auto near = b.dummy({-30.0, 0.0});
  auto boss = b.place("binder", b.run.player_pos + Vec2{0.0, 120.0});
  b.evo().servants[0].pos = b.run.player_pos;
  ASSERT_TRUE(b.evo().fire_servant(0, 1.0, b.run));
  EXPECT_NEAR(b.evo().bolts.back().dir.y, 1.0, 0.05) << "the boss 120 px away over the normal 30 px away";
  boss->alive = false;
  near->hp = near->max_hp * 0.4;
  ASSERT_TRUE(b.run.is_weak(*near));
  EXPECT_FALSE(b.evo().fire_servant(0, 1.0, b.run)) << "the only target is about to be devoured";
}

// The wick, from growth revision 2, keeps a lamp's rhythm when a shot comes late; without it the next shot is timed
// from the moment of firing.
TEST(Evolution, TheWickKeepsTheLampsRhythm) {
  for (const bool wick : {false, true}) {
    EvolutionBench b;
    if (wick) b.run.relics->ranks["wick"] = 1;
    b.rank("servitude", 1);
    b.dummy({110.0, 0.0});
    b.capture(1);
    b.evo().servants[0].next = b.evo().clock - 0.05;
    b.advance(kStep);
    const double period = wick ? 0.9 * 0.96 : 0.9;
    const double expected = wick ? b.evo().clock - kStep - 0.05 + period : b.evo().clock + period;
    EXPECT_NEAR(b.evo().servants[0].next, expected, 1e-9) << (wick ? "with" : "without") << " the wick";
  }
}

// The hunt: a co-shot of the first lamp at an attack's commit, no more often than its interval; at rank 3 a skill
// cast lengthens the lamps' lives (never past their full lifetime), at rank 4 it fires every lamp.
TEST(Evolution, TheHuntJoinsAttacksAndSkills) {
  EvolutionBench b;
  b.rank("servitude", 3);
  b.rank("hunt", 2);
  b.dummy({110.0, 0.0});
  b.capture(1);
  b.capture(1);
  b.run.ceasefire = false;
  AttackDefinition a = b.attack();
  b.evo().on_attack_commit(a, b.run);
  ASSERT_EQ(b.evo().bolts.size(), 1u);
  EXPECT_FALSE(b.evo().bolts[0].natural);
  EXPECT_EQ(b.evo().bolts[0].lamp_id, b.evo().servants[0].id);
  EXPECT_DOUBLE_EQ(b.evo().bolts[0].damage, 3.0 * b.run.power());
  EXPECT_DOUBLE_EQ(b.evo().hunt_next, 1.0);
  AttackDefinition again = b.attack(10.0, 8);
  b.evo().on_attack_commit(again, b.run);
  EXPECT_EQ(b.evo().bolts.size(), 1u) << "the co-shot waits its interval";

  b.evo().on_skill_commit(b.run);
  EXPECT_NEAR(b.evo().servants[0].ends, 8.0, 1e-9) << "below rank 3 a cast changes nothing";
  b.rank("hunt", 3);
  b.advance(2.0);
  b.evo().bolts.clear();
  b.evo().on_skill_commit(b.run);
  EXPECT_NEAR(b.evo().servants[0].ends, 9.0, 1e-9);
  b.evo().on_skill_commit(b.run);
  EXPECT_NEAR(b.evo().servants[0].ends, 10.0, 1e-9) << "never past the clock plus the lifetime";
  EXPECT_TRUE(b.evo().bolts.empty());
  b.rank("hunt", 4);
  b.run.ability->casts = 5;
  b.evo().on_skill_commit(b.run);
  ASSERT_EQ(b.evo().bolts.size(), 2u) << "a salvo from every lamp";
  for (const LampBolt& s : b.evo().bolts) {
    EXPECT_EQ(s.salvo, 5);
    EXPECT_FALSE(s.natural);
  }
}

// Every route effect answers its trigger once: one trigger, one effect.
TEST(Evolution, EachRouteEffectAnswersItsTriggerOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> ranks;
    std::function<void(EvolutionBench&)> trigger;
    std::function<int(EvolutionBench&)> count;
  };
  const auto shocks = [](EvolutionBench& b) {
    return static_cast<int>(std::count_if(b.run.combat->critical_effects.begin(), b.run.combat->critical_effects.end(),
                                          [](const Effect& e) { return e.kind == EffectKind::predator_burst; }));
  };
  const Case cases[] = {
      {"feast shock per devour", {{"feast", 1}}, [](EvolutionBench& b) { b.capture(1); }, shocks},
      {"field per devour",
       {{"corrosion", 6}},
       [](EvolutionBench& b) { b.capture(1); },
       [](EvolutionBench& b) { return static_cast<int>(b.evo().fields.size()); }},
      {"lamp per devour",
       {{"servitude", 6}},
       [](EvolutionBench& b) { b.capture(1); },
       [](EvolutionBench& b) { return static_cast<int>(b.evo().servants.size()); }},
      {"charge per attack",
       {{"bloodthirst", 6}},
       [](EvolutionBench& b) {
         b.capture(1);
         AttackDefinition a = b.attack();
         b.evo().on_attack_commit(a, b.run);
         b.evo().on_attack_commit(a, b.run);
       },
       [](EvolutionBench& b) { return 5 - b.evo().charges; }},
      {"bite per attack",
       {},
       [](EvolutionBench& b) {
         HitContext c;
         c.blood_bite = true;
         c.serial = 3;
         for (int i = 0; i < 3; ++i) b.evo().on_attack_hit(c, b.run.player_pos, b.run);
         b.advance(kStep);
       },
       shocks},
      {"co-shot per attack",
       {{"servitude", 6}, {"hunt", 1}},
       [](EvolutionBench& b) {
         b.capture(1);
         AttackDefinition a = b.attack();
         b.evo().on_attack_commit(a, b.run);
       },
       [](EvolutionBench& b) { return static_cast<int>(b.evo().bolts.size()); }},
      {"salvo per cast",
       {{"servitude", 6}, {"hunt", 4}},
       [](EvolutionBench& b) {
         b.capture(1);
         b.evo().on_skill_commit(b.run);
       },
       [](EvolutionBench& b) { return static_cast<int>(b.evo().bolts.size()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EvolutionBench b;
    b.dummy({60.0, 0.0});
    for (const auto& [id, r] : c.ranks) b.rank(id, r);
    c.trigger(b);
    EXPECT_EQ(c.count(b), 1);
  }
}

// A stage boss's fall and a run's end drop the live parts; the counts and totals stay for the result page.
TEST(Evolution, ClearActiveKeepsTheCountsAndTotals) {
  EvolutionBench b;
  for (const char* id : {"bloodthirst", "corrosion", "servitude"}) b.rank(id, 6);
  b.dummy({110.0, 0.0});
  b.capture(2, 1);
  b.advance(0.6);
  b.evo().bursts.push_back({10.0, {}, 1.0, 1.0, 1, false});
  b.evo().bite_hits.set(1, 0.0);
  b.evo().bolts.emplace_back();
  ASSERT_FALSE(b.evo().field_hits.empty());
  const int serial = b.evo().serial;
  const double corrosion = b.evo().damage_totals.corrosion;
  b.run.finish(false, "");
  const Evolution& e = b.evo();
  EXPECT_EQ(e.charges, 0);
  EXPECT_DOUBLE_EQ(e.speed_multiplier(), 1.0);
  EXPECT_TRUE(e.fields.empty() && e.servants.empty() && e.bolts.empty() && e.bursts.empty());
  EXPECT_TRUE(e.field_hits.empty() && e.bite_hits.empty());
  EXPECT_EQ(e.captures, 1);
  EXPECT_EQ(e.live_total, 2);
  EXPECT_EQ(e.serial, serial);
  EXPECT_GT(corrosion, 0.0);
  EXPECT_DOUBLE_EQ(e.damage_totals.corrosion, corrosion);
}

// The per-enemy memories are trimmed once they pass 256 entries: only the old entries go.
TEST(Evolution, TheHitMemoriesForgetOldEntriesPastTheirSize) {
  EvolutionBench b;
  b.advance(4.0);
  const double now = b.evo().clock;
  for (int i = 0; i < 256; ++i) {
    b.evo().field_hits.set(i, now - 1.0);
    b.evo().bite_hits.set(i, now - 4.0);
  }
  b.evo().field_hits.set(1000, now - 0.1);
  b.evo().bite_hits.set(1000, now - 2.0);
  b.advance(kStep);
  EXPECT_EQ(b.evo().field_hits.size(), 1u);
  EXPECT_EQ(b.evo().bite_hits.size(), 1u);
  b.evo().field_hits.erase(1000);
  for (int i = 0; i < 256; ++i) b.evo().field_hits.set(i, now - 1.0);
  b.advance(kStep);
  EXPECT_EQ(b.evo().field_hits.size(), 256u) << "at 256 entries nothing is trimmed yet";
}

// Whole runs with every route at its top rank: the same seed and commands give the same state, the routes really
// act in the tick, and the fingerprint sees the evolution's live parts.
TEST(Evolution, RunsWithEveryRouteReplayAlikeAndTheFingerprintSeesThem) {
  const auto play = [](uint64_t* hash) {
    auto b = std::make_unique<EvolutionBench>();
    for (const char* id : {"bloodthirst", "corrosion", "servitude"}) b->rank(id, 6);
    for (const char* id : {"feast", "surge", "hunt"}) b->rank(id, 4);
    for (int i = 0; i < 6; ++i) b->place("leaf_weasel", b->run.player_pos + Vec2::from_angle(i * 1.05) * 70.0);
    RunCommand devour;
    devour.devour = true;
    for (int i = 0; i < 900 && b->run.state == RunState::play; ++i) {
      b->run.tick(kStep, i % 40 == 0 ? devour : RunCommand{});
    }
    *hash = run_state_hash(b->run);
    return b;
  };
  uint64_t first = 0;
  uint64_t second = 0;
  auto a = play(&first);
  play(&second);
  EXPECT_EQ(first, second);
  const Evolution& e = a->evo();
  EXPECT_GT(e.captures, 0);
  EXPECT_GT(e.damage_totals.corrosion + e.damage_totals.servant + e.damage_totals.predator, 0.0);

  EvolutionBench b;
  const uint64_t base = run_state_hash(b.run);
  b.evo().make_field(b.run.player_pos, 1, b.run);
  const uint64_t with_field = run_state_hash(b.run);
  EXPECT_NE(with_field, base);
  b.evo().make_servant(1, b.run);
  EXPECT_NE(run_state_hash(b.run), with_field);
  b.evo().bursts.push_back({});
  const uint64_t with_pulse = run_state_hash(b.run);
  b.evo().bolts.emplace_back();
  EXPECT_NE(run_state_hash(b.run), with_pulse);
}
