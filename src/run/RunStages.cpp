// The stages of a run and what the pages read between steps: going on to the next stage or into endless waves,
// the journey time, the map title, notices and the interpolated drawing positions. (The level-up choice is in
// RunUpgrades.cpp.)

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
