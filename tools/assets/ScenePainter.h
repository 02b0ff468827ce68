#pragma once
// Larger pictures: the title backdrop and logo, the courtyard dressing, and the interface pictures (paint
// sheet, pause ink and ribbon, backdrop, core, symbols, growth icons, the shadow's awakening on the splash).
// Reference pixels throughout.

#include <cairo.h>

#include <string>
#include <string_view>

#include "world/logic/SheetRecord.h"

class ScenePainter {
 public:
  static void title_background(cairo_t* cr, const Rect& r);
  static void title_logo(cairo_t* cr, const Rect& r);
  // Courtyard dressing and side-room pieces of `arena_props` (3 is the candle pillar).
  static void arena_prop(cairo_t* cr, int index, const Rect& r);

  static void paint_sheet(cairo_t* cr);  // 1536 x 1024, the eight pieces at their fixed rectangles
  static void pause_ink(cairo_t* cr, double w, double h);
  static void pause_ribbon(cairo_t* cr, double w, double h);
  static void modular_background(cairo_t* cr, double w, double h);
  static void shadow_core(cairo_t* cr, double w, double h);
  static void action_symbols(cairo_t* cr, double w, double h);
  static void growth_icons(cairo_t* cr, double w, double h);
  static void startup_controls(cairo_t* cr);  // 1548 x 972, four awakening frames at fixed rectangles
  // The two vector pictures, as SVG text.
  static std::string shadow_disc_svg();
  static std::string slider_grabber_svg();
};
