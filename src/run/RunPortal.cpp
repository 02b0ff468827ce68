// The side-room portal and the area transition: when the portal opens and where, entering it through the offer,
// the 0.6 s cross-over with its switch point, and settling the room's result once.

#include <algorithm>
#include <numbers>

#include "audio/logic/Sound.h"
#include "base/MapValue.h"
#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"
#include "run/Arena.h"
#include "run/Events.h"
#include "run/Run.h"

// Ages an open portal first, then opens one if it is due. The portal belongs to the stages up to
// index 1 and ends once the boss has spawned. portal_seen stays set after a portal runs out, so an
// expired one is not opened again.
void Run::update_portal(double delta) {
  if (boss_spawned || stage_index > 1) {
    portal.reset();
    return;
  }
  if (portal) {
    portal->left -= delta;
    if (portal->left <= 0.0) portal.reset();
  }
  if (!portal_enabled || portal_seen || portal_used || stage_index != portal_stage || stage_elapsed < portal_at) {
    return;
  }
  open_portal();
}

void Run::open_portal() {
  // The entrance depends only on the room seed and the traveler's position, so a resumed run places it alike.
  Rng place(room_seed);
  // The first draw gives a full-circle angle, and the wanted point lies 220 from the traveler in
  // that direction.
  const double angle = place.randf() * 2.0 * std::numbers::pi;
  const Vec2 at = arena->free_point(player_pos + Vec2::from_angle(angle) * 220.0, 24.0, player_pos, 140.0);
  // A negative x means no free spot was found. Returning before portal_seen is set lets
  // update_portal try again on its next call, from wherever the traveler then stands.
  if (at.x < 0.0) return;
  portal = Portal{at, 45.0};
  portal_seen = true;
  if (profile != nullptr) {
    profile->record_portal(room_kind);
    profile->save();
  }
  announce(std::string(SideRoom::name_of(room_kind)) + "入口出现 · 靠近可进入", 4.0);
}

bool Run::can_enter_portal() const {
  return area_mode == AreaMode::main && state == RunState::play && portal && !portal_used &&
         player_pos.distance_to(portal->pos) < 36.0;
}

bool Run::can_interact() const {
  if (area_mode == AreaMode::transition || area_mode == AreaMode::return_ready) return false;
  if (area_mode == AreaMode::side) {
    return room && (room->phase == RoomPhase::intro || room->phase == RoomPhase::result || room->can_finish_early());
  }
  return can_enter_portal() || events->can_start(*this);
}

// Raises a request only; the crossing itself begins in accept_side_offer. A portal in reach takes
// precedence over an event.
void Run::interact() {
  if (can_enter_portal()) {
    pending_side_entry = true;
  } else {
    events->interact(*this);
  }
}

// The portal is checked again here, and an offer whose portal is gone or used is treated as
// declined. begin_transition notifies about the state, so this path does not.
void Run::accept_side_offer() {
  if (state != RunState::side_offer) return;
  if (!portal || portal_used) {
    decline_side_offer();
    return;
  }
  state = RunState::play;
  begin_transition(Area::side);
}

void Run::decline_side_offer() {
  if (state != RunState::side_offer) return;
  state = RunState::play;
  invincible = std::max(invincible, 0.3);
  notify_state();
}

// A second call during a crossing is ignored, which keeps its clock and target intact. Only the
// way into the side room needs an unused portal; the way back does not.
void Run::begin_transition(Area target) {
  if (area_mode == AreaMode::transition) return;
  if (target == Area::side && (portal_used || !portal)) return;
  area_mode = AreaMode::transition;
  transition_target = target;
  transition_time = 0.0;
  transition_amount = 0.0;
  transition_switched = false;
  drop_press_buffers();
  restore_initial<&RunData::feedback, &RunData::feedback_time>();
  if (sound != nullptr) sound->play(CueName::skill_prepare);
  notify_state();
}

// Cover follows from the summed time alone: at 0.1 it is 0.4, at 0.475 it is 0.5.
void Run::update_transition(double delta) {
  transition_time += delta;
  const double t = transition_time;
  // Cover rises over 0.25 s, holds until 0.35 s, falls to 0 at 0.6 s.
  if (t < 0.25) {
    transition_amount = t / 0.25;
  } else if (t < 0.35) {
    transition_amount = 1.0;
  } else {
    transition_amount = std::max(0.0, 1.0 - (t - 0.35) / 0.25);
  }
  // The area changes once, when the cover is full. This stands before the end check so that one
  // long step, say from 0 to 0.7, still creates the room before begin() is called on it.
  if (t >= 0.25 && !transition_switched) {
    transition_switched = true;
    if (transition_target == Area::side) {
      room = std::make_unique<SideRoom>(room_kind, room_seed, run_id + ":side0");
      display_area = Area::side;
      portal_used = true;
    } else {
      display_area = Area::main;
      portal.reset();
      invincible = std::max(invincible, 0.8);
    }
  }
  if (t >= 0.6) {
    transition_amount = 0.0;
    if (transition_target == Area::side) {
      area_mode = AreaMode::side;
      if (room) room->begin();
    } else {
      room.reset();
      area_mode = AreaMode::return_ready;
      return_ready_left = 0.6;
      announce("准备 · 即将继续远征", 1.0);
    }
    area_entered.emit();
    notify_state();
  }
}

// Two guards keep a room from paying twice: its own settled flag, and the receipt stored under the
// result's uid.
void Run::settle_room() {
  if (!room || room->settled) return;
  room->settled = true;
  const RoomResult result = room->result();
  if (room_receipts.count(result.uid) > 0) return;
  room_receipts[result.uid] = result;
  side_core_rewards += result.reward;
  if (profile != nullptr) {
    const std::string relic(SideRoom::reward_of(room->id));
    // The rank is read before the blueprints are refreshed, so that a relic going from 0 to a
    // positive rank can be shown as this room's reward.
    const int before = map_value_or(profile->relic_ranks, relic, 0);
    RoomRecord& record = profile->room_records[room->id];
    record.attempts += 1;
    if (result.grade > 0) record.clears += 1;
    record.best_score = std::max(record.best_score, result.score);
    record.best_grade = std::max(record.best_grade, result.grade);
    profile->dirty = true;
    profile->refresh_relic_blueprints();
    if (before == 0 && map_value_or(profile->relic_ranks, relic, 0) > 0) room->reward_relic = relic;
  }
  // Must come after the receipt and side_core_rewards are updated, since banking pays the
  // difference they make and copies the receipts into the saved run.
  bank_rewards(true);
}
