// The advanced upgrades at run time: each one's effect on a native hit of its weapon, measured as the linked damage
// its queued effects deal through the damage choke point; the bridges on natural lamp shots; cooldowns, marks and
// their limits; corrosion trails and their ticks; follow-up arrows, dwelling wheel cuts and the dwelling field's
// pull and lamp orbit; and a run of growth revision 1, where none of it acts.

#include "growth/BuildRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "combat/Definition.h"
#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "combat/Weapons.h"
#include "growth/Builds.h"
#include "growth/Routes.h"
#include "growth/RunStats.h"
#include "run/HitContext.h"
#include "support/BuildBench.h"
#include "support/RunHash.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kHit = 20.0;   // the damage a test hit is given
constexpr double kBase = 10.0;  // its damage before blood and relic boosts

// A bench with a tight cluster of six sturdy units 60 px right of the traveler: the first one, `target`, takes the
// test hit, and any effect around it reaches all six, so an effect's target count decides how many it hits.
struct Cluster : BuildBench {
  explicit Cluster(const std::string& weapon = "claw", const std::string& map = "courtyard") : BuildBench(weapon, map) {
    const Vec2 offsets[] = {{0.0, 0.0}, {6.0, 0.0}, {-6.0, 0.0}, {0.0, 6.0}, {0.0, -6.0}, {5.0, 5.0}};
    for (const Vec2 o : offsets) units.push_back(dummy(Vec2{60.0, 0.0} + o));
    target = units.front();
  }

  // The test hit on the target: 20 damage to the right, from the traveler, with its group.
  void hit(HitContext c) {
    if (!c.root_group) c.root_group = group;
    if (!c.normal_base) c.normal_base = kBase;
    run.damage_enemy(target, kHit, "attack", {1.0, 0.0}, c);
  }
  // The queue resolves now and once more after the longest delay any build gives.
  double linked() {
    resolve_after(0.0);
    resolve_after(0.2);
    return builds().damage_total;
  }
  void field_at_target() {
    DevourField f;
    f.pos = target->pos;
    f.radius = 60.0;
    f.ends = 100.0;
    run.evolution->fields.push_back(f);
  }
  void lamp_at(Vec2 offset) {
    Lamp lamp;
    lamp.pos = run.player_pos + offset;
    lamp.ends = 100.0;
    run.evolution->servants.push_back(lamp);
  }
  double F() const { return Routes::FIELD_DAMAGE[2] * run.power(); }
  double L() const { return Routes::SERVANT_DAMAGE[2] * run.power(); }

  std::vector<std::shared_ptr<EnemyUnit>> units;
  std::shared_ptr<EnemyUnit> target;
  std::shared_ptr<Group> group = std::make_shared<Group>(GroupKind::normal, 7);
};

HitContext normal(int step = 1) {
  HitContext c;
  c.phase = HitPhase::normal;
  c.step = step;
  return c;
}
HitContext with_blood(HitContext c) {
  c.blood_bonus = 0.5;
  return c;
}
HitContext last_blood(HitContext c) {
  c.blood_bonus = 0.5;
  c.blood_last = true;
  return c;
}
HitContext outer() {
  HitContext c = normal();
  c.outer_hit = true;
  return c;
}
HitContext skill(HitPhase phase, SkillPhase part = SkillPhase::main) {
  HitContext c;
  c.skill = true;
  c.phase = phase;
  c.skill_phase = part;
  return c;
}
HitContext phase(HitPhase p) {
  HitContext c;
  c.phase = p;
  return c;
}

