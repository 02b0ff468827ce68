/*
 * Draws large pictures straight onto a cairo context, back to front, so the order of calls within
 * a method decides what covers what. The methods keep no state of their own and can run in any
 * order; what they share is the context and the helpers of Ink and IconPainter. Sizes are mostly
 * fractions of the given rectangle or width and height, while the paint sheet and the startup
 * frames use fixed coordinates and clip to each piece. Y grows downward, so heights are subtracted
 * from a base line. The last two methods touch no context and return SVG text.
 */
#include "ScenePainter.h"

#include <algorithm>
#include <cmath>

#include "IconPainter.h"
#include "Ink.h"

namespace {

// The ground point the dressing props are built up from: x in the middle, y on the lower edge,
// which is the larger y.
Vec2 bottom_centre(const Rect& r) {
  return {r.x + r.w / 2, r.end().y};
}

}  // namespace

// Works from the sky forward: each nearer rank starts lower, is darker and has one pillar fewer,
// and its ground covers the feet of the rank behind. Reversing the layers would bury the near
// ranks.
void ScenePainter::title_background(cairo_t* cr, const Rect& r) {
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  Ink::fill_lit(cr, {0.08, 0.11, 0.17, 1}, {0.03, 0.04, 0.06, 1}, r.y, r.end().y);
  cairo_new_path(cr);
  Ink::soft(cr, {r.x + r.w * 0.7, r.y + r.h * 0.25}, r.w * 0.08, r.w * 0.08, {0.9, 0.92, 1, 1}, 0.5);
  // Ranks of ruined arches fading into mist, and one lamp burning at the centre.
  for (int layer = 0; layer < 3; ++layer) {
    // For a height of 1000 the three ground lines lie 620, 740 and 860 below the top edge.
    const double base = r.y + r.h * (0.62 + 0.12 * layer);
    const Color c = Ink::mix({0.15, 0.19, 0.26, 1}, {0.05, 0.06, 0.08, 1}, layer / 2.0);
    for (int i = 0; i < 7 - layer; ++i) {
      // With n = 7 - layer pillars the spacing is width / (n - 1). Only the middle rank is shifted
      // by half a spacing, so its pillars do not line up with those behind.
      const double x = r.x + (i + 0.5 * (layer % 2)) * r.w / (6 - layer);
      const double h = r.h * (0.28 + 0.1 * Ink::hash(i, layer));
      cairo_rectangle(cr, x - 28, base - h, 56, h);
      Ink::set(cr, c);
      cairo_fill(cr);
      // From pi to 2 pi is the upper half circle when y points down. Its centre is midway to the
      // next pillar, and the radius stops 20 short of the half spacing, so the 34-wide stroke
      // overlaps the 28 half-width of the pillar and leaves no gap. The fill before it emptied the
      // path, so no line is drawn to the start of the arc.
      cairo_arc(cr, x + r.w / (6 - layer) / 2, base - h, r.w / (6 - layer) / 2 - 20, M_PI, 2 * M_PI);
      Ink::set(cr, c);
      cairo_set_line_width(cr, 34);
      cairo_stroke(cr);
    }
    // Solid ground from the base line to the bottom edge, in the rank's own colour, hides whatever
    // earlier ranks painted there.
    cairo_rectangle(cr, r.x, base, r.w, r.end().y - base);
    Ink::set(cr, c);
    cairo_fill(cr);
    cairo_rectangle(cr, r.x, base - r.h * 0.1, r.w, r.h * 0.1);
    // The haze is clear at its top and densest at the ground line, and it is laid after the rank
    // so that it veils the feet of the pillars. The next rank is then painted over it.
    cairo_pattern_t* mist = cairo_pattern_create_linear(0, base - r.h * 0.1, 0, base);
    cairo_pattern_add_color_stop_rgba(mist, 0, 0.5, 0.6, 0.7, 0);
    cairo_pattern_add_color_stop_rgba(mist, 1, 0.5, 0.6, 0.7, 0.12);
    cairo_set_source(cr, mist);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this drops only the creator's and the pattern
    // is not leaked once per layer.
    cairo_pattern_destroy(mist);
  }
  const Vec2 lamp = {r.x + r.w * 0.5, r.y + r.h * 0.7};
  // The wide glow goes under the post and the small bright one over its top, so the post stays
  // dark against the light while the flame is not cut by it.
  Ink::soft(cr, lamp, r.w * 0.35, r.h * 0.4, Ink::LAMP, 0.3);
  cairo_rectangle(cr, lamp.x - 6, lamp.y, 12, r.h * 0.22);
  Ink::set(cr, Ink::INK);
  cairo_fill(cr);
  Ink::soft(cr, lamp, 40, 50, {1, 0.95, 0.8, 1}, 0.95);
}

