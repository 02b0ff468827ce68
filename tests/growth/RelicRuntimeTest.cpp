// The current relic engine on a field of hand-placed dummies: each relic's effect measured against the same scene
// without it, the hurt reduction's numbers, the pendant's store and refund, the fang's windows, shard bursts,
// echoes turning onto elites, breach marks, the decoy, the mirror lamp, the statistics and where they are kept,
// memory pruning, and the saved run state read back from damaged data.

#include "growth/RelicRuntime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "combat/AttackDefinition.h"
#include "combat/ChargedSkill.h"
#include "combat/Group.h"
#include "enemies/Crowd.h"
#include "growth/Evolution.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "growth/Routes.h"
#include "run/Arena.h"
#include "run/CaptureResult.h"
#include "support/CrowdFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kTough = 10000.0;

// A started run with the field cleared, the run clock at 10 s (every cooldown ready, the vow seal charged) and
// the relics set by hand.
struct RelicBench : CrowdFixture {
  explicit RelicBench(const std::string& map = "courtyard") : CrowdFixture(map) {
    run.elapsed = 10.0;
    run.energy = 0.0;
  }
  RelicRuntime& relics() { return static_cast<RelicRuntime&>(*run.relics); }
  void carry(const std::string& id, int rank) {
    if (rank > 0) relics().ranks[id] = rank;
  }
  std::shared_ptr<EnemyUnit> dummy(Vec2 offset, EnemyTier tier = EnemyTier::normal) {
    auto u = place("leaf_weasel", run.player_pos + offset);
    u->hp = u->max_hp = kTough;
    u->tier = tier;
    return u;
  }
  // A main-phase hit of skill cast `cast` carrying the cast's budget.
  HitContext skill_hit(int cast = 1, double budget = 100.0) {
    HitContext c;
    c.skill = true;
    c.serial = cast;
    c.native_budget = budget;
    c.skill_phase = SkillPhase::main;
    c.origin = run.player_pos;
    return c;
  }
  void hit(const std::shared_ptr<EnemyUnit>& unit, double damage, const HitContext& c) {
    run.damage_enemy(unit, damage, "attack", {1.0, 0.0}, c);
  }
  void capture(int live, int elites = 0, double healed = 0.0) {
    CaptureResult r;
    r.live = live;
    r.remnants = live > 0 ? 0 : 1;
    r.elites = elites;
    r.healed = healed;
    run.relics->on_capture(r, run.player_pos + Vec2{30.0, 0.0}, run);
  }
  // The run clock and the relics' own step only.
  void advance(double seconds) {
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
      run.elapsed += kStep;
      run.relics->update(kStep, run);
    }
  }
  std::vector<ProcEntry> queued(const std::string& source) const {
    std::vector<ProcEntry> out;
    for (const ProcEntry& e : run.procs->pending) {
      if (e.source == source) out.push_back(e);
    }
    return out;
  }
  double queued_damage(const std::string& source) const {
    double sum = 0.0;
    for (const ProcEntry& e : queued(source)) sum += e.damage;
    return sum;
  }
  // A skill cast's commit as the charged skill makes it, at a point.
  void commit(Vec2 point, double cost = 100.0) {
    run.ability->point = point;
    run.ability->spec.cost = cost;
    run.relics->on_skill_commit(run);
  }
  void lamp() {
    Lamp l;
    l.id = run.evolution->serial++;
    l.ends = run.evolution->clock + 10.0;
    l.pos = run.player_pos;
    run.evolution->servants.push_back(l);
  }
};

}  // namespace

