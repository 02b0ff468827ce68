// The stages of a run and what the pages read between steps: going on to the next stage or into endless waves,
// opening the level-up choice, the journey time, the map title, notices and the interpolated drawing positions.

#include <algorithm>

#include "audio/logic/Sound.h"
#include "base/Format.h"
#include "enemies/Expedition.h"
#include "growth/Evolution.h"
#include "growth/MovementSnapshot.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Routes.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"

void Run::continue_stage() {
  if (state != RunState::milestone || stage_index >= 2) return;
  stage_index += 1;
  // The new stage starts without the last stage's boss, target, waiting presses, portal or hazards.
  restore_initial<&RunData::stage_elapsed, &RunData::boss_spawned, &RunData::boss_defeated, &RunData::milestone_shown,
                  &RunData::boss_unit, &RunData::auto_target_id, &RunData::auto_target_changed_at, &RunData::portal,
                  &RunData::environment_hazards>();
  drop_press_buffers();
  spawn_clock = 1.2;
  elite_next = elapsed + 60.0;
  state = RunState::play;
  announce(map_title(), 3.0);
  write_checkpoint();
  if (progress->pending_choices > 0) open_upgrades();
  notify_state();
}

void Run::continue_endless() {
  if (state != RunState::milestone || stage_index != 2) return;
  endless_start = elapsed;
  endless_wave = 1;
  elite_next = elapsed + 30.0;
  events->next_at = elapsed + 60.0;
  boss_unit.reset();
  state = RunState::play;
  announce("无尽 · 第 1 波", 2.5);
  if (progress->pending_choices > 0) open_upgrades();
  notify_state();
}

void Run::open_upgrades() {
  if (state != RunState::play || progress->pending_choices <= 0) return;
  if (progress->available().empty()) {
    // Nothing left to offer: each pending choice becomes a heal and energy.
    const double choices = progress->pending_choices;
    const double max_hp = progress->stats.max_hp;
    hp = std::min(max_hp, hp + 0.1 * max_hp * choices);
    energy = std::min(100.0, energy + 20.0 * choices);
    progress->pending_choices = 0;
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

bool Run::choose_upgrade(const std::string& id) {
  if (state != RunState::upgrade) return false;
  const ChoiceResult choice = progress->choose(id);
  if (!choice.ok) return false;
  if (sound != nullptr) sound->play(CueName::ui_confirm);
  const RunStats& stats = progress->stats;
  hp = std::min(stats.max_hp, hp + choice.heal);
  devour_cooldown = std::min(devour_cooldown, stats.cooldown);
  state = RunState::play;
  upgrade_selected.clear();
  if (const UpgradeDefinition* row = Builds::find(id); row != nullptr && row->route) {
    const int rank = progress->effective_rank(id);
    announce(format("%s %d级 · %s", row->name.c_str(), rank, Routes::summary(id, rank).c_str()), 3.0);
  }
  show_growth_feedback();
  if (progress->pending_choices > 0) {
    // The next choice opens at once; its own change of state tells the listeners.
    open_upgrades();
    if (state == RunState::upgrade) return true;
  } else {
    invincible = std::max(invincible, 0.25);
  }
  notify_state();
  return true;
}

bool Run::reroll_upgrades(int token) {
  if (state != RunState::upgrade || token != upgrade_token || clock_ms() < upgrade_ready_at) return false;
  if (!progress->reroll()) return false;
  reset_upgrade_selection();
  notify_state();
  return true;
}

MovementSnapshot Run::movement_snapshot() const {
  return progress->movement_snapshot(evolution->speed_multiplier(), relics->speed(*this));
}

double Run::journey_time() const {
  return stage_index * rules->boss_time + stage_elapsed;
}

std::string Run::map_title() const {
  return format("%s · 第%d阶段", std::string(Expedition::map_name(map_id)).c_str(), stage_index + 1);
}

void Run::announce(std::string_view message, double duration) {
  // Assigned into the line's own room: a notice shown again in play costs no allocation.
  notice.assign(message);
  notice_time = duration;
}

double Run::interpolation() const {
  if (state != RunState::play || !in_scene) return 1.0;
  return std::clamp(step_fraction, 0.0, 1.0);
}

Vec2 Run::render_player() const {
  return previous_player_pos.lerp(player_pos, interpolation());
}

Vec2 Run::render_camera() const {
  return previous_camera.lerp(camera, interpolation());
}
