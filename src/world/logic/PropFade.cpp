#include "world/logic/PropFade.h"

#include <algorithm>
#include <cmath>

double PropFade::target(double foot_y, const Rect& bounds, std::span<const FadeMark> marks) {
  for (const FadeMark& m : marks) {
    // Smaller y is higher on the screen, farther away: the figure stands behind the prop.
    if (m.foot_y < foot_y + 1.0 && m.rect.overlaps(bounds)) return FADED;
  }
  return 1.0;
}

Color PropFade::ease(Color current, Color target, double delta) {
  const double share = 1.0 - std::exp(-std::clamp(delta, 0.0, 0.1) * RATE);
  return {current.r + (target.r - current.r) * share, current.g + (target.g - current.g) * share,
          current.b + (target.b - current.b) * share, current.a + (target.a - current.a) * share};
}