// Each relic in a scene that sets it off, measured without it and at ranks 1, 2 and 3.
TEST(RelicRuntime, EachRelicActsInItsSceneAtEachRank) {
  using Values = std::vector<double>;
  struct Case {
    std::string relic;
    std::function<Values(RelicBench&)> scene;
    std::array<Values, 4> by_rank;  // not carried, ranks 1..3
  };
  const std::vector<Case> cases = {
      // The attack's damage after a live devour, and the share the relic credits itself.
      {"fang",
       [](RelicBench& b) -> Values {
         b.capture(1);
         AttackDefinition a;
         a.damage = 10.0;
         a.outer_damage = 10.0;
         b.run.relics->apply_attack(a, b.run);
         return {a.damage, a.relic_bonus, std::max(0.0, b.relics().fang_active - b.run.elapsed)};
       },
       {Values{10.0, 0.0, 0.0}, {11.0, 0.10, 2.0}, {11.5, 0.15, 2.5}, {12.0, 0.20, 3.0}}},
      // Health after devouring two at once.
      {"stitch",
       [](RelicBench& b) -> Values {
         b.run.hp = 50.0;
         b.capture(2);
         return {b.run.hp};
       },
       {Values{50.0}, {53.0}, {55.0}, {57.0}}},
      // Energy from an elite devour, the skill's cost after it and how long the discount lasts; the cost after
      // a devour without an elite.
      {"embryo",
       [](RelicBench& b) -> Values {
         b.capture(1, 1);
         const Values out = {b.run.energy, b.run.skill_energy_cost(),
                             std::max(0.0, b.relics().embryo_until - b.run.elapsed)};
         b.capture(1);
         return {out[0], out[1], out[2], b.run.skill_energy_cost()};
       },
       {Values{0.0, 100.0, 0.0, 100.0}, {4.0, 88.0, 8.0, 92.0}, {6.0, 84.0, 10.0, 88.0}, {8.0, 80.0, 12.0, 84.0}}},
      // The pulses the field queues, their total damage before power, the field's radius.
      {"cinder",
       [](RelicBench& b) -> Values {
         b.capture(0);
         const double radius = b.relics().fields.empty() ? 0.0 : b.relics().fields[0].radius;
         b.advance(2.5);
         return {static_cast<double>(b.queued("relic:cinder").size()), b.queued_damage("relic:cinder") / b.run.power(),
                 radius};
       },
       {Values{0.0, 0.0, 0.0}, {4.0, 16.0, 32.0}, {4.0, 24.0, 36.0}, {4.0, 32.0, 40.0}}},
      // The slow a native skill hit leaves on a normal enemy.
      {"knot",
       [](RelicBench& b) -> Values {
         auto u = b.dummy({40.0, 0.0});
         b.hit(u, 1.0, b.skill_hit());
         const FieldSlow slow = u->field_slows.at("relic_knot");
         return {slow.strength, slow.left};
       },
       {Values{0.0, 0.0}, {0.15, 1.2}, {0.22, 1.5}, {0.30, 1.8}}},
      // The burst of a cast's first kill from a budget of 100.
      {"shard",
       [](RelicBench& b) -> Values {
         b.hit(b.dummy({40.0, 0.0}), kTough, b.skill_hit(1, 100.0));
         const auto q = b.queued("relic:shard");
         return q.empty() ? Values{0.0} : Values{q[0].damage, q[0].radius, static_cast<double>(q[0].targets)};
       },
       {Values{0.0}, {16.0, 40.0, 4.0}, {22.0, 48.0, 5.0}, {28.0, 56.0, 6.0}}},
      {"wick",
       [](RelicBench& b) -> Values {
         return {b.run.relics->lamp_interval(), b.run.relics->lamp_lifetime()};
       },
       {Values{0.9, 0.0}, {0.864, 1.0}, {0.837, 2.0}, {0.81, 3.0}}},
      // A lamp's bonus and its length after a skill commit.
      {"bell",
       [](RelicBench& b) -> Values {
         b.lamp();
         b.commit(b.run.player_pos);
         const Lamp& l = b.run.evolution->servants[0];
         return {l.bell_bonus, l.bell_until > 0.0 ? l.bell_until - b.run.evolution->clock : 0.0};
       },
       {Values{0.0, 0.0}, {0.15, 3.0}, {0.25, 4.0}, {0.35, 5.0}}},
      // Energy from a lamp running out, then from six natural hits.
      {"return_core",
       [](RelicBench& b) -> Values {
         b.run.relics->expire_lamp(b.run);
         const double expired = b.run.energy;
         LampBolt shot;
         shot.natural = true;
         for (int i = 0; i < 6; ++i) b.run.relics->lamp_hit(shot, b.run);
         return {expired, b.run.energy - expired};
       },
       {Values{0.0, 0.0}, {2.0, 1.0}, {3.0, 2.0}, {4.0, 3.0}}},
      // The walking factor after a dodge and how long it lasts.
      {"boots",
       [](RelicBench& b) -> Values {
         b.run.dodge({1.0, 0.0});
         return {b.run.relics->speed(b.run), std::max(0.0, b.relics().boots_until - b.run.elapsed)};
       },
       {Values{1.0, 0.0}, {1.06, 1.2}, {1.09, 1.6}, {1.12, 2.0}}},
      {"armor",
       [](RelicBench& b) -> Values { return {b.run.relics->mitigate(10.0, b.run)}; },
       {Values{10.0}, {8.0}, {7.5}, {7.0}}},
      // The store after gaining 30 at 95, and the energy a skill of 100 leaves after its refund.
      {"pendant",
       [](RelicBench& b) -> Values {
         b.run.energy = 95.0;
         b.run.relics->gain_energy(30.0, b.run);
         const double stored = b.relics().overflow;
         b.run.energy = 0.0;  // the skill paid its 100
         b.commit(b.run.player_pos, 100.0);
         return {stored, b.run.energy};
       },
       {Values{0.0, 0.0}, {10.0, 10.0}, {15.0, 15.0}, {20.0, 20.0}}},
      // Whether a nearby idle enemy is lured to the dodge's start, and for how long.
      {"decoy_seal",
       [](RelicBench& b) -> Values {
         auto u = b.dummy({60.0, 0.0});
         const Vec2 start = b.run.player_pos;
         b.run.dodge({-1.0, 0.0});
         const bool lured = b.run.relics->decoy_target(*u, b.run).distance_to(start) < 0.001;
         return {lured ? 1.0 : 0.0, b.relics().decoy ? b.relics().decoy->ends - b.run.elapsed : 0.0};
       },
       {Values{0.0, 0.0}, {1.0, 0.6}, {1.0, 0.8}, {1.0, 1.0}}},
      {"breach_spike",
       [](RelicBench& b) -> Values {
         auto boss = b.dummy({40.0, 0.0}, EnemyTier::boss);
         boss->broken = 1.0;
         return {b.run.relics->offense(*boss, HitContext{}, b.run)};
       },
       {Values{1.0}, {1.2}, {1.25}, {1.3}}},
      // How far a devour field slides toward an aim 300 px off, and its pulse against the field's own damage.
      {"drift_stone",
       [](RelicBench& b) -> Values {
         b.run.evolution->make_field(b.run.player_pos, 1, b.run);
         const DevourField& f = b.run.evolution->fields[0];
         const Vec2 from = f.pos;
         b.commit(from + Vec2{300.0, 0.0});
         b.advance(0.3);
         const auto q = b.queued("relic:drift_stone");
         return {f.pos.distance_to(from), q.empty() ? 0.0 : q[0].damage / f.damage};
       },
       {Values{0.0, 0.0}, {120.0, 1.0}, {150.0, 1.3}, {180.0, 1.6}}},
      // The mirror lamp's shots over its life and their damage against the servant lamp's at rank 1.
      {"mirror_lantern",
       [](RelicBench& b) -> Values {
         b.run.progress->ranks["servitude"] = 1;
         b.dummy({100.0, 0.0});
         b.commit(b.run.player_pos + Vec2{60.0, 0.0});
         b.advance(3.5);
         const auto q = b.queued("relic:mirror_lantern");
         const double base = Routes::SERVANT_DAMAGE[1] * b.run.power();
         return {static_cast<double>(q.size()), q.empty() ? 0.0 : q[0].damage / base};
       },
       {Values{0.0, 0.0}, {3.0, 1.2}, {4.0, 1.45}, {5.0, 1.7}}},
      // A charged hit, then one 0.5 s later in the after-guard.
      {"vow_seal",
       [](RelicBench& b) -> Values {
         const double charged = b.run.relics->mitigate(10.0, b.run);
         b.run.elapsed += 0.5;
         return {charged, b.run.relics->mitigate(10.0, b.run)};
       },
       {Values{10.0, 10.0}, {7.5, 9.0}, {7.0, 8.8}, {6.5, 8.5}}},
      // The echo a cast's first hit queues from a budget of 100.
      {"echo_hourglass",
       [](RelicBench& b) -> Values {
         b.hit(b.dummy({40.0, 0.0}), 1.0, b.skill_hit(1, 100.0));
         return {b.queued_damage("relic:echo_hourglass")};
       },
       {Values{0.0}, {40.0}, {50.0}, {60.0}}},
  };
  for (const Case& c : cases) {
    for (int rank = 0; rank <= 3; ++rank) {
      SCOPED_TRACE(c.relic + " at rank " + std::to_string(rank));
      RelicBench b;
      b.carry(c.relic, rank);
      const Values got = c.scene(b);
      const Values& want = c.by_rank[static_cast<size_t>(rank)];
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "value " << i;
    }
  }
}