// One advanced upgrade answering a hit of its weapon: the ranks taken, what stands on the field, the hit, and
// what it leaves: the linked damage dealt, the trails laid and a mark on the target.
struct Row {
  const char* name;
  const char* weapon;
  std::vector<std::pair<std::string, int>> ranks;
  std::function<void(Cluster&)> setup;
  std::function<HitContext(Cluster&)> context;
  std::function<double(const Cluster&)> linked;
  size_t trails = 0;
  const char* mark = nullptr;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"claw_break marks the third step",
       "claw",
       {{"claw_break", 1}},
       nullptr,
       [](Cluster&) { return normal(3); },
       [](const Cluster&) { return 0.0; },
       0,
       "claw_break"},
      {"claw_break bursts on a marked enemy's skill hit",
       "claw",
       {{"claw_break", 1}},
       [](Cluster& b) { b.builds().mark("claw_break", *b.target, b.run, 2.5); },
       [](Cluster&) { return skill(HitPhase::skill_main); },
       [](const Cluster&) { return 4 * 0.3 * kHit; }},
      {"mix_claw_predator on a third step with blood",
       "claw",
       {{"mix_claw_predator", 1}},
       nullptr,
       [](Cluster&) { return with_blood(normal(3)); },
       [](const Cluster&) { return 3 * 0.3 * kBase; }},
      {"mix_claw_corrosion on the rift",
       "claw",
       {{"mix_claw_corrosion", 1}, {"corrosion", 2}},
       nullptr,
       [](Cluster&) { return phase(HitPhase::rift); },
       [](const Cluster&) { return 0.0; },
       1},
      {"mix_claw_servant on a skill hit with a lamp",
       "claw",
       {{"mix_claw_servant", 1}, {"servitude", 2}},
       [](Cluster& b) {
         b.lamp_at({0.0, -30.0});
       },
       [](Cluster&) { return skill(HitPhase::skill_main); },
       [](const Cluster& b) { return 3 * 2.5 * b.L(); }},
      {"whip_net on the outer blade, late",
       "whip",
       {{"whip_net", 1}},
       nullptr,
       [](Cluster&) { return outer(); },
       [](const Cluster&) { return 4 * 0.25 * kHit; }},
      {"whip_sever detonates a mark",
       "whip",
       {{"whip_sever", 1}},
       [](Cluster& b) { b.builds().mark("whip_sever", *b.target, b.run, 1.8); },
       [](Cluster&) { return outer(); },
       [](const Cluster&) { return 0.45 * kHit; }},
      {"mix_whip_predator on the outer blade with blood",
       "whip",
       {{"mix_whip_predator", 1}},
       nullptr,
       [](Cluster&) { return with_blood(outer()); },
       [](const Cluster&) { return 3 * 0.3 * kHit; }},
      {"mix_whip_servant marks on the outer blade",
       "whip",
       {{"mix_whip_servant", 1}},
       nullptr,
       [](Cluster&) { return outer(); },
       [](const Cluster&) { return 0.0; },
       0,
       "mix_whip_servant"},
      {"whip_sever marks on a repeat",
       "whip",
       {{"whip_sever", 1}},
       nullptr,
       [](Cluster&) { return skill(HitPhase::skill_repeat, SkillPhase::repeat); },
       [](const Cluster&) { return 0.0; },
       0,
       "whip_sever"},
      {"mix_whip_corrosion on a repeat inside a field",
       "whip",
       {{"mix_whip_corrosion", 1}, {"corrosion", 2}},
       [](Cluster& b) { b.field_at_target(); },
       [](Cluster&) { return skill(HitPhase::skill_repeat, SkillPhase::repeat); },
       [](const Cluster& b) { return 6 * b.F(); }},
      {"arrow_seek marks on a normal arrow",
       "arrow",
       {{"arrow_seek", 1}},
       nullptr,
       [](Cluster&) { return normal(); },
       [](const Cluster&) { return 0.0; },
       0,
       "arrow_seek"},
      {"arrow_seek marks on the volley's central arrow",
       "arrow",
       {{"arrow_seek", 1}},
       nullptr,
       [](Cluster&) {
         HitContext c = skill(HitPhase::skill_main);
         c.central = true;
         return c;
       },
       [](const Cluster&) { return 0.0; },
       0,
       "arrow_seek"},
      {"arrow_forest on the second enemy, sparing the struck",
       "arrow",
       {{"arrow_forest", 1}},
       nullptr,
       [](Cluster& b) {
         HitContext c = normal();
         c.projectile_hit = 2;
         c.projectile_hits = std::make_shared<std::vector<int>>(std::vector<int>{b.units[1]->id, b.target->id});
         return c;
       },
       [](const Cluster&) { return 2 * 0.35 * kBase; }},
      {"mix_arrow_corrosion on a split arrow outside a field",
       "arrow",
       {{"mix_arrow_corrosion", 1}, {"corrosion", 2}},
       nullptr,
       [](Cluster&) { return phase(HitPhase::split); },
       [](const Cluster&) { return 0.0; },
       1},
      {"mix_arrow_corrosion on a split arrow inside a field",
       "arrow",
       {{"mix_arrow_corrosion", 1}, {"corrosion", 2}},
       [](Cluster& b) { b.field_at_target(); },
       [](Cluster&) { return phase(HitPhase::split); },
       [](const Cluster& b) { return 4 * b.F(); }},
      {"mix_arrow_servant marks on a follow-up",
       "arrow",
       {{"mix_arrow_servant", 1}},
       nullptr,
       [](Cluster&) { return phase(HitPhase::follow); },
       [](const Cluster&) { return 0.0; },
       0,
       "mix_arrow_servant"},
      {"mix_arrow_predator on the last blood",
       "arrow",
       {{"mix_arrow_predator", 1}},
       nullptr,
       [](Cluster&) { return last_blood(normal()); },
       [](const Cluster&) { return 2 * 0.4 * kBase; }},
      {"wheel_return on the returning wheel",
       "wheel",
       {{"wheel_return", 1}},
       nullptr,
       [](Cluster&) { return phase(HitPhase::normal_return); },
       [](const Cluster&) { return 3 * 0.45 * kBase; }},
      {"mix_wheel_predator on the returning wheel with blood",
       "wheel",
       {{"mix_wheel_predator", 1}},
       nullptr,
       [](Cluster&) { return with_blood(phase(HitPhase::normal_return)); },
       [](const Cluster&) { return 4 * 0.3 * kBase; }},
      {"mix_wheel_corrosion on the skill's return",
       "wheel",
       {{"mix_wheel_corrosion", 1}, {"corrosion", 2}},
       nullptr,
       [](Cluster&) { return skill(HitPhase::wheel_return); },
       [](const Cluster&) { return 0.0; },
       1},
      {"mix_predator_corrosion on the last blood inside a field",
       "whip",
       {{"mix_predator_corrosion", 1}, {"corrosion", 2}},
       [](Cluster& b) { b.field_at_target(); },
       [](Cluster&) { return last_blood(normal()); },
       [](const Cluster& b) { return 4 * 2.0 * b.F(); }},
      {"mix_predator_servant shoots from every lamp in clear line",
       "arrow",
       {{"mix_predator_servant", 1}, {"servitude", 2}},
       [](Cluster& b) {
         b.lamp_at({-20.0, 0.0});
         b.lamp_at({60.0, -80.0});
       },
       [](Cluster&) { return last_blood(normal()); },
       [](const Cluster& b) { return 2 * 2 * 1.5 * b.L(); }},
  };
  return table;
}

