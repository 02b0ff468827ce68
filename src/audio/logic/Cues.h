#pragma once
// The closed set of sound cue names the game plays, and the stateless rules that map enemy attack events and menu
// button keys to cues. Every name is an id of the sound-effect catalogue; a name without an entry stays silent.
// The enemy code asks `emit`; the audio service and the move preview turn enemy events into cues with `enemy_cue`;
// the interface's buttons find their sound with `ui_cue`.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "enemies/Expedition.h"

class Run;
struct EnemyUnit;
struct EnemyAction;
struct AttackProfile;

// The cue names by who plays them; a name that two groups share is listed once, in its first group.
enum class CueName {
  // The traveler's attacks, as a weapon's attack step commits (the claw's third step is `claw_heavy`).
  claw,
  claw_heavy,
  whip,
  arrow,
  wheel,
  // Hits, through `impact`; `shield` and `shield_break` also when an enemy's guard blocks or breaks.
  hit,
  hit_heavy,
  shield,
  shield_break,
  // Devouring (`grasp` with the claw, `bind` otherwise), a confirmed devour or completed stage event, a dodge.
  grasp,
  bind,
  harvest,
  dash,
  // The charged skill: energy full, a cast begins (also an area transition to or from a side room), its strikes.
  charged,
  skill_prepare,
  skill_claw,
  skill_bind,
  skill_whip,
  skill_arrow,
  skill_wheel,
  skill_echo,
  // The run: a level, a hurt, a boss awakening, a warning, a milestone or victory, a loss, relics unlocked,
  // cores banked, a map hazard's ring.
  level,
  hurt,
  boss,
  warning,
  win,
  lose,
  unlock,
  ui_reward,
  warn_area,
  // Map hazards striking (also enemy signatures).
  lamp_ignite,
  stone_line,
  tide_outer,
  enemy_ground,
  // Footsteps by ground.
  step_leaves,
  step_stone,
  step_water,
  step,
  // The side rooms' sound events (which also use `dash`, `grasp` and `ui_reject`).
  room_start,
  room_countdown,
  room_miss,
  room_checkpoint,
  room_collect,
  room_bonus,
  room_medal,
  pinball_shoot,
  pinball_bounce,
  pinball_target,
  pinball_gold,
  // The interface: focus moves, and the pages' buttons.
  ui,
  ui_select,
  ui_confirm,
  ui_back,
  ui_page,
  ui_purchase,
  ui_reject,
  // Enemy warnings by sound family (`warn_area` above), and each boss's own below.
  warn_line,
  warn_support,
  warn_steal,
  warn_guard,
  warn_dash,
  warn_shot,
  warn_melee,
  // Enemy signatures.
  bell_wave,
  tide_inner,
  burrow_erupt,
  maw_pull,
  // Boss specials.
  hunter_lunge,
  thorn_erupt,
  brood_spawn,
  candle_link,
  colossus_crash,
  executioner_slam,
  chain_throw,
  mirror_guard,
  poison_bloom,
  tide_lane,
  abyss_dive,
  eye_beam,
  // Enemy attacks by kind and family.
  enemy_ring,
  enemy_shot,
  enemy_dash,
  enemy_guard,
  enemy_steal,
  enemy_chain,
  enemy_sweep,
  enemy_summon,
  enemy_slam,
  // Each boss's warning.
  boss_warn_binder,
  boss_warn_courtyard_hunter,
  boss_warn_thorn_matron,
  boss_warn_brood_lord,
  boss_warn_candle_priest,
  boss_warn_lantern_maw,
  boss_warn_colossus,
  boss_warn_executioner,
  boss_warn_chain_beast,
  boss_warn_burrower,
  boss_warn_mirror_guard,
  boss_warn_stone_heart,
  boss_warn_keeper,
  boss_warn_bell_priest,
  boss_warn_tide_matron,
  boss_warn_tide_weaver,
  boss_warn_abyss_beast,
  boss_warn_well_eye,
};

class Cues {
 public:
  // How many cue names there are.
  static constexpr size_t COUNT = static_cast<size_t>(CueName::boss_warn_well_eye) + 1;
  // The bosses with a warning cue of their own ("boss_warn_" and the id): all eighteen of the expedition.
  static constexpr const std::array<std::string_view, 18>& BOSSES = Expedition::BOSS_IDS;
  // Boss signature moves and their cue; a signature not listed sounds as `enemy_ground`.
  static constexpr std::array<std::pair<std::string_view, CueName>, 6> SIGNATURES = {{
      {"three_lamps", CueName::lamp_ignite},
      {"bell_beats", CueName::bell_wave},
      {"stone_lines", CueName::stone_line},
      {"tidal_rings", CueName::tide_outer},
      {"three_burrows", CueName::burrow_erupt},
      {"maw_cone", CueName::maw_pull},
  }};
  // Boss specials and their cue.
  static constexpr std::array<std::pair<std::string_view, CueName>, 12> SPECIALS = {{
      {"return_dash", CueName::hunter_lunge},
      {"thorn_bands", CueName::thorn_erupt},
      {"summon", CueName::brood_spawn},
      {"links", CueName::candle_link},
      {"wall_dash", CueName::colossus_crash},
      {"delayed_slam", CueName::executioner_slam},
      {"chain", CueName::chain_throw},
      {"armor", CueName::mirror_guard},
      {"pools", CueName::poison_bloom},
      {"tide_lanes", CueName::tide_lane},
      {"burrow", CueName::abyss_dive},
      {"beam", CueName::eye_beam},
  }};

  // The catalogue id of a cue.
  static std::string_view text(CueName cue);
  // The cue of a catalogue id, if it is one.
  static std::optional<CueName> from_text(std::string_view text);
  // Every cue, in declaration order.
  static std::span<const std::string_view> names();

  // The sound family of an attack: "line", "support", "steal", "guard", "dash", "shot", "melee" or "area".
  static std::string_view family(const EnemyAction& attack);
  // The cue of an enemy attack event: "warning" (the wind-up starts), "cast" (the attack is performed) or "beat"
  // (a timed part of a sequence or volley, with its index); empty when the event is silent.
  static std::optional<CueName> enemy_cue(std::string_view enemy_id, const EnemyAction& attack,
                                          std::string_view event, int index = 0);
  // The sound of a menu button by its key, played when it is pressed; empty for buttons whose action plays its
  // own result cue.
  static std::optional<CueName> ui_cue(std::string_view button_key);

  // Passes an enemy event ("warning", "cast", "beat") to the run's sound service when it voices enemy events;
  // otherwise does nothing.
  static void emit(Run& game, const EnemyUnit& unit, const AttackProfile& profile, std::string_view event,
                   int index = 0);
};
