/*
 * Paints icons as a medallion, a main glyph and an optional badge, and maps game ids to the glyphs
 * and colours to use. The for_ functions only build an IconSpec; icon lays out the layers in user
 * units and calls glyph once for the main sign and once more for a badge. glyph works in a unit
 * space where r becomes 1, building paths that stroke and filled ink and then consume. The cairo
 * context is the shared state, and its current path has to be empty between shapes, or leftover
 * segments join the next one.
 */
#include "IconPainter.h"

#include <cmath>

#include "Ink.h"

namespace {

// Lays a wider ink line under the coloured one along the same path, then clears the path. With w =
// 0.16 the ink is 0.304 wide, leaving 0.072 visible on both sides. Callers that put several lines
// in one path get all the ink below all the colour, so crossings stay open.
void stroke(cairo_t* cr, double w, const Color& c) {
  Ink::set(cr, Ink::INK, 0.95);
  cairo_set_line_width(cr, w * 1.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Ink::set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// The ink goes down before the fill, so the fill hides its inner half and a width of 0.12 shows as
// a rim of 0.06.
void filled(cairo_t* cr, const Color& c, double w) {
  Ink::set(cr, Ink::INK, 0.95);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  // The gradient spans the whole glyph height from -1 to 1, so a small shape shows just its own
  // slice of it and parts at different heights stay consistently lit. fill_lit keeps the path,
  // hence the explicit clearing below.
  Ink::fill_lit(cr, Ink::lighter(c, 0.35), c, -1, 1);
  cairo_new_path(cr);
}

}  // namespace

// Expects an empty path and leaves one, since each case ends in a stroke or fill. The transform,
// source and line settings are put back at the end, but cairo does not count the path as saved
// state. A value outside the enum paints nothing.
void IconPainter::glyph(cairo_t* cr, Glyph g, double cx, double cy, double r, const Color& c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Line widths scale along with the coordinates, so a glyph keeps its proportions at any r. The y
  // axis points down: negative y is the top.
  cairo_scale(cr, r, r);
  const double w = 0.16;  // stroke width in glyph units
  switch (g) {
    case Glyph::claw:
      for (int i = -1; i <= 1; ++i) {
        // The three marks are one curve shifted by 0.32: their tops start at x = -0.87, -0.55 and
        // -0.23.
        cairo_move_to(cr, -0.55 + i * 0.32, -0.75);
        cairo_curve_to(cr, -0.2 + i * 0.32, -0.3, -0.1 + i * 0.32, 0.2, 0.3 + i * 0.32, 0.75);
        stroke(cr, w, c);
      }
      break;
    case Glyph::whip:
      cairo_move_to(cr, -0.7, 0.7);
      cairo_curve_to(cr, -0.9, -0.2, 0.6, -0.1, 0.2, 0.3);
      cairo_curve_to(cr, -0.1, 0.6, 0.3, -0.9, 0.8, -0.7);
      stroke(cr, w, c);
      break;
    case Glyph::arrow:
      cairo_move_to(cr, -0.7, 0.7);
      cairo_line_to(cr, 0.6, -0.6);
      stroke(cr, w, c);
      // The head comes after the shaft so that it covers the shaft's round end; the two feathers
      // do the same at the tail.
      Ink::poly(cr, {{0.75, -0.75}, {0.2, -0.6}, {0.6, -0.2}});
      filled(cr, c, 0.12);
      Ink::poly(cr, {{-0.7, 0.7}, {-0.85, 0.35}, {-0.55, 0.45}});
      filled(cr, c, 0.08);
      Ink::poly(cr, {{-0.7, 0.7}, {-0.35, 0.85}, {-0.45, 0.55}});
      filled(cr, c, 0.08);
      break;
    case Glyph::wheel:
      cairo_arc(cr, 0, 0, 0.62, 0, 2 * M_PI);
      stroke(cr, w, c);
      for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * M_PI / 3;
        // Three blades 120 degrees apart, rooted at radius 0.55 just inside the rim's centre line
        // at 0.62 and reaching 0.95. The tip is turned 0.5 radians past the root, which gives the
        // blades their slant.
        Ink::poly(cr, {{std::cos(a) * 0.55, std::sin(a) * 0.55},
                       {std::cos(a + 0.5) * 0.95, std::sin(a + 0.5) * 0.95},
                       {std::cos(a + 0.35) * 0.5, std::sin(a + 0.35) * 0.5}});
        filled(cr, c, 0.08);
      }
      cairo_arc(cr, 0, 0, 0.16, 0, 2 * M_PI);
      filled(cr, c, 0.08);
      break;
    case Glyph::fang:
      Ink::poly(cr, {{-0.6, -0.6}, {-0.05, -0.6}, {-0.32, 0.75}});
      filled(cr, c, 0.1);
      Ink::poly(cr, {{0.05, -0.6}, {0.6, -0.6}, {0.32, 0.45}});
      filled(cr, c, 0.1);
      break;
    case Glyph::heart:
      // Both halves start or end at the bottom point (0, 0.75) and meet at the notch (0, -0.35),
      // so the outline returns to its start.
      cairo_move_to(cr, 0, 0.75);
      cairo_curve_to(cr, -0.9, 0.1, -0.75, -0.8, 0, -0.35);
      cairo_curve_to(cr, 0.75, -0.8, 0.9, 0.1, 0, 0.75);
      filled(cr, c, 0.12);
      break;
    case Glyph::drop:
      cairo_move_to(cr, 0, -0.85);
      cairo_curve_to(cr, 0.25, -0.35, 0.6, -0.05, 0.55, 0.3);
      // The arc begins at (0.55, 0.3), exactly where the curve before it ends. With y pointing
      // down, 0 to pi runs through the bottom and comes out at (-0.55, 0.3) for the left side.
      cairo_arc(cr, 0, 0.3, 0.55, 0, M_PI);
      cairo_curve_to(cr, -0.6, -0.05, -0.25, -0.35, 0, -0.85);
      filled(cr, c, 0.12);
      break;
    case Glyph::flame:
      cairo_move_to(cr, 0, -0.9);
      cairo_curve_to(cr, 0.7, -0.3, 0.7, 0.75, 0, 0.8);
      cairo_curve_to(cr, -0.7, 0.75, -0.6, -0.1, -0.15, -0.35);
      cairo_curve_to(cr, -0.1, -0.05, 0.1, -0.1, 0, -0.9);
      filled(cr, c, 0.12);
      Ink::ellipse(cr, {0, 0.35}, 0.18, 0.28);
      Ink::set(cr, {1, 1, 0.85, 1}, 0.9);
      cairo_fill(cr);
      break;
    case Glyph::eye:
      cairo_move_to(cr, -0.9, 0);
      cairo_curve_to(cr, -0.4, -0.6, 0.4, -0.6, 0.9, 0);
      cairo_curve_to(cr, 0.4, 0.6, -0.4, 0.6, -0.9, 0);
      filled(cr, Ink::PAPER, 0.12);
      // Iris and pupil are painted over the paper-coloured white, from large to small; another
      // order would bury the pupil.
      cairo_arc(cr, 0, 0, 0.28, 0, 2 * M_PI);
      filled(cr, c, 0.06);
      cairo_arc(cr, 0, 0, 0.1, 0, 2 * M_PI);
      Ink::set(cr, Ink::INK);
      cairo_fill(cr);
      break;
    case Glyph::shield:
      Ink::poly(cr, {{-0.65, -0.7}, {0.65, -0.7}, {0.6, 0.1}, {0, 0.85}, {-0.6, 0.1}});
      filled(cr, c, 0.12);
      cairo_move_to(cr, 0, -0.55);
      cairo_line_to(cr, 0, 0.6);
      stroke(cr, 0.08, Ink::PAPER);
      break;
    case Glyph::lamp:
      // The glow has to come first, as the body would otherwise be washed over by it.
      Ink::glow(cr, 0, 0.1, 0.9, Ink::LAMP, 0.5);
      cairo_rectangle(cr, -0.4, -0.45, 0.8, 1.0);
      filled(cr, Ink::mix(c, Ink::LAMP, 0.6), 0.12);
      cairo_move_to(cr, -0.5, -0.5);
      cairo_line_to(cr, 0.5, -0.5);
      // A second move_to puts the cap and the hanger in one path, so one stroke call inks both
      // before colouring either and no ink line cuts across their joint.
      cairo_move_to(cr, 0, -0.5);
      cairo_line_to(cr, 0, -0.85);
      stroke(cr, 0.1, c);
      Ink::ellipse(cr, {0, 0.1}, 0.14, 0.24);
      Ink::set(cr, {1, 1, 0.85, 1});
      cairo_fill(cr);
      break;
    case Glyph::moon:
      cairo_arc(cr, 0, 0, 0.75, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, 0.35, -0.2, 0.6, 2 * M_PI, 0);
      filled(cr, c, 0.1);
      break;
    case Glyph::leaf:
      cairo_move_to(cr, -0.7, 0.7);
      cairo_curve_to(cr, -0.8, -0.3, 0.1, -0.8, 0.75, -0.75);
      cairo_curve_to(cr, 0.7, 0.0, 0.2, 0.8, -0.7, 0.7);
      filled(cr, c, 0.12);
      cairo_move_to(cr, -0.6, 0.6);
      cairo_line_to(cr, 0.5, -0.5);
      stroke(cr, 0.06, Ink::INK);
      break;
    case Glyph::chain:
      for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, -0.5 + i * 0.5, 0.5 - i * 0.5);
        // The links sit at -45, 45 and -45 degrees along the rising diagonal, each overlapping the
        // one before.
        cairo_rotate(cr, -M_PI / 4 + (i % 2) * M_PI / 2);
        Ink::ellipse(cr, {0, 0}, 0.38, 0.2);
        // The finished path survives the restore; only the transform is undone, ready for the next
        // link.
        cairo_restore(cr);
        stroke(cr, 0.12, c);
      }
      break;
    case Glyph::crown:
      Ink::poly(cr, {{-0.8, 0.5}, {-0.8, -0.4}, {-0.4, 0.05}, {0, -0.7}, {0.4, 0.05}, {0.8, -0.4}, {0.8, 0.5}});
      filled(cr, c, 0.12);
      break;
    case Glyph::star:
      cairo_move_to(cr, 0, -0.9);
      for (int i = 1; i < 10; ++i) {
        // Points alternate between radius 0.9 and 0.38 every 36 degrees from the top. The tip at i
        // = 0 is the move_to above, so nine more points and the closing line complete the star.
        const double rr = i % 2 ? 0.38 : 0.9;
        const double a = -M_PI / 2 + i * M_PI / 5;
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
      }
      cairo_close_path(cr);
      filled(cr, c, 0.12);
      break;
    case Glyph::spiral:
      for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        // The angle reaches 4.2 pi, or 2.1 turns, while the radius grows evenly from 0.1 to 0.82.
        // Sixty short segments stand in for the curve and are stroked together as one line.
        const double a = t * 4.2 * M_PI;
        const double rr = 0.1 + 0.72 * t;
        if (i == 0)
          cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
        else
          cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
      }
      stroke(cr, w, c);
      break;
    case Glyph::bell:
      cairo_move_to(cr, -0.65, 0.5);
      cairo_curve_to(cr, -0.5, 0.3, -0.6, -0.7, 0, -0.7);
      cairo_curve_to(cr, 0.6, -0.7, 0.5, 0.3, 0.65, 0.5);
      cairo_close_path(cr);
      filled(cr, c, 0.12);
      cairo_arc(cr, 0, 0.68, 0.14, 0, 2 * M_PI);
      filled(cr, c, 0.08);
      break;
    case Glyph::hourglass:
      Ink::poly(cr, {{-0.55, -0.8}, {0.55, -0.8}, {0.08, 0}, {0.55, 0.8}, {-0.55, 0.8}, {-0.08, 0}});
      filled(cr, Ink::PAPER, 0.12);
      // The sand is filled without ink and stays inside the lower bulb, whose outline is already
      // drawn.
      Ink::poly(cr, {{-0.3, 0.65}, {0.3, 0.65}, {0, 0.3}});
      Ink::set(cr, c);
      cairo_fill(cr);
      break;
    case Glyph::boot:
      Ink::poly(cr, {{-0.4, -0.8}, {0.15, -0.8}, {0.15, 0.2}, {0.8, 0.45}, {0.8, 0.75}, {-0.4, 0.75}});
      filled(cr, c, 0.12);
      cairo_move_to(cr, 0.4, -0.2);
      cairo_line_to(cr, 0.85, -0.45);
      cairo_move_to(cr, 0.45, 0.0);
      cairo_line_to(cr, 0.9, -0.1);
      stroke(cr, 0.08, Ink::SHADOW);
      break;
    case Glyph::seal:
      cairo_move_to(cr, 0.75, 0);
      for (int i = 1; i <= 24; ++i) {
        const double a = i * M_PI / 12;
        // A vertex every 15 degrees with radii 0.66 and 0.78 in turn gives twelve teeth.
        const double rr = i % 2 ? 0.66 : 0.78;
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
      }
      cairo_close_path(cr);
      filled(cr, c, 0.1);
      cairo_arc(cr, 0, 0, 0.38, 0, 2 * M_PI);
      stroke(cr, 0.08, Ink::PAPER);
      break;
    case Glyph::spike:
      Ink::poly(cr, {{-0.25, -0.85}, {0.25, -0.85}, {0.12, 0.4}, {0, 0.9}, {-0.12, 0.4}});
      filled(cr, c, 0.12);
      cairo_rectangle(cr, -0.45, -0.85, 0.9, 0.2);
      filled(cr, c, 0.1);
      break;
    case Glyph::stone:
      Ink::poly(cr, {{-0.75, 0.45}, {-0.55, -0.35}, {0.0, -0.7}, {0.65, -0.3}, {0.75, 0.4}, {0.1, 0.7}});
      filled(cr, c, 0.12);
      cairo_move_to(cr, -0.2, -0.3);
      cairo_line_to(cr, 0.1, 0.1);
      cairo_line_to(cr, 0.0, 0.45);
      // Ink is used for both passes, so the crack reads as one dark line of 1.9 times this width.
      stroke(cr, 0.06, Ink::INK);
      break;
    case Glyph::mirror:
      Ink::ellipse(cr, {0, -0.15}, 0.55, 0.65);
      filled(cr, Ink::lighter(c, 0.4), 0.12);
      cairo_move_to(cr, -0.2, -0.45);
      cairo_line_to(cr, 0.15, -0.15);
      stroke(cr, 0.08, {1, 1, 1, 1});
      // The handle starts at y = 0.5, the lowest point of the ellipse, and is painted last to
      // cover the joint.
      cairo_rectangle(cr, -0.1, 0.5, 0.2, 0.4);
      filled(cr, c, 0.08);
      break;
    case Glyph::core:
      Ink::glow(cr, 0, 0, 0.95, c, 0.6);
      Ink::poly(cr, {{0, -0.85}, {0.55, -0.2}, {0.35, 0.65}, {-0.35, 0.65}, {-0.55, -0.2}});
      filled(cr, c, 0.12);
      Ink::poly(cr, {{0, -0.85}, {0.15, -0.1}, {0, 0.65}, {-0.15, -0.1}});
      // A half-transparent white facet lets the lit body colour show through.
      Ink::set(cr, {1, 1, 1, 1}, 0.55);
      cairo_fill(cr);
      break;
    case Glyph::knot:
      for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The loops lie at 45 and 135 degrees; the second is stroked separately, so its ink passes
        // over the first.
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        Ink::ellipse(cr, {0, 0}, 0.75, 0.3);
        cairo_restore(cr);
        stroke(cr, 0.13, c);
      }
      break;
    case Glyph::vial:
      cairo_rectangle(cr, -0.18, -0.85, 0.36, 0.4);
      filled(cr, Ink::PAPER, 0.1);
      cairo_arc(cr, 0, 0.25, 0.55, 0, 2 * M_PI);
      filled(cr, c, 0.12);
      break;
    case Glyph::bolt:
      Ink::poly(cr, {{0.2, -0.9}, {-0.55, 0.1}, {-0.05, 0.1}, {-0.2, 0.9}, {0.55, -0.15}, {0.05, -0.15}});
      filled(cr, c, 0.12);
      break;
    case Glyph::plus:
      cairo_rectangle(cr, -0.2, -0.75, 0.4, 1.5);
      cairo_rectangle(cr, -0.75, -0.2, 1.5, 0.4);
      // Both bars share one path on purpose: the fill covers the ink where they cross. Filled one
      // by one, the second bar's outline would cut through the first.
      filled(cr, c, 0.1);
      break;
    case Glyph::ring:
      cairo_arc(cr, 0, 0, 0.7, 0, 2 * M_PI);
      stroke(cr, 0.2, c);
      cairo_arc(cr, 0, 0, 0.3, 0, 2 * M_PI);
      stroke(cr, 0.12, c);
      break;
    case Glyph::seed:
      Ink::ellipse(cr, {0, 0.1}, 0.5, 0.68);
      filled(cr, c, 0.12);
      cairo_move_to(cr, 0, -0.55);
      cairo_curve_to(cr, 0.1, -0.85, 0.4, -0.9, 0.55, -0.8);
      // The stalk takes its colour from the courtyard palette and ignores c.
      stroke(cr, 0.1, Ink::palette("courtyard").accent);
      break;
    case Glyph::needle:
      cairo_move_to(cr, -0.7, 0.7);
      cairo_line_to(cr, 0.7, -0.7);
      stroke(cr, 0.1, Ink::PAPER);
      // The thread is drawn after the needle so that it passes in front.
      cairo_move_to(cr, 0.55, -0.55);
      cairo_curve_to(cr, 0.9, 0.2, -0.2, 0.5, -0.5, 0.0);
      cairo_curve_to(cr, -0.7, -0.3, -0.1, -0.7, 0.2, -0.3);
      stroke(cr, 0.08, c);
      break;
    case Glyph::hand:
      Ink::poly(cr, {{-0.5, 0.85},
                     {-0.55, -0.1},
                     {-0.35, -0.7},
                     {-0.2, -0.1},
                     {-0.1, -0.85},
                     {0.05, -0.1},
                     {0.2, -0.8},
                     {0.3, -0.05},
                     {0.55, -0.5},
                     {0.55, 0.4},
                     {0.3, 0.85}});
      filled(cr, c, 0.1);
      break;
    case Glyph::jaws:
      cairo_move_to(cr, -0.8, -0.15);
      cairo_curve_to(cr, -0.6, -0.9, 0.6, -0.9, 0.8, -0.15);
      cairo_line_to(cr, -0.8, -0.15);
      filled(cr, c, 0.1);
      cairo_move_to(cr, -0.8, 0.2);
      cairo_curve_to(cr, -0.6, 0.9, 0.6, 0.9, 0.8, 0.2);
      cairo_line_to(cr, -0.8, 0.2);
      filled(cr, c, 0.1);
      for (int i = 0; i < 4; ++i) {
        // Upper teeth point down at x = -0.5, -0.17, 0.16 and 0.49. The lower ones are shifted by
        // 0.16, about half the spacing, and the two rows overlap in height, so they interlock.
        const double x = -0.5 + i * 0.33;
        Ink::poly(cr, {{x - 0.1, -0.15}, {x, 0.12}, {x + 0.1, -0.15}});
        Ink::set(cr, Ink::PAPER);
        cairo_fill(cr);
        Ink::poly(cr, {{x + 0.06, 0.2}, {x + 0.16, -0.05}, {x + 0.26, 0.2}});
        // The source is still the paper colour, because a fill clears the path but keeps the
        // source.
        cairo_fill(cr);
      }
      break;
    case Glyph::dash:
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -0.85 + i * 0.15, -0.45 + i * 0.45);
        cairo_line_to(cr, 0.2 + i * 0.1, -0.45 + i * 0.45);
        // The lines step to the right and thin out from 0.12 to 0.10 to 0.08 going down.
        stroke(cr, 0.12 - i * 0.02, c);
      }
      cairo_move_to(cr, 0.2, -0.75);
      cairo_curve_to(cr, 0.9, -0.5, 0.9, 0.5, 0.2, 0.75);
      stroke(cr, w, c);
      break;
    case Glyph::candles:
      for (int i = -1; i <= 1; ++i) {
        // The outer candles start 0.2 lower and are 0.2 shorter, so all three stand on y = 0.7.
        // Glow and flame below use the same 0.2 drop and must change with it.
        cairo_rectangle(cr, i * 0.5 - 0.12, -0.1 + std::abs(i) * 0.2, 0.24, 0.8 - std::abs(i) * 0.2);
        filled(cr, Ink::PAPER, 0.08);
        Ink::glow(cr, i * 0.5, -0.3 + std::abs(i) * 0.2, 0.3, Ink::LAMP, 0.7);
        Ink::ellipse(cr, {i * 0.5, -0.28 + std::abs(i) * 0.2}, 0.08, 0.14);
        Ink::set(cr, c);
        cairo_fill(cr);
      }
      // With y pointing down, 27 to 153 degrees is the lower part of the circle, so the arc hangs
      // beneath the candles.
      cairo_arc(cr, 0, 0.2, 0.85, M_PI * 0.15, M_PI * 0.85);
      stroke(cr, 0.08, c);
      break;
    case Glyph::target:
      cairo_arc(cr, 0, 0, 0.7, 0, 2 * M_PI);
      stroke(cr, 0.12, c);
      cairo_arc(cr, 0, 0, 0.3, 0, 2 * M_PI);
      filled(cr, c, 0.08);
      for (int i = 0; i < 4; ++i) {
        const Vec2 d = Vec2::from_angle(i * M_PI / 2);
        // Four ticks run from 0.55 to 0.95 and so cross the ring at 0.7.
        cairo_move_to(cr, d.x * 0.55, d.y * 0.55);
        cairo_line_to(cr, d.x * 0.95, d.y * 0.95);
        stroke(cr, 0.1, c);
      }
      break;
    case Glyph::bowl:
      cairo_move_to(cr, -0.85, -0.05);
      cairo_curve_to(cr, -0.8, 0.8, 0.8, 0.8, 0.85, -0.05);
      cairo_close_path(cr);
      filled(cr, c, 0.12);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 0.3, -0.25);
        cairo_curve_to(cr, i * 0.3 + 0.15, -0.45, i * 0.3 - 0.15, -0.6, i * 0.3, -0.85);
        stroke(cr, 0.07, Ink::PAPER);
      }
      break;
  }
  cairo_restore(cr);
}