void ScenePainter::title_logo(cairo_t* cr, const Rect& r) {
  const Vec2 c = {r.x + r.w / 2, r.y + r.h / 2};
  Ink::brush(cr, {r.x + r.w * 0.12, c.y + r.h * 0.28}, {c.x, c.y + r.h * 0.18},
             {r.end().x - r.w * 0.12, c.y + r.h * 0.3}, r.h * 0.1, Ink::GOLD, 0.75);
  Ink::soft(cr, {c.x + r.w * 0.1, c.y - r.h * 0.05}, r.w * 0.22, r.h * 0.4, Ink::LAMP, 0.3);
  // Face and size have to be set before the text is measured, because the extents below depend on
  // both. Where the named face is not installed, cairo draws with another one and the measured
  // centring still holds.
  cairo_select_font_face(cr, "Noto Serif CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, r.h * 0.62);
  const char* title = "影灯";
  cairo_text_extents_t ext;
  cairo_text_extents(cr, title, &ext);
  // Centres the inked box rather than the advance width. With a centre of 500, a width of 200 and
  // a bearing of 10, x is 390, and the ink runs from 400 to 600. The y line does the same and then
  // lifts the title by a twentieth of the height.
  const double x = c.x - ext.width / 2 - ext.x_bearing;
  const double y = c.y - ext.height / 2 - ext.y_bearing - r.h * 0.05;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, title);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, r.h * 0.05);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Keeps the glyph path for the fill that follows. The fill covers the inner half of the stroke,
  // so the visible outline is half the line width, and the round joins keep sharp corners of the
  // strokes from growing spikes.
  cairo_stroke_preserve(cr);
  Ink::fill_lit(cr, {1.0, 0.94, 0.78, 1}, {0.82, 0.62, 0.34, 1}, y - ext.height, y);
  // Leaves the caller an empty path, so that the glyphs cannot be painted again by its next fill
  // or stroke.
  cairo_new_path(cr);
}

