// The damage choke point and the hit resolution of a normal attack: factors, guards and wards, what shows, what
// sounds, which total the damage goes to, hooks that hit again, and what a blow does to a unit left standing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "base/Numbers.h"
#include "combat/Combat.h"
#include "combat/Definition.h"
#include "combat/Forms.h"
#include "combat/Group.h"
#include "enemies/Roster.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/GrowthRules.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "run/RunRules.h"
#include "support/CrowdFixture.h"

namespace {

int count_kind(const std::vector<Effect>& list, EffectKind kind) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Effect& e) { return e.kind == kind; }));
}

// A normal unit 40 px to the traveler's right with 100 hit points, facing the traveler with a guard when asked.
struct HitBench : CrowdFixture {
  HitBench() {
    unit = place("thorn_bud", run.player_pos + Vec2{40.0, 0.0});
    unit->hp = unit->max_hp = 100.0;
  }
  void guard(double arc_degrees = 90.0, double reduction = 0.6) {
    unit->guard = 1.0;
    unit->guard_dir = {-1.0, 0.0};
    unit->attack.arc = arc_degrees * std::numbers::pi / 180.0;
    unit->attack.reduction = reduction;
    unit->attack.broken_time = 1.5;
  }
  HitResult hit(double damage, HitContext context = {}, std::string_view source = "attack") {
    return run.damage_enemy(unit, damage, source, {1.0, 0.0}, context);
  }
  std::shared_ptr<EnemyUnit> unit;
};

// A relic that answers each native hit with a second hit of its own on the same unit.
class EchoRelic : public RelicRuntime {
 public:
  void on_hit(EnemyUnit& unit, const HitContext& context, Run& game) override {
    hooks += 1;
    if (!GrowthRules::native(context)) return;
    HitContext echo;
    echo.relic_source = "relic:test";
    game.damage_enemy(game.enemies->find(unit.id), echo_damage, "attack", context.direction, echo);
  }
  double echo_damage = 30.0;
  int hooks = 0;
};

}  // namespace

