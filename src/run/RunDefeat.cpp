// An enemy's fall and what it brings: kill counters, experience, the remnant or the devoured essence, elite
// cores, a boss's clear with its stage loot, the bestiary, the stage event's progress and a bursting enemy's
// blast; essence and shadow energy; experience and the level-up notices of the step.

#include <algorithm>
#include <array>

#include "audio/logic/Sound.h"
#include "base/Format.h"
#include "combat/Combat.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "profile/Profile.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

namespace {

constexpr double kBossEssence = 20.0;
constexpr size_t kBlastLimit = 8;  // pending bursting blasts at most
constexpr std::array<std::string_view, 4> HERO_STAGES = {"初始", "醒影", "噬影", "成形"};
constexpr std::array<std::string_view, 4> WEAPON_TIERS = {"", "初醒", "凝聚", "成形"};

}  // namespace

void Run::defeat_enemy(std::shared_ptr<EnemyUnit> unit_ptr, std::string_view source, Vec2 direction) {
  (void)direction;
  // 1. A unit falls once, however many hits or hooks reach it in one step.
  if (!unit_ptr || !unit_ptr->alive) return;
  EnemyUnit& unit = *unit_ptr;
  enemies->retire(unit_ptr);
  const EnemySpec& spec = rules->enemy_specs[static_cast<size_t>(unit.kind)];

  // 2.
  if (unit.tier == EnemyTier::object) {
    combat->effect(EffectKind::lantern_hit, unit.pos, {}, Color::hex("e6d2ad"), 0.25, 16.0);
    return;
  }

  // 3.
  const bool rewardable = unit.reward_eligible;
  kills += 1;
  if (rewardable) reward_kills += 1;
  if (profile != nullptr) profile->record_enemy(spec.id, "defeated");

  // 4. A boss is cleared once per id; its loot is rolled once per stage, also across a resume.
  if (unit.tier == EnemyTier::boss) {
    if (std::find(cleared_bosses.begin(), cleared_bosses.end(), spec.id) != cleared_bosses.end()) return;
    cleared_bosses.push_back(spec.id);
    boss_defeated = true;
    gain_growth(unit.xp_reward);
    absorb(static_cast<int>(kBossEssence), false, "boss");
    if (profile != nullptr) {
      profile->records.best_stage = std::max(profile->records.best_stage, static_cast<double>(stage_index + 1));
      if (stage_index == 2) {
        profile->records.boss_clears += 1;
        profile->record_stat("highest_clear", difficulty, true);
        profile->unlocked_difficulty = std::max(profile->unlocked_difficulty, std::min(5, difficulty + 1));
      }
    }
    if (std::find(looted_stages.begin(), looted_stages.end(), stage_index) == looted_stages.end()) {
      looted_stages.push_back(stage_index);
      // The roll is drawn with or without a profile, so a run's generator never depends on one.
      const double roll = rng.randf();
      if (profile != nullptr) loot_result = profile->resolve_stage_loot(stage_index, roll);
    }
    if (profile != nullptr) profile->refresh_relic_blueprints();
    combat->effect(EffectKind::death, unit.pos, {}, Color::hex("e6d2ad"), 0.5, 24.0);
    return;
  }

  // 5. A thief's loot: devoured with it, or put back where it fell.
  const bool devoured = source == "capture";
  if (unit.stolen_value > 0) {
    if (devoured) {
      absorb(unit.stolen_value, false, "devour", unit.stolen_reward_value);
      this->devoured += unit.stolen_count;
      if (profile != nullptr) {
        for (const auto& [id, n] : unit.stolen_members) profile->record_enemy(id, "absorbed");
      }
    } else {
      Remnant r;
      r.pos = unit.pos;
      r.family = unit.family;
      r.value = unit.stolen_value;
      r.reward_value = unit.stolen_reward_value;
      r.count = unit.stolen_count;
      r.members = std::move(unit.stolen_members);  // the thief's loot is gone with it
      unit.stolen_members.clear();
      r.elite = false;
      r.life = 12.0;
      combat->put_back(std::move(r));
    }
    unit.stolen_value = 0;
  }

  // 6.
  if (unit.behavior == Behavior::burst && !devoured && combat->enemy_hazards.size() < kBlastLimit) {
    Hazard blast;
    blast.pos = unit.pos;
    blast.radius = 38.0;
    blast.left = 0.9;
    blast.damage = unit.damage;
    blast.source = damage_source(unit, "囊影爆裂");
    combat->enemy_hazards.push_back(std::move(blast));
  }

  // 7. The experience is the unit's own, set at its spawn: 0 for summons and supply is a value, not an absence.
  if (rewardable) {
    gain_growth(unit.xp_reward);
    if (unit.tier == EnemyTier::elite) {
      elite_kills += 1;
      elite_core_total += spec.core_reward;
    }
  }

  // 8.
  if (devoured) {
    this->devoured += 1;
    absorb(spec.essence, false, "devour", rewardable ? spec.essence : 0);
    if (profile != nullptr) profile->record_enemy(spec.id, "absorbed");
    if (rewardable) events->on_absorbed(unit.pos, spec.essence, *this);
  } else {
    combat->remnant(unit.pos, spec, *this, rewardable);
    combat->effect(EffectKind::death, unit.pos, {}, Color::hex("625767"), 0.2, unit.radius);
  }

  // 9.
  if (rewardable) events->on_defeat(unit, devoured, *this);
}