// Props stand on the lower edge and are laid out in a box of 80% of the width and 92% of the
// height, with the line width tied to the cell's width. An index outside 0 to 6 gives the urn.
void ScenePainter::arena_prop(cairo_t* cr, int index, const Rect& r) {
  const Vec2 b = bottom_centre(r);
  const double w = r.w * 0.8;
  const double h = r.h * 0.92;
  const double lw = r.w * 0.012;
  const Palette p = Ink::palette("courtyard");
  switch (index) {
    case 0: {  // a stone lantern
      cairo_rectangle(cr, b.x - w * 0.12, b.y - h * 0.55, w * 0.24, h * 0.55);
      Ink::part(cr, {0.55, 0.5, 0.42, 1}, b.y - h * 0.55, b.y, lw);
      cairo_rectangle(cr, b.x - w * 0.22, b.y - h * 0.78, w * 0.44, h * 0.23);
      Ink::part(cr, {0.5, 0.45, 0.38, 1}, b.y - h * 0.78, b.y - h * 0.55, lw);
      // The glow comes after the lamp box but before the roof, so it spills over the box while the
      // roof stays dark in front of it.
      Ink::soft(cr, {b.x, b.y - h * 0.66}, w * 0.4, h * 0.25, Ink::LAMP, 0.8);
      Ink::poly(cr, {{b.x - w * 0.32, b.y - h * 0.78}, {b.x, b.y - h * 0.98}, {b.x + w * 0.32, b.y - h * 0.78}});
      Ink::part(cr, {0.4, 0.36, 0.32, 1}, b.y - h, b.y - h * 0.78, lw);
      break;
    }
    case 1: {  // a broken pillar
      Ink::poly(cr, {{b.x - w * 0.2, b.y},
                     {b.x - w * 0.2, b.y - h * 0.75},
                     {b.x, b.y - h * 0.85},
                     {b.x + w * 0.08, b.y - h * 0.7},
                     {b.x + w * 0.2, b.y - h * 0.78},
                     {b.x + w * 0.2, b.y}});
      Ink::part(cr, {0.58, 0.52, 0.44, 1}, b.y - h * 0.85, b.y, lw);
      break;
    }
    case 2: {  // a lamp post
      cairo_rectangle(cr, b.x - w * 0.04, b.y - h * 0.85, w * 0.08, h * 0.85);
      Ink::part(cr, {0.25, 0.22, 0.2, 1}, b.y - h, b.y, lw);
      Ink::soft(cr, {b.x, b.y - h * 0.84}, w * 0.16, w * 0.16, Ink::LAMP, 0.85);
      break;
    }
    case 3: {  // the candle pillar that binds the candle priest
      cairo_rectangle(cr, b.x - w * 0.16, b.y - h * 0.72, w * 0.32, h * 0.72);
      Ink::part(cr, {0.62, 0.56, 0.46, 1}, b.y - h * 0.72, b.y, lw);
      // The slab reaches down to 0.71 h and the shaft up to 0.72 h; the small overlap keeps a seam
      // from showing between them.
      cairo_rectangle(cr, b.x - w * 0.22, b.y - h * 0.78, w * 0.44, h * 0.07);
      Ink::part(cr, {0.5, 0.44, 0.36, 1}, b.y - h * 0.78, b.y - h * 0.71, lw);
      for (int i = -1; i <= 1; ++i) {
        const double cx = b.x + i * w * 0.12;
        // The comparison counts as 0 or 1, so the middle candle tops out at 0.90 h and the outer
        // two at 0.86 h. All three stand on the slab's upper face at 0.78 h.
        const double top = b.y - h * (0.86 + 0.04 * (i == 0));
        cairo_rectangle(cr, cx - w * 0.03, top, w * 0.06, b.y - h * 0.78 - top);
        Ink::part(cr, Ink::PAPER, top, b.y - h * 0.78, lw * 0.6);
        Ink::soft(cr, {cx, top - h * 0.04}, w * 0.12, h * 0.07, Ink::LAMP, 0.95);
      }
      for (int i = 0; i < 3; ++i)
        Ink::brush(cr, {b.x - w * 0.1 + i * w * 0.1, b.y - h * 0.7}, {b.x - w * 0.08 + i * w * 0.1, b.y - h * 0.6},
                   {b.x - w * 0.1 + i * w * 0.1, b.y - h * 0.5}, w * 0.03, Ink::PAPER, 0.8);
      break;
    }
    case 4: {  // a fern
      for (int i = 0; i < 6; ++i) {
        // Straight up is -pi/2, and the six fronds fan out to 0.875 radians on either side of it,
        // in steps of 0.35.
        const double a = -M_PI / 2 + (i - 2.5) * 0.35;
        // The smaller limit wins, so a narrow cell shortens the fronds: the outermost reaches
        // about 0.4 w sideways, inside the half width of 0.5 w.
        const Vec2 tip = b + Vec2::from_angle(a) * std::min(h * 0.78, w * 0.52);
        Ink::brush(cr, b, b + Vec2::from_angle(a - 0.1) * (h * 0.5), tip, w * 0.12,
                   Ink::mix(p.accent, Ink::INK, 0.1 * (i % 3)));
      }
      break;
    }
    case 5: {  // a tuft of grass among pebbles
      for (int i = 0; i < 9; ++i) {
        const double x = b.x + (i - 4) * w * 0.09;
        // Odd blades bend right and even ones left, with three heights in turn, so that neighbours
        // differ.
        Ink::brush(cr, {x, b.y}, {x + w * 0.03, b.y - h * 0.5},
                   {x + w * 0.08 * (i % 2 ? 1 : -1), b.y - h * (0.8 + 0.15 * (i % 3))}, w * 0.05,
                   Ink::mix(p.accent, {0.7, 0.75, 0.4, 1}, 0.15 * (i % 3)));
      }
      // The pebbles come last so that they sit in front of the roots of the blades.
      for (int i = 0; i < 3; ++i) {
        Ink::ellipse(cr, {b.x + (i - 1) * w * 0.3, b.y - h * 0.05}, w * 0.1, h * 0.06);
        Ink::part(cr, {0.5, 0.48, 0.44, 1}, b.y - h * 0.1, b.y, lw * 0.8);
      }
      break;
    }
    case 6: {  // a low fence bar
      cairo_rectangle(cr, b.x - w / 2, b.y - h * 0.35, w, h * 0.12);
      Ink::part(cr, {0.45, 0.34, 0.24, 1}, b.y - h * 0.35, b.y - h * 0.23, lw);
      for (int i = 0; i < 3; ++i) {
        // The offset is a post's left edge. Adding half of the 0.06 w thickness puts the centres
        // at -0.42 w, 0 and 0.42 w, which is symmetrical about the middle.
        cairo_rectangle(cr, b.x - w * 0.45 + i * w * 0.42, b.y - h * 0.5, w * 0.06, h * 0.5);
        Ink::part(cr, {0.42, 0.3, 0.22, 1}, b.y - h * 0.5, b.y, lw);
      }
      break;
    }
    default: {  // an urn
      Ink::blob_path(cr, b.x, b.y - h * 0.3, w * 0.28, h * 0.3, 0.02, 3, 0);
      Ink::part(cr, {0.55, 0.4, 0.3, 1}, b.y - h * 0.6, b.y, lw);
      // The neck starts at 0.58 h, a little below the body's top at 0.6 h, and is painted over it
      // so that the two join.
      cairo_rectangle(cr, b.x - w * 0.12, b.y - h * 0.66, w * 0.24, h * 0.08);
      Ink::part(cr, {0.5, 0.36, 0.28, 1}, b.y - h * 0.66, b.y - h * 0.58, lw);
      break;
    }
  }
}

