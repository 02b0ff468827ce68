// Enemy defeat: what each kind of fall brings, exactly once, also when hits and hooks reach a unit again in the
// same step; essence and energy; experience and its notices.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/Combat.h"
#include "enemies/Roster.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "profile/Profile.h"
#include "run/RunRules.h"
#include "support/CrowdFixture.h"

namespace {

// A relic whose energy gain fells another unit: a fall inside a devour's own defeat.
class FellingRelic : public RelicRuntime {
 public:
  void gain_energy(double amount, Run& game) override {
    RelicRuntime::gain_energy(amount, game);
    if (victim) game.damage_enemy(victim, 1.0e6, "attack", {1.0, 0.0});
    if (again) game.defeat_enemy(again, "capture", {1.0, 0.0});
  }
  std::shared_ptr<EnemyUnit> victim;
  std::shared_ptr<EnemyUnit> again;
};

}  // namespace

// Two lethal hits in one step, and a second defeat of the same unit, settle its fall once.
TEST(DefeatEnemy, TwoLethalHitsInOneStepFellOnce) {
  CrowdFixture f;
  auto unit = f.place("thorn_bud", f.run.player_pos + Vec2{40.0, 0.0});
  unit->hp = 10.0;
  const int xp = unit->xp_reward;
  f.run.damage_enemy(unit, 15.0, "attack", {1, 0});
  f.run.damage_enemy(unit, 15.0, "attack", {1, 0});
  f.run.defeat_enemy(unit, "attack", {1, 0});
  EXPECT_EQ(f.run.kills, 1);
  EXPECT_EQ(f.run.reward_kills, 1);
  EXPECT_EQ(f.run.progress->total_value, xp);
  EXPECT_EQ(f.run.combat->remnants.size(), 1U);
  EXPECT_EQ(f.run.combat->remnants[0].count, 1);
}

// A devour whose energy gain fells another unit, and tries to fell the devoured one again: each falls once.
TEST(DefeatEnemy, AUnitFallingInsideAnothersDefeat) {
  CrowdFixture f;
  auto relic = std::make_unique<FellingRelic>();
  FellingRelic& hooks = *relic;
  f.run.relics = std::move(relic);
  auto devoured = f.place("thorn_bud", f.run.player_pos + Vec2{40.0, 0.0});
  auto other = f.place("wax_slug", f.run.player_pos + Vec2{-40.0, 0.0});
  hooks.victim = other;
  hooks.again = devoured;
  f.run.defeat_enemy(devoured, "capture", {1, 0});
  EXPECT_FALSE(other->alive);
  EXPECT_EQ(f.run.kills, 2);
  EXPECT_EQ(f.run.devoured, 1);
  EXPECT_EQ(f.run.progress->total_value, devoured->xp_reward + other->xp_reward);
  EXPECT_EQ(f.run.combat->remnants.size(), 1U) << "only the felled one leaves a remnant";
}