// Armor, then vow seal, then the floor of half the hit; the vow seal's charge, after-guard and restart.
TEST(RelicRuntime, MitigationAppliesArmorThenVowSealAboveHalfTheHit) {
  struct Case {
    int armor;
    int vow;
    double at;
    double incoming;
    double expected;
  };
  const std::vector<Case> cases = {
      {1, 3, 10.0, 10.0, 5.2},                            // 10 - 2 = 8, x 0.65
      {3, 3, 10.0, 4.0, 2.0},                             // 4 - 1.2 = 2.8, x 0.65 = 1.82, raised to the floor
      {2, 0, 10.0, 20.0, 17.0}, {0, 2, 5.0, 10.0, 10.0},  // not charged before the run clock reaches 6 s
      {0, 2, 6.0, 10.0, 7.0},   {0, 0, 10.0, 10.0, 10.0},
  };
  for (const Case& c : cases) {
    RelicBench b;
    b.carry("armor", c.armor);
    b.carry("vow_seal", c.vow);
    b.run.elapsed = c.at;
    EXPECT_NEAR(b.run.relics->mitigate(c.incoming, b.run), c.expected, 1e-9)
        << "armor " << c.armor << " vow " << c.vow << " at " << c.at;
  }

  RelicBench b;
  b.carry("vow_seal", 3);
  b.carry("armor", 1);
  const auto hurt_at = [&](double t) {
    b.run.elapsed = t;
    return b.run.relics->mitigate(100.0, b.run);
  };
  EXPECT_NEAR(hurt_at(10.0), 98.0 * 0.65, 1e-9) << "armor and the charged seal";
  EXPECT_NEAR(hurt_at(10.5), 85.0, 1e-9) << "armor waits 6 s; the after-guard";
  EXPECT_NEAR(hurt_at(11.3), 100.0, 1e-9) << "the after-guard ends 0.8 s after the charged hit";
  EXPECT_NEAR(hurt_at(16.5), 98.0, 1e-9) << "armor again; every hit restarted the seal's wait";
  EXPECT_NEAR(hurt_at(22.5), 98.0 * 0.65, 1e-9) << "6 s without a hit charge it";
}

// The pendant keeps what goes above 100 up to its cap and refunds it at the commit, never below 60 net.
TEST(RelicRuntime, PendantStoresOverflowAndRefundsItAtTheCommit) {
  RelicBench b;
  b.carry("pendant", 1);
  b.run.energy = 95.0;
  b.run.relics->gain_energy(12.0, b.run);
  EXPECT_DOUBLE_EQ(b.relics().overflow, 7.0);
  EXPECT_DOUBLE_EQ(b.run.energy, 100.0);
  b.run.relics->gain_energy(12.0, b.run);
  EXPECT_DOUBLE_EQ(b.relics().overflow, 10.0) << "capped at 5 + 5 x rank";
  b.run.energy = 0.0;
  b.commit(b.run.player_pos, 100.0);
  EXPECT_DOUBLE_EQ(b.run.energy, 10.0);
  EXPECT_DOUBLE_EQ(b.relics().overflow, 0.0);

  // With the embryo's elite discount the skill costs 80; the refund stops at a net cost of 60.
  RelicBench e;
  e.carry("pendant", 3);
  e.carry("embryo", 3);
  e.run.energy = 100.0;
  e.run.relics->gain_energy(40.0, e.run);
  e.capture(1, 1);
  EXPECT_DOUBLE_EQ(e.run.skill_energy_cost(), 80.0);
  e.run.energy = 20.0;  // 100 less the cost
  e.commit(e.run.player_pos, 80.0);
  EXPECT_DOUBLE_EQ(e.run.energy, 40.0);
  EXPECT_DOUBLE_EQ(e.relics().overflow, 0.0) << "the part not refunded is lost too";
  EXPECT_DOUBLE_EQ(e.run.skill_energy_cost(), 100.0) << "the commit ends the embryo's chance";
}

