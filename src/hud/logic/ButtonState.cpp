/*
 * Derives one button's display from the run, in two separate branches: the side room with its own
 * cooldowns, and the main battle. The fields are reset first because the same object is read again
 * at each paint, and a branch sets only what concerns its button.
 */
#include "hud/logic/ButtonState.h"

#include <cmath>

#include "base/Format.h"
#include "base/Numbers.h"
#include "combat/ChargedSkill.h"
#include "combat/SkillAim.h"
#include "growth/Progression.h"
#include "hud/logic/BattleReadout.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"

void ButtonState::read(ControlAction button, const Run& game, bool held) {
  pressed = held;
  cooldown = 0.0;
  total = 0.0;
  charge = 0.0;
  ready = false;
  // Attack, dodge and pause keep this value in the main battle, where only devour and skill can
  // clear it.
  available = true;
  caption.clear();

  if (game.display_area == Area::side && game.room != nullptr) {
    const SideRoom& room = *game.room;
    const bool pinball = room.id == "pinball";
    // In the room nothing is available outside the play phase, and the skill also needs a held
    // ball.
    available = room.phase == RoomPhase::play && (button != ControlAction::skill || room.ball_held);
    cooldown = button == ControlAction::dodge ? room.dodge_cd : button == ControlAction::devour ? room.absorb_cd : 0.0;
    // Only devour in the pinball room has the short period; the other buttons get 1.5 even when
    // their cooldown stays 0.
    total = button == ControlAction::devour && pinball ? 0.4 : 1.5;
    charge = available ? 1.0 : 0.0;
    ready = available && cooldown <= 0.0;
    switch (button) {
      case ControlAction::dodge:
        caption = "闪避";
        break;
      case ControlAction::devour:
        caption = pinball ? "吸球" : "吸取";
        break;
      case ControlAction::skill:
        // Aiming is tested first, so its caption wins over the one for a held ball.
        caption = room.aiming ? "松手吐出" : room.ball_held ? "吐球" : "待吸球";
        break;
      case ControlAction::pause:
        caption = "暂停";
        break;
      default:
        break;
    }
    return;
  }

  switch (button) {
    case ControlAction::attack:
      ready = !game.ceasefire;
      caption = game.ceasefire ? "继续" : game.automatic_attack() ? "普攻" : "按住连击";
      break;
    case ControlAction::devour: {
      cooldown = game.devour_cooldown;
      total = game.progress->stats.cooldown;
      available = game.capture_preview.valid;
      ready = cooldown <= 0.0 && available;
      const CaptureReason reason = game.capture_preview.reason;
      // The reason is consulted even while the cooldown runs, so a target out of range is still
      // reported then.
      if (ready && game.capture_preview.live_count == 0)
        caption = "回收残影";
      else if (reason == CaptureReason::out_of_range)
        caption = "距离不足";
      else if (reason == CaptureReason::blocked)
        caption = "墙体阻挡";
      else
        caption = "吞噬";
      break;
    }
    case ControlAction::dodge:
      cooldown = game.dodge_cooldown;
      total = game.dodge_period();
      ready = cooldown <= 0.0;
      caption = "闪避";
      break;
    case ControlAction::skill: {
      const double cost = game.skill_energy_cost();
      charge = BattleReadout::charge(game.energy, cost);
      ready = game.skill_availability().ready;
      available = game.aim->can_aim(game);
      // The order sets which caption wins: an active aim comes before readiness, and a running
      // skill before the energy count. With 24.6 energy at a price of 60 the count reads "25 /
      // 60".
      if (game.aim->active)
        caption = game.aim->canceled ? "取消" : "松手释放";
      else if (ready)
        caption = "可释放";
      else if (game.ability->running())
        caption = "施放中";
      else if (charge < 1.0)
        caption = format("%d / %d", static_cast<int>(round_to_int(game.energy)), static_cast<int>(round_to_int(cost)));
      else if (available)
        caption = "按住瞄准";
      else
        caption = "动作中";
      break;
    }
    case ControlAction::pause:
      caption = "暂停";
      break;
    default:
      break;
  }
}
