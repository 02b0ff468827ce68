#pragma once
// The shared hand of the monster painters: the colours a figure is painted in, what its pose asks of its body
// (lean, reach, open mouth or wings, walk phase), and the parts every body plan is built from (tapered limbs,
// jointed legs, glowing eyes, spikes, leaves, flames, lamps, chains). A figure is painted in body heights: the
// foot at the origin, one unit tall, facing -x (the enemy pictures face left), y growing downward.

#include <cairo.h>

#include <initializer_list>

#include "Ink.h"

// The colours of one figure, taken from its row of the figure book.
struct FigureLook {
  Color body;        // main fill, the value that must stand out from the floor
  Color belly;       // underside and soft parts
  Color accent;      // horns, shells, props
  Color glow;        // eyes and inner light
  double lw = 0.03;  // ink width in body heights
  int rank = 0;      // 0 normal, 1 elite, 2 boss
};

// What a frame asks of a body.
struct FigureMotion {
  double lean = 0.0;    // forward lean, radians
  double squash = 1.0;  // vertical scale of the body
  double reach = 0.0;   // -1 drawn back (wind-up) .. 1 thrust forward (strike)
  double glow = 0.35;   // inner light 0..1
  double step = 0.0;    // walk phase in radians
  double open = 0.0;    // mouth, wings, petals 0..1
  double clock = 0.0;   // a frame's phase for things that drift on their own (0..1)
  bool walk = false;
  bool broken = false;

  // The swing of a limb on the walk (phase offset in radians), 0 when standing.
  double swing(double offset) const;
  // The lift of a foot on the walk, 0..1.
  double lift(double offset) const;
};

class FigureKit {
 public:
  // Fills the current path lit from above in `base` and outlines it in ink.
  static void part(cairo_t* cr, const FigureLook& l, const Color& base, double y0, double y1, double width = 1.0);
  // The same without the gradient: a flat tone (small marks read better flat).
  static void flat(cairo_t* cr, const FigureLook& l, const Color& base, double width = 1.0);
  // A tapered capsule from a (width w0) to b (width w1).
  static void limb(cairo_t* cr, const FigureLook& l, Vec2 a, Vec2 b, double w0, double w1, const Color& c);
  // A two-segment leg from hip to foot bending its knee to the side of `bend` (+1 forward, -1 back) by `depth`.
  static void leg(cairo_t* cr, const FigureLook& l, Vec2 hip, Vec2 foot, double bend, double depth, double w,
                  const Color& c);
  // A chain of segments through the points, each a capsule, thinning from w0 to w1.
  static void tail(cairo_t* cr, const FigureLook& l, std::initializer_list<Vec2> points, double w0, double w1,
                   const Color& c);
  // A closed smooth shape through the points (Catmull-Rom), filled and outlined.
  static void smooth(cairo_t* cr, std::initializer_list<Vec2> points);
  // A polygon path.
  static void poly(cairo_t* cr, std::initializer_list<Vec2> points) { Ink::poly(cr, points); }
  static void ellipse(cairo_t* cr, Vec2 c, double rx, double ry) { Ink::ellipse(cr, c, rx, ry); }
  static void circle(cairo_t* cr, Vec2 c, double r);

  // Glowing eyes: `n` in a row from `c` along `step`.
  static void eyes(cairo_t* cr, const FigureLook& l, Vec2 c, double r, int n, Vec2 step, double glow);
  // Thorns around an arc of a circle.
  static void spikes(cairo_t* cr, const FigureLook& l, Vec2 c, double r, int n, double len, double from, double to,
                     const Color& col);
  // A pointed leaf from `base` along `dir`.
  static void leaf(cairo_t* cr, const FigureLook& l, Vec2 base, Vec2 dir, double len, double width, const Color& col);
  // A candle flame standing on `base`, `h` tall, swaying by `sway`.
  static void flame(cairo_t* cr, Vec2 base, double h, double glow, double sway);
  // A caged lamp centred on `c`.
  static void lamp(cairo_t* cr, const FigureLook& l, Vec2 c, double r, double glow);
  // Chain links from a to b.
  static void chain(cairo_t* cr, const FigureLook& l, Vec2 a, Vec2 b, int links, const Color& col);
  // A streak of motion (a swish) along a quadratic curve, pale and tapering.
  static void swish(cairo_t* cr, Vec2 a, Vec2 c, Vec2 b, double w, const Color& col, double alpha);
  // An ink stroke (open path) of width w.
  static void stroke(cairo_t* cr, std::initializer_list<Vec2> points, double w, const Color& col, double alpha = 1.0);
};
