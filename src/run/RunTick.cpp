// The fixed step: what moves in each area mode, and in the main area the traveler, the members and the crowd in
// their stated order, the hurt committed once, and the step's outcome.

#include <algorithm>
#include <cmath>

#include "audio/logic/Sound.h"
#include "base/Numbers.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Forms.h"
#include "combat/Manifestations.h"
#include "combat/SkillAim.h"
#include "enemies/Crowd.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/MovementSnapshot.h"
#include "growth/ProcRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "rooms/logic/SideRoom.h"
#include "run/Arena.h"
#include "run/Depth.h"
#include "run/Events.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "world/logic/HeroPose.h"

void Run::physics_step(double delta, const RunCommand& command) {
  if (state != RunState::play) return;
  tick(delta, command);
}

void Run::frame(double delta) {
  if (state == RunState::play || state == RunState::upgrade || state == RunState::milestone ||
      state == RunState::side_offer) {
    session_seconds += delta;
  }
}

void Run::tick(double d, const RunCommand& c) {
  if (state != RunState::play) return;
  view_size = c.view_size;
  if (c.cleared) release_input();

  // 1-3. Outside the main area nothing of the map moves.
  if (area_mode == AreaMode::transition) {
    update_transition(std::min(d, 0.05));
    return;
  }
  if (area_mode == AreaMode::return_ready) {
    return_ready_left = std::max(0.0, return_ready_left - d);
    if (return_ready_left <= 0.0) {
      area_mode = AreaMode::main;
      area_entered.emit();
      notify_state();
    }
    return;
  }
  if (area_mode == AreaMode::side) {
    if (room) {
      room->update(d, c);
      for (const CueName cue : room->sound_events) {
        if (sound != nullptr) sound->play(cue);
      }
      room->sound_events.clear();
      if (room->phase == RoomPhase::result && !room->settled) settle_room();
      if (room->ready_to_return) begin_transition(Area::main);
    }
    return;
  }

  // The skill aim follows its pointer from where the last step left the run, as it did between the steps; a
  // release gives this step's cast.
  const std::optional<CastRequest> cast = aim->follow(c.aim, c.pointer_world, *this);

  // 4.
  previous_player_pos = player_pos;
  previous_camera = camera;
  // Four units a round: the copy itself is three instructions a unit, the loop's own test would be a third more.
#pragma GCC unroll 4
  for (const auto& unit : enemies->units) unit->previous_pos = unit->pos;

  // 5.
  elapsed += d;
  growth_visual_time = count_down(growth_visual_time, d);
  if (!boss_spawned && endless_start < 0.0) stage_elapsed = std::min(rules->boss_time, stage_elapsed + d);

  // 6. A hurt in the step in which a dodge ends is still avoided.
  dodge_protection = dodge_time;

  // 7.
  invincible = count_down(invincible, d);
  dodge_cooldown = count_down(dodge_cooldown, d);
  devour_cooldown = count_down(devour_cooldown, d);
  ritual_time = count_down(ritual_time, d);
  hit_flash = count_down(hit_flash, d);
  notice_time = count_down(notice_time, d);
  feedback_time = count_down(feedback_time, d);
  capture_buffer = count_down(capture_buffer, d);
  dodge_buffer = count_down(dodge_buffer, d);
  attack_buffer = count_down(attack_buffer, d);
  shake = count_down(shake, 18.0 * d);

  // 8. In automatic mode the attack key pauses and resumes attacking; in manual mode it buffers one attack.
  attack_held = c.attack_held;
  if (c.attack) {
    if (automatic_attack()) {
      ceasefire = !ceasefire;
      if (ceasefire && forms->action == FormAction::attack && !forms->attack_committed) {
        forms->cancel();
        forms->recovery = 0.0;
      }
      announce(ceasefire ? "已停手 · 旅人与影灯等待" : "继续自动攻击", 1.6);
    } else {
      attack_buffer = 0.15;
    }
  }

  // 9. From here on the step collects its largest hurt.
  pending_damage = 0.0;
  pending_event.reset();

  // 10.
  const Vec2 m = c.move;
  if (m.length_squared() > 0.01) {
    move_facing = m.normalized();
    facing = move_facing;
  }

  // 11. A dodge press drops a waiting devour.
  if (c.dodge) {
    dodge_buffer = 0.1;
    buffered_dodge_dir = m.length_squared() > 0.01 ? m.normalized() : facing;
    capture_buffer = 0.0;
  } else if (c.devour) {
    evolution->attempts += 1;
    capture_buffer = 0.1;
    buffered_capture_dir = facing;
  }

  // 12. A press that fails stays buffered until its time runs out.
  if (dodge_buffer > 0.0) {
    if (dodge(buffered_dodge_dir)) dodge_buffer = 0.0;
  } else if (capture_buffer > 0.0) {
    if (devour(buffered_capture_dir)) capture_buffer = 0.0;
  }

  // 13.
  const bool buffers_idle = dodge_buffer <= 0.0 && capture_buffer <= 0.0;
  if (c.skill && buffers_idle) ability->begin(*this);
  if (cast && buffers_idle) ability->begin(*this, cast);

  // 14.
  if (c.interact) interact();

  // 15. Movement.
  if (dodge_time > 0.0) {
    player_pos = arena->move(player_pos, dodge_dir * (DODGE_SPEED * std::min(d, dodge_time)), BODY_RADIUS);
    dodge_time = count_down(dodge_time, d);
    afterimage_clock -= d;
    if (afterimage_clock <= 0.0) {
      afterimage_clock = 0.04;
      combat->effect(EffectKind::afterimage, player_pos, dodge_dir, Color{0.65, 0.9, 0.86, 0.32}, 0.16, 8.0,
                     HeroPose::for_game(*this));
    }
  } else {
    player_pos = arena->move(player_pos, m.limit_length(1.0) * (movement_snapshot().final * d), BODY_RADIUS);
  }

  // 16.
  moving = previous_player_pos.distance_squared_to(player_pos) > 0.0001;
  if (moving && dodge_time <= 0.0) walk_clock += 8.0 * d;

  // 17. The camera keeps the view inside the arena; an axis the view is wider than stays centred.
  {
    const Vec2 h = Depth::half_world_view(view_size);
    const Vec2 size = rules->arena_size;
    camera.x = size.x - h.x >= h.x ? std::clamp(player_pos.x, h.x, size.x - h.x) : size.x * 0.5;
    camera.y = size.y - h.y >= h.y ? std::clamp(player_pos.y, h.y, size.y - h.y) : size.y * 0.5;
  }

  // 18-20. The grid is rebuilt right after the director so the rest of the step finds the new arrivals.
  arena->update(player_pos, d);
  update_director(d);
  enemies->rebuild_grid();

  // 21.
  ability->update(d, *this);

  // 22.
  {
    const int serial = forms->action_serial;
    const bool want = !ability->active() && !aim->active && buffers_idle && attack_requested();
    forms->update(d, want, *this);
    // The mode is asked only of a step that began an attack (most begin none).
    if (forms->action_serial != serial && !automatic_attack()) attack_buffer = 0.0;
  }

  // 23.
  manifestations->update(d, *this);
  builds->prepare_fields(*this);
  evolution->update(d, *this);
  relics->update(d, *this);
  builds->update(d, *this);
  procs->update(*this);

  // 24. The actions may have ended in the steps above: try a waiting devour again.
  if (capture_buffer > 0.0 && dodge_buffer <= 0.0) {
    if (devour(buffered_capture_dir)) capture_buffer = 0.0;
  }

  // 25.
  enemies->update(d, *this);

  // 26. The crowd's step ended with every unit's drawing velocity, in its last pass over the units.

  // 27.
  aim->update(d, *this);

  // 28.
  combat->update(d, *this);
  events->update(d, *this);
  update_environment(d);
  update_portal(d);
  commit_player_hurt();

  // 29-31.
  refresh_capture_preview();
  update_tutorial();
  flush_growth_feedback();
  flush_relic_unlocks();
  if (c.skill && !ability->running()) action_feedback("skill");
  if (c.devour && capture_buffer > 0.0) action_feedback("devour");

  // 32. Outcome: a boss's fall wins over pending choices; the traveler falling with it is a defeat.
  if (boss_defeated && !milestone_shown) {
    milestone_shown = true;
    if (hp <= 0.0 || lethal_pending) {
      finish(false, "首领已倒下。");
    } else {
      bank_rewards(false);
      forms->cancel();
      ability->cancel(true);
      manifestations->clear();
      evolution->clear_active();
      procs->pending.clear();
      builds->patches.clear();
      builds->marks.clear();
      if (relics->has_clear_active()) relics->clear_active(*this);
      dodge_time = 0.0;
      combat->clear_transients();
      enemies->retire_all();
      enemies->rebuild_grid();
      events->cancel();
      hp = std::min(progress->stats.max_hp, hp + 0.2 * progress->stats.max_hp);
      state = RunState::milestone;
      write_checkpoint();
      if (sound != nullptr) sound->play(CueName::win);
      notify_state();
    }
  } else if (hp <= 0.0 || lethal_pending) {
    finish(false, "");
  } else if (progress->pending_choices > 0) {
    open_upgrades();
  }

  // 33.
  show_growth_feedback();

  // 34. A boss that arrived, or a portal that closed, since the press drops the request silently.
  if (pending_side_entry && state == RunState::play) {
    pending_side_entry = false;
    if (!boss_spawned && portal) {
      state = RunState::side_offer;
      notify_state();
    }
  }
}