TEST(DamageEnemy, FactorsGuardsAndWards) {
  struct Case {
    std::string name;
    std::function<void(HitBench&, HitContext&)> setup;
    double damage;
    std::string source;
    double applied;
    bool blocked;
    bool broke;
  };
  const Case cases[] = {
      {"plain", [](HitBench&, HitContext&) {}, 10, "attack", 10, false, false},
      {"heavy", [](HitBench&, HitContext& c) { c.heavy = true; }, 10, "attack", 10, false, false},
      {"guarded from the front", [](HitBench& b, HitContext&) { b.guard(); }, 10, "attack", 4, true, false},
      {"guarded, hit from behind",
       [](HitBench& b, HitContext& c) {
         b.guard();
         c.origin = b.unit->pos + Vec2{50.0, 0.0};
       },
       10, "attack", 10, false, false},
      {"a heavy hit breaks the guard unreduced",
       [](HitBench& b, HitContext& c) {
         b.guard();
         c.heavy = true;
       },
       10, "attack", 10, false, true},
      {"a broken guard guards nothing",
       [](HitBench& b, HitContext&) {
         b.guard();
         b.unit->broken = 0.5;
       },
       10, "attack", 10, false, false},
      {"a hit from the unit's own place is not frontal",
       [](HitBench& b, HitContext& c) {
         b.guard();
         c.origin = b.unit->pos;
       },
       10, "attack", 10, false, false},
      {"a guard without attack numbers takes nothing off",
       [](HitBench& b, HitContext&) {
         b.guard();
         b.unit->attack = AttackProfile{};
       },
       10, "attack", 10, true, false},
      {"a ward takes at most half", [](HitBench& b, HitContext&) { b.unit->ward = 0.8; }, 10, "attack", 5, false,
       false},
      {"an already fallen unit", [](HitBench& b, HitContext&) { b.unit->alive = false; }, 10, "attack", 0, false,
       false},
      {"a unit still arriving", [](HitBench& b, HitContext&) { b.unit->arrival = 0.2; }, 10, "attack", 0, false, false},
      {"another source", [](HitBench&, HitContext&) {}, 10, "capture", 0, false, false},
      {"overkill", [](HitBench& b, HitContext&) { b.unit->hp = 6.0; }, 10, "attack", 6, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitBench b;
    HitContext context;
    c.setup(b, context);
    const double before = b.unit->hp;
    const HitResult r = b.hit(c.damage, context, c.source);
    EXPECT_DOUBLE_EQ(r.raw, c.damage);
    EXPECT_DOUBLE_EQ(r.applied, c.applied);
    EXPECT_EQ(r.blocked, c.blocked);
    EXPECT_EQ(r.broke_guard, c.broke);
    if (c.applied == 0.0) {
      EXPECT_DOUBLE_EQ(b.unit->hp, before) << "nothing changed";
      EXPECT_TRUE(b.run.combat->effects.empty());
    }
    if (c.broke) {
      EXPECT_DOUBLE_EQ(b.unit->guard, 0.0);
      EXPECT_DOUBLE_EQ(b.unit->broken, 1.5);
      ASSERT_FALSE(b.run.combat->floaters.empty());
      EXPECT_EQ(b.run.combat->floaters.back().text, "破盾");
      EXPECT_EQ(b.sound.count(CueName::shield_break), 1);
    }
    if (c.blocked) {
      EXPECT_EQ(b.sound.count(CueName::shield), 1);
    }
  }
}

// How a hit shows: the flash strength and effect size by kind, one camera kick and one impact sound for a whole
// action, none for light hits or damage over time (which would otherwise sound at every tick).
TEST(DamageEnemy, WhatShowsAndWhatSounds) {
  struct Case {
    std::string name;
    std::function<void(HitContext&)> setup;
    EffectKind effect;
    double size;
    double flash;
    double kick;  // 0: none
    bool sound;
  };
  const Case cases[] = {
      {"plain", [](HitContext&) {}, EffectKind::hit, 5, 0.72, 0.8, true},
      {"heavy", [](HitContext& c) { c.heavy = true; }, EffectKind::hit, 9, 1.0, 1.8, true},
      {"with blood", [](HitContext& c) { c.blood_bonus = 0.3; }, EffectKind::hit, 7, 0.72, 1.2, true},
      {"light", [](HitContext& c) { c.light_hit = true; }, EffectKind::hit, 3, 0.42, 0, false},
      {"skill", [](HitContext& c) { c.skill = true; }, EffectKind::hit, 9, 1.0, 1.8, false},
      {"over time", [](HitContext& c) { c.dot = true; }, EffectKind::erosion_hit, 5, 0.18, 0, false},
      {"servant", [](HitContext& c) { c.evolution_source = "servant"; }, EffectKind::lantern_hit, 5, 0.42, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitBench b;
    b.unit->flash = 0.0;
    HitContext context;
    c.setup(context);
    b.hit(10, context);
    ASSERT_EQ(count_kind(b.run.combat->effects, c.effect), 1);
    const auto effect = std::find_if(b.run.combat->effects.begin(), b.run.combat->effects.end(),
                                     [&](const Effect& e) { return e.kind == c.effect; });
    EXPECT_DOUBLE_EQ(effect->size, c.size);
    EXPECT_DOUBLE_EQ(b.unit->flash_strength, c.flash);
    EXPECT_EQ(count_kind(b.run.combat->effects, EffectKind::camera_kick), c.kick > 0 ? 1 : 0);
    if (c.kick > 0) {
      EXPECT_DOUBLE_EQ(b.run.combat->impact_strength, c.kick);
    }
    EXPECT_EQ(b.sound.count(CueName::hit), c.sound ? 1 : 0);
  }

  // Two hits of one group in one step: one kick, one sound. The group's shared data fills what a hit lacks.
  HitBench b;
  auto second = b.place("wax_slug", b.run.player_pos + Vec2{0.0, 40.0});
  ASSERT_NE(second, nullptr);
  auto group = std::make_shared<Group>(GroupKind::normal, 7);
  group->data.blood_bonus = 0.5;
  HitContext context;
  context.root_group = group;
  context.serial = 7;
  b.hit(10, context);
  b.run.damage_enemy(second, 10, "attack", {0.0, 1.0}, context);
  EXPECT_EQ(count_kind(b.run.combat->effects, EffectKind::camera_kick), 1);
  EXPECT_EQ(b.run.combat->impact_token, "attack:7");
  EXPECT_EQ(b.sound.count(CueName::hit), 1);
  EXPECT_DOUBLE_EQ(b.run.combat->impact_strength, 1.2) << "the group's blood bonus reached the hit";
}

// Each hit's damage goes to one total; a hit carrying the route and relic bonuses splits its share back out.
TEST(DamageEnemy, TheDamageReportsBuckets) {
  struct Case {
    std::string name;
    std::function<void(HitContext&)> setup;
    double attack, skill, predator, corrosion, relic, builds;
  };
  const Case cases[] = {
      {"attack with blood and relic bonuses",
       [](HitContext& c) {
         c.blood_bonus = 0.5;
         c.relic_bonus = 0.25;
       },
       40, 0, 20, 0, 10, 0},
      {"skill", [](HitContext& c) { c.skill = true; }, 0, 70, 0, 0, 0, 0},
      {"a route's own damage keeps no blood share",
       [](HitContext& c) {
         c.evolution_source = "corrosion";
         c.blood_bonus = 0.5;
         c.relic_bonus = 0.4;
       },
       0, 0, 0, 50, 20, 0},
      {"a relic's", [](HitContext& c) { c.relic_source = "relic:test"; }, 0, 0, 0, 0, 70, 0},
      {"a build's", [](HitContext& c) { c.combo_source = "claw_fan"; }, 0, 0, 0, 0, 0, 70},
      {"a source no bucket keeps", [](HitContext& c) { c.evolution_source = "elsewhere"; }, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HitBench b;
    HitContext context;
    c.setup(context);
    b.hit(70, context);
    const DamageTotals& t = b.run.evolution->damage_totals;
    EXPECT_NEAR(t.attack, c.attack, 1e-9);
    EXPECT_NEAR(t.skill, c.skill, 1e-9);
    EXPECT_NEAR(t.predator, c.predator, 1e-9);
    EXPECT_NEAR(t.corrosion, c.corrosion, 1e-9);
    EXPECT_NEAR(b.run.relics->damage_total, c.relic, 1e-9);
    EXPECT_NEAR(b.run.builds->damage_total, c.builds, 1e-9);
  }
}

// A hook that hits again from inside a hit: its own hit carries the relic's mark, so it sets off nothing further;
// the unit it fells is defeated once, and the outer hit finds it fallen.
TEST(DamageEnemy, AHookThatHitsAgainFromInsideAHit) {
  HitBench b;
  auto relic = std::make_unique<EchoRelic>();
  EchoRelic& echo = *relic;
  b.run.relics = std::move(relic);
  b.unit->hp = 35.0;
  const HitResult r = b.hit(10);
  EXPECT_DOUBLE_EQ(r.applied, 10.0);
  EXPECT_EQ(echo.hooks, 2) << "the outer hit's hook, then the echo's own, which answers nothing";
  EXPECT_FALSE(b.unit->alive);
  EXPECT_EQ(b.run.kills, 1);
  EXPECT_EQ(b.run.combat->remnants.size(), 1U) << "one fall, one remnant";
  EXPECT_NEAR(b.run.relics->damage_total, 25.0, 1e-9) << "the echo applied what was left";
}

// What a swing does to the units it touches: hits within the budget, the whip's outer blade slowing and binding,
// pushes and stuns for normal units only, nothing through a wall.
TEST(ResolveAttackShapes, BudgetsBlowsAndWalls) {
  CrowdFixture f;
  f.run.enemies->retire_all();
  const Vec2 at = f.run.player_pos;
  AttackDefinition whip = Definition::attack(1, 1, 1.0, RunStats{});
  whip.entangle = 0.3;
  whip.snare_bind = true;
  whip.targets = 2;
  const std::vector<std::string> normals = Roster::pool("courtyard", "normal");
  auto near = f.place(normals[0], at + Vec2{30.0, 0.0});
  auto far = f.place(normals[1], at + Vec2{60.0, 0.0});
  auto third = f.place(normals[2], at + Vec2{90.0, 0.0});
  auto elite = f.place(Roster::pool("courtyard", "elite")[0], at + Vec2{0.0, 60.0});
  for (const auto& u : {near, far, third, elite}) {
    ASSERT_NE(u, nullptr);
    u->hp = u->max_hp = 1000.0;
  }
  const HitShape inner[] = {{at, at + Vec2{100.0, 0.0}, 2.0, false}};
  std::vector<int> hit_ids;
  f.run.resolve_attack_shapes(whip, inner, at, {1, 0}, hit_ids);
  EXPECT_EQ(hit_ids, (std::vector<int>{near->id, far->id})) << "the nearest two, within a budget of two";
  EXPECT_DOUBLE_EQ(near->stun, 0.04);
  EXPECT_GT(near->pos.x, at.x + 30.0) << "pushed away from the traveler";
  EXPECT_TRUE(near->field_slows.empty()) << "inner capsules do not entangle";

  std::vector<int> second;
  whip.budget_ids = std::make_shared<std::vector<int>>(hit_ids);
  const HitShape outer[] = {{at, at + Vec2{100.0, 0.0}, 30.0, true}, {at, at + Vec2{0.0, 70.0}, 4.0, true}};
  f.run.resolve_attack_shapes(whip, outer, at, {1, 0}, second);
  EXPECT_EQ(second, (std::vector<int>{near->id, far->id})) << "a full budget admits only units already in it";
  EXPECT_NEAR(near->field_slows.at("weapon_entangle").strength, 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(near->field_slows.at("weapon_entangle").left, 0.8);
  EXPECT_DOUBLE_EQ(near->stun, 0.15) << "the outer blade binds a normal unit";
  EXPECT_DOUBLE_EQ(near->snare_bind_next, f.run.elapsed + 2.0);

  // The elite, alone in a fresh budget: slowed at most 0.25 (half of 0.3 here), never pushed or stunned.
  whip.budget_ids = std::make_shared<std::vector<int>>();
  std::vector<int> third_ids;
  const Vec2 before = elite->pos;
  const HitShape down[] = {{at, at + Vec2{0.0, 70.0}, 4.0, true}};
  f.run.resolve_attack_shapes(whip, down, at, {0, 1}, third_ids);
  EXPECT_EQ(third_ids, std::vector<int>{elite->id});
  EXPECT_NEAR(elite->field_slows.at("weapon_entangle").strength, 0.15, 1e-12);
  EXPECT_EQ(elite->pos, before);
  EXPECT_DOUBLE_EQ(elite->stun, 0.0);
}

TEST(ResolveAttackShapes, NothingThroughAWall) {
  CrowdFixture f("corridor");
  f.run.enemies->retire_all();
  // A unit on the far side of the map's first obstacle from a point beside it.
  const Obstacle& wall = f.run.arena->obstacles.front();
  const Vec2 centre = (wall.a + wall.b) * 0.5;
  const Vec2 side = (wall.b - wall.a).normalized().perpendicular();
  const Vec2 here = centre + side * (wall.radius + 20.0);
  const Vec2 there = centre - side * (wall.radius + 20.0);
  f.run.player_pos = here;
  auto unit = f.place("thorn_bud", there);
  ASSERT_NE(unit, nullptr);
  ASSERT_FALSE(f.run.arena->line_clear(here, unit->pos, 1.0));
  AttackDefinition claw = Definition::attack(0, 1, 1.0, RunStats{});
  const HitShape through[] = {{here, unit->pos, 20.0, false}};
  std::vector<int> ids;
  const std::vector<std::shared_ptr<EnemyUnit>> candidates{unit};
  f.run.resolve_attack_shapes(claw, through, here, (there - here).normalized(), ids, &candidates);
  EXPECT_TRUE(ids.empty());
}

TEST(HitServices, SlowsControlsAndTheNativeTest) {
  CrowdFixture f;
  auto elite = f.place(Roster::pool("courtyard", "elite")[0], f.run.player_pos + Vec2{80.0, 0.0});
  auto normal = f.place("thorn_bud", f.run.player_pos + Vec2{-80.0, 0.0});
  ASSERT_NE(elite, nullptr);
  ASSERT_NE(normal, nullptr);
  f.run.apply_slow(*elite, 0.9, 1.0, "a");
  EXPECT_DOUBLE_EQ(elite->field_slows.at("a").strength, 0.25);
  f.run.apply_slow(*normal, 0.95, 1.0, "a");
  f.run.apply_slow(*normal, 0.2, 2.0, "a");
  f.run.apply_slow(*normal, 0.4, 1.0, "b");
  EXPECT_DOUBLE_EQ(normal->field_slows.at("a").strength, 0.2) << "the same source replaces";
  EXPECT_DOUBLE_EQ(normal->field_slows.at("a").left, 2.0);
  EXPECT_EQ(normal->field_slows.size(), 2U) << "another source stands beside it";

  EXPECT_FALSE(f.run.apply_player_control(*elite, 1.0, false)) << "elites only by a native skill";
  EXPECT_TRUE(f.run.apply_player_control(*elite, 1.0, true));
  EXPECT_DOUBLE_EQ(elite->stun, 0.2);
  f.run.elapsed += 1.6;
  EXPECT_FALSE(f.run.apply_player_control(*elite, 1.0, true)) << "immune for 1.5 s after the control ends";
  f.run.elapsed += 0.2;
  EXPECT_TRUE(f.run.apply_player_control(*elite, 1.0, true));
  EXPECT_TRUE(f.run.apply_player_control(*normal, 1.0));

  HitContext c;
  EXPECT_TRUE(GrowthRules::native(c));
  EXPECT_FALSE(GrowthRules::native_skill(c));
  c.skill = true;
  EXPECT_TRUE(GrowthRules::native_skill(c));
  c.relic_source = "";
  EXPECT_FALSE(GrowthRules::native(c)) << "the mark's presence counts, whatever its text";
  HitContext terminal;
  terminal.terminal = true;
  EXPECT_FALSE(GrowthRules::native(terminal));
}

// The candle pillar takes hits plainly (no factor, effect or hook) and falls at 0.
TEST(DamageEnemy, ThePillarTakesHitsPlainly) {
  CrowdFixture f;
  auto pillar = f.place(std::string(RunRules::CANDLE_PILLAR), f.run.player_pos + Vec2{60.0, 0.0});
  ASSERT_NE(pillar, nullptr);
  pillar->hp = 20.0;
  pillar->ward = 0.5;
  const HitResult r = f.run.damage_enemy(pillar, 12.0, "attack", {1, 0});
  EXPECT_DOUBLE_EQ(r.applied, 12.0);
  EXPECT_DOUBLE_EQ(pillar->hp, 8.0);
  EXPECT_DOUBLE_EQ(pillar->flash, 0.08);
  EXPECT_TRUE(f.run.combat->effects.empty());
  f.run.damage_enemy(pillar, 8.0, "attack", {1, 0});
  EXPECT_FALSE(pillar->alive) << "at exactly 0 it falls";
  EXPECT_EQ(f.run.kills, 0) << "a pillar is no kill";
}

// The cone: out to reach plus the body, within half the arc widened by the body's angular size.
TEST(Devour, TheCone) {
  const double quarter = 3.141592653589793 / 2.0;
  struct Case {
    Vec2 position;
    double arc, radius;
    bool inside;
  };
  const Case cases[] = {
      {{100, 0}, quarter, 0, true}, {{101, 0}, quarter, 0, false}, {{105, 0}, quarter, 5, true},
      {{0, 50}, quarter, 0, false}, {{0, 50}, 6.3, 0, true},       {{0.5, 0.5}, 0.1, 0, true},
      {{50, 50}, quarter, 0, true}, {{50, 51}, quarter, 0, false}, {{50, 60}, quarter, 8, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run::in_cone(c.position, {0, 0}, {1, 0}, 100.0, c.arc, c.radius), c.inside)
        << c.position.x << "," << c.position.y << " arc " << c.arc << " radius " << c.radius;
  }
  // Across the half turn behind: a heading of 3 rad and a body at -3 rad lie 0.283 rad apart, not 6.
  const Vec2 heading = Vec2::from_angle(3.0);
  const Vec2 body = Vec2::from_angle(-3.0) * 50.0;
  EXPECT_TRUE(Run::in_cone(body, {0, 0}, heading, 100.0, 0.6));
  EXPECT_FALSE(Run::in_cone(body, {0, 0}, heading, 100.0, 0.5));
  EXPECT_TRUE(Run::in_cone(heading * -50.0, {0, 0}, -heading, 100.0, 0.1)) << "the same angle on both sides";
  // Any two angles, within a turn of each other or whole turns apart, are as far apart as their wrapped difference.
  const double pairs[][2] = {{3.0, -3.0}, {-3.0, 3.0},      {0.5, -2.9}, {0.2, 0.9},
                             {1.6, -1.5}, {3.1, 3.1 - 7.0}, {1.0, 14.0}};
  for (const auto& pair : pairs) {
    const double between = std::fabs(wrap_angle(pair[0] - pair[1]));
    EXPECT_TRUE(Run::within_arc(pair[0], pair[1], 2.0 * (between - 0.5e-6), 0.0)) << pair[0] << " " << pair[1];
    EXPECT_FALSE(Run::within_arc(pair[0], pair[1], 2.0 * (between - 2e-6), 0.0)) << pair[0] << " " << pair[1];
  }
}
