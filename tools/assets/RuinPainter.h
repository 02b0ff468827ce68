#pragma once
// The ruin props that dress each map's obstacles, built from each map's own materials rather than one ruin
// recoloured: the courtyard's plastered garden walls under tile copings, brick piers and stone lanterns; the
// corridor's cut ashlar, fallen column drums, bent rails and broken arches set with ore; the well's wet
// rounded stone, rope-bound pilings, the well-ring coping and the well head with its bucket. Every prop stands
// on the middle of its rectangle's lower edge. Reference pixels.

#include <cairo.h>

#include "world/logic/SheetRecord.h"

class RuinPainter {
 public:
  // Prop `column` (0..5) of map row `row` (0 courtyard, 1 corridor, 2 well) of the ruin props sheet: per row,
  // the wall piece, a low piece, a corner, the end cap, a small piece and the pillar, with the map emblems at
  // regions 5, 10 and 15 and the well's puddle at 16 (see the table of the map dressing).
  static void prop(cairo_t* cr, int row, int column, const Rect& r);
  // Tall wall piece `index` of the vertical ruins sheet: 0-2 the three maps' walls, 3-5 the same broken.
  static void tall(cairo_t* cr, int index, const Rect& r);
};
