#include "world/GrowthVisual.h"

#include "run/Run.h"
#include "world/Art.h"

void GrowthVisual::flash(Canvas& canvas, const Run& game, Art& art) {
  if (game.growth_visual_time <= 0.0) return;
  const double fade = game.growth_visual_time / 0.6;
  // It starts at the traveler's size and grows by a quarter as it fades.
  art.fx(canvas, 5, {0.0, -12.0}, Vec2{28.0, 34.0} * (1.0 + (1.0 - fade) * 0.25), 0.0, {0.6, 0.9, 1.0, fade * 0.22});
}
