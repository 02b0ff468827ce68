#pragma once
// The shared hand of every painter: the ink-and-lamplight style. Shapes are filled with a lamplit gradient (warm
// light from above and in front, cool shade below), outlined in a brushy blue-black ink, and lit from within by
// soft glows. Also the palettes of the three maps and a hash for deterministic irregularity (no random state: the
// same inputs paint the same pixels).

#include <cairo.h>

#include <string_view>

#include "base/Color.h"
#include "base/Vec2.h"

struct Palette {
  Color body;    // main fill
  Color shade;   // lower fill
  Color accent;  // secondary parts
  Color glow;    // lamplight and eyes
  Color detail;  // markings
};

class Ink {
 public:
  static constexpr Color INK = {0.055, 0.07, 0.095, 1.0};
  static constexpr Color PAPER = {0.93, 0.9, 0.82, 1.0};
  static constexpr Color LAMP = {1.0, 0.78, 0.42, 1.0};
  static constexpr Color SHADOW = {0.52, 0.86, 0.82, 1.0};  // the traveler's shadow energy
  static constexpr Color GOLD = {0.84, 0.71, 0.49, 1.0};

  // The palette of a map id ("courtyard", "corridor", "well"); anything else takes a neutral shadow palette.
  static Palette palette(std::string_view map);

  static void set(cairo_t* cr, const Color& c, double alpha = 1.0);
  static Color mix(const Color& a, const Color& b, double t);
  static Color lighter(const Color& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
  static Color darker(const Color& c, double t) { return mix(c, INK, t); }

  // Fills the current path with a vertical lamplit gradient from `top` (at y0) to `bottom` (at y1), keeping it.
  static void fill_lit(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1);
  // Strokes the current path in ink, `width` in user units, and clears it.
  static void outline(cairo_t* cr, double width);
  // A filled part: lamplit fill, then the ink outline.
  static void part(cairo_t* cr, const Color& base, double y0, double y1, double width);
  // A soft radial glow centred on (x, y) of radius r.
  static void glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha);
  // An ellipse path whose rim wobbles by `wobble` of its radius (`lobes` bumps, phase from `seed`).
  static void blob_path(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int lobes, double seed);
  // A tapered brush stroke along a quadratic curve a -> b bent through c, widest (w) in the middle.
  static void brush(cairo_t* cr, Vec2 a, Vec2 c, Vec2 b, double w, const Color& col, double alpha = 1.0);
  // A polygon path through the points.
  static void poly(cairo_t* cr, std::initializer_list<Vec2> points);
  // An ellipse sub-path (rx, ry at least a hair, so degenerate sizes stay drawable).
  static void ellipse(cairo_t* cr, Vec2 c, double rx, double ry);
  // A soft elliptical glow: radial falloff from `alpha` at the centre through `core` to nothing at the rim.
  static void soft(cairo_t* cr, Vec2 c, double rx, double ry, const Color& col, double alpha, double core = 0.35);
  // A glowing eye: a dark socket and a bright pupil.
  static void eye(cairo_t* cr, double x, double y, double r, const Color& glow);

  // A repeatable pseudo-random value in [0, 1) for the integers given.
  static double hash(int a, int b = 0, int c = 0);
};