void ScenePainter::paint_sheet(cairo_t* cr) {
  struct Piece {
    double x, y, w, h;
  };
  // Absolute rectangles on the sheet. The position in this list also picks the look in the switch
  // below, so reordering the entries changes which picture lands where.
  const Piece pieces[8] = {{36, 18, 704, 178},   {792, 22, 722, 171},   {248, 222, 306, 339}, {820, 238, 640, 307},
                           {263, 585, 270, 265}, {1000, 584, 268, 264}, {110, 881, 613, 129}, {812, 920, 660, 43}};
  for (int i = 0; i < 8; ++i) {
    const Piece& p = pieces[i];
    cairo_save(cr);
    cairo_rectangle(cr, p.x + 2, p.y + 2, p.w - 4, p.h - 4);
    // A clip can only be narrowed, so each piece needs its own save and restore; otherwise the
    // second piece would be cut by the first and vanish. The inset of 2 keeps strokes off the
    // piece's edge.
    cairo_clip(cr);
    const Vec2 c = {p.x + p.w / 2, p.y + p.h / 2};
    switch (i) {
      case 0:
      case 1:
      case 6: {  // brush strokes and the capsule: gold ink dragged across
        const Color col = i == 1 ? Color{0.8, 0.82, 0.84, 1} : Ink::GOLD;
        Ink::brush(cr, {p.x + 8, c.y + p.h * 0.05}, {c.x, c.y - p.h * 0.12}, {p.x + p.w - 8, c.y}, p.h * 0.8, col,
                   0.95);
        // Six thin lighter streaks over the broad stroke, from 0.3 of the height above the middle
        // to 0.3 below it.
        for (int k = 0; k < 6; ++k) {
          Ink::brush(cr, {p.x + 20, c.y - p.h * 0.3 + k * p.h * 0.12}, {c.x, c.y - p.h * 0.35 + k * p.h * 0.12},
                     {p.x + p.w - 30, c.y - p.h * 0.3 + k * p.h * 0.12}, p.h * 0.04, Ink::lighter(col, 0.3), 0.35);
        }
        break;
      }
      case 2:
      case 3: {  // paper textures
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        Ink::fill_lit(cr, {0.93, 0.9, 0.82, 1}, {0.8, 0.76, 0.66, 1}, p.y, p.y + p.h);
        cairo_new_path(cr);
        for (int k = 0; k < 160; ++k) {
          // The last argument of the hash separates x, y and the two radii, and i keeps the two
          // papers from having the same blots.
          const Vec2 q = {p.x + Ink::hash(k, i, 1) * p.w, p.y + Ink::hash(k, i, 2) * p.h};
          Ink::soft(cr, q, 6 + 20 * Ink::hash(k, i, 3), 3 + 8 * Ink::hash(k, i, 4), {0.55, 0.5, 0.4, 1}, 0.12);
        }
        break;
      }
      case 4:
      case 5: {  // rings: idle and active
        // The stroke is 12 wide, so its outer edge lies 6 beyond this radius and still 4 inside
        // the shorter side of the piece.
        const double rr = std::min(p.w, p.h) / 2 - 10;
        cairo_arc(cr, c.x, c.y, rr, 0, 2 * M_PI);
        Ink::set(cr, i == 5 ? Ink::GOLD : Color{0.66, 0.74, 0.76, 1}, 0.95);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        // A thinner inner ring, left open by 0.6 radians around angle 0, which is on the right.
        cairo_arc(cr, c.x, c.y, rr - 14, 0.3, 2 * M_PI - 0.3);
        Ink::set(cr, i == 5 ? Ink::GOLD : Color{0.66, 0.74, 0.76, 1}, 0.5);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (i == 5) Ink::soft(cr, c, rr, rr, Ink::GOLD, 0.25);
        break;
      }
      default: {  // a thin rule
        Ink::brush(cr, {p.x + 4, c.y}, {c.x, c.y - 3}, {p.x + p.w - 4, c.y}, p.h * 0.6, Ink::GOLD, 0.8);
        break;
      }
    }
    cairo_restore(cr);
  }
}