// The fang boosts every attack inside its boost, adds its share to the blood bonus, and restarts 4 s after its
// last start at the earliest.
TEST(RelicRuntime, FangBoostsAttacksInsideItsWindowAndWaitsToRestart) {
  RelicBench b;
  b.carry("fang", 1);
  const auto attack = [&](double blood) {
    AttackDefinition a;
    a.damage = 10.0;
    a.outer_damage = 20.0;
    a.blood_bonus = blood;
    b.run.relics->apply_attack(a, b.run);
    return a;
  };
  EXPECT_DOUBLE_EQ(attack(0.0).damage, 10.0) << "no window without a live devour";
  b.capture(1);
  const AttackDefinition first = attack(0.5);
  EXPECT_NEAR(first.damage, 10.0 * 1.6 / 1.5, 1e-9);
  EXPECT_NEAR(first.outer_damage, 20.0 * 1.6 / 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(first.relic_bonus, 0.10);
  b.run.elapsed += 1.9;
  EXPECT_NEAR(attack(0.0).damage, 11.0, 1e-9) << "a second attack inside the 2 s boost";
  b.run.elapsed += 0.2;
  EXPECT_DOUBLE_EQ(attack(0.0).damage, 10.0) << "the boost is over";
  b.capture(1);
  EXPECT_DOUBLE_EQ(attack(0.0).damage, 10.0) << "a new window, but no restart within 4 s of the last start";
  b.run.elapsed += 1.9;
  EXPECT_NEAR(attack(0.0).damage, 11.0, 1e-9) << "restarts 4 s after the last start";
}

// A devour of remnants only makes the cinder field but arms neither fang nor embryo; the field pulses four times.
TEST(RelicRuntime, ARemnantDevourMakesTheCinderFieldOnly) {
  RelicBench b;
  b.carry("cinder", 2);
  b.carry("fang", 1);
  b.carry("embryo", 1);
  b.capture(0);
  ASSERT_EQ(b.relics().fields.size(), 1u);
  EXPECT_DOUBLE_EQ(b.relics().fields[0].radius, 36.0);
  EXPECT_DOUBLE_EQ(b.relics().fields[0].damage, 6.0 * b.run.power());
  EXPECT_DOUBLE_EQ(b.relics().fang_until, 0.0);
  EXPECT_DOUBLE_EQ(b.run.skill_energy_cost(), 100.0);
  b.advance(0.45);
  EXPECT_TRUE(b.queued("relic:cinder").empty());
  b.advance(1.6);
  const auto pulses = b.queued("relic:cinder");
  ASSERT_EQ(pulses.size(), 4u);
  EXPECT_TRUE(pulses[0].dot);
  EXPECT_EQ(pulses[0].targets, 4);
  EXPECT_TRUE(b.relics().fields.empty()) << "gone at its end";
  b.capture(0);
  EXPECT_TRUE(b.relics().fields.empty()) << "6 s between fields";
}

// The first and the third kill of a cast burst; the second, fourth and fifth do not, nor a cast without budget.
TEST(RelicRuntime, ShardBurstsOnTheFirstAndThirdKillOfACast) {
  RelicBench b;
  b.carry("shard", 3);
  std::vector<size_t> bursts;
  for (int i = 0; i < 5; ++i) {
    auto u = b.dummy({30.0 + 10.0 * i, 0.0});
    b.hit(u, kTough, b.skill_hit(4, 50.0));
    bursts.push_back(b.queued("relic:shard").size());
  }
  EXPECT_EQ(bursts, (std::vector<size_t>{1, 1, 2, 2, 2}));
  const ProcEntry burst = b.queued("relic:shard").front();
  EXPECT_DOUBLE_EQ(burst.damage, 50.0 * 0.28);
  EXPECT_DOUBLE_EQ(burst.radius, 56.0);
  EXPECT_EQ(burst.targets, 6);
  EXPECT_TRUE(burst.skill);
  auto other = b.dummy({0.0, 40.0});
  b.hit(other, kTough, b.skill_hit(5, 0.0));
  EXPECT_EQ(b.queued("relic:shard").size(), 2u) << "no budget, no burst";
  // A normal attack's kill is no skill kill.
  auto plain = b.dummy({0.0, -40.0});
  HitContext c;
  b.hit(plain, kTough, c);
  EXPECT_EQ(b.queued("relic:shard").size(), 2u);
}

// A cast's echo goes to its first main-phase hit and turns onto the first elite the cast strikes before it
// resolves; one echo per cast and one per 10 s.
TEST(RelicRuntime, TheEchoTurnsOntoALaterEliteOfTheSameCast) {
  RelicBench b;
  b.carry("echo_hourglass", 2);
  auto normal = b.dummy({40.0, 0.0});
  auto elite = b.dummy({0.0, 60.0}, EnemyTier::elite);
  HitContext c = b.skill_hit(3, 100.0);
  c.form = 1;  // the whip's echo is a circle
  b.hit(normal, 1.0, c);
  ASSERT_EQ(b.queued("relic:echo_hourglass").size(), 1u);
  ProcEntry e = b.queued("relic:echo_hourglass")[0];
  EXPECT_EQ(e.shape, ProcShape::circle);
  EXPECT_EQ(e.track, normal->id);
  EXPECT_FALSE(e.priority_enemy);
  EXPECT_DOUBLE_EQ(e.damage, 50.0);
  EXPECT_DOUBLE_EQ(e.radius, 64.0);
  EXPECT_DOUBLE_EQ(e.delay, 0.35);

  HitContext other_cast = b.skill_hit(2, 100.0);
  b.hit(elite, 1.0, other_cast);
  EXPECT_EQ(b.queued("relic:echo_hourglass")[0].track, normal->id) << "another cast's hit leaves it";
  HitContext repeat = c;
  repeat.skill_phase = SkillPhase::repeat;
  b.hit(elite, 1.0, repeat);
  EXPECT_EQ(b.queued("relic:echo_hourglass")[0].track, normal->id) << "a repeat's hit leaves it";
  b.hit(elite, 1.0, c);
  e = b.queued("relic:echo_hourglass")[0];
  EXPECT_EQ(e.track, elite->id);
  EXPECT_TRUE(e.priority_enemy);
  EXPECT_LT(e.pos->distance_to(elite->pos), 1e-9);
  EXPECT_LT(e.track_point->distance_to(elite->pos), 1e-9);
  EXPECT_EQ(b.queued("relic:echo_hourglass").size(), 1u) << "one echo per cast";

  b.run.elapsed += 9.9;
  b.hit(normal, 1.0, b.skill_hit(4, 100.0));
  EXPECT_EQ(b.queued("relic:echo_hourglass").size(), 1u) << "one echo per 10 s";
  b.run.elapsed += 0.1;
  HitContext claw = b.skill_hit(5, 100.0);
  claw.form = 0;
  b.hit(normal, 1.0, claw);
  ASSERT_EQ(b.queued("relic:echo_hourglass").size(), 2u);
  e = b.queued("relic:echo_hourglass")[1];
  EXPECT_EQ(e.shape, ProcShape::fan);
  EXPECT_LT(e.pos->distance_to(b.run.player_pos), 1e-9) << "a fan starts at the hit's origin";
  EXPECT_DOUBLE_EQ(*e.reach, 110.0);
  EXPECT_NEAR(e.arc, 140.0 * std::acos(-1.0) / 180.0, 1e-12);
}

// Only an elite or boss in an opening is marked, and the marking hit is boosted; no second mark within 6 s.
TEST(RelicRuntime, BreachMarksOneEliteOrBossInAnOpening) {
  RelicBench b;
  b.carry("breach_spike", 3);
  RelicEngine& r = *b.run.relics;
  HitContext heavy;
  heavy.heavy = true;
  auto normal = b.dummy({40.0, 0.0});
  normal->broken = 1.0;
  EXPECT_DOUBLE_EQ(r.offense(*normal, heavy, b.run), 1.0) << "a normal enemy is never marked";
  auto boss = b.dummy({0.0, 40.0}, EnemyTier::boss);
  boss->guard = 1.0;
  EXPECT_DOUBLE_EQ(r.offense(*boss, HitContext{}, b.run), 1.0) << "a guard needs a heavy hit";
  EXPECT_DOUBLE_EQ(r.offense(*boss, heavy, b.run), 1.3);
  HitContext relic = heavy;
  relic.relic_source = "relic:shard";
  EXPECT_DOUBLE_EQ(r.offense(*boss, relic, b.run), 1.0) << "only native hits";

  auto elite = b.dummy({-40.0, 0.0}, EnemyTier::elite);
  elite->recover = 0.5;  // recovering from a finished move
  b.run.elapsed += 1.0;
  EXPECT_DOUBLE_EQ(r.offense(*elite, HitContext{}, b.run), 1.0) << "one mark at a time";
  EXPECT_DOUBLE_EQ(r.offense(*boss, HitContext{}, b.run), 1.3) << "the mark lasts 2 s";
  b.run.elapsed += 1.0;
  EXPECT_DOUBLE_EQ(r.offense(*boss, HitContext{}, b.run), 1.0);
  b.run.elapsed += 4.0;
  EXPECT_DOUBLE_EQ(r.offense(*elite, HitContext{}, b.run), 1.3) << "6 s after the last mark";
  elite->recovery_kind = RecoveryKind::link;
  b.run.elapsed += 6.0;
  EXPECT_DOUBLE_EQ(r.offense(*elite, HitContext{}, b.run), 1.0) << "a linked recovery is no opening";
}

// The decoy lures up to three idle normal enemies near the dodge; one that winds up leaves it.
TEST(RelicRuntime, TheDecoyLuresIdleNormalEnemiesUntilTheyAttack) {
  RelicBench b;
  b.carry("decoy_seal", 2);
  auto warned = b.dummy({20.0, 0.0});
  warned->warn = 0.3;
  auto elite = b.dummy({0.0, 25.0}, EnemyTier::elite);
  std::vector<std::shared_ptr<EnemyUnit>> idle;
  for (int i = 0; i < 4; ++i) idle.push_back(b.dummy({-30.0 - 20.0 * i, 0.0}));
  auto far = b.dummy({0.0, 200.0});
  const Vec2 start = b.run.player_pos;
  ASSERT_TRUE(b.run.dodge({0.0, -1.0}));
  ASSERT_TRUE(b.relics().decoy.has_value());
  EXPECT_EQ(b.relics().decoy->ids, (std::vector<int>{idle[0]->id, idle[1]->id, idle[2]->id}));
  const auto lured = [&](const EnemyUnit& u) { return std::isfinite(b.run.relics->decoy_target(u, b.run).x); };
  EXPECT_LT(b.run.relics->decoy_target(*idle[0], b.run).distance_to(start), 1e-9);
  EXPECT_FALSE(lured(*warned));
  EXPECT_FALSE(lured(*elite));
  EXPECT_FALSE(lured(*idle[3])) << "three at most, nearest first";
  EXPECT_FALSE(lured(*far));
  idle[1]->warn = 0.2;
  EXPECT_FALSE(lured(*idle[1])) << "an enemy that starts an attack leaves the decoy";
  b.advance(0.8);
  EXPECT_FALSE(b.relics().decoy.has_value()) << "ends after 0.8 s";
  EXPECT_FALSE(lured(*idle[0]));
  // The lure reaches 140 px past an enemy's own radius (along a ray clear of walls).
  RelicBench edge;
  edge.carry("decoy_seal", 1);
  const Vec2 at = edge.run.player_pos;
  Vec2 ray{1.0, 0.0};
  for (int i = 0; i < 16 && !edge.run.arena->line_clear(at, at + ray * 170.0, 10.0); ++i) ray = ray.rotated(0.4);
  auto inside = edge.dummy({});
  auto outside = edge.dummy({});
  inside->pos = at + ray * (140.0 + inside->radius - 1.0);
  outside->pos = at + ray * (140.0 + outside->radius + 1.0);
  edge.run.enemies->rebuild_grid();
  edge.run.relics->on_dodge(edge.run);
  EXPECT_EQ(edge.relics().decoy->ids, (std::vector<int>{inside->id}));
}

// The crowd's step walks a lured enemy to the decoy instead of to the traveler.
TEST(RelicRuntime, TheCrowdWalksALuredEnemyToTheDecoy) {
  for (const bool carried : {true, false}) {
    SCOPED_TRACE(carried ? "decoy seal carried" : "not carried");
    RelicBench b;
    b.carry("decoy_seal", 3);
    if (!carried) b.run.relics->ranks.clear();
    const Vec2 start = b.run.player_pos;
    auto u = b.dummy({0.0, 60.0});
    b.run.relics->on_dodge(b.run);
    b.run.player_pos = start + Vec2{0.0, 160.0};  // the traveler dodged past it
    const double before = u->pos.y;
    b.crowd_steps(20);
    EXPECT_EQ(u->pos.y < before, carried) << "from " << before << " to " << u->pos.y;
  }
}

// The mirror lamp shoots at 0.25 s and every 0.5 s after, the preferred elite first, else the nearest.
TEST(RelicRuntime, TheMirrorLampShootsItsShotsPreferringTheSkillsElite) {
  for (const bool with_elite : {false, true}) {
    SCOPED_TRACE(with_elite ? "elite among the targets" : "normal targets only");
    RelicBench b;
    b.carry("mirror_lantern", 1);
    b.run.progress->ranks["servitude"] = 2;
    const Vec2 point = b.run.player_pos + Vec2{60.0, 0.0};
    auto near = b.dummy({80.0, 0.0});
    auto elite = b.dummy({60.0, 120.0}, EnemyTier::elite);
    b.run.ability->targets = {near};
    if (with_elite) b.run.ability->targets.push_back(elite);
    b.commit(point);
    ASSERT_TRUE(b.relics().mirror.has_value());
    EXPECT_EQ(b.relics().mirror->priority, with_elite ? elite->id : -1);
    std::vector<int> shot_steps;
    for (int s = 1; s <= 150; ++s) {
      const size_t before = b.queued("relic:mirror_lantern").size();
      b.advance(kStep);
      if (b.queued("relic:mirror_lantern").size() > before) shot_steps.push_back(s);
    }
    EXPECT_EQ(shot_steps, (std::vector<int>{15, 45, 75}));
    EXPECT_FALSE(b.relics().mirror.has_value()) << "gone after 2 s";
    const ProcEntry shot = b.queued("relic:mirror_lantern")[0];
    EXPECT_EQ(shot.shape, ProcShape::line);
    EXPECT_EQ(shot.targets, 1);
    EXPECT_DOUBLE_EQ(*shot.reach, 200.0);
    EXPECT_NEAR(shot.damage, Routes::SERVANT_DAMAGE[2] * b.run.power() * 1.2, 1e-9);
    const Vec2 toward = ((with_elite ? elite : near)->pos - point).normalized();
    EXPECT_LT(shot.direction.distance_to(toward), 1e-9);
  }
}

// Without a servant lamp rank the mirror lantern does nothing and starts no cooldown; while lamps may not fire,
// shot times are made up one per step.
TEST(RelicRuntime, TheMirrorLampNeedsTheServantRouteAndWaitsForLampsToFire) {
  RelicBench b;
  b.carry("mirror_lantern", 3);
  b.commit(b.run.player_pos);
  EXPECT_FALSE(b.relics().mirror.has_value());
  EXPECT_DOUBLE_EQ(b.relics().mirror_next, 0.0);
  b.run.progress->ranks["servitude"] = 1;
  b.dummy({30.0, 0.0});
  b.commit(b.run.player_pos);
  b.run.ceasefire = true;
  b.advance(1.0);
  EXPECT_EQ(b.relics().mirror->shots, 5);
  b.run.ceasefire = false;
  b.advance(kStep);
  b.advance(kStep);
  EXPECT_EQ(b.queued("relic:mirror_lantern").size(), 2u);
}

// The drift stone slides the devour field nearest the aim point toward it, walls cut the move short, and it
// pulses once at the end; without a field nothing happens and no cooldown starts.
TEST(RelicRuntime, DriftStoneSlidesTheNearestFieldAndPulsesOnce) {
  RelicBench b;
  b.carry("drift_stone", 2);
  b.run.progress->ranks["corrosion"] = 1;
  b.commit(b.run.player_pos + Vec2{100.0, 0.0});
  EXPECT_DOUBLE_EQ(b.relics().drift_next, 0.0);
  Evolution& evo = *b.run.evolution;
  evo.make_field(b.run.player_pos + Vec2{0.0, -50.0}, 4, b.run);
  evo.make_field(b.run.player_pos + Vec2{0.0, 50.0}, 4, b.run);
  ASSERT_EQ(evo.fields.size(), 2u);
  const Vec2 aim = b.run.player_pos + Vec2{0.0, 300.0};
  b.commit(aim);
  ASSERT_EQ(b.relics().migrations.size(), 1u);
  EXPECT_EQ(b.relics().migrations[0].id, evo.fields[1].id);
  const Vec2 from = evo.fields[1].pos;
  b.advance(8 * kStep);
  EXPECT_NEAR(evo.fields[1].pos.distance_to(from), 150.0 * 8.0 / 15.0, 1e-6) << "linear over 0.25 s";
  b.advance(0.2);
  EXPECT_TRUE(b.relics().migrations.empty());
  EXPECT_NEAR(evo.fields[1].pos.distance_to(from), 150.0, 1e-6) << "at most 150 px at rank 2";
  const auto pulses = b.queued("relic:drift_stone");
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_NEAR(pulses[0].damage, evo.fields[1].damage * 1.3, 1e-9);
  EXPECT_DOUBLE_EQ(pulses[0].radius, evo.fields[1].radius);
  EXPECT_TRUE(pulses[0].dot);
  b.advance(1.0);
  EXPECT_EQ(b.queued("relic:drift_stone").size(), 1u);
}

// A wall cuts the drift short: the field stops on its own side of it.
TEST(RelicRuntime, DriftStoneStopsAtAWall) {
  RelicBench b("corridor");
  b.carry("drift_stone", 3);
  const Obstacle& w = b.run.arena->obstacles.front();
  const Vec2 mid = (w.a + w.b) * 0.5;
  const Vec2 normal = (w.b - w.a).normalized().perpendicular();
  b.run.evolution->make_field(mid + normal * (w.radius + 60.0), 1, b.run);
  b.commit(mid - normal * (w.radius + 60.0));
  b.advance(0.3);
  const double side = (b.run.evolution->fields[0].pos - mid).dot(normal);
  EXPECT_GT(side, w.radius);
  EXPECT_LT(side, w.radius + 59.0) << "it moved up to the wall";
}

// Each relic that acts again waits its own time from its last action: not a moment sooner, and at equality.
TEST(RelicRuntime, EachRelicWaitsItsCooldownBeforeActingAgain) {
  struct Case {
    std::string relic;
    double wait;
    std::function<bool(RelicBench&)> acts;
  };
  const std::vector<Case> cases = {
      {"stitch", 4.0,
       [](RelicBench& b) {
         b.run.hp = 50.0;
         b.capture(2);
         return b.run.hp > 50.0;
       }},
      {"embryo", 6.0,
       [](RelicBench& b) {
         b.run.energy = 0.0;
         b.capture(1, 1);
         return b.run.energy > 0.0;
       }},
      {"cinder", 6.0,
       [](RelicBench& b) {
         b.relics().fields.clear();
         b.capture(0);
         return !b.relics().fields.empty();
       }},
      {"decoy_seal", 8.0,
       [](RelicBench& b) {
         b.relics().decoy.reset();
         b.run.relics->on_dodge(b.run);
         return b.relics().decoy.has_value();
       }},
      {"drift_stone", 8.0,
       [](RelicBench& b) {
         if (b.run.evolution->fields.empty()) b.run.evolution->make_field(b.run.player_pos, 1, b.run);
         b.relics().migrations.clear();
         b.commit(b.run.player_pos + Vec2{100.0, 0.0});
         return !b.relics().migrations.empty();
       }},
      {"mirror_lantern", 8.0,
       [](RelicBench& b) {
         b.run.progress->ranks["servitude"] = 1;
         b.relics().mirror.reset();
         b.commit(b.run.player_pos);
         return b.relics().mirror.has_value();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relic);
    RelicBench b;
    b.carry(c.relic, 1);
    EXPECT_TRUE(c.acts(b));
    b.run.elapsed = 10.0 + c.wait - 0.01;
    EXPECT_FALSE(c.acts(b)) << "too soon";
    b.run.elapsed = 10.0 + c.wait;
    EXPECT_TRUE(c.acts(b)) << "ready again at equality";
  }
}

// A dodge counts at most one avoided move, contact never; the statistics go to the profile only in the main area
// of a run that is no preview.
TEST(RelicRuntime, StatisticsAreRecordedOnlyForARealRunInTheMainArea) {
  DamageSource move;
  move.attack = "冲撞";
  move.tier = "elite";
  DamageSource contact;
  contact.tier = "boss";
  {
    RelicBench b;
    Profile& p = b.with_profile();
    b.run.allow_foreign_preview = false;
    b.run.relics->on_dodge(b.run);
    b.run.relics->avoided_move(contact, b.run);
    b.run.relics->avoided_move(move, b.run);
    b.run.relics->avoided_move(move, b.run);
    b.run.relics->on_dodge(b.run);
    b.run.relics->avoided_move(move, b.run);
    EXPECT_DOUBLE_EQ(p.counter("run_move_dodges_best"), 2.0);
    EXPECT_DOUBLE_EQ(p.counter("dodges"), 2.0);
    b.capture(1, 1, 30.0);
    b.capture(1, 0, 25.0);
    EXPECT_DOUBLE_EQ(p.counter("run_capture_heal_best"), 55.0);
    EXPECT_DOUBLE_EQ(p.counter("elite_captures"), 1.0);
    auto u = b.dummy({40.0, 0.0});
    b.hit(u, 1.0, b.skill_hit(1));
    b.hit(u, 1.0, b.skill_hit(1));
    b.hit(u, 1.0, b.skill_hit(2));
    EXPECT_DOUBLE_EQ(p.counter("skill_hits"), 2.0) << "distinct (cast, enemy) pairs";
    for (int i = 0; i < 3; ++i) b.hit(b.dummy({0.0, 30.0 + 10.0 * i}), kTough, b.skill_hit(7));
    EXPECT_DOUBLE_EQ(p.counter("skill_triples"), 1.0);
    b.run.relics->obtained_lamp(b.run);
    b.run.relics->expire_lamp(b.run);
    EXPECT_DOUBLE_EQ(p.counter("obtained_lamps"), 1.0);
    EXPECT_DOUBLE_EQ(p.counter("expired_lamps"), 1.0);
    for (int i = 0; i < 3; ++i) b.lamp();
    b.run.progress->ranks["servitude"] = 2;
    b.advance(1.0);
    EXPECT_NEAR(p.counter("three_lamps_total"), 1.0, 1e-9);
    EXPECT_NEAR(p.counter("three_lamps"), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.counter("borrow_rank"), 2.0);
    b.run.evolution->servants.pop_back();
    b.advance(0.5);
    EXPECT_EQ(b.relics().three_lamps, 0.0);
    EXPECT_NEAR(p.counter("three_lamps"), 1.0, 1e-9) << "the longest stretch stays";
  }
  for (const bool preview : {true, false}) {
    RelicBench b;
    Profile& p = b.with_profile();
    b.run.allow_foreign_preview = preview;
    b.run.area_mode = preview ? AreaMode::main : AreaMode::side;
    b.run.relics->on_dodge(b.run);
    b.run.relics->avoided_move(move, b.run);
    EXPECT_DOUBLE_EQ(p.counter("dodges"), 0.0);
    EXPECT_DOUBLE_EQ(p.counter("run_move_dodges_best"), 0.0);
  }
}

// A goal reached in the middle of a run grants its relic at once; the run announces it at the step's end.
TEST(RelicRuntime, AGoalReachedMidRunGrantsItsRelic) {
  RelicBench b;
  Profile& p = b.with_profile();
  b.run.allow_foreign_preview = false;
  DamageSource move;
  move.attack = "横扫";
  move.tier = "boss";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p.relic_ranks["decoy_seal"], 0) << "after " << i << " avoided moves";
    b.run.relics->on_dodge(b.run);
    b.run.relics->avoided_move(move, b.run);
  }
  EXPECT_EQ(p.relic_ranks["decoy_seal"], 1);
  EXPECT_EQ(p.take_relic_unlocks(), (std::vector<std::string>{"decoy_seal"}));
}

