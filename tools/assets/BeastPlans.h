#pragma once
// Body plans of the four-footed and the armoured: weasel, cat, hound, antlered stag, boar, rhino, ox under a rail
// platform, wall gecko, digging mole, lure-headed crocodile, leviathan, chained ape, nest-backed turtle and pill
// bug. Each paints one frame in body heights (foot at the origin, facing -x).

#include <cairo.h>

#include "FigureKit.h"

class BeastPlans {
 public:
  static void weasel(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void cat(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void hound(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void stag(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void boar(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void rhino(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void rail_ox(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void gecko(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void mole(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void croc(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void leviathan(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void chained_ape(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void nest_turtle(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void pillbug(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