// Scattered pale blots give the ragged outline, then a darker mass covers the middle and the
// strokes cross it last.
void ScenePainter::pause_ink(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 26; ++i) {
    const Vec2 c = {w * (0.1 + 0.8 * Ink::hash(i, 81)), h * (0.12 + 0.76 * Ink::hash(i, 82))};
    Ink::soft(cr, c, w * (0.15 + 0.2 * Ink::hash(i, 83)), h * (0.12 + 0.18 * Ink::hash(i, 84)), {0.1, 0.14, 0.2, 1},
              0.5);
  }
  Ink::soft(cr, {w / 2, h / 2}, w * 0.45, h * 0.42, {0.06, 0.09, 0.13, 1}, 0.9);
  for (int i = 0; i < 5; ++i) {
    Ink::brush(cr, {w * 0.08, h * (0.2 + 0.15 * i)}, {w * 0.5, h * (0.15 + 0.16 * i)},
               {w * 0.92, h * (0.22 + 0.14 * i)}, h * 0.09, {0.08, 0.11, 0.16, 1}, 0.6);
  }
}

// Three strokes, each inset further at the ends and set higher: the dark body, a lighter face and
// a thin gold line near the upper edge. The end insets are fixed, the heights scale with h.
void ScenePainter::pause_ribbon(cairo_t* cr, double w, double h) {
  Ink::brush(cr, {8, h * 0.55}, {w / 2, h * 0.38}, {w - 8, h * 0.55}, h * 0.72, {0.18, 0.24, 0.3, 1}, 0.95);
  Ink::brush(cr, {20, h * 0.52}, {w / 2, h * 0.36}, {w - 20, h * 0.52}, h * 0.5, {0.24, 0.31, 0.37, 1}, 0.9);
  Ink::brush(cr, {40, h * 0.3}, {w / 2, h * 0.16}, {w - 40, h * 0.3}, h * 0.03, Ink::GOLD, 0.8);
}

