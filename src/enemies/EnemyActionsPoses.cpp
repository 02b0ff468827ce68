// The pose rules of `EnemyActions`: the windup lean, the mirroring and the sprite frame of a unit, asked by the
// sprite layer each frame and by the capture silhouettes. Pure.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "enemies/EnemyActions.h"
#include "enemies/EnemyUnit.h"
#include "run/Depth.h"
#include "run/EnemySpec.h"
#include "world/logic/Motion.h"

namespace {

// Looks that keep their cycle running on time, also standing (the others cycle with the distance walked).
constexpr std::array<std::string_view, 6> CONTINUOUS = {"pouncer", "hunter", "weaver",
                                                        "lantern", "binder", "ward_attendant"};
// The extra normals drawn from key poses like the roster's.
constexpr std::array<std::string_view, 3> POSED = {"burst_pod", "ward_attendant", "soul_thief"};

constexpr double kWalkStride = 32.0;  // px walked per cycle unit
constexpr double kGather = 0.85;      // share of the windup over which the body gathers

template <size_t N>
bool listed(const std::array<std::string_view, N>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// floor(clock x rate) mod count, never negative.
int cycle(double clock, double rate, int count) {
  const auto n = static_cast<long long>(std::floor(clock * rate)) % count;
  return static_cast<int>(n < 0 ? n + count : n);
}

}  // namespace

WindupLean EnemyActions::anticipation(const EnemyUnit& unit) {
  if (unit.warn <= 0.0) return {};
  const double phase = std::clamp(1.0 - unit.warn / std::max(0.001, unit.attack.windup), 0.0, 1.0);
  const double t = std::clamp(phase / kGather, 0.0, 1.0);
  const double g = t * t * (3.0 - 2.0 * t);
  // A dash crouches back along its aim; anything else draws itself up.
  const bool dash = unit.attack.kind == ActionKind::dash;
  const double lean = (dash ? 1.8 : 0.65) * g;
  WindupLean out;
  out.offset = Depth::project(-unit.aim * lean);
  out.scale = dash ? Vec2{1.0 + 0.06 * g, 1.0 - 0.07 * g} : Vec2{1.0 - 0.025 * g, 1.0 + 0.035 * g};
  return out;
}

bool EnemyActions::visual_flip(const EnemyUnit& unit) {
  if (unit.force_flip) return *unit.force_flip;
  double heading = unit.last_dir;
  if ((unit.warn > 0.0 || unit.dash > 0.0 || unit.hop_left > 0.0) && std::fabs(unit.aim.x) > 0.1) heading = unit.aim.x;
  if (unit.guard > 0.0 && std::fabs(unit.guard_dir.x) > 0.1) heading = unit.guard_dir.x;
  return heading * unit.source_facing < 0.0;
}

int EnemyActions::body_frame(const EnemySpec& spec, const EnemyUnit& u) {
  const std::string& id = spec.id;
  const bool attacking = Motion::attacking(u);
  const bool moving = Motion::moving(u);
  const bool continuous = listed(CONTINUOUS, id);
  const double clock = continuous ? u.age : u.walk_distance / kWalkStride;
  const bool winding = u.warn > 0.0;
  const bool striking = u.dash > 0.0 || u.hazard_left > 0.0 || u.cast > 0.0;

  // 1. The older looks walk with their own frame lists.
  const auto legacy = Motion::legacy();
  const bool old_look =
      std::any_of(legacy.begin(), legacy.end(), [&](const LegacyLook& look) { return look.id == id; });
  if (old_look && !attacking) return Motion::legacy_frame(spec, u);
  // 2.
  if (id == "binder" || id == "colossus") {
    if (winding) return 2;
    if (striking) return 3;
    return moving || continuous ? cycle(clock, 2.0, 2) : 0;
  }
  // 3.
  if ((id == "keeper" || id == "keeper_echo") && !spec.key_poses) {
    if (winding) return 4;
    if (u.dash > 0.0) return 5;
    return moving ? cycle(clock, 4.0, 4) : 0;
  }
  // 4.
  if (spec.tier == "boss") {
    if (winding || u.guard > 0.0) return 1;
    if (striking) return 2;
    return u.recover > 0.0 ? 3 : 0;
  }
  // 5. Key poses: braced, striking, recovering (a shell recovers closed).
  if (spec.key_poses || listed(POSED, id)) {
    if (u.broken > 0.0) return 3;
    if (winding || u.guard > 0.0) return 1;
    if (striking || u.hop_left > 0.0) return 2;
    if (u.recover > 0.0) return id == "silt_clam" ? 1 : 3;
    return 0;
  }
  // 6.
  if (spec.frames == 8) {
    if (u.broken > 0.0) return 7;
    if (u.dash > 0.0 || u.hazard_left > 0.0) return 6;
    if (winding || u.guard > 0.0) return 4;
    if (u.behavior == Behavior::support && u.aura_active) return 4;
  }
  // 7.
  return moving || continuous ? cycle(clock, 4.0, 4) : 0;
}