void prepare(Cluster& b, const Row& row) {
  for (const auto& [id, r] : row.ranks) b.rank(id, r);
  if (row.setup) row.setup(b);
}

}  // namespace

TEST(BuildRuntime, EachAdvancedUpgradeAnswersANativeHitOfItsWeapon) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    Cluster b(row.weapon);
    prepare(b, row);
    b.hit(row.context(b));
    EXPECT_NEAR(b.linked(), row.linked(b), 1e-9);
    EXPECT_EQ(b.builds().patches.size(), row.trails);
    if (row.mark != nullptr) {
      EXPECT_TRUE(b.builds().marked(row.mark, *b.target, b.run));
    }
    // The same hit without the upgrade sets off nothing.
    Cluster plain(row.weapon);
    if (row.setup) row.setup(plain);
    plain.hit(row.context(plain));
    EXPECT_EQ(plain.linked(), 0.0);
    EXPECT_TRUE(plain.builds().patches.empty());
  }
}

// What each upgrade's effect is queued as, by its source: the circle's radius or the line's half-width, its reach,
// its targets, the delay, pull and damage over time it carries, and the cooldown it then waits.
struct Queued {
  double radius;
  double reach;
  int targets;
  double cooldown;
  double delay = 0.0;
  double pull = 0.0;
  bool dot = false;
};

const std::map<std::string, Queued>& queued() {
  static const std::map<std::string, Queued> table = {
      {"claw_break", {40.0, 40.0, 4, 0.0}},
      {"mix_claw_predator", {32.0, 32.0, 3, 2.0}},
      {"mix_claw_servant", {32.0, 32.0, 3, 3.0}},
      {"whip_net", {36.0, 36.0, 4, 0.8, 0.16, 18.0}},
      {"whip_sever", {1.0, 1.0, 1, 0.0}},
      {"mix_whip_predator", {36.0, 36.0, 3, 1.5}},
      {"mix_whip_corrosion", {60.0, 60.0, 6, 3.0, 0.0, 24.0, true}},
      {"arrow_forest", {3.0, 96.0, 1, 0.0}},
      {"mix_arrow_corrosion", {24.0, 24.0, 4, 3.0, 0.0, 0.0, true}},
      {"mix_arrow_predator", {4.0, 160.0, 2, 2.0}},
      {"wheel_return", {12.0, 90.0, 3, 1.8}},
      {"mix_wheel_predator", {36.0, 36.0, 4, 1.5}},
      {"mix_predator_corrosion", {32.0, 32.0, 4, 3.0, 0.0, 0.0, true}},
      {"mix_predator_servant", {3.0, 200.0, 2, 3.0}},
  };
  return table;
}

TEST(BuildRuntime, EachEffectIsQueuedWithItsShapeAndWaitsItsCooldown) {
  std::set<std::string> seen;
  for (const Row& row : rows()) {
    Cluster b(row.weapon);
    prepare(b, row);
    const double start = b.run.elapsed;
    b.hit(row.context(b));
    if (b.procs().pending.empty()) continue;
    const ProcEntry& e = b.procs().pending.front();
    SCOPED_TRACE(testing::Message() << row.name << " (" << e.source << ")");
    ASSERT_TRUE(queued().contains(e.source));
    seen.insert(e.source);
    const Queued& q = queued().at(e.source);
    EXPECT_DOUBLE_EQ(e.radius, q.radius);
    EXPECT_DOUBLE_EQ(e.reach.value_or(e.radius), q.reach);
    EXPECT_EQ(e.targets, q.targets);
    EXPECT_DOUBLE_EQ(e.delay, q.delay);
    EXPECT_DOUBLE_EQ(e.pull, q.pull);
    EXPECT_EQ(e.dot, q.dot);
    EXPECT_FALSE(e.skill);
    if (q.cooldown <= 0.0) continue;
    const double once = b.linked();
    b.run.elapsed = start + q.cooldown - 0.01;
    b.hit(row.context(b));
    EXPECT_NEAR(b.linked(), once, 1e-9) << "still cooling down";
    b.run.elapsed = start + q.cooldown;
    b.hit(row.context(b));
    EXPECT_NEAR(b.linked(), 2.0 * once, 1e-9) << "ready again";
  }
  EXPECT_EQ(seen.size(), queued().size()) << "every effect of the table was queued by some row";
}