void ScenePainter::modular_background(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  Ink::fill_lit(cr, {0.1, 0.14, 0.18, 1}, {0.04, 0.06, 0.08, 1}, 0, h);
  cairo_new_path(cr);
  for (int i = 0; i < 40; ++i) {
    Ink::soft(cr, {w * Ink::hash(i, 91), h * Ink::hash(i, 92)}, w * 0.1 * (0.5 + Ink::hash(i, 93)), h * 0.08,
              {0.2, 0.3, 0.34, 1}, 0.25);
  }
  Ink::soft(cr, {w * 0.5, h * 0.55}, w * 0.5, h * 0.4, Ink::LAMP, 0.07);
}

void ScenePainter::shadow_core(cairo_t* cr, double w, double h) {
  IconPainter::glyph(cr, Glyph::core, w / 2, h / 2, std::min(w, h) * 0.42, Ink::SHADOW);
}

void ScenePainter::action_symbols(cairo_t* cr, double w, double h) {
  // The radius is 0.4 of the smaller side of a half, so the symbols cannot meet. At 200 by 100 it
  // is 40, and they span 10 to 90 and 110 to 190.
  const double r = std::min(w / 2, h) * 0.4;
  IconPainter::glyph(cr, Glyph::jaws, w * 0.25, h / 2, r, {0.92, 0.5, 0.48, 1});
  IconPainter::glyph(cr, Glyph::dash, w * 0.75, h / 2, r, Ink::SHADOW);
}

void ScenePainter::growth_icons(cairo_t* cr, double w, double h) {
  const IconSpec icons[6] = {
      {Glyph::flame, {0.95, 0.62, 0.4, 1}},    // power
      {Glyph::heart, {0.9, 0.42, 0.45, 1}},    // vitality
      {Glyph::fang, {0.92, 0.72, 0.5, 1}},     // appetite
      {Glyph::target, {0.55, 0.86, 0.78, 1}},  // reach
      {Glyph::vial, {0.6, 0.75, 0.98, 1}},     // reserve
      {Glyph::boot, {0.8, 0.75, 0.55, 1}},     // agility
  };
  const double cw = w / 3;
  const double ch = h / 2;
  for (int i = 0; i < 6; ++i) {
    // i / 3 is a whole-number division made before 0.5 is added, so it gives the row. Icon 4 falls
    // in column 1, row 1, centred at 1.5 cells both ways.
    IconPainter::icon(cr, cw * (i % 3 + 0.5), ch * (i / 3 + 0.5), std::min(cw, ch) * 0.44, icons[i]);
  }
}

