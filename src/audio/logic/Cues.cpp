/*
 * Chooses which cue goes with an enemy action or an interface key, and converts cues to and from
 * their names. For enemies, `emit` hands an event to the run's sound service; `enemy_cue` maps
 * such an event to a cue, testing the warning first, then a signature, then a boss's special, then
 * the action's kind and at last its `family`. An empty result stands for no cue, and the order of
 * the tests matters because an action can match several of them.
 */
#include "audio/logic/Cues.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/logic/Sound.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyUnit.h"
#include "run/Run.h"

namespace {

// The order must follow `CueName`, because a cue's value is the index here in both directions; a
// name moved or inserted alone would shift the cues after it. Too few names still compile and
// leave empty ones at the end.
constexpr std::array<std::string_view, Cues::COUNT> NAMES = {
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

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

template <size_t N>
std::optional<CueName> lookup(const std::array<std::pair<std::string_view, CueName>, N>& table, std::string_view key) {
  for (const auto& [name, cue] : table) {
    if (name == key) return cue;
  }
  return std::nullopt;
}

bool is_boss(std::string_view enemy_id) {
  return std::find(Cues::BOSSES.begin(), Cues::BOSSES.end(), enemy_id) != Cues::BOSSES.end();
}

}  // namespace

std::string_view Cues::text(CueName cue) { return NAMES[static_cast<size_t>(cue)]; }

std::optional<CueName> Cues::from_text(std::string_view text) {
  for (size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == text) return static_cast<CueName>(i);
  }
  return std::nullopt;
}

std::span<const std::string_view> Cues::names() { return NAMES; }

// Special and pattern outrank kind: a dash along a line is "line", not "dash". A sweep is tested
// after the kind, so a projectile that sweeps stays "shot". Each result has a matching "warn_"
// name in `NAMES`, which `enemy_cue` relies on.
std::string_view Cues::family(const EnemyAction& a) {
  const std::string_view special = a.special;
  if (special == "beam" || special == "chain" || special == "line" || a.pattern == AreaPattern::line ||
      a.pattern == AreaPattern::pinch) {
    return "line";
  }
  if (special == "summon" || special == "links" || special == "roster_spawn" || special == "roster_mend" ||
      a.kind == ActionKind::aura || a.kind == ActionKind::rouse) {
    return "support";
  }
  switch (a.kind) {
    case ActionKind::steal:
      return "steal";
    case ActionKind::guard:
      return "guard";
    case ActionKind::dash:
    case ActionKind::hop:
      return "dash";
    case ActionKind::projectile:
    case ActionKind::ring:
      return "shot";
    default:
      break;
  }
  if (a.pattern == AreaPattern::sweep) return "melee";
  return "area";
}

std::optional<CueName> Cues::enemy_cue(std::string_view enemy_id, const EnemyAction& a, std::string_view event,
                                       int index) {
  // Contact and aura actions get no cue for any event, warnings included.
  if (a.kind == ActionKind::contact || a.kind == ActionKind::aura) return std::nullopt;
  if (event == "warning") {
    // The boss "binder" gives "boss_warn_binder"; another enemy's plain ring attack gives
    // "warn_shot". A name missing from `NAMES` gives no cue.
    std::string name(is_boss(enemy_id) ? "boss_warn_" : "warn_");
    name.append(is_boss(enemy_id) ? enemy_id : family(a));
    return from_text(name);
  }
  const bool beat = event == "beat";
  if (!a.signature.empty()) {
    const bool maw = a.signature == "maw_cone";
    // A signature sounds on its beats, except "maw_cone", which sounds on the cast and skips the
    // beats; without both tests an attack would be heard at both.
    if (event == "cast" && !maw) return std::nullopt;
    if (beat && maw) return std::nullopt;
    // Beat 0 of "tidal_rings" takes the table's cue and later beats take `tide_inner`.
    if (beat && index > 0 && a.signature == "tidal_rings") return CueName::tide_inner;
    return lookup(SIGNATURES, a.signature).value_or(CueName::enemy_ground);
  }
  // Without a signature the cast gets a cue, so beat 0 adds none; beats 1 and up sound again.
  if (beat && index == 0) return std::nullopt;
  if (is_boss(enemy_id)) {
    if (const std::optional<CueName> special = lookup(SPECIALS, a.special)) return special;
  }
  switch (a.kind) {
    case ActionKind::ring:
      return CueName::enemy_ring;
    case ActionKind::projectile:
      return CueName::enemy_shot;
    case ActionKind::dash:
      return CueName::enemy_dash;
    case ActionKind::guard:
      return CueName::enemy_guard;
    case ActionKind::steal:
      return CueName::enemy_steal;
    default:
      break;
  }
  // A hop reaches this point; unless its special or pattern says otherwise its family is "dash",
  // which matches none of the tests below and ends as `enemy_slam` or `enemy_ground`.
  const std::string_view f = family(a);
  if (f == "line") return CueName::enemy_chain;
  if (f == "melee") return CueName::enemy_sweep;
  if (f == "support") return CueName::enemy_summon;
  return a.special == "slam" || a.special == "delayed_slam" ? CueName::enemy_slam : CueName::enemy_ground;
}

std::optional<CueName> Cues::ui_cue(std::string_view key) {
  if (starts_with(key, "group_") || starts_with(key, "tab_")) return CueName::ui_select;
  // This must come before the test for "confirm", or "confirm_upgrade" would give `ui_confirm`.
  if (contains(key, "buy_") || key == "confirm_upgrade" || starts_with(key, "choice_")) return std::nullopt;
  // "back" and "return" match anywhere in the key, so "confirm_back" is `ui_back`, not
  // `ui_confirm`.
  if (contains(key, "back") || contains(key, "return") || starts_with(key, "close") || starts_with(key, "cancel")) {
    return CueName::ui_back;
  }
  if (starts_with(key, "confirm") || key == "start" || key == "resume" || key == "side_begin") {
    return CueName::ui_confirm;
  }
  return CueName::ui_page;
}

void Cues::emit(Run& game, const EnemyUnit& unit, const AttackProfile& profile, std::string_view event, int index) {
  // The null test must come first, as the second reads through the pointer.
  if (game.sound == nullptr || !game.sound->has_enemy_event()) return;
  game.sound->enemy_event(unit.enemy_id, profile, event, index);
}