// In a run of revision 1 every rank reads 0, and a hit that is not the traveler's own sets off nothing.
TEST(BuildRuntime, NothingActsInARevisionOneRunOrOnHitsOfEffects) {
  const std::function<void(Cluster&, HitContext&)> spoilers[] = {
      [](Cluster& b, HitContext&) { b.run.progress->revision = 1; },
      [](Cluster&, HitContext& c) { c.terminal = true; },
      [](Cluster&, HitContext& c) { c.relic_source = "relic"; },
      [](Cluster&, HitContext& c) { c.combo_source = "bridge"; },
      [](Cluster&, HitContext& c) { c.evolution_source = "predator"; },
  };
  for (size_t s = 0; s < std::size(spoilers); ++s) {
    for (const Row& row : rows()) {
      SCOPED_TRACE(testing::Message() << row.name << ", spoiler " << s);
      Cluster b(row.weapon);
      prepare(b, row);
      HitContext c = row.context(b);
      spoilers[s](b, c);
      const bool had_mark = row.mark != nullptr && b.builds().marked(row.mark, *b.target, b.run);
      b.hit(c);
      const double own = b.builds().damage_total;  // a hit with a build's source is linked damage itself
      EXPECT_EQ(b.linked() - own, 0.0);
      EXPECT_TRUE(b.builds().patches.empty());
      if (row.mark != nullptr) {
        EXPECT_EQ(b.builds().marked(row.mark, *b.target, b.run), had_mark);
      }
    }
  }
  Cluster b;
  b.rank("claw_break", 1);
  b.run.progress->revision = 1;
  EXPECT_EQ(BuildRuntime::rank(b.run, "claw_break"), 0);
  EXPECT_FALSE(b.builds().ready(b.run, "claw_break", 0.0));
}

// The bridges with the lamps answer a natural lamp shot that struck the target; a co-shot or salvo sets off none.
TEST(BuildRuntime, NaturalLampShotsSetOffTheLampBridges) {
  struct Case {
    const char* name;
    const char* weapon;
    const char* upgrade;
    bool field;
    const char* mark;
    bool alone;
    std::function<double(const Cluster&)> linked;
  };
  const Case cases[] = {
      {"mix_corrosion_servant in a field", "claw", "mix_corrosion_servant", true, nullptr, false,
       [](const Cluster& b) { return 3 * (b.F() + 0.5 * b.L()); }},
      {"mix_whip_servant on its mark", "whip", "mix_whip_servant", false, "mix_whip_servant", false,
       [](const Cluster& b) { return 0.2 * b.L() + 0.6 * b.L(); }},
      {"mix_arrow_servant on its mark, the nearest other hit", "arrow", "mix_arrow_servant", false, "mix_arrow_servant",
       false, [](const Cluster& b) { return 0.6 * b.L(); }},
      {"mix_arrow_servant on its mark, nobody else within 96", "arrow", "mix_arrow_servant", false, "mix_arrow_servant",
       true, [](const Cluster& b) { return 0.3 * b.L(); }},
  };
  for (const Case& c : cases) {
    for (const bool natural : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (natural ? "" : ", not natural"));
      Cluster b(c.weapon);
      b.rank(c.upgrade, 1);
      b.rank("corrosion", 2);
      b.rank("servitude", 2);
      if (c.alone) {
        for (size_t i = 1; i < b.units.size(); ++i) b.units[i]->alive = false;
        b.run.enemies->rebuild_grid();
      }
      if (c.field) b.field_at_target();
      if (c.mark != nullptr) b.builds().mark(c.mark, *b.target, b.run, 2.0);
      LampBolt bolt;
      bolt.natural = natural;
      bolt.dir = {1.0, 0.0};
      b.builds().natural_shot_hit(*b.target, bolt, b.run);
      EXPECT_NEAR(b.linked(), natural ? c.linked(b) : 0.0, 1e-9);
      if (c.mark != nullptr) {
        EXPECT_EQ(b.builds().marked(c.mark, *b.target, b.run), !natural) << "a mark is spent";
      }
      if (c.alone) {
        EXPECT_NEAR(b.lost(*b.target), natural ? 0.3 * b.L() : 0.0, 1e-9);
      }
    }
  }
}

// A cooldown is spent only once the rest of the trigger holds, and then even when the effect finds nothing to do.
TEST(BuildRuntime, CooldownsAreSpentByTheWholeTriggerAndRunOnTheRunClock) {
  Cluster b;
  b.rank("mix_claw_predator", 1);
  b.hit(normal(3));
  EXPECT_EQ(b.linked(), 0.0) << "no blood, no burst";
  const double fired = b.run.elapsed;
  b.hit(with_blood(normal(3)));
  const double one = 3 * 0.3 * kBase;
  EXPECT_NEAR(b.linked(), one, 1e-9) << "the hit without blood spent no cooldown";
  b.hit(with_blood(normal(3)));
  EXPECT_NEAR(b.linked(), one, 1e-9);
  b.run.elapsed = fired + 2.0 - 0.01;
  b.hit(with_blood(normal(3)));
  EXPECT_NEAR(b.linked(), one, 1e-9) << "still cooling down just before 2 s";
  b.run.elapsed = fired + 2.0;
  b.hit(with_blood(normal(3)));
  EXPECT_NEAR(b.linked(), 2 * one, 1e-9);
}

