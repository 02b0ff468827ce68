#pragma once
// Body plans of what grows and what drifts: the thorn sprout, the seed pod, the bursting gourd, the root sac,
// the leaf-heap ambusher, the briar tumbler, the brood hive and the driftwood tangle. Each paints one frame in
// body heights (foot at the origin, facing -x).

#include <cairo.h>

#include "FigureKit.h"

class PlantPlans {
 public:
  static void thorn_bud(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void seed_pod(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void burst_pod(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void root_sac(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void leaf_mound(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void tumbleweed(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void hive(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void driftwood(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
