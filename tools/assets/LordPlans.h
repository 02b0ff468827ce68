#pragma once
// Body plans of the stage lords and their kin: the well keeper (and, broken, its echo), the sunken bell's
// priest, the remnant candle priest, the lamp binder, the courtyard colossus, the executioner, the mirror knight
// and the tide weaver. Each paints one frame in body heights (foot at the origin, facing -x).

#include <cairo.h>

#include "FigureKit.h"

class LordPlans {
 public:
  // `echo`: the keeper's remnant, cracked and hollow, its lamp gone out.
  static void keeper(cairo_t* cr, const FigureLook& l, const FigureMotion& m, bool echo);
  static void bell_priest(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void candle_priest(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void binder(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void colossus(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void executioner(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void mirror_knight(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void tide_weaver(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
