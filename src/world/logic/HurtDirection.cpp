#include "world/logic/HurtDirection.h"

#include <cmath>

#include "run/DamageEvent.h"
#include "run/Depth.h"

std::optional<Vec2> HurtDirection::heading(double hit_flash, std::span<const DamageEvent> history, Vec2 player) {
  if (!(hit_flash > 0.0) || history.empty()) return std::nullopt;
  const DamageSource& source = history.back().source;
  // A hurt without an origin (a bare hurt) has nothing to point at; its origin field is only a default.
  if (!source.has_origin) return std::nullopt;
  const Vec2 toward = Depth::project(source.origin - player);
  // Closer than a hundredth of a unit is on the traveler: no heading, rather than one from rounding noise.
  if (!toward.is_finite() || toward.length_squared() < 1e-4) return std::nullopt;
  return toward.normalized();
}
