// What a run earns and how it ends: the cores by category, banking them into the profile, settling the run once,
// the run's end, pausing, and the way back to the title.

#include <algorithm>
#include <cmath>

#include "audio/logic/Sound.h"
#include "base/MapValue.h"
#include "base/Numbers.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/Weapons.h"
#include "enemies/Crowd.h"
#include "enemies/Expedition.h"
#include "growth/Evolution.h"
#include "growth/GrowthRules.h"
#include "growth/BuildRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "profile/Profile.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

// The clamp keeps the index within 0 to 5 whatever difficulty holds. The progression's revision
// picks the table.
double Run::reward_factor() const {
  const auto factors = progress->revision >= 2 ? GrowthRules::DIFFICULTY_REWARD : Expedition::DIFFICULTY_REWARD;
  return factors[static_cast<size_t>(std::clamp(difficulty, 0, 5))];
}

// Each category is rounded by itself, so the total can differ from a rounded sum: three categories
// of 1 at a factor of 1.4 give 3, while 3 at once would give 4.
int Run::scale_cores(double cores, double factor) {
  return static_cast<int>(round_to_int(cores * factor));
}

RewardBreakdown Run::reward_breakdown() const {
  const double f = reward_factor();
  const auto scaled = [f](double v) { return scale_cores(v, f); };
  RewardBreakdown r;
  // Only full twenties count, so 59 kills are worth 2 cores before the factor.
  r.kills = scaled(std::floor(reward_kills / 20.0));
  r.essence = scaled(std::floor(reward_essence / 10.0));
  r.elites = scaled(elite_core_total);
  r.events = scaled(events->core_rewards);
  r.bosses = scaled(boss_reward_total());
  // Side-room cores are added as the rooms granted them, without the difficulty factor.
  r.side = side_core_rewards;
  const bool nothing = r.kills == 0 && r.essence == 0 && r.elites == 0 && r.events == 0 && r.bosses == 0 && r.side == 0;
  // A run with some kills or essence earns at least 1 core: 19 kills and 9 essence leave every
  // category at 0, and the floor pays 1. It drops out as soon as any category pays.
  r.floor = nothing && (reward_kills > 0 || reward_essence > 0) ? 1 : 0;
  return r;
}

// Figures that are NaN, infinite or negative are reported as 0, so one bad bucket cannot spoil the
// others.
DamageBreakdown Run::damage_breakdown() const {
  const auto sane = [](double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; };
  const DamageTotals& hits = evolution->damage_totals;
  DamageBreakdown d;
  d.attack = sane(hits.attack);
  d.skill = sane(hits.skill);
  d.predator = sane(hits.predator);
  d.corrosion = sane(hits.corrosion);
  d.servant = sane(hits.servant);
  d.relic = sane(relics->damage_total);
  d.linked = sane(builds->damage_total);
  return d;
}

int Run::earned_cores() const {
  return reward_breakdown().total();
}

// Rewards go by the number of bosses cleared, not by which ones: the first entries of the table
// are summed, up to three and never past its end.
int Run::boss_reward_total() const {
  const size_t stages = std::min<size_t>(cleared_bosses.size(), 3);
  int total = 0;
  for (size_t i = 0; i < stages && i < rules->boss_rewards.size(); ++i) total += rules->boss_rewards[i];
  return total;
}

// Pays only what was earned beyond banked_cores, so it can be called at any time: with 30 earned
// and 20 banked it pays 10, and a repeated call pays 0. If the earned figure falls, nothing is
// taken back.
int Run::bank_rewards(bool persist) {
  const int gain = std::max(0, earned_cores() - banked_cores);
  banked_cores += gain;
  if (profile != nullptr) {
    profile->cores += gain;
    profile->records.best_time = std::max(profile->records.best_time, elapsed);
    profile->records.best_wave = std::max<double>(profile->records.best_wave, endless_wave);
    if (profile->active_run) {
      profile->active_run->session_seconds = session_seconds;
      // Stored with the cores in the same profile, so that resume_checkpoint knows what has been
      // paid.
      profile->active_run->paid = banked_cores;
      profile->active_run->receipts = room_receipts;
      profile->active_run->looted_stages = looted_stages;
    }
    profile->dirty = true;
    // Without persist the profile stays dirty and the caller has to save it.
    if (persist) profile->save();
  }
  if (gain > 0 && sound != nullptr) sound->play(CueName::ui_reward);
  return gain;
}