// Natural lamp hits count per lamp and, six at a time, refund energy with the return core at most every 3 s; a
// salvo in which three lamps hit is recorded once.
TEST(RelicRuntime, LampHitsCountTowardTheReturnCoreAndTheSalvoRecord) {
  RelicBench b;
  Profile& p = b.with_profile();
  b.run.allow_foreign_preview = false;
  b.carry("return_core", 2);
  LampBolt shot;
  shot.natural = true;
  shot.lamp_id = 7;
  for (int i = 0; i < 6; ++i) b.run.relics->lamp_hit(shot, b.run);
  EXPECT_DOUBLE_EQ(b.run.energy, 2.0);
  EXPECT_DOUBLE_EQ(p.counter("lamp_natural_best"), 6.0);
  for (int i = 0; i < 6; ++i) b.run.relics->lamp_hit(shot, b.run);
  EXPECT_DOUBLE_EQ(b.run.energy, 2.0) << "3 s between refunds";
  b.run.elapsed += 3.0;
  b.run.relics->lamp_hit(shot, b.run);
  EXPECT_DOUBLE_EQ(b.run.energy, 4.0) << "the hits waiting count";
  EXPECT_DOUBLE_EQ(b.relics().natural_hits, 1.0);

  LampBolt salvo;
  salvo.salvo = 3;
  for (const int lamp : {1, 2, 2}) {
    salvo.lamp_id = lamp;
    b.run.relics->lamp_hit(salvo, b.run);
  }
  EXPECT_DOUBLE_EQ(p.counter("three_lamp_salvo"), 0.0) << "two distinct lamps";
  salvo.lamp_id = 3;
  b.run.relics->lamp_hit(salvo, b.run);
  EXPECT_DOUBLE_EQ(p.counter("three_lamp_salvo"), 1.0);
  EXPECT_DOUBLE_EQ(p.counter("lamp_natural_best"), 13.0) << "salvo shots are not natural";

  // Counts of lamps that are gone and salvos with no shot in flight are dropped.
  b.advance(kStep);
  EXPECT_TRUE(b.relics().lamp_shots.empty());
  EXPECT_TRUE(b.relics().salvo_hits.empty());
}

