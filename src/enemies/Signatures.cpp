/*
 * Rewrites boss moves from constant tables keyed by boss id and the move's `special` key. `apply`
 * works on the plain action data, while `invasion` and `prepare` work on the attack profile built
 * from it. `invasion` only writes a follow-up's key into its copy; `prepare` turns that key into a
 * queued attack, so a low-health variant has to be chosen before `prepare` runs on it. `prepare`
 * also reads the unit's position, aim and attack point, which must be final for the attack by
 * then.
 */
#include "enemies/Signatures.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <span>

#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "run/Arena.h"
#include "run/Run.h"

namespace {

using K = ActionKind;
using P = AreaPattern;

constexpr double kPi = std::numbers::pi;

// One signature variant: the keys it writes over a boss's move; an absent key keeps the move's own.
struct Variant {
  std::string_view boss_id;
  std::string_view move;  // the move key, held in `special`
  std::string_view signature;
  std::string_view source;
  std::optional<ActionKind> kind{};
  std::optional<AreaPattern> pattern{};
  std::optional<bool> target_player{};
  std::optional<double> windup{};
  std::optional<double> active{};
  std::optional<double> recovery{};
  std::optional<double> cooldown{};
  std::optional<double> radius{};
  std::optional<double> reach{};
  std::optional<double> damage_scale{};
  std::optional<double> sequence{};
  std::optional<double> gap{};
  std::optional<int> repeats{};
  std::optional<int> count{};  // bolts at stage index 0
  // Read only when `count` is set; alone it changes nothing.
  int count_per_stage = 0;
  // The spans only view the constant arrays below, and `merge` copies their contents into the
  // move. Empty means the move keeps its own list.
  std::span<const double> repeat_times{};
  std::span<const double> gap_angles{};
};

constexpr std::array<double, 2> BELL_TIMES = {0.55, 1.4};
// The second beat opens behind the aim, the third on it again.
constexpr std::array<double, 3> BELL_GAPS = {0.0, kPi, 0.0};

// clang-format off
constexpr std::array<Variant, 6> VARIANTS = {{
    {.boss_id = "binder", .move = "triple", .signature = "three_lamps", .source = "三灯递次点燃",
     .active = 0.9, .recovery = 1.15, .radius = 29.0, .damage_scale = 0.8, .sequence = 0.35},
    {.boss_id = "bell_priest", .move = "ring", .signature = "bell_beats", .source = "钟声三拍",
     .windup = 1.15, .recovery = 2.1, .cooldown = 3.8, .damage_scale = 0.42, .gap = 1.35, .repeats = 3, .count = 10,
     .count_per_stage = 2, .repeat_times = BELL_TIMES, .gap_angles = BELL_GAPS},
    {.boss_id = "stone_heart", .move = "line", .signature = "stone_lines", .source = "鸣石穿线",
     .pattern = P::stone_lines, .windup = 1.2, .active = 0.75, .recovery = 1.25, .radius = 16.0, .reach = 240.0,
     .damage_scale = 0.85, .sequence = 0.45},
    {.boss_id = "keeper", .move = "ring", .signature = "tidal_rings", .source = "开合潮环", .kind = K::area,
     .pattern = P::tidal_rings, .target_player = false, .windup = 1.2, .active = 0.85, .recovery = 1.2,
     .radius = 13.5, .damage_scale = 0.72, .sequence = 0.55},
    {.boss_id = "burrower", .move = "burrow", .signature = "three_burrows", .source = "三段掘进",
     .pattern = P::burrow_points, .windup = 1.3, .active = 1.4, .recovery = 1.35, .radius = 34.0,
     .damage_scale = 0.75, .sequence = 0.6},
    {.boss_id = "lantern_maw", .move = "pull", .signature = "maw_cone", .source = "扇形吞吸",
     .pattern = P::front_cone, .windup = 1.15, .active = 1.25, .recovery = 1.35, .radius = 22.0, .reach = 125.0,
     .damage_scale = 0.38},
}};
// clang-format on

// What a boss's low-health variant adds to one of its moves: a follow-up move, or (the bell priest) its own ring
// openings, or (the burrower) a longer burrow whose last point lingers.
struct Followup {
  // The table fills these fields by position, so reordering them would silently change the meaning
  // of the rows.
  std::string_view boss_id;
  std::string_view move;
  std::string_view followup{};
  std::span<const double> gap_angles{};
  double third_afterglow = 0.0;
  double longer_active = 0.0;
};

// Radians: the second opening lies 135 degrees to one side of the first, the third 135 degrees to
// the other.
constexpr std::array<double, 3> INVASION_GAPS = {0.0, 0.75 * kPi, -0.75 * kPi};
constexpr std::array<double, 2> INVASION_TIMES = {0.65, 1.45};
constexpr std::array<double, 3> BELL_INVASION_GAPS = {0.0, 0.65 * kPi, -0.65 * kPi};

// The search stops at the first row matching both boss and move, so a second row for the same pair
// would never be reached.
constexpr std::array<Followup, 18> FOLLOWUPS = {{
    {"binder", "triple", "fan"},
    {"lantern_maw", "pull", "fan"},
    {"colossus", "wall_dash", "slam"},
    {"executioner", "sweep", "delayed_slam"},
    {"chain_beast", "chain", "sweep"},
    {"well_eye", "beam", "ring"},
    {"courtyard_hunter", "return_dash", "fan"},
    {"thorn_matron", "thorn_bands", "triple"},
    {"brood_lord", "summon", "slam"},
    {"candle_priest", "links", "fan"},
    {"mirror_guard", "armor", "sweep"},
    {"stone_heart", "line", "slam"},
    {"keeper", "ring", "fan"},
    {"bell_priest", "ring", {}, BELL_INVASION_GAPS},
    {"tide_matron", "pools", "summon"},
    {"tide_weaver", "tide_lanes", "ring"},
    {"abyss_beast", "burrow", "return_dash"},
    {"burrower", "burrow", {}, {}, 0.55, 0.55},
}};

template <typename T, typename U>
void take(T& field, const std::optional<U>& value) {
  // Tests presence, not the value: the keeper's `target_player = false` is written, while an
  // absent key leaves the field alone.
  if (value) field = *value;
}

void merge(const Variant& v, EnemyAction& move, int stage_index) {
  move.signature = v.signature;
  move.source = v.source;
  take(move.kind, v.kind);
  take(move.pattern, v.pattern);
  take(move.target_player, v.target_player);
  take(move.windup, v.windup);
  take(move.active, v.active);
  take(move.recovery, v.recovery);
  take(move.cooldown, v.cooldown);
  take(move.radius, v.radius);
  take(move.reach, v.reach);
  take(move.damage_scale, v.damage_scale);
  take(move.sequence, v.sequence);
  take(move.gap, v.gap);
  take(move.repeats, v.repeats);
  // With the bell priest's 10 and 2 per stage, stages 0, 1 and 2 give 10, 12 and 14 bolts; a
  // negative stage counts as 0.
  if (v.count) move.count = *v.count + v.count_per_stage * std::max(0, stage_index);
  if (!v.repeat_times.empty()) move.repeat_times.assign(v.repeat_times.begin(), v.repeat_times.end());
  if (!v.gap_angles.empty()) move.gap_angles.assign(v.gap_angles.begin(), v.gap_angles.end());
}

}  // namespace

