#pragma once
// Body plans of the many-legged: crab, jumping spider, shrimp, lance beetle, tick, flea, saw-backed spider,
// lantern scorpion, water strider, web spider, firefly and drill grub. Each paints one frame in body heights
// (foot at the origin, facing -x), built from the figure kit, with the one shape that names it drawn large.

#include <cairo.h>

#include "FigureKit.h"

class CrawlerPlans {
 public:
  static void crab(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void jumping_spider(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void shrimp(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void lance_beetle(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void tick(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void flea(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void saw_spider(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void scorpion(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void strider(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void web_spider(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void firefly(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void drill_grub(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
