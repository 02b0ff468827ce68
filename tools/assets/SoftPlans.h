#pragma once
// Body plans of the soft-bodied: the candle-backed wax slug, the silt mouth, the toad, the drum-bellied frog,
// the tentacled mother mass, the rotting tide mother, the armoured snail, the clam, the eel, the shadow blob and
// the lamp-luring maw. Each paints one frame in body heights (foot at the origin, facing -x).

#include <cairo.h>

#include "FigureKit.h"

class SoftPlans {
 public:
  static void slug(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void mud_mouth(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void toad(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void drum_frog(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void tentacle_mother(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void rot_mother(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void snail(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void clam(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void eel(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void shadow_blob(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void angler_maw(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