TEST(BuildRuntime, ALampBehindAWallDealsNothingAndStillWaitsItsCooldown) {
  Cluster b("claw", "corridor");
  const auto [centre, normal_side, thickness] = b.wall();
  b.rank("mix_claw_servant", 1);
  b.rank("servitude", 2);
  // The cluster moved to one side of the wall, the lamp on the other.
  const Vec2 shift = centre + normal_side * (thickness + 20.0) - b.target->pos;
  for (const auto& u : b.units) u->pos += shift;
  b.run.enemies->rebuild_grid();
  b.lamp_at(centre - normal_side * (thickness + 20.0) - b.run.player_pos);
  b.hit(skill(HitPhase::skill_main));
  EXPECT_EQ(b.linked(), 0.0);
  b.run.evolution->servants.front().pos = b.target->pos + normal_side * 30.0;
  const double tried = b.run.elapsed - 0.2;  // the blocked hit came before the queue's two resolutions
  b.run.elapsed = tried + 2.9;
  b.hit(skill(HitPhase::skill_main));
  EXPECT_EQ(b.linked(), 0.0) << "the blocked try spent the cooldown";
  b.run.elapsed = tried + 3.0;
  b.hit(skill(HitPhase::skill_main));
  EXPECT_NEAR(b.linked(), 3 * 2.5 * b.L(), 1e-9);
}

TEST(BuildRuntime, OneWhipAttackDetonatesAtMostThreeSeverMarksAndSixEnemiesCarryOne) {
  Cluster b("whip");
  b.rank("whip_sever", 1);
  // Seven enemies take a repeat: six carry the mark, the seventh not; a marked one is renewed.
  auto seventh = b.dummy({60.0, 40.0});
  std::vector<std::shared_ptr<EnemyUnit>> all = b.units;
  all.push_back(seventh);
  for (const auto& u : all) {
    b.run.damage_enemy(u, 1.0, "attack", {1.0, 0.0}, skill(HitPhase::skill_repeat, SkillPhase::repeat));
  }
  EXPECT_FALSE(b.builds().marked("whip_sever", *seventh, b.run));
  b.run.elapsed += 1.0;
  b.run.damage_enemy(b.target, 1.0, "attack", {1.0, 0.0}, skill(HitPhase::skill_repeat, SkillPhase::repeat));
  b.run.elapsed += 1.0;
  EXPECT_TRUE(b.builds().marked("whip_sever", *b.target, b.run)) << "renewed at 1 s, so live at 2 s";
  EXPECT_FALSE(b.builds().marked("whip_sever", *b.units[1], b.run)) << "marks last 1.8 s";

  // Four marked enemies struck by the outer blade of one attack: three detonate, the fourth keeps its mark.
  Cluster w("whip");
  w.rank("whip_sever", 1);
  for (size_t i = 0; i < 4; ++i) w.builds().mark("whip_sever", *w.units[i], w.run, 1.8);
  for (size_t i = 0; i < 4; ++i) {
    HitContext c = outer();
    c.root_group = w.group;
    w.run.damage_enemy(w.units[i], kHit, "attack", {1.0, 0.0}, c);
  }
  EXPECT_NEAR(w.linked(), 3 * 0.45 * kHit, 1e-9);
  EXPECT_EQ(w.group->data.sever_used, 3);
  EXPECT_TRUE(w.builds().marked("whip_sever", *w.units[3], w.run));
  EXPECT_FALSE(w.builds().marked("whip_sever", *w.units[2], w.run));
}

TEST(BuildRuntime, TheForestSplitsOnlyOnAnArrowsSecondEnemyOncePerAttack) {
  Cluster b("arrow");
  b.rank("arrow_forest", 1);
  for (const int ordinal : {1, 3}) {
    HitContext c = normal();
    c.projectile_hit = ordinal;
    b.hit(c);
  }
  EXPECT_EQ(b.linked(), 0.0);
  for (int i = 0; i < 2; ++i) {
    HitContext c = normal();
    c.projectile_hit = 2;
    b.hit(c);
  }
  ASSERT_EQ(b.procs().pending.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(b.procs().pending[i].direction.angle(), (i == 0 ? -22.0 : 22.0) * std::numbers::pi / 180.0, 1e-9);
    EXPECT_EQ(b.procs().pending[i].shape, ProcShape::line);
  }
  EXPECT_NEAR(b.linked(), 2 * 0.35 * kBase, 1e-9) << "the second arrow of the same attack splits no more";
  b.group = std::make_shared<Group>(GroupKind::normal, 8);
  HitContext c = normal();
  c.projectile_hit = 2;
  b.hit(c);
  EXPECT_NEAR(b.linked(), 4 * 0.35 * kBase, 1e-9);
}