EnemyAction& Signatures::apply(std::string_view boss_id, EnemyAction& move, int stage_index) {
  // Judged by the kind the move came with, before `merge` can change it. The stamp is only a
  // default: a variant row with its own recovery replaces it, as the keeper's 1.2 does.
  const bool bolts = move.kind == K::projectile || move.kind == K::ring;
  move.recovery = bolts ? 0.85 : 1.1;
  for (const Variant& v : VARIANTS) {
    if (v.boss_id == boss_id && v.move == move.special) {
      merge(v, move, stage_index);
      break;
    }
  }
  return move;
}

void Signatures::prepare(EnemyUnit& unit, AttackProfile& profile, Run& game) {
  // Stages past the third use the third's data, and `game.arena` must be set because it is
  // dereferenced here.
  prepare(unit, profile, *game.arena, std::clamp(game.stage_index, 0, 2));
}

void Signatures::prepare(EnemyUnit& unit, AttackProfile& profile, const Arena& arena, int stage_index) {
  // 1. The move's areas are laid out from where the boss stood when it committed.
  profile.frozen_origin = unit.pos;

  // 2. The follow-up keeps this move's aim and point and is due right after it.
  if (!profile.followup_key.empty()) {
    // The follow-up is built afresh from its key, so it has to go through `apply` here to get its
    // recovery stamp and any signature of its own.
    EnemyAction move = Expedition::move_data(profile.followup_key, stage_index);
    apply(unit.enemy_id, move, stage_index);
    AttackProfile followup(std::move(move));
    // Floors, not fixed values: a follow-up winds up for at least 0.8 and recovers for at least
    // 1.2, and longer times stay.
    followup.windup = std::max(0.8, followup.windup);
    followup.continuation = true;
    // Copied now, so a later change of the unit's aim or attack point doesn't move the queued
    // attack.
    followup.locked_point = unit.attack_point;
    followup.locked_direction = unit.aim;
    followup.variant = true;
    followup.recovery = std::max(1.2, followup.recovery_time());
    profile.queued_attack = std::make_shared<const AttackProfile>(std::move(followup));
  }

  // 3. The three surfacing points, each moved onto free ground for the boss's body; one without any is dropped.
  if (profile.signature == "three_burrows") {
    const Vec2 side = unit.aim.perpendicular();
    const Vec2 at = unit.attack_point;
    profile.clipped = true;
    profile.clipped_centers.clear();
    profile.point_indices.clear();
    // With a unit-length aim, two points lie 56 to either side of the attack point and one 60
    // beyond it. A negative x from `free_point` means no place was found, so the list can end with
    // fewer than three entries.
    for (const Vec2 candidate : {at - side * 56.0, at + side * 56.0, at + unit.aim * 60.0}) {
      const Vec2 free = arena.free_point(candidate, unit.radius);
      if (free.x >= 0.0) profile.clipped_centers.push_back(free);
    }
  }
}

