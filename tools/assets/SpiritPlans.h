#pragma once
// Body plans of the floating and the lit: the ember spirit, the wind seed, the ringing paper lantern, the brine
// jelly, the ripple orb, the well's great eye, the mirror wraith, the ward attendant and the stone heart. Each
// paints one frame in body heights (foot, the point on the ground beneath it, at the origin; facing -x).

#include <cairo.h>

#include "FigureKit.h"

class SpiritPlans {
 public:
  static void flame_spirit(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void dandelion(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void paper_lantern(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void jelly(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void ripple_orb(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void great_eye(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void mirror_wraith(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void ward_monk(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void stone_heart(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