TEST(BuildRuntime, FollowUpArrowsTurnTowardTheLatestSeekMarkByAtMostThirtyDegrees) {
  Cluster b("arrow");
  const Vec2 me = b.run.player_pos;
  auto first = b.dummy({100.0, 100.0});  // 45 degrees off the heading
  auto second = b.dummy({100.0, 10.0});  // about 5.7 degrees off
  const Vec2 heading{1.0, 0.0};
  b.builds().mark("arrow_seek", *first, b.run, 1.6);
  EXPECT_EQ(b.builds().follow_direction(me, heading, b.run), heading) << "without arrow_seek the heading stands";
  b.rank("arrow_seek", 1);
  const Vec2 turned = b.builds().follow_direction(me, heading, b.run);
  EXPECT_NEAR(turned.angle(), std::numbers::pi / 6.0, 1e-9);
  EXPECT_NEAR(turned.length(), 1.0, 1e-12);

  b.run.damage_enemy(second, 1.0, "attack", heading, normal());
  EXPECT_FALSE(b.builds().marked("arrow_seek", *first, b.run)) << "marking a new enemy unmarks the previous one";
  EXPECT_NEAR(b.builds().follow_direction(me, heading, b.run).angle(), std::atan2(10.0, 100.0), 1e-9);

  // Behind a wall the marked enemy draws no arrow.
  Cluster c("arrow", "corridor");
  c.rank("arrow_seek", 1);
  const auto [centre, side, thickness] = c.wall();
  auto hidden = c.run.enemies->spawn_id("leaf_weasel", centre - side * (thickness + 12.0), c.run);
  c.builds().mark("arrow_seek", *hidden, c.run, 1.6);
  const Vec2 from = centre + side * (thickness + 12.0);
  EXPECT_EQ(c.builds().follow_direction(from, (hidden->pos - from).rotated(0.3).normalized(), c.run),
            (hidden->pos - from).rotated(0.3).normalized());
}

TEST(BuildRuntime, DwellingCutsOnOneEnemyRiseToATwentyFourPercentBonus) {
  Cluster b("wheel");
  SkillField field;
  EXPECT_DOUBLE_EQ(b.builds().wheel_dwell(field, *b.target, 10.0, b.run), 10.0);
  b.rank("wheel_anchor", 1);
  SkillField cast;
  for (const double factor : {1.0, 1.08, 1.16, 1.24, 1.24}) {
    EXPECT_NEAR(b.builds().wheel_dwell(cast, *b.target, 10.0, b.run), 10.0 * factor, 1e-9);
  }
  EXPECT_NEAR(b.builds().wheel_dwell(cast, *b.units[1], 10.0, b.run), 10.0, 1e-9) << "counted per enemy";
  SkillField next;
  EXPECT_NEAR(b.builds().wheel_dwell(next, *b.target, 10.0, b.run), 10.0, 1e-9) << "a new cast starts again";
}

// A dwelling wheel field pulls normal enemies in once a second, slows elites, leaves bosses, and draws the first
// two lamps into an orbit around it.
TEST(BuildRuntime, ADwellingFieldPullsSlowsAndGathersTheLamps) {
  Cluster b("wheel");
  b.rank("wheel_anchor", 1);
  b.rank("mix_wheel_servant", 1);
  auto elite = b.units[1];
  elite->tier = EnemyTier::elite;
  auto boss = b.units[2];
  boss->tier = EnemyTier::boss;
  const Vec2 centre = b.target->pos + Vec2{-30.0, 0.0};
  SkillField f;
  f.pos = centre;
  f.radius = 60.0;
  f.flight = 0.2;
  f.dwell = 1.5;
  f.age = 0.1;
  b.run.manifestations->fields.push_back(f);
  for (int i = 0; i < 3; ++i) b.lamp_at({-20.0, 10.0 * i});
  const Vec2 before = b.target->pos;
  const Vec2 boss_before = boss->pos;
  const Vec2 elite_before = elite->pos;

  b.builds().update(kStep, b.run);
  EXPECT_EQ(b.target->pos, before) << "still flying out";
  SkillField& live = b.run.manifestations->fields.front();
  live.age = 0.2;
  b.builds().update(kStep, b.run);
  EXPECT_NEAR(b.target->pos.distance_to(before), 12.0, 1e-6);
  EXPECT_LT(b.target->pos.distance_to(centre), before.distance_to(centre));
  EXPECT_EQ(boss->pos, boss_before);
  EXPECT_EQ(elite->pos, elite_before);
  EXPECT_TRUE(elite->field_slows.contains("wheel_anchor"));
  EXPECT_DOUBLE_EQ(live.pull_next, b.run.elapsed + 1.0);
  const Vec2 once = b.target->pos;
  b.run.elapsed += 0.5;
  b.builds().update(kStep, b.run);
  EXPECT_EQ(b.target->pos, once) << "one pull a second";

  const std::vector<Lamp>& lamps = b.run.evolution->servants;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(lamps[i].orbit_point, centre);
    EXPECT_DOUBLE_EQ(lamps[i].orbit_until, b.run.evolution->clock + 0.1);
    EXPECT_DOUBLE_EQ(lamps[i].orbit_bonus, 0.2);
    EXPECT_NEAR(lamps[i].orbit_angle, b.builds().clock * 2.0 + static_cast<double>(i) * std::numbers::pi, 1e-12);
  }
  EXPECT_DOUBLE_EQ(lamps[2].orbit_bonus, 0.0) << "only the first two lamps circle";
}

namespace {

// The growth part of a fixed step, as the tick runs it, for `seconds`.
void growth_steps(Cluster& b, double seconds) {
  const int steps = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < steps; ++i) {
    b.run.elapsed += kStep;
    b.builds().prepare_fields(b.run);
    b.run.evolution->update(kStep, b.run);
    b.builds().update(kStep, b.run);
    b.procs().update(b.run);
  }
}

}  // namespace

