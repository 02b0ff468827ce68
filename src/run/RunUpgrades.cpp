// The level-up choice between steps: opening it with freshly drawn offers (or turning the pending choices into
// healing when nothing is left to offer), the two-press protocol with its token and 250 ms guard, taking a card,
// rerolls; and what the attributes page reads: another weapon's progression and the effects snapshot.

#include <algorithm>

#include "audio/logic/Sound.h"
#include "base/Format.h"
#include "base/MapValue.h"
#include "base/Numbers.h"
#include "combat/Forms.h"
#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "growth/Routes.h"
#include "profile/Profile.h"
#include "run/EffectsSnapshot.h"
#include "run/Events.h"
#include "run/Run.h"

void Run::open_upgrades() {
  if (state != RunState::play || progress->pending_choices <= 0) return;
  // The draw comes first so that a pool whose every id is refused (only skill upgrades at the first choice)
  // heals like an empty one instead of opening a page without cards.
  const bool any = !progress->available().empty();
  if (any) progress->roll_choices(rng);
  if (!any || progress->offers.empty()) {
    // Nothing left to offer: each pending choice becomes a heal and energy.
    const double choices = progress->pending_choices;
    const double max_hp = progress->stats.max_hp;
    hp = std::min(max_hp, hp + 0.1 * max_hp * choices);
    energy = std::min(100.0, energy + 20.0 * choices);
    progress->pending_choices = 0;
    progress->offers.clear();
    announce("影武已成 · 生命恢复", 2.0);
    return;
  }
  reset_upgrade_selection();
  drop_press_buffers();
  state = RunState::upgrade;
  notify_state();
}

void Run::reset_upgrade_selection() {
  upgrade_selected.clear();
  upgrade_token += 1;
  // Wall-clock on purpose: the guard runs while the page stands, when run time does not pass.
  upgrade_ready_at = clock_ms() + 250;
}

bool Run::activate_upgrade(const std::string& id, int token) {
  if (state != RunState::upgrade || token != upgrade_token || clock_ms() < upgrade_ready_at) return false;
  const auto& offers = progress->offers;
  if (std::find(offers.begin(), offers.end(), id) == offers.end()) return false;
  if (upgrade_selected != id) {
    // The first press only picks the card: no state change, the page shows the selection.
    upgrade_selected = id;
    if (sound != nullptr) sound->play(CueName::ui_select);
    return false;
  }
  return choose_upgrade(id);
}

bool Run::choose_upgrade(const std::string& wanted) {
  if (state != RunState::upgrade) return false;
  // A copy: the caller may hand in one of the offers, which the choice clears.
  const std::string id = wanted;
  const ChoiceResult choice = progress->choose(id);
  if (!choice.ok) return false;
  if (sound != nullptr) sound->play(CueName::ui_confirm);
  input_reset.emit();
  const RunStats& stats = progress->stats;
  hp = std::min(stats.max_hp, hp + choice.heal);
  devour_cooldown = std::min(devour_cooldown, stats.cooldown);

  state = RunState::play;
  if (progress->pending_choices > 0) {
    // The next choice opens at once (or turns into healing when nothing is left).
    open_upgrades();
  } else {
    invincible = std::max(invincible, 0.25);
  }
  // After the reopening on purpose: the route notice of this choice is the one that stays, and the listeners
  // hear of the state the reopening left.
  upgrade_selected.clear();
  if (const UpgradeDefinition* row = Builds::find(id); row != nullptr && row->route) {
    const int rank = progress->effective_rank(id);
    announce(format("%s %d级 · %s", row->name.c_str(), rank, Routes::summary(id, rank).c_str()), 3.0);
  }
  show_growth_feedback();
  notify_state();
  return true;
}

bool Run::reroll_upgrades(int token) {
  if (state != RunState::upgrade || token != upgrade_token || clock_ms() < upgrade_ready_at) return false;
  if (!progress->reroll(rng)) return false;
  reset_upgrade_selection();
  notify_state();
  return true;
}

Progression Run::progression_for_weapon(int form) const {
  if (form == progress->weapon) return *progress;
  std::map<std::string, int> training;
  if (profile != nullptr) training = map_value_or(profile->weapon_upgrades, Weapons::id(form), {});
  Progression model(progress->meta, form, training);
  model.level = progress->level;
  // The general upgrades are the run's; the weapon's own start from nothing.
  for (const auto& row : Builds::UPGRADES) {
    if (row.weapon == -1) model.ranks[row.id] = progress->effective_rank(row.id);
  }
  model.rebuild();
  return model;
}

EffectsSnapshot Run::current_effects_snapshot() const {
  const Progression& growth = *progress;
  const RunStats& stats = growth.stats;
  const double scale = stats.power > 0.0 ? power() / stats.power : 1.0;
  EffectsSnapshot e;
  e.stats = stats;
  e.movement = movement_snapshot();
  e.meta = growth.meta;
  for (int form = 0; form < 4; ++form) {
    const Progression other = progression_for_weapon(form);
    e.forms[static_cast<size_t>(form)] =
        Forms::snapshot(form, other.stats.power * scale, other.stats.cooldown, other.stats);
  }
  e.current = growth.weapon;
  e.level = growth.level;
  e.kills = kills;
  e.devoured = devoured;
  e.essence = absorbed_essence;
  e.pending_cores = std::max(0, earned_cores() - banked_cores);
  const DamageSources parts = growth.damage_sources();
  e.run_bonus = static_cast<int>(round_to_int(parts.level * 100.0));
  e.permanent_bonus = static_cast<int>(round_to_int(parts.meta * 100.0));
  e.local_bonus = static_cast<int>(round_to_int(parts.local * 100.0));
  e.ranks = growth.ranks;
  e.next_choice = growth.next_choice_level();
  e.stage = stage_index;
  e.evolution = evolution->snapshot();
  e.energy = energy;
  const WeaponRow row = Weapons::row(growth.weapon);
  e.skill = row.skill;
  e.skill_effect = Weapons::skill_snapshot(Weapons::IDS[static_cast<size_t>(growth.weapon)], power(), stats);
  e.specialist = growth.training;
  // (1.2 - 1) x 100 is 19.999999999999996 in doubles: rounded, never truncated.
  const double ritual = Events::DEFINITIONS[2].power;
  e.ritual_bonus = ritual_time > 0.0 ? static_cast<int>(round_to_int((ritual - 1.0) * 100.0)) : 0;
  return e;
}