// Records the run once. A later call only saves a profile that is still dirty, so finish and
// to_title may both reach it.
void Run::settle() {
  if (run_recorded) {
    if (profile != nullptr && profile->dirty) profile->save();
    return;
  }
  // Banks without saving, because the profile is saved below once the records are complete.
  bank_rewards(false);
  run_recorded = true;
  if (profile == nullptr) return;
  profile->records.runs += 1;
  profile->record_portal_run(!cleared_bosses.empty(), portal_seen);
  // Runs under 30 session seconds leave no economy sample, though they still count in
  // records.runs.
  if (session_seconds >= 30.0) {
    EconomySample sample;
    sample.cores = earned_cores();
    sample.seconds = session_seconds;
    sample.combat_seconds = elapsed;
    sample.map = map_id;
    sample.weapon = weapon_id;
    sample.difficulty = difficulty;
    sample.stages = static_cast<int>(cleared_bosses.size());
    sample.level = progress->level;
    sample.side_cores = side_core_rewards;
    sample.dead = hp <= 0.0;
    profile->economy_samples.push_back(sample);
    // Drops the oldest sample, keeping the latest 100.
    if (profile->economy_samples.size() > 100) profile->economy_samples.erase(profile->economy_samples.begin());
  }
  // The saved run is cleared before the save, so a settled run cannot be resumed and paid again.
  profile->active_run.reset();
  profile->save();
}

void Run::finish(bool victory, const std::string& reason) {
  if (!running_state()) return;
  // Has to precede settle, which sets run_recorded.
  if (!run_recorded && profile != nullptr) profile->arm_meta_intro();
  settle();
  state = victory ? RunState::win : RunState::lose;
  result_reason = reason;
  clear_area();
  clear_action_state();
  if (sound != nullptr) sound->play(victory ? CueName::win : CueName::lose);
  notify_state();
}

// Pausing remembers whether play or an upgrade choice was interrupted and returns to that one. In
// other states nothing happens and nobody is notified.
void Run::toggle_pause() {
  if (state == RunState::play || state == RunState::upgrade) {
    pause_origin = state;
    state = RunState::pause;
  } else if (state == RunState::pause) {
    state = pause_origin;
  } else {
    return;
  }
  reset_upgrade_selection();
  drop_press_buffers();
  notify_state();
}

void Run::to_title(bool notify) {
  // Settling comes before the members are replaced, because the reward sum reads
  // events->core_rewards and the sample reads progress.
  if (running_state()) settle();
  state = RunState::title;
  clear_area();
  enemies = std::make_unique<Crowd>();
  combat = std::make_unique<Combat>(rules.get());
  forms = std::make_unique<Forms>(profile != nullptr && profile->weapon_unlocked("whip"));
  ability = std::make_unique<ChargedSkill>();
  manifestations = std::make_unique<Manifestations>();
  evolution = std::make_unique<Evolution>();
  events = std::make_unique<Events>();
  // Needs the title state, without which it returns at once, and the new forms, whose current form
  // it sets.
  refresh_title_progression();
  // What the title must not show of the run that was: the boss, the last devour, the notice, the introduced
  // kinds, the devour preview, a dodge, the step's hurt and the hurt history, and the waiting presses.
  restore_initial<&RunData::boss_unit, &RunData::last_capture_result, &RunData::notice_time, &RunData::introduced,
                  &RunData::capture_preview, &RunData::dodge_time, &RunData::pending_damage,
                  &RunData::pending_direction, &RunData::pending_event, &RunData::damage_history>();
  drop_press_buffers();
  if (notify) notify_state();
}

// The state becomes title first, so that to_title does not see a running run and settle it;
// settling would clear the active_run that resume_checkpoint has just put back. Listeners are
// notified only if the entry began outside the title.
void Run::abort_entry(RunState previous) {
  state = RunState::title;
  to_title(previous != RunState::title);
}

// Built from the profile's permanent upgrades and this weapon's training alone; without a profile
// both are empty.
std::unique_ptr<Progression> Run::title_progression() const {
  const int form = Weapons::form_index(weapon_id);
  std::map<std::string, int> meta;
  std::map<std::string, int> training;
  if (profile != nullptr) {
    meta = profile->upgrades;
    training = map_value_or(profile->weapon_upgrades, weapon_id, {});
  }
  return std::make_unique<Progression>(meta, form, training);
}

void Run::refresh_title_progression() {
  if (state != RunState::title) return;
  // The weapon is resolved first, since title_progression reads weapon_id, and hp then comes from
  // the new progression.
  weapon_id = resolve_weapon(profile != nullptr ? profile->selected_weapon : "claw");
  forms->current = Weapons::form_index(weapon_id);
  progress = title_progression();
  hp = progress->stats.max_hp;
}