TEST(BuildRuntime, TrailsNeedTheCorrosionRouteAndTheThirdDropsTheOldest) {
  Cluster b;
  b.builds().patch(b.run, "mix_claw_corrosion", b.target->pos);
  EXPECT_TRUE(b.builds().patches.empty());
  b.rank("corrosion", 2);
  b.run.elapsed = 4.0;
  b.builds().patch(b.run, "first", b.target->pos);
  b.builds().patch(b.run, "second", b.target->pos, 50.0, {0.0, 1.0});
  b.builds().patch(b.run, "third", b.target->pos);
  ASSERT_EQ(b.builds().patches.size(), 2u);
  const CorrosionTrail& t = b.builds().patches[0];
  EXPECT_EQ(t.id, "second");
  EXPECT_DOUBLE_EQ(t.start, 4.0);
  EXPECT_DOUBLE_EQ(t.ends, 5.5);
  EXPECT_DOUBLE_EQ(t.next, 4.5);
  EXPECT_DOUBLE_EQ(t.damage, 0.5 * b.F());
  EXPECT_DOUBLE_EQ(t.length, 50.0);
  EXPECT_EQ(t.centre(), b.target->pos + Vec2(0.0, 25.0));
  EXPECT_EQ(b.builds().patches[1].id, "third");
}

TEST(BuildRuntime, ATrailTicksThreeTimesOnAtMostSixEnemiesNearestFirst) {
  Cluster b;
  b.rank("corrosion", 2);
  auto seventh = b.dummy({60.0, 20.0});  // touching, but the farthest
  b.builds().patch(b.run, "mix_claw_corrosion", b.target->pos);
  growth_steps(b, 0.49);
  EXPECT_EQ(b.builds().damage_total, 0.0);
  growth_steps(b, 0.02);
  const double tick = 0.5 * b.F();
  EXPECT_NEAR(b.builds().damage_total, 6 * tick, 1e-9);
  EXPECT_EQ(b.lost(*seventh), 0.0);
  growth_steps(b, 1.5);
  EXPECT_NEAR(b.builds().damage_total, 18 * tick, 1e-9);
  for (const auto& u : b.units) EXPECT_NEAR(b.lost(*u), 3 * tick, 1e-9);
  EXPECT_TRUE(b.builds().patches.empty()) << "gone after its third tick";
}

TEST(BuildRuntime, ALineTrailTouchesAlongItsLength) {
  Cluster b;
  b.rank("corrosion", 2);
  for (const auto& u : b.units) u->alive = false;
  const Vec2 start = b.run.player_pos + Vec2{-60.0, -40.0};
  auto near_end = b.dummy({-60.0 + 110.0, -40.0 + 20.0});  // 20 px off the segment near its far end
  auto off = b.dummy({-60.0 + 60.0, -40.0 + 30.0});        // 30 px off its middle: beyond 16 + its radius
  auto past = b.dummy({-60.0 + 140.0, -40.0});             // 20 px past its end, inside the query circle
  b.builds().patch(b.run, "mix_wheel_corrosion", start, 120.0, {1.0, 0.0});
  growth_steps(b, 0.5);
  EXPECT_NEAR(b.lost(*near_end), 0.5 * b.F(), 1e-9);
  EXPECT_EQ(b.lost(*off), 0.0);
  EXPECT_GT(b.lost(*past), 0.0) << "the segment's end is rounded by the touch distance";
}

// The trails and the devour fields share one memory per enemy: standing in both, an enemy takes one tick per half
// second, and the stronger of the two deals it.
TEST(BuildRuntime, AFieldAndATrailTickAnEnemyOncePerHalfSecond) {
  for (const bool stronger_trail : {false, true}) {
    SCOPED_TRACE(stronger_trail ? "the trail is stronger" : "the field is stronger");
    Cluster b;
    b.rank("corrosion", 2);
    for (size_t i = 1; i < b.units.size(); ++i) b.units[i]->alive = false;
    b.run.evolution->make_field(b.target->pos, 2, b.run);
    b.builds().patch(b.run, "mix_claw_corrosion", b.target->pos);
    if (stronger_trail) b.builds().patches.front().damage = 50.0;
    growth_steps(b, 1.51);
    const double each = stronger_trail ? 50.0 : b.F();
    EXPECT_NEAR(b.lost(*b.target), 3 * each, 1e-9);
    EXPECT_NEAR(b.builds().damage_total, stronger_trail ? 150.0 : 0.0, 1e-9);
  }
}

// The claw finisher's rift lays the claw-and-corrosion trail where it starts, on the cooldown its rift hits share.
TEST(BuildRuntime, TheRiftLaysItsTrailAndSharesTheCooldownWithItsHits) {
  Cluster b;
  b.rank("mix_claw_corrosion", 1);
  b.rank("corrosion", 2);
  RunStats st;
  st.fissure_reach = 60.0;
  st.fissure_power = 0.5;
  st.fissure_rank = 1;
  AttackDefinition third = Definition::attack(0, 3, 1.0, st);
  third.arc = 0.0;
  b.run.manifestations->fissure(b.run.player_pos, {1.0, 0.0}, third, {}, b.run);
  ASSERT_EQ(b.run.manifestations->waves.size(), 1u);
  ASSERT_EQ(b.builds().patches.size(), 1u);
  EXPECT_EQ(b.builds().patches[0].pos, b.run.manifestations->waves[0].paths[0].a);
  b.hit(phase(HitPhase::rift));
  EXPECT_EQ(b.builds().patches.size(), 1u) << "the rift's hit waits for the same cooldown";
  b.run.elapsed += 3.0;
  b.hit(phase(HitPhase::rift));
  EXPECT_EQ(b.builds().patches.size(), 2u);
}

