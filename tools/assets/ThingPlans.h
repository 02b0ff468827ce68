#pragma once
// Body plans of things that came alive: the flame-eating chest, the crate on stilts, the rail wheel, the bent
// prism, the echo crystals, the road stele, the ringed plumb weight, the offset cairn, the leaking cup, the tide
// brush and the skiff beast. Each paints one frame in body heights (foot at the origin, facing -x).

#include <cairo.h>

#include "FigureKit.h"

class ThingPlans {
 public:
  static void mimic_chest(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void crate_walker(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void wheel(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void prism(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void crystals(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void stele(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void plumb_weight(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void cairn(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void cup(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void brush(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void skiff(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
