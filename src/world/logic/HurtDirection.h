#pragma once
// Which way the traveler's latest hurt came from, as the world view points it out with a chevron beside the
// traveler: the projected heading from the traveler to the hurt's origin. There is none while no hurt flashes,
// for a hurt without an origin, and for an origin on the traveler's own point (a zero heading cannot point
// anywhere, and normalising it must never give NaN). Pure.

#include <optional>
#include <span>

#include "base/Vec2.h"

struct DamageEvent;

class HurtDirection {
 public:
  // The unit view heading toward the origin of the last of `history`, or none.
  static std::optional<Vec2> heading(double hit_flash, std::span<const DamageEvent> history, Vec2 player);
};