void ScenePainter::startup_controls(cairo_t* cr) {
  struct Frame {
    double x, y, w, h;
  };
  const Frame frames[4] = {{472, 112, 528, 400}, {1008, 112, 528, 400}, {12, 560, 528, 400}, {552, 560, 540, 400}};
  for (int i = 0; i < 4; ++i) {
    const Frame& f = frames[i];
    cairo_save(cr);
    cairo_rectangle(cr, f.x + 3, f.y + 3, f.w - 6, f.h - 6);
    cairo_clip(cr);
    // The shadow gathers from a pool on the ground into a rising, lit flame-shape.
    const Vec2 base = {f.x + f.w / 2, f.y + f.h * 0.82};
    // Progress runs 0.25, 0.5, 0.75, 1. As it grows the dark pool narrows, the strands rise from
    // 0.325 to 0.7 of the frame height, and their sideways lean drops to nothing in the last
    // frame.
    const double k = (i + 1) / 4.0;
    Ink::soft(cr, base, f.w * (0.42 - 0.1 * k), f.h * 0.08, {0.05, 0.08, 0.12, 1}, 0.9);
    Ink::soft(cr, base, f.w * 0.3, f.h * 0.06, Ink::SHADOW, 0.2 + 0.4 * k);
    for (int s = -2; s <= 2; ++s) {
      const double lean = s * 0.12 * (1 - k);
      // The strands stand 0.06 of the width apart at the foot, 0.04 at the bend and 0.02 at the
      // tip, which draws them together into one shape.
      Ink::brush(cr, base + Vec2{s * f.w * 0.06, 0}, base + Vec2{s * f.w * 0.04 + lean * 100, -f.h * 0.3 * k},
                 base + Vec2{s * f.w * 0.02, -f.h * (0.2 + 0.5 * k)}, f.w * (0.06 + 0.02 * k), {0.12, 0.16, 0.24, 1},
                 0.9);
    }
    // The last two frames alone get a face: a glow, stronger in the final one, and two eyes 10 to
    // either side of the middle, painted over the strands.
    if (i >= 2) {
      Ink::soft(cr, base + Vec2{0, -f.h * 0.62}, f.w * 0.12, f.w * 0.12, Ink::SHADOW, 0.6 + 0.2 * (i - 2));
      for (int e = 0; e < 2; ++e) {
        cairo_arc(cr, base.x - 10 + e * 20, base.y - f.h * 0.62, 5, 0, 2 * M_PI);
        Ink::set(cr, {0.85, 1, 0.98, 1});
        cairo_fill(cr);
      }
    }
    cairo_restore(cr);
  }
}

// White throughout, with only the opacity changing. It peaks at 0.9 of the radius and is back to
// nothing at the rim, so the disc has no hard edge. The gradient's centre and radius are in view
// box units because of userSpaceOnUse; without it they would be read as multiples of the circle's
// box.
std::string ScenePainter::shadow_disc_svg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
         "  <defs><radialGradient id=\"g\" cx=\"32\" cy=\"32\" r=\"32\" gradientUnits=\"userSpaceOnUse\">\n"
         "    <stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0\"/>\n"
         "    <stop offset=\"0.72\" stop-color=\"#ffffff\" stop-opacity=\"0.12\"/>\n"
         "    <stop offset=\"0.9\" stop-color=\"#ffffff\" stop-opacity=\"0.9\"/>\n"
         "    <stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/>\n"
         "  </radialGradient></defs>\n"
         "  <circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"url(#g)\"/>\n"
         "</svg>\n";
}

// Half of the stroke lies outside the circle, so the knob reaches 11 + 1.25 = 12.25 from the
// centre and stays inside the half size of 14.
std::string ScenePainter::slider_grabber_svg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"28\" height=\"28\" viewBox=\"0 0 28 28\">\n"
         "  <circle cx=\"14\" cy=\"14\" r=\"11\" fill=\"#1b2a33\" stroke=\"#d6b57c\" stroke-width=\"2.5\"/>\n"
         "  <circle cx=\"14\" cy=\"14\" r=\"4.5\" fill=\"#84dbd0\"/>\n"
         "</svg>\n";
}
