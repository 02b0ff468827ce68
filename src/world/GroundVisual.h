#pragma once
// The map's marks on the ground and the courtyard's fixed dressing: the table of lamp posts, candle stubs and
// stones that the sprite layer stands among the actors on the courtyard only, each a region of the sheet
// "arena_props" at a world foot point, a drawn height and a tint; and the map's flat marks, painted at the start
// of the world view's ground pass: the well's rings, the corridor's scratches, every ruin's cast shadow, foot
// shadow and highlight, and on the courtyard the lamp's glow with its stage light and rising motes. Stateless.

#include <span>

#include "base/Color.h"
#include "base/Vec2.h"

// One piece of the courtyard's dressing.
struct DressingRow {
  int part = 0;       // region of "arena_props"
  Vec2 pos;           // world foot point
  double height = 0;  // drawn height in view units; the width follows the region's proportions
  Color tint;
};

class Canvas;
class World;

class GroundVisual {
 public:
  // The map's marks on the ground, read from the world view's run, `screen` and stage light.
  static void props(Canvas& canvas, const World& host);
  // The courtyard's dressing pieces, in table order.
  static std::span<const DressingRow> dressing();
};
