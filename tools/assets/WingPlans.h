#pragma once
// Body plans of the winged and the gliding: the folded-wing moth, the grey crow, the long-billed stork and the
// skimming ray. Each paints one frame in body heights (foot at the origin, facing -x).

#include <cairo.h>

#include "FigureKit.h"

class WingPlans {
 public:
  static void moth(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void crow(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void stork(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void ray(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