// Layers go from back to front, all sized from r. At r = 100 the main glyph gets half-size 58, the
// same with or without the medallion, and the badge does not depend on the medallion either.
void IconPainter::icon(cairo_t* cr, double cx, double cy, double r, const IconSpec& spec, bool medallion) {
  if (medallion) {
    // An ink disc with a rim of the icon's colour and a faint lamplit sheen at the top.
    cairo_arc(cr, cx, cy, r * 0.96, 0, 2 * M_PI);
    Ink::fill_lit(cr, {0.14, 0.19, 0.24, 0.97}, {0.05, 0.07, 0.1, 0.97}, cy - r, cy + r);
    // fill_lit leaves the disc in the path; without this the glow would add its circle to it and
    // fill both.
    cairo_new_path(cr);
    Ink::glow(cr, cx, cy - r * 0.2, r * 0.9, spec.color, 0.22);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
    Ink::set(cr, Ink::mix(spec.color, Ink::GOLD, 0.35), 0.95);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    // The outer ink line ends at 0.97 + 0.02 = 0.99 r, so the medallion stays within its radius.
    cairo_arc(cr, cx, cy, r * 0.97, 0, 2 * M_PI);
    Ink::set(cr, Ink::INK);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
  }
  glyph(cr, spec.glyph, cx, cy, r * 0.58, spec.color);
  if (spec.has_badge) {
    const double br = r * 0.32;
    // At r = 100 the badge centre is 58 right and 58 down with radius 32. It reaches 90 along both
    // axes, inside the icon's square, but sticks out past the round rim on the diagonal.
    const double bx = cx + r * 0.58;
    const double by = cy + r * 0.58;
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    // An opaque backing hides the medallion and main glyph beneath, keeping the small badge
    // legible.
    Ink::set(cr, {0.07, 0.09, 0.12, 1});
    cairo_fill_preserve(cr);
    Ink::set(cr, spec.badge_color);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    glyph(cr, spec.badge, bx, by, br * 0.62, spec.badge_color);
  }
}

