#include "combat/SkillAim.h"

#include <algorithm>

#include "combat/ChargedSkill.h"
#include "combat/Targeting.h"
#include "combat/Weapons.h"
#include "growth/Progression.h"
#include "run/Depth.h"
#include "run/Run.h"
#include "run/RunCommand.h"

std::optional<CastRequest> SkillAim::follow(const AimInput& input, Vec2 pointer_world, Run& game) {
  if (input.pressed_while_aiming) game.action_feedback("skill");
  // An aim that no pointer holds any more ends without a cast: the touch was taken by the system, the input was
  // dropped, or another pointer holds the control now.
  if (active && (input.pointer_id != pointer_id || (!input.held && !input.released))) cancel();
  dp_scale = input.dp_scale;
  cancel_zone = input.cancel_zone;
  if (input.began && !active && !begin(game, input.pointer_id, input.origin_ui, input.desktop)) {
    game.action_feedback("skill");
    return std::nullopt;
  }
  if (!active) return std::nullopt;
  if (desktop) {
    cursor(game, pointer_world);
  } else {
    // Several motions may come between two steps: the farthest point decides whether the aim left the press.
    if (input.farthest_ui > DRAG_THRESHOLD_DP * dp_scale) manual = true;
    drag(game, input.pointer_ui);
  }
  return input.released ? release(game) : std::nullopt;
}

bool SkillAim::can_aim(const Run& game) const {
  return game.state == RunState::play && game.ability != nullptr && game.ability->casting_gate(game).ready;
}

bool SkillAim::begin(Run& game, int id, Vec2 point, bool is_desktop) {
  if (active || !can_aim(game)) return false;
  active = true;
  manual = is_desktop;
  desktop = is_desktop;
  pointer_id = id;
  origin_ui = point;
  pointer_ui = point;
  canceled = false;
  solution = {};
  refresh_left = 0.0;
  update(0.0, game);
  return true;
}

void SkillAim::drag(Run& game, Vec2 point) {
  if (!active) return;
  pointer_ui = point;
  if (origin_ui.distance_to(point) > DRAG_THRESHOLD_DP * dp_scale) manual = true;
  canceled = cancel_zone.contains(point);
  update(0.0, game);
}

void SkillAim::cursor(Run& game, Vec2 point) {
  if (!active) return;
  world_cursor = point;
  manual = true;
  desktop = true;
  update(0.0, game);
}

void SkillAim::update(double delta, Run& game) {
  if (!active) return;
  if (!can_aim(game)) {
    cancel();
    return;
  }
  refresh_left -= delta;
  if (!manual && refresh_left > 0.0) return;
  const SkillSnapshot snapshot = Weapons::skill_snapshot(game.weapon_id, game.power(), game.progress->stats);
  const double reach = snapshot.reach;
  const Vec2 facing = game.facing.length_squared() > 0.0 ? game.facing.normalized() : Vec2(1.0, 0.0);
  if (!manual) {
    solution = Targeting::smart_skill(game, snapshot);
    refresh_left = SMART_REFRESH;
    return;
  }
  // A drag is measured on the screen and turned into the ground plane; a desktop aim points at the world cursor.
  const Vec2 offset = desktop ? world_cursor - game.player_pos : Depth::unproject(pointer_ui - origin_ui);
  const Vec2 direction = offset.length_squared() > 0.01 ? offset.normalized() : facing;
  const double amount = std::clamp(origin_ui.distance_to(pointer_ui) / (FULL_DRAG_DP * dp_scale), 0.0, 1.0);
  solution = Targeting::manual_skill(
      game, snapshot, SkillRequest{direction, desktop ? world_cursor : game.player_pos + direction * (reach * amount)});
}

std::optional<CastRequest> SkillAim::release(Run& game) {
  if (!active) return std::nullopt;
  refresh_left = 0.0;
  update(0.0, game);
  std::optional<CastRequest> request;
  if (active && !canceled && solution.ready) {
    request = CastRequest{manual ? "manual" : "auto", solution.direction, solution.point};
  }
  cancel();
  return request;
}

void SkillAim::cancel() {
  active = false;
  manual = false;
  desktop = false;
  pointer_id = -1;
  canceled = false;
  solution = {};
  refresh_left = 0.0;
}