// Past 1024 remembered pairs, the casts older than the last 32 are forgotten.
TEST(RelicRuntime, CastMemoriesArePrunedToTheLastCasts) {
  RelicBench b;
  RelicRuntime& r = b.relics();
  for (int cast = 1; cast <= 40; ++cast) {
    for (int unit = 0; unit < 26; ++unit) r.hits_by_skill.insert({cast, unit});
    r.kills_by_skill[cast] = 1;
    r.echoes_by_skill.insert(cast);
  }
  b.run.ability->casts = 40;
  b.advance(kStep);
  EXPECT_EQ(r.hits_by_skill.size(), 33u * 26u);
  EXPECT_EQ(r.hits_by_skill.begin()->first, 8);
  EXPECT_EQ(r.kills_by_skill.begin()->first, 8);
  EXPECT_EQ(r.echoes_by_skill.size(), 33u);
}

// A stage boss's fall clears what relics put on the field; their timers stay.
TEST(RelicRuntime, ClearActiveDropsTheFieldThingsAndKeepsTheTimers) {
  RelicBench b;
  b.carry("cinder", 1);
  b.carry("decoy_seal", 1);
  b.capture(0);
  b.run.dodge({1.0, 0.0});
  b.relics().mirror = MirrorLamp{};
  b.relics().migrations.push_back(FieldMove{});
  b.run.relics->clear_active(b.run);
  EXPECT_TRUE(b.relics().fields.empty());
  EXPECT_FALSE(b.relics().mirror.has_value());
  EXPECT_FALSE(b.relics().decoy.has_value());
  EXPECT_TRUE(b.relics().migrations.empty());
  EXPECT_DOUBLE_EQ(b.relics().cinder_next, 16.0);
}

