#include "world/logic/ViewShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/Combat.h"
#include "run/Depth.h"
#include "run/Run.h"

Vec2 ViewShake::kick(const Effect& effect) {
  const double ratio = effect.total > 0.0 ? std::clamp(effect.life / effect.total, 0.0, 1.0) : 0.0;
  // A zero (or non-finite) direction has no side to kick toward: normalising it would divide by zero.
  const Vec2 heading = Depth::project(effect.dir).normalized();
  if (!heading.is_finite() || !std::isfinite(effect.size)) return {};
  const Vec2 jolt = -heading * effect.size * std::sin((1.0 - ratio) * std::numbers::pi * 2.5) * ratio * ratio;
  return jolt.limit_length(KICK_LIMIT);
}

Vec2 ViewShake::offset(const Run& game) {
  if (!game.shake_enabled) return {};
  Vec2 offset;
  // The wobble's largest swing is 1.2 units on each axis (a shake of 2 after a hit).
  if (game.shake > 0.0) {
    offset = Vec2{std::sin(game.elapsed * 37.0), std::cos(game.elapsed * 31.0)} * game.shake * 0.6;
  }
  if (game.combat) {
    for (const Effect& e : game.combat->effects) {
      if (e.kind == EffectKind::camera_kick) offset += kick(e);
    }
  }
  return offset;
}