// The wheel skill's field lays the wheel-and-corrosion trail from where it dwelt toward the traveler as it turns
// back, and its return cuts lay no second one for that cast.
TEST(BuildRuntime, AWheelCastLaysOneTrailAsItsFieldTurnsBack) {
  Cluster b("wheel");
  b.rank("mix_wheel_corrosion", 1);
  b.rank("corrosion", 2);
  SkillSnapshot spec = Weapons::skill_snapshot("wheel", 1.0, RunStats{});
  spec.root_group = std::make_shared<Group>(GroupKind::skill, 1);
  const Vec2 me = b.run.player_pos;
  Manifestations& m = *b.run.manifestations;
  m.field(b.target->pos, spec, -1.0, me);
  ASSERT_EQ(m.fields.size(), 1u);
  for (int i = 0; i < 600 && !m.fields.empty(); ++i) {
    b.run.elapsed += kStep;
    m.update(kStep, b.run);
    if (!m.fields.empty() && !m.fields.front().return_locked) {
      EXPECT_TRUE(b.builds().patches.empty());
    }
  }
  EXPECT_GT(b.lost(*b.target), 0.0);
  ASSERT_EQ(b.builds().patches.size(), 1u);
  const CorrosionTrail& t = b.builds().patches[0];
  EXPECT_EQ(t.pos, b.target->pos);
  EXPECT_NEAR(t.length, std::min(180.0, b.target->pos.distance_to(me)), 1e-6);
  EXPECT_NEAR(t.direction.x, -1.0, 1e-9);
}

// Without its field's trail (a field that never turned back), the cast's first return cut lays it, from the field's
// point toward the traveler, at most 180 long; a second cut of the cast lays none.
TEST(BuildRuntime, AReturnCutLaysTheWheelTrailWhenItsFieldDidNot) {
  Cluster b("wheel");
  b.rank("mix_wheel_corrosion", 1);
  b.rank("corrosion", 2);
  const Vec2 me = b.run.player_pos;
  HitContext c = skill(HitPhase::wheel_return);
  c.field_point = me + Vec2{0.0, 240.0};
  b.hit(c);
  b.hit(c);
  ASSERT_EQ(b.builds().patches.size(), 1u);
  const CorrosionTrail& t = b.builds().patches[0];
  EXPECT_EQ(t.pos, me + Vec2(0.0, 240.0));
  EXPECT_DOUBLE_EQ(t.length, 180.0);
  EXPECT_NEAR(t.direction.y, -1.0, 1e-12);

  b.group = std::make_shared<Group>(GroupKind::skill, 2);
  b.hit(skill(HitPhase::wheel_return));
  ASSERT_EQ(b.builds().patches.size(), 2u);
  EXPECT_EQ(b.builds().patches[1].pos, b.target->pos) << "without a field point, from the enemy";
  EXPECT_NEAR(b.builds().patches[1].length, 60.0, 1e-9);
}

// Whole runs of every weapon with every advanced upgrade it can hold: the builds deal linked damage in real play,
// and a run replays alike with them, the fingerprint seeing their state.
TEST(BuildRuntime, RunsWithEveryBuildDealLinkedDamageAndReplayAlike) {
  const auto play = [](const std::string& weapon, uint64_t* hash) {
    auto b = std::make_unique<BuildBench>(weapon);
    for (const std::string& id : Builds::EXTRA_IDS) b->rank(id, Progression::max_rank(id));
    for (const char* id : {"bloodthirst", "corrosion", "servitude"}) b->rank(id, 6);
    for (int i = 0; i < 8; ++i) b->dummy(Vec2::from_angle(i * 0.785) * (60.0 + 10.0 * (i % 3)));
    RunCommand devour;
    devour.devour = true;
    RunCommand cast;
    cast.skill = true;
    for (int i = 0; i < 720 && b->run.state == RunState::play; ++i) {
      b->run.energy = 100.0;
      b->run.tick(kStep, i % 40 == 0 ? devour : (i % 90 == 45 ? cast : RunCommand{}));
    }
    *hash = run_state_hash(b->run);
    return b;
  };
  for (const char* weapon : {"claw", "whip", "arrow", "wheel"}) {
    SCOPED_TRACE(weapon);
    uint64_t first = 0;
    uint64_t second = 0;
    const auto a = play(weapon, &first);
    play(weapon, &second);
    EXPECT_EQ(first, second);
    EXPECT_GT(a->run.builds->damage_total, 0.0);
  }

  BuildBench b;
  b.rank("corrosion", 2);
  const uint64_t base = run_state_hash(b.run);
  b.builds().patch(b.run, "mix_claw_corrosion", b.run.player_pos);
  const uint64_t with_trail = run_state_hash(b.run);
  EXPECT_NE(with_trail, base);
  b.procs().enqueue({}, b.run);
  EXPECT_NE(run_state_hash(b.run), with_trail);
}