// What each kind of fall brings.
TEST(DefeatEnemy, WhatEachFallBrings) {
  struct Case {
    std::string name;
    std::string id;
    std::function<void(EnemyUnit&)> setup;
    std::string source;
    int kills, reward_kills, elite_kills, devoured, remnants;
    bool experience;
    bool essence;  // essence absorbed (devours)
    bool reward_essence;
  };
  const std::string elite = Roster::pool("courtyard", "elite")[0];
  const Case cases[] = {
      {"a normal killed", "thorn_bud", [](EnemyUnit&) {}, "attack", 1, 1, 0, 0, 1, true, false, false},
      {"a summon killed", "thorn_bud",
       [](EnemyUnit& u) {
         u.reward_eligible = false;
         u.xp_reward = 0;
       },
       "attack", 1, 0, 0, 0, 1, false, false, false},
      {"a rewardable unit worth no experience", "thorn_bud", [](EnemyUnit& u) { u.xp_reward = 0; }, "attack", 1, 1, 0,
       0, 1, false, false, false},
      {"an elite killed", elite, [](EnemyUnit&) {}, "attack", 1, 1, 1, 0, 1, true, false, false},
      {"a normal devoured", "thorn_bud", [](EnemyUnit&) {}, "capture", 1, 1, 0, 1, 0, true, true, true},
      {"a summon devoured", "thorn_bud",
       [](EnemyUnit& u) {
         u.reward_eligible = false;
         u.xp_reward = 0;
       },
       "capture", 1, 0, 0, 1, 0, false, true, false},
      {"the candle pillar", std::string(RunRules::CANDLE_PILLAR), [](EnemyUnit&) {}, "attack", 0, 0, 0, 0, 0, false,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrowdFixture f;
    auto unit = f.place(c.id, f.run.player_pos + Vec2{60.0, 0.0});
    ASSERT_NE(unit, nullptr);
    c.setup(*unit);
    const EnemySpec& spec = f.spec_of(*unit);
    f.run.defeat_enemy(unit, c.source, {1, 0});
    EXPECT_FALSE(unit->alive);
    EXPECT_EQ(f.run.kills, c.kills);
    EXPECT_EQ(f.run.reward_kills, c.reward_kills);
    EXPECT_EQ(f.run.elite_kills, c.elite_kills);
    EXPECT_EQ(f.run.elite_core_total, c.elite_kills * spec.core_reward);
    EXPECT_EQ(f.run.devoured, c.devoured);
    EXPECT_EQ(static_cast<int>(f.run.combat->remnants.size()), c.remnants);
    EXPECT_EQ(f.run.progress->total_value, c.experience ? unit->xp_reward : 0);
    EXPECT_EQ(f.run.absorbed_essence, c.essence ? spec.essence : 0);
    EXPECT_EQ(f.run.reward_essence, c.reward_essence ? spec.essence : 0);
    EXPECT_DOUBLE_EQ(f.run.energy, c.essence ? spec.essence * 5.0 : 0.0) << "devoured essence feeds the energy";
  }
}

// A boss falls once per id: its clear, experience and 20 essence (no energy) once, its stage's loot rolled once;
// a second boss of a cleared id brings a kill and nothing more.
TEST(DefeatEnemy, ABossIsClearedOnce) {
  CrowdFixture f;
  Profile& profile = f.with_profile();
  const std::string boss_id = f.run.boss_order[0];
  auto boss = f.place(boss_id, f.run.player_pos + Vec2{120.0, 0.0});
  ASSERT_NE(boss, nullptr);
  const uint64_t rng_before = f.run.rng.state();
  f.run.damage_enemy(boss, 1.0e9, "attack", {1, 0});
  f.run.damage_enemy(boss, 1.0e9, "attack", {1, 0});
  EXPECT_EQ(f.run.kills, 1);
  EXPECT_EQ(f.run.cleared_bosses, std::vector<std::string>{boss_id});
  EXPECT_TRUE(f.run.boss_defeated);
  EXPECT_EQ(f.run.progress->total_value, boss->xp_reward);
  EXPECT_EQ(f.run.absorbed_essence, 20);
  EXPECT_DOUBLE_EQ(f.run.energy, 0.0);
  EXPECT_EQ(f.run.looted_stages, std::vector<int>{0});
  EXPECT_NE(f.run.rng.state(), rng_before) << "the loot roll drew once";
  EXPECT_EQ(profile.records.best_stage, 1);
  EXPECT_TRUE(f.run.combat->remnants.empty());

  f.run.enemies->rebuild_grid();
  auto twin = f.place(boss_id, f.run.player_pos + Vec2{-120.0, 0.0});
  ASSERT_NE(twin, nullptr);
  const uint64_t rng_after = f.run.rng.state();
  f.run.defeat_enemy(twin, "attack", {1, 0});
  EXPECT_EQ(f.run.kills, 2);
  EXPECT_EQ(f.run.absorbed_essence, 20);
  EXPECT_EQ(f.run.progress->total_value, boss->xp_reward);
  EXPECT_EQ(f.run.rng.state(), rng_after);
}

// A bursting enemy killed leaves a blast (never when devoured, never past 8 pending); a thief's loot falls back
// through the remnant limit, or is devoured with it.
TEST(DefeatEnemy, BlastsAndAThiefsLoot) {
  {
    CrowdFixture f;
    auto killed = f.place("burst_pod", f.run.player_pos + Vec2{60.0, 0.0});
    auto eaten = f.place("burst_pod", f.run.player_pos + Vec2{-60.0, 0.0});
    f.run.defeat_enemy(killed, "attack", {1, 0});
    f.run.defeat_enemy(eaten, "capture", {1, 0});
    ASSERT_EQ(f.run.combat->enemy_hazards.size(), 1U);
    EXPECT_EQ(f.run.combat->enemy_hazards[0].source.attack, "囊影爆裂");
    EXPECT_DOUBLE_EQ(f.run.combat->enemy_hazards[0].radius, 38.0);
    f.run.combat->enemy_hazards.resize(8);
    auto ninth = f.place("burst_pod", f.run.player_pos + Vec2{0.0, 60.0});
    f.run.defeat_enemy(ninth, "attack", {1, 0});
    EXPECT_EQ(f.run.combat->enemy_hazards.size(), 8U);
  }
  const auto thief_with_loot = [](CrowdFixture& f) {
    auto thief = f.place("soul_thief", f.run.player_pos + Vec2{60.0, 0.0});
    thief->stolen_value = 7;
    thief->stolen_reward_value = 5;
    thief->stolen_count = 3;
    thief->stolen_members = {{"thorn_bud", 3}};
    return thief;
  };
  {
    CrowdFixture f;
    auto thief = thief_with_loot(f);
    const int own = f.spec_of(*thief).essence;
    f.run.defeat_enemy(thief, "attack", {1, 0});
    ASSERT_EQ(f.run.combat->remnants.size(), 1U) << "its own drop merges into the loot put back where it fell";
    const Remnant& loot = f.run.combat->remnants[0];
    EXPECT_EQ(loot.value, 7 + own);
    EXPECT_EQ(loot.reward_value.value_or(-1), 5 + own);
    EXPECT_EQ(loot.count, 3 + 1);
    EXPECT_EQ(loot.members.at("thorn_bud"), 3);
    EXPECT_FALSE(loot.elite);
    EXPECT_EQ(thief->stolen_value, 0);
  }
  {
    CrowdFixture f;
    Remnant filler;
    filler.value = 1;
    filler.family = 9;
    filler.pos = f.run.player_pos + Vec2{300.0, 0.0};
    for (int i = 0; i < f.run.combat->remnant_limit; ++i) f.run.combat->put_back(filler);
    auto thief = thief_with_loot(f);
    f.run.defeat_enemy(thief, "attack", {1, 0});
    EXPECT_EQ(static_cast<int>(f.run.combat->remnants.size()), f.run.combat->remnant_limit)
        << "the put-back merges at the limit like every drop";
  }
  {
    CrowdFixture f;
    auto thief = thief_with_loot(f);
    const int own = f.spec_of(*thief).essence;
    f.run.defeat_enemy(thief, "capture", {1, 0});
    EXPECT_EQ(f.run.devoured, 1 + 3);
    EXPECT_EQ(f.run.absorbed_essence, 7 + own);
    EXPECT_EQ(f.run.reward_essence, 5 + own);
    EXPECT_TRUE(f.run.combat->remnants.empty());
  }
}

// Levels heal one each (not while a lethal hit is pending) and are announced once at the step's end; a higher
// weapon tier is announced with the weapon's name.
TEST(DefeatEnemy, LevelsAndTheirNotices) {
  CrowdFixture f;
  f.run.hp = 50.0;
  f.run.gain_growth(static_cast<int>(Progression::experience_needed(1)));
  f.run.flush_growth_feedback();
  ASSERT_FALSE(f.run.combat->floaters.empty());
  EXPECT_EQ(f.run.combat->floaters.back().text, "升级 Lv.2");
  f.run.gain_growth(static_cast<int>(Progression::experience_needed(2) + Progression::experience_needed(3)));
  EXPECT_EQ(f.run.progress->level, 4);
  EXPECT_DOUBLE_EQ(f.run.hp, 53.0) << "one a level";
  f.run.lethal_pending = true;
  f.run.gain_growth(static_cast<int>(Progression::experience_needed(4)));
  EXPECT_DOUBLE_EQ(f.run.hp, 53.0);
  f.run.flush_growth_feedback();
  EXPECT_EQ(f.run.combat->floaters.back().text, "升级 Lv.5");
  EXPECT_EQ(f.sound.count(CueName::level), 2);
  f.run.flush_growth_feedback();
  EXPECT_EQ(f.sound.count(CueName::level), 2) << "announced once";

  f.run.progress->pending_choices = 0;
  f.run.progress->ranks["rend"] = 3;
  f.run.progress->rebuild();
  ASSERT_EQ(f.run.progress->weapon_tier(), 1);
  f.run.show_growth_feedback();
  EXPECT_EQ(f.run.notice, "影爪初醒");
  EXPECT_DOUBLE_EQ(f.run.notice_time, 2.0);
  EXPECT_DOUBLE_EQ(f.run.growth_visual_time, 0.6);
}

// Devoured essence fills the energy; the first fill for a weapon says how to cast, once per profile.
TEST(DefeatEnemy, EnergyFillsAndTellsHowToCastOnce) {
  CrowdFixture f;
  Profile& profile = f.with_profile();
  f.run.energy = 95.0;
  f.run.absorb(2, false, "devour", 1);
  EXPECT_DOUBLE_EQ(f.run.energy, 100.0);
  EXPECT_EQ(f.run.reward_essence, 1);
  EXPECT_EQ(f.sound.count(CueName::charged), 1);
  EXPECT_EQ(f.run.notice, "影力已满 · L 智能施放，右键瞄准");
  EXPECT_TRUE(profile.tutorial("charged_aim_0110_claw"));
  EXPECT_TRUE(profile.tutorial("devour"));
  f.run.notice.clear();
  f.run.energy = 90.0;
  f.run.absorb(3, false, "devour");
  EXPECT_TRUE(f.run.notice.empty()) << "told once";
  f.run.absorb(5, false, "boss");
  EXPECT_DOUBLE_EQ(f.run.energy, 100.0) << "boss essence brings no energy";
  f.run.absorb(0, false);
  f.run.absorb(4, false, "devour", 9);
  EXPECT_EQ(f.run.reward_essence, 1 + 3 + 5 + 4) << "a reward value is held to the value";
}