IconSpec IconPainter::for_weapon(int form) {
  const Glyph glyphs[4] = {Glyph::claw, Glyph::whip, Glyph::arrow, Glyph::wheel};
  const Color colours[4] = {{0.93, 0.52, 0.5, 1}, {0.68, 0.6, 0.95, 1}, {0.55, 0.86, 0.78, 1}, {0.95, 0.8, 0.45, 1}};
  // Clamped before indexing: -1 becomes 0 (claw) and 7 becomes 3 (wheel).
  const int f = form < 0 ? 0 : (form > 3 ? 3 : form);
  return {glyphs[f], colours[f]};
}

IconSpec IconPainter::for_relic(std::string_view id) {
  struct Row {
    std::string_view id;
    Glyph glyph;
    Color color;
  };
  // Built once and scanned in order for an exact match. The ids view string literals, which live
  // as long as the program.
  static const Row rows[] = {
      {"fang", Glyph::fang, {0.92, 0.42, 0.4, 1}},         {"stitch", Glyph::needle, {0.9, 0.55, 0.6, 1}},
      {"embryo", Glyph::seed, {0.7, 0.55, 0.9, 1}},        {"cinder", Glyph::vial, {0.55, 0.85, 0.5, 1}},
      {"knot", Glyph::knot, {0.6, 0.7, 0.95, 1}},          {"shard", Glyph::star, {0.6, 0.9, 0.95, 1}},
      {"wick", Glyph::flame, {1.0, 0.72, 0.35, 1}},        {"bell", Glyph::bell, {0.9, 0.78, 0.5, 1}},
      {"return_core", Glyph::spiral, {0.5, 0.9, 0.85, 1}}, {"boots", Glyph::boot, {0.75, 0.6, 0.45, 1}},
      {"armor", Glyph::shield, {0.7, 0.75, 0.8, 1}},       {"pendant", Glyph::drop, {0.6, 0.8, 1.0, 1}},
      {"decoy_seal", Glyph::seal, {0.75, 0.6, 0.95, 1}},   {"breach_spike", Glyph::spike, {0.9, 0.6, 0.4, 1}},
      {"drift_stone", Glyph::stone, {0.6, 0.75, 0.7, 1}},  {"mirror_lantern", Glyph::mirror, {0.7, 0.95, 1.0, 1}},
      {"vow_seal", Glyph::seal, {0.85, 0.35, 0.35, 1}},    {"echo_hourglass", Glyph::hourglass, {0.85, 0.75, 0.5, 1}},
  };
  for (const auto& r : rows) {
    if (r.id == id) return {r.glyph, r.color};
  }
  // An unknown id gets a plain grey ring instead of an error.
  return {Glyph::ring, {0.8, 0.8, 0.8, 1}};
}

