#pragma once
// Body plans of the standing folk of the ruins, each known by its outline: the antlered branch marshal, the
// candle-hatted judge, the lunging duelist, the mason under his bundle of stakes, the rock-lifting imp, the tower
// shield, the blade dancer, the broken sentry, the wheel-backed jailer, the mortar golem, the bell-swinging
// guard, the crystal-backed sage, the overseer on stilts, the tide cantor and the anchor grappler.

#include <cairo.h>

#include "FigureKit.h"

class FolkPlans {
 public:
  static void treant(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void judge(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void duelist(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void hunchback(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void imp_thrower(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void tower_shield(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void blade_dancer(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void broken_knight(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void jailer(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void mortar_golem(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void bell_guard(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void crystal_sage(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void stilt_overseer(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void cantor(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
  static void grappler(cairo_t* cr, const FigureLook& l, const FigureMotion& m);
};
