/*
 * Resolves the timing and length an attack record leaves unset and turns its kind and layout into
 * text. The two getters compute from the record's current fields at each call, so changes the
 * crowd makes to its copy count at once. The text lookups need no record and read only the
 * constant tables.
 */
#include "enemies/EnemyAction.h"

#include "base/TextTable.h"

namespace {

// One row per `ActionKind`; a new kind needs its row and a larger count.
constexpr TextTable<ActionKind, 10> KIND_TEXTS = {{
    {ActionKind::contact, "contact"},
    {ActionKind::area, "area"},
    {ActionKind::dash, "dash"},
    {ActionKind::projectile, "projectile"},
    {ActionKind::ring, "ring"},
    {ActionKind::guard, "guard"},
    {ActionKind::hop, "hop"},
    {ActionKind::rouse, "rouse"},
    {ActionKind::aura, "aura"},
    {ActionKind::steal, "steal"},
}};

constexpr TextTable<AreaPattern, 19> PATTERN_TEXTS = {{
    {AreaPattern::single, ""},
    {AreaPattern::line, "line"},
    {AreaPattern::sweep, "sweep"},
    {AreaPattern::pinch, "pinch"},
    {AreaPattern::triple, "triple"},
    {AreaPattern::pair_points, "pair_points"},
    {AreaPattern::line_points, "line_points"},
    {AreaPattern::tangent_points, "tangent_points"},
    {AreaPattern::crossline, "crossline"},
    {AreaPattern::paired_lanes, "paired_lanes"},
    {AreaPattern::drift_pair, "drift_pair"},
    {AreaPattern::alternate_arcs, "alternate_arcs"},
    {AreaPattern::grid, "grid"},
    {AreaPattern::thorn_bands, "thorn_bands"},
    {AreaPattern::tide_lanes, "tide_lanes"},
    {AreaPattern::stone_lines, "stone_lines"},
    {AreaPattern::tidal_rings, "tidal_rings"},
    {AreaPattern::burrow_points, "burrow_points"},
    {AreaPattern::front_cone, "front_cone"},
}};

}  // namespace

// `perform_attack` adds `active` to this: 0.5 s active with the ordinary default gives 0.6 + 0.5 =
// 1.1 s.
double EnemyAction::recovery_time() const {
  // Presence decides, not value, so a stored 0.0 is kept.
  if (recovery) return *recovery;
  return exclusive ? 1.0 : 0.6;
}

double EnemyAction::reach_length() const {
  if (reach) return *reach;
  switch (pattern) {
    case AreaPattern::line:
    case AreaPattern::sweep:
      return 112.0;
    case AreaPattern::pinch:
      return 43.0;
    case AreaPattern::crossline:
      return 50.0;
    case AreaPattern::alternate_arcs:
      return 65.0;
    // A new pattern with its own default length needs a case above.
    default:
      return 0.0;
  }
}

std::string_view EnemyAction::kind_text(ActionKind kind) { return text_of(KIND_TEXTS, kind); }

std::string_view EnemyAction::pattern_text(AreaPattern pattern) { return text_of(PATTERN_TEXTS, pattern); }