void Run::absorb(int value, bool elite, std::string_view source, int reward_value) {
  (void)elite;
  // 1-2.
  if (value <= 0) return;
  absorbed_essence += value;
  reward_essence += reward_value < 0 ? value : std::clamp(reward_value, 0, value);

  // 3. Devoured essence feeds the shadow energy.
  if (source != "devour") return;
  const bool was_full = energy >= 100.0;
  relics->gain_energy(value * progress->stats.energy_gain, *this);
  if (profile != nullptr) {
    profile->set_tutorial("devour");
    profile->dirty = true;
  }
  if (was_full || energy < 100.0) return;
  if (sound != nullptr) sound->play(CueName::charged);
  if (profile == nullptr) return;
  const std::string key = "charged_aim_0110_" + weapon_id;
  if (profile->tutorial(key)) return;
  profile->set_tutorial(key);
  announce(touch_controls ? "影力已满 · 点按施放，按住拖动瞄准" : "影力已满 · L 智能施放，右键瞄准", 4.0);
}

void Run::gain_growth(int value) {
  const int levels = progress->gain(value);
  if (levels <= 0) return;
  if (!lethal_pending) hp = std::min(progress->stats.max_hp, hp + levels);
  growth_levels_pending += levels;
}

void Run::flush_growth_feedback() {
  if (growth_levels_pending <= 0) return;
  growth_levels_pending = 0;
  char text[32];
  std::snprintf(text, sizeof(text), "升级 Lv.%d", progress->level);
  combat->floater(text, player_pos - Vec2{0.0, 55.0}, Color::hex("d6c9a8"));
  if (sound != nullptr) sound->play(CueName::level);
}

void Run::show_growth_feedback() {
  if (state != RunState::play || progress->pending_choices > 0) return;
  // Both stages as the statistics hold them: they are rebuilt whenever the level or a rank changes, and this is
  // asked every step.
  const int hero = std::clamp(progress->stats.hero_stage, 0, 3);
  const int tier = std::clamp(progress->stats.weapon_tier, 0, 3);
  if (hero <= shown_hero_stage && tier <= shown_weapon_tier) {
    shown_hero_stage = hero;
    shown_weapon_tier = tier;
    return;
  }
  announce_growth(hero, tier);
}

void Run::announce_growth(int hero, int tier) {
  std::string message;
  if (hero > shown_hero_stage) message = "旅人 · " + std::string(HERO_STAGES[static_cast<size_t>(hero)]);
  if (tier > shown_weapon_tier) {
    if (!message.empty()) message += " · ";
    message += Weapons::DATA[static_cast<size_t>(Weapons::form(weapon_id))].name +
               std::string(WEAPON_TIERS[static_cast<size_t>(tier)]);
  }
  shown_hero_stage = hero;
  shown_weapon_tier = tier;
  growth_visual_time = 0.6;
  announce(message, 2.0);
}
