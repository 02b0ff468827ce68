#pragma once
// The light pieces the game tints and stretches: ground warnings and shadows, the shadow effect pieces, the
// shadow-flow strokes, combat effects, whip blades, grown weapon pieces, the guard shield and the lamp servant.
// Each paints one piece centred in the rectangle it is given (reference pixels), mostly in pale tones with soft
// alpha so that the game's tints colour them.

#include <cairo.h>

#include "world/logic/SheetRecord.h"

class EffectPainter {
 public:
  static void threat(cairo_t* cr, int index, const Rect& r);
  static void shadow_fx(cairo_t* cr, int index, const Rect& r);
  // Flow frame of row (0 claw blade, 1 stream stroke, 2 arrow, 3 wheel blade) and frame 0..3, filling the extent
  // w x h centred on (cx, cy).
  static void flow(cairo_t* cr, int row, int frame, double cx, double cy, double w, double h);
  static void combat_fx(cairo_t* cr, int index, const Rect& r);
  static void whip_blade(cairo_t* cr, int index, const Rect& r);
  // A grown weapon piece of a form at a tier (0..3; 3 and above the finished form).
  static void weapon_piece(cairo_t* cr, int form, int tier, const Rect& r);
  static void shield(cairo_t* cr, bool broken, const Rect& r);
  // The lamp servant: frames 0-3 idle flicker, 4, 5 and 7 firing, 6 a spare, 8 the lamp bolt.
  static void lantern(cairo_t* cr, int index, const Rect& r);
  // Corrosion field frames 0..3 (4..7 spares).
  static void corrosion(cairo_t* cr, int index, const Rect& r);
  static void ribbon(cairo_t* cr, const Rect& r, bool gold = true);
};
