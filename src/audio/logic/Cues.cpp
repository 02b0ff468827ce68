#include "audio/logic/Cues.h"

#include <array>

#include "audio/logic/Sound.h"
#include "enemies/EnemyUnit.h"
#include "run/Run.h"

namespace {

constexpr std::array<std::string_view, 106> NAMES = {
    "claw",
    "claw_heavy",
    "whip",
    "arrow",
    "wheel",
    "hit",
    "hit_heavy",
    "shield",
    "shield_break",
    "grasp",
    "bind",
    "harvest",
    "dash",
    "charged",
    "skill_prepare",
    "skill_claw",
    "skill_bind",
    "skill_whip",
    "skill_arrow",
    "skill_wheel",
    "skill_echo",
    "level",
    "hurt",
    "boss",
    "warning",
    "win",
    "lose",
    "unlock",
    "ui_reward",
    "warn_area",
    "lamp_ignite",
    "stone_line",
    "tide_outer",
    "enemy_ground",
    "step_leaves",
    "step_stone",
    "step_water",
    "step",
    "room_start",
    "room_countdown",
    "room_miss",
    "room_checkpoint",
    "room_collect",
    "room_bonus",
    "room_medal",
    "pinball_shoot",
    "pinball_bounce",
    "pinball_target",
    "pinball_gold",
    "ui",
    "ui_select",
    "ui_confirm",
    "ui_back",
    "ui_page",
    "ui_purchase",
    "ui_reject",
    "warn_line",
    "warn_support",
    "warn_steal",
    "warn_guard",
    "warn_dash",
    "warn_shot",
    "warn_melee",
    "bell_wave",
    "tide_inner",
    "burrow_erupt",
    "maw_pull",
    "hunter_lunge",
    "thorn_erupt",
    "brood_spawn",
    "candle_link",
    "colossus_crash",
    "executioner_slam",
    "chain_throw",
    "mirror_guard",
    "poison_bloom",
    "tide_lane",
    "abyss_dive",
    "eye_beam",
    "enemy_ring",
    "enemy_shot",
    "enemy_dash",
    "enemy_guard",
    "enemy_steal",
    "enemy_chain",
    "enemy_sweep",
    "enemy_summon",
    "enemy_slam",
    "boss_warn_binder",
    "boss_warn_courtyard_hunter",
    "boss_warn_thorn_matron",
    "boss_warn_brood_lord",
    "boss_warn_candle_priest",
    "boss_warn_lantern_maw",
    "boss_warn_colossus",
    "boss_warn_executioner",
    "boss_warn_chain_beast",
    "boss_warn_burrower",
    "boss_warn_mirror_guard",
    "boss_warn_stone_heart",
    "boss_warn_keeper",
    "boss_warn_bell_priest",
    "boss_warn_tide_matron",
    "boss_warn_tide_weaver",
    "boss_warn_abyss_beast",
    "boss_warn_well_eye",
};

}  // namespace

std::string_view Cues::text(CueName cue) { return NAMES[static_cast<size_t>(cue)]; }

std::optional<CueName> Cues::from_text(std::string_view text) {
  for (size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == text) return static_cast<CueName>(i);
  }
  return std::nullopt;
}

std::span<const std::string_view> Cues::names() { return NAMES; }

void Cues::emit(Run& game, const EnemyUnit& unit, const AttackProfile& profile, std::string_view event, int index) {
  if (game.sound == nullptr || !game.sound->has_enemy_event()) return;
  game.sound->enemy_event(unit.enemy_id, profile, event, index);
}

std::optional<CueName> Cues::ui_cue(std::string_view key) {
  if (key.starts_with("group_") || key.starts_with("tab_")) return CueName::ui_select;
  if (key.find("buy_") != std::string_view::npos || key == "confirm_upgrade" || key.starts_with("choice_")) {
    return std::nullopt;
  }
  if (key.find("back") != std::string_view::npos || key.find("return") != std::string_view::npos ||
      key.starts_with("close") || key.starts_with("cancel")) {
    return CueName::ui_back;
  }
  if (key.starts_with("confirm") || key == "start" || key == "resume" || key == "side_begin") return CueName::ui_confirm;
  return CueName::ui_page;
}
