// The drawing rules of `EnemyActions`: which frame of its pose look an enemy shows and how it leans while it
// winds up. The sprite layer asks them for every enemy on screen each frame; the art catalogue's enemy painter
// asks them for devour silhouettes and previews.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/Depth.h"
#include "run/EnemySpec.h"
#include "world/logic/Motion.h"

namespace {

// Ids whose walk frames run on their age, also while standing.
constexpr std::array<std::string_view, 6> CONTINUOUS = {"pouncer", "hunter", "weaver",
                                                        "lantern", "binder", "ward_attendant"};
// Figures drawn from attack key poses like the key-pose specs.
constexpr std::array<std::string_view, 3> KEY_POSE_IDS = {"burst_pod", "ward_attendant", "soul_thief"};

bool listed(std::span<const std::string_view> ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool legacy_look(std::string_view id) {
  const auto looks = Motion::legacy();
  return std::any_of(looks.begin(), looks.end(), [&](const LegacyLook& l) { return l.id == id; });
}

// floor(clock x n) mod n, never negative.
int cycle(double clock, int n) {
  const auto k = static_cast<long long>(std::floor(clock * n)) % n;
  return static_cast<int>(k < 0 ? k + n : k);
}

}  // namespace

WindupLean EnemyActions::anticipation(const EnemyUnit& unit) {
  if (unit.warn <= 0.0) return {};
  const double phase = std::clamp(1.0 - unit.warn / std::max(0.001, unit.attack.windup), 0.0, 1.0);
  const double t = std::clamp(phase / 0.85, 0.0, 1.0);
  const double g = t * t * (3.0 - 2.0 * t);
  const bool dash = unit.attack.kind == ActionKind::dash;
  WindupLean lean;
  lean.offset = Depth::project(unit.aim * -(dash ? 1.8 : 0.65) * g);
  lean.scale = dash ? Vec2{1.0 + 0.06 * g, 1.0 - 0.07 * g} : Vec2{1.0 - 0.025 * g, 1.0 + 0.035 * g};
  return lean;
}

int EnemyActions::body_frame(const EnemySpec& spec, const EnemyUnit& unit) {
  const std::string_view id = spec.id;
  const bool moving = Motion::moving(unit);
  const bool continuous = listed(CONTINUOUS, id);
  const double clock = continuous ? unit.age : unit.walk_distance / 32.0;
  const bool warning = unit.warn > 0.0;
  const bool holding = unit.hazard_left > 0.0;
  if (legacy_look(id) && !Motion::attacking(unit)) return Motion::legacy_frame(spec, unit);
  if (id == "binder" || id == "colossus") {
    if (warning) return 2;
    if (unit.dash > 0.0 || holding || unit.cast > 0.0) return 3;
    return moving || continuous ? cycle(clock, 2) : 0;
  }
  if ((id == "keeper" || id == "keeper_echo") && !spec.key_poses) {
    if (warning) return 4;
    if (unit.dash > 0.0) return 5;
    return moving ? cycle(clock, 4) : 0;
  }
  if (spec.tier == "boss") {
    if (warning || unit.guard > 0.0) return 1;
    if (unit.dash > 0.0 || holding || unit.cast > 0.0) return 2;
    return unit.recover > 0.0 ? 3 : 0;
  }
  if (spec.key_poses || listed(KEY_POSE_IDS, id)) {
    if (unit.broken > 0.0) return 3;
    if (warning || unit.guard > 0.0) return 1;
    if (unit.dash > 0.0 || unit.hop_left > 0.0 || unit.cast > 0.0 || holding) return 2;
    if (unit.recover > 0.0) return id == "silt_clam" ? 1 : 3;
    return 0;
  }
  if (spec.frames == 8) {
    if (unit.broken > 0.0) return 7;
    if (unit.dash > 0.0 || holding) return 6;
    if (warning || unit.guard > 0.0 || unit.aura_active) return 4;
  }
  return moving || continuous ? cycle(clock, 4) : 0;
}
