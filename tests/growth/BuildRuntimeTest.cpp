// The advanced upgrades at run time: each one's effect on a native hit of its weapon, measured as the linked damage
// its queued effects deal through the damage choke point; the bridges on natural lamp shots; cooldowns, marks and
// their limits; corrosion trails and their ticks; follow-up arrows, dwelling wheel cuts and the dwelling field's
// pull and lamp orbit; and a run of growth revision 1, where none of it acts.

#include "growth/BuildRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "combat/Group.h"
#include "combat/Manifestations.h"
#include "growth/Routes.h"
#include "run/HitContext.h"
#include "support/BuildBench.h"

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