std::optional<AttackProfile> Signatures::invasion(std::string_view boss_id, const AttackProfile& move, int difficulty,
                                                  double health_ratio) {
  // 1-2. A ratio equal to the threshold counts.
  if (difficulty < 3) return std::nullopt;
  const double threshold = difficulty == 3 ? 0.5 : (difficulty == 4 ? 0.65 : 0.75);
  // Written as a negated comparison so that a NaN ratio also gives no variant. At difficulty 4, a
  // ratio of 0.65 passes and 0.7 doesn't.
  if (!(health_ratio <= threshold)) return std::nullopt;

  // 3.
  AttackProfile out = move;
  out.variant = true;

  // 4. A ring fires three volleys with turning openings.
  if (out.kind == K::ring) {
    out.gap_angles.assign(INVASION_GAPS.begin(), INVASION_GAPS.end());
    out.repeats = 3;
    out.repeat_times.assign(INVASION_TIMES.begin(), INVASION_TIMES.end());
    // An unset gap of 0 becomes 1.2, a gap of 1.0 is raised to 1.15, and the bell priest's 1.35
    // stays.
    out.gap = std::max(1.15, out.gap > 0.0 ? out.gap : 1.2);
    out.damage_scale = std::min(0.5, out.damage_scale);
    out.recovery = std::max(2.0, out.recovery_time());
  }

  // 5. The first row of the boss and move.
  for (const Followup& row : FOLLOWUPS) {
    if (row.boss_id != boss_id || row.move != out.special) continue;
    if (!row.followup.empty()) out.followup_key = row.followup;
    // Has to come after the ring block: the bell priest's own openings replace the general ones
    // set there, while the volley times from that block remain.
    if (!row.gap_angles.empty()) out.gap_angles.assign(row.gap_angles.begin(), row.gap_angles.end());
    if (row.third_afterglow > 0.0) out.third_afterglow = row.third_afterglow;
    // Adds 0 for rows without a longer burrow; the burrower's signature active time of 1.4 becomes
    // 1.95.
    out.active += row.longer_active;
    break;
  }
  return out;
}