// Ids come in two shapes. "mix_claw_predator" gives the claw with a fang badge, and
// "mix_predator_corrosion" a fang with a drop badge; "whip_sever" gives the whip with a gold
// spike. Names that match no case fall back to the lamp, the wheel or the spiral, so a misspelt id
// still yields an icon.
IconSpec IconPainter::for_build(std::string_view id) {
  // Builds show their weapon (or first route) with the route they add as a badge.
  const auto route = [](std::string_view r) -> IconSpec {
    if (r == "predator") return {Glyph::fang, {0.92, 0.42, 0.4, 1}};
    if (r == "corrosion") return {Glyph::drop, {0.55, 0.85, 0.5, 1}};
    return {Glyph::lamp, {0.62, 0.9, 0.88, 1}};
  };
  const auto weapon = [](std::string_view w) -> int {
    return w == "claw" ? 0 : (w == "whip" ? 1 : (w == "arrow" ? 2 : 3));
  };
  // Tested first, because the weapon lookup would take "mix" for the wheel.
  if (id.substr(0, 4) == "mix_") {
    const std::string_view rest = id.substr(4);
    const size_t cut = rest.find('_');
    const std::string_view a = rest.substr(0, cut);
    const std::string_view b = rest.substr(cut + 1);
    // The check is needed since weapon() returns 3 for any other word, which would turn a route
    // into a wheel.
    const bool first_is_weapon = a == "claw" || a == "whip" || a == "arrow" || a == "wheel";
    IconSpec spec = first_is_weapon ? for_weapon(weapon(a)) : route(a);
    const IconSpec badge = route(b);
    spec.has_badge = true;
    spec.badge = badge.glyph;
    spec.badge_color = badge.color;
    return spec;
  }
  const size_t cut = id.find('_');
  IconSpec spec = for_weapon(weapon(id.substr(0, cut)));
  // Without an underscore cut is npos and cut + 1 wraps to 0, so the whole id serves as both
  // weapon and kind: "whip" gets the whip with the spiral badge.
  const std::string_view kind = id.substr(cut + 1);
  spec.has_badge = true;
  spec.badge_color = Ink::GOLD;
  if (kind == "fan")
    spec.badge = Glyph::star;
  else if (kind == "break")
    spec.badge = Glyph::stone;
  else if (kind == "net")
    spec.badge = Glyph::knot;
  else if (kind == "sever")
    spec.badge = Glyph::spike;
  else if (kind == "forest")
    spec.badge = Glyph::leaf;
  else if (kind == "seek")
    spec.badge = Glyph::eye;
  else if (kind == "anchor")
    spec.badge = Glyph::ring;
  else
    spec.badge = Glyph::spiral;
  return spec;
}
