#pragma once
// The map's marks on the ground and the courtyard's fixed dressing: the table of lamp posts, candle stubs and
// stones that the sprite layer stands among the actors on the courtyard only, each a region of the sheet
// "arena_props" at a world foot point, a drawn height and a tint. Constant data; the flat marks painted at the
// start of the ground pass come with the map dressing's painters.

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

class GroundVisual {
 public:
  // The courtyard's dressing pieces, in table order.
  static std::span<const DressingRow> dressing();
};