// Without relics the engine changes nothing.
TEST(RelicRuntime, WithoutAProfileNothingIsCarried) {
  ::Run run;
  RelicRuntime engine;
  EXPECT_TRUE(engine.ranks.empty());
  EXPECT_DOUBLE_EQ(engine.skill_cost(run), 100.0);
  EXPECT_DOUBLE_EQ(engine.speed(run), 1.0);
  EXPECT_DOUBLE_EQ(engine.lamp_interval(), 0.9);
  EXPECT_DOUBLE_EQ(engine.lamp_lifetime(), 0.0);
  for (const double d : {0.5, 3.0, 40.0}) EXPECT_DOUBLE_EQ(engine.mitigate(d, run), d);
}

// The casting skill itself calls the relics at its commit, after paying, and records the whip's gathering.
TEST(RelicRuntime, TheChargedSkillsCommitReachesTheRelics) {
  RelicBench b;
  b.carry("bell", 3);
  b.carry("pendant", 1);
  b.relics().overflow = 10.0;
  b.lamp();
  b.run.energy = 100.0;
  b.dummy({50.0, 0.0});
  ASSERT_TRUE(b.run.ability->begin(b.run));
  for (int s = 0; s < 30 && !b.run.ability->committed; ++s) b.run.ability->update(kStep, b.run);
  ASSERT_TRUE(b.run.ability->committed);
  EXPECT_DOUBLE_EQ(b.run.energy, 10.0) << "paid 100, refunded 10";
  EXPECT_DOUBLE_EQ(b.run.evolution->servants[0].bell_bonus, 0.35);
}

TEST(RelicRuntime, TheWhipsStrikeRecordsTheNormalEnemiesItGathered) {
  RelicBench b;
  Profile& p = b.with_profile();
  p.set_whip_unlocked(true);
  RunOptions options;
  options.map_id = "courtyard";
  ASSERT_TRUE(b.run.start(5, "whip", options));
  ASSERT_EQ(b.run.weapon_id, "whip");
  b.run.enemies->retire_all();
  b.run.allow_foreign_preview = false;
  b.run.energy = 100.0;
  b.run.facing = {1.0, 0.0};
  for (int i = 0; i < 3; ++i) b.dummy({110.0, -20.0 + 20.0 * i});
  ASSERT_TRUE(b.run.ability->begin(b.run));
  for (int s = 0; s < 60; ++s) b.run.ability->update(kStep, b.run);
  EXPECT_TRUE(b.run.ability->struck);
  EXPECT_GE(p.counter("whip_gather_best"), 1.0);
  EXPECT_LE(p.counter("whip_gather_best"), 3.0);
}
