/*
 * Paints ruined scenery for three maps, with small props chosen by row and column and tall pillars
 * chosen by one index. Both entry points turn the target rectangle into a Frame, whose origin is
 * the middle of the lower edge, and sizes are then fractions of its width and height, so a prop
 * scales with its rectangle. Shapes are laid down back to front: a path is built on the shared
 * Cairo context, inked, and partly covered by the next one. Because that context carries the
 * current path from call to call, a path has to be consumed before an unrelated one begins.
 */
#include "RuinPainter.h"

#include <algorithm>
#include <cmath>

#include "Ink.h"

namespace {

constexpr Color PLASTER = {0.74, 0.66, 0.54, 1};
constexpr Color BRICK = {0.62, 0.38, 0.28, 1};
constexpr Color TILE = {0.28, 0.27, 0.3, 1};
constexpr Color MOSS = {0.36, 0.46, 0.22, 1};
constexpr Color ASHLAR = {0.54, 0.56, 0.6, 1};
constexpr Color IRON = {0.34, 0.33, 0.36, 1};
constexpr Color RUST = {0.62, 0.38, 0.22, 1};
constexpr Color WET = {0.36, 0.48, 0.5, 1};
constexpr Color WOOD = {0.46, 0.36, 0.26, 1};
constexpr Color ROPE = {0.7, 0.62, 0.44, 1};

// Cairo's y grows downward, so a point at height t above the foot is b.y - t; heights are
// subtracted throughout.
struct Frame {
  Vec2 b;       // the foot: middle of the lower edge
  double w, h;  // the room above it
  double lw;    // ink width
};

// Ink grows with the width but never falls below 2: a rectangle 100 wide gets 2, one 300 wide gets
// 3.6.
Frame frame_of(const Rect& r) {
  return {{r.x + r.w / 2, r.end().y}, r.w, r.h, std::max(2.0, r.w * 0.012)};
}

// x0 and x1 are offsets from the middle, y0 and y1 heights above the foot with y1 the greater. The
// flip makes y1 the top edge: with the foot at 200, heights 0 to 50 cover y from 150 to 200.
// Ink::part then takes the same top and bottom.
void box(cairo_t* cr, const Frame& f, double x0, double y0, double x1, double y1, const Color& c) {
  cairo_rectangle(cr, f.b.x + x0, f.b.y - y1, x1 - x0, y1 - y0);
  Ink::part(cr, c, f.b.y - y1, f.b.y - y0, f.lw);
}

// Draws the joints of a wall in the box's coordinates. `rows` courses need rows - 1 level lines,
// so 3 rows give two, and fewer than 2 rows give none. The lines and uprights form one path with a
// single stroke, so translucent ink doesn't darken where they cross. A path left pending by the
// caller would be stroked along with them.
void courses(cairo_t* cr, const Frame& f, double x0, double x1, double y0, double y1, int rows, double alpha) {
  for (int i = 1; i < rows; ++i) {
    const double y = f.b.y - (y0 + (y1 - y0) * i / rows);
    cairo_move_to(cr, f.b.x + x0, y);
    cairo_line_to(cr, f.b.x + x1, y);
    for (int k = 0; k < 4; ++k) {
      // Odd lines shift their uprights by half a stone to break the bond: at odd i they stand at
      // 0.1875, 0.4375, 0.6875 and 0.9375 of the width, at even i at 0.0625, 0.3125, 0.5625 and
      // 0.8125.
      const double x = f.b.x + x0 + (x1 - x0) * (k + 0.5 * (i % 2) + 0.25) / 4.0;
      if (x > f.b.x + x1) continue;
      cairo_move_to(cr, x, y);
      // Uprights rise from their line into the course above it, so the lowest course stays without
      // any.
      cairo_line_to(cr, x, y - (y1 - y0) / rows);
    }
  }
  Ink::set(cr, Ink::INK, alpha);
  cairo_set_line_width(cr, f.lw * 0.6);
  cairo_stroke(cr);
}

// Subtracting 0.5 centres the tufts on the foot for hash values from 0 to 1. Callers pass
// different seeds so that their tufts need not fall in the same places.
void moss(cairo_t* cr, const Frame& f, int n, double width, int seed) {
  for (int i = 0; i < n; ++i) {
    const double x = (Ink::hash(i, seed) - 0.5) * width;
    Ink::soft(cr, f.b + Vec2{x, -f.h * 0.04}, f.w * 0.08, f.h * 0.04, MOSS, 0.8);
  }
}

// ---- the courtyard: plaster, brick, tile and the remnant lamps ----

void courtyard(cairo_t* cr, const Frame& f, int column) {
  // The body takes 86% of the room, which leaves space for overhangs: the coping in case 0 is 1.12
  // w wide, or about 96% of the rectangle.
  const double w = f.w * 0.86;
  switch (column) {
    case 0: {  // a plastered garden wall under a coping of dark roof tiles, the plaster fallen off in patches
      const double top = f.h * 0.62;
      box(cr, f, -w / 2, 0, w / 2, top, PLASTER);
      Ink::blob_path(cr, f.b.x - w * 0.18, f.b.y - top * 0.45, w * 0.14, top * 0.16, 0.2, 4, 1);
      Ink::part(cr, BRICK, f.b.y - top * 0.6, f.b.y - top * 0.3, f.lw * 0.8);
      // A copy of the frame with its foot moved to the patch's middle lets courses use offsets
      // centred on the patch. The ranges are a little smaller than the blob's radii, to hold the
      // joints to the bare brick.
      courses(cr, {f.b + Vec2{-w * 0.18, 0}, f.w, f.h, f.lw}, -w * 0.12, w * 0.12, top * 0.32, top * 0.58, 3, 0.5);
      Ink::poly(cr, {f.b + Vec2{-w * 0.56, -top}, f.b + Vec2{-w * 0.48, -top - f.h * 0.14},
                     f.b + Vec2{w * 0.48, -top - f.h * 0.14}, f.b + Vec2{w * 0.56, -top}});
      Ink::part(cr, TILE, f.b.y - top - f.h * 0.14, f.b.y - top, f.lw);
      // Nine ribs need eight gaps, hence the division by 8: they run from -0.5 w to 0.5 w. They
      // gather in one path and are stroked after the loop.
      for (int i = 0; i < 9; ++i) {
        const double x = f.b.x - w * 0.5 + w * i / 8.0;
        cairo_move_to(cr, x, f.b.y - top);
        cairo_line_to(cr, x + w * 0.01, f.b.y - top - f.h * 0.13);
      }
      Ink::set(cr, Ink::INK, 0.6);
      cairo_set_line_width(cr, f.lw * 0.7);
      cairo_stroke(cr);
      moss(cr, f, 4, w, 3);
      break;
    }
    case 1: {  // a clipped box hedge on a low stone kerb
      box(cr, f, -w / 2, 0, w / 2, f.h * 0.1, {0.6, 0.55, 0.46, 1});
      // The blobs stand 0.2 w apart with a radius of 0.14 w, so neighbours overlap into one mass.
      // Their nominal foot at 0.08 h lies below the kerb's top at 0.1 h, which hides any gap
      // between them.
      for (int i = 0; i < 5; ++i) {
        Ink::blob_path(cr, f.b.x - w * 0.4 + w * 0.2 * i, f.b.y - f.h * 0.3, w * 0.14, f.h * 0.22, 0.12, 6, i);
        Ink::part(cr, Ink::mix(MOSS, {0.5, 0.6, 0.3, 1}, 0.2 * (i % 3)), f.b.y - f.h * 0.52, f.b.y - f.h * 0.08, f.lw);
      }
      break;
    }
    case 2: {  // the wall's corner: a post under a small roof of its own
      box(cr, f, -w * 0.18, 0, w * 0.18, f.h * 0.7, PLASTER);
      // Starts at the post's right edge, so the lower wall abuts it without overlapping.
      box(cr, f, w * 0.18, 0, w * 0.48, f.h * 0.45, Ink::darker(PLASTER, 0.15));
      Ink::poly(cr, {f.b + Vec2{-w * 0.32, -f.h * 0.7}, f.b + Vec2{0, -f.h * 0.9}, f.b + Vec2{w * 0.32, -f.h * 0.7}});
      Ink::part(cr, TILE, f.b.y - f.h * 0.9, f.b.y - f.h * 0.7, f.lw);
      break;
    }
    case 3: {  // a square brick pier topped with a stone ball
      box(cr, f, -w * 0.26, 0, w * 0.26, f.h * 0.56, BRICK);
      courses(cr, f, -w * 0.26, w * 0.26, 0, f.h * 0.56, 6, 0.45);
      box(cr, f, -w * 0.32, f.h * 0.56, w * 0.32, f.h * 0.63, {0.64, 0.58, 0.48, 1});
      // Centre 0.72 h less radius 0.09 h is 0.63 h, the top of the cap below; change one of the
      // three and the ball floats or sinks.
      Ink::ellipse(cr, f.b + Vec2{0, -f.h * 0.72}, w * 0.14, f.h * 0.09);
      Ink::part(cr, {0.7, 0.64, 0.54, 1}, f.b.y - f.h * 0.81, f.b.y - f.h * 0.63, f.lw);
      break;
    }
    case 4: {  // broken roof tiles and bricks in the weeds
      for (int i = 0; i < 6; ++i) {
        const Vec2 c = f.b + Vec2{(i - 2.5) * w * 0.15, -f.h * (0.06 + 0.05 * (i % 2))};
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, (Ink::hash(i, 9) - 0.5) * 1.2);
        cairo_rectangle(cr, -w * 0.08, -f.h * 0.04, w * 0.16, f.h * 0.08);
        // Cairo's path is not part of the saved state, so the tilted rectangle survives the
        // restore. Inking after it keeps the line width and the top and bottom y in untilted
        // coordinates.
        cairo_restore(cr);
        Ink::part(cr, i % 2 ? BRICK : TILE, c.y - f.h * 0.06, c.y + f.h * 0.06, f.lw);
      }
      for (int i = 0; i < 5; ++i) {
        const double x = f.b.x + (i - 2) * w * 0.2;
        Ink::brush(cr, {x, f.b.y}, {x + w * 0.02, f.b.y - f.h * 0.15}, {x + w * 0.05, f.b.y - f.h * 0.26}, w * 0.03,
                   MOSS);
      }
      break;
    }
    default: {  // the emblem: a stone lantern with its lamp still lit
      box(cr, f, -w * 0.09, 0, w * 0.09, f.h * 0.42, {0.62, 0.58, 0.5, 1});
      box(cr, f, -w * 0.2, f.h * 0.42, w * 0.2, f.h * 0.48, {0.58, 0.54, 0.46, 1});
      box(cr, f, -w * 0.15, f.h * 0.48, w * 0.15, f.h * 0.68, {0.6, 0.56, 0.48, 1});
      // The halo goes over the lamp housing but under the pane, so the pane keeps its full colour;
      // the roof then covers the halo's upper part.
      Ink::soft(cr, f.b + Vec2{0, -f.h * 0.58}, w * 0.28, f.h * 0.18, Ink::LAMP, 0.6);
      cairo_rectangle(cr, f.b.x - w * 0.08, f.b.y - f.h * 0.64, w * 0.16, f.h * 0.12);
      Ink::set(cr, {1, 0.86, 0.5, 1});
      cairo_fill(cr);
      Ink::poly(cr, {f.b + Vec2{-w * 0.3, -f.h * 0.68}, f.b + Vec2{0, -f.h * 0.86}, f.b + Vec2{w * 0.3, -f.h * 0.68}});
      Ink::part(cr, {0.5, 0.47, 0.42, 1}, f.b.y - f.h * 0.86, f.b.y - f.h * 0.68, f.lw);
      box(cr, f, -w * 0.04, f.h * 0.86, w * 0.04, f.h * 0.92, {0.5, 0.47, 0.42, 1});
      moss(cr, f, 3, w * 0.4, 7);
      break;
    }
  }
}

// ---- the corridor: ashlar, iron rails and ore ----

void corridor(cairo_t* cr, const Frame& f, int column) {
  const double w = f.w * 0.86;
  switch (column) {
    case 0: {  // a wall of great cut blocks under a cornice, one block split, a streak of rust
      const double top = f.h * 0.78;
      box(cr, f, -w / 2, 0, w / 2, top, ASHLAR);
      courses(cr, f, -w / 2, w / 2, 0, top, 3, 0.6);
      box(cr, f, -w * 0.54, top, w * 0.54, top + f.h * 0.07, Ink::lighter(ASHLAR, 0.1));
      Ink::brush(cr, f.b + Vec2{w * 0.2, -top}, f.b + Vec2{w * 0.22, -top * 0.6}, f.b + Vec2{w * 0.19, -top * 0.2},
                 w * 0.05, RUST, 0.6);
      // The crack starts at the wall's top edge and is left an open path, since it needs a line
      // and no fill.
      cairo_move_to(cr, f.b.x - w * 0.1, f.b.y - top);
      cairo_line_to(cr, f.b.x - w * 0.05, f.b.y - top * 0.66);
      cairo_line_to(cr, f.b.x - w * 0.12, f.b.y - top * 0.4);
      Ink::outline(cr, f.lw * 1.1);
      break;
    }
    case 1: {  // a fallen column drum lying on its side
      const Vec2 c = f.b + Vec2{0, -f.h * 0.2};
      // The body ends at 0.3 w, where the ellipse for the near face is centred. That face must
      // come last, because it hides the straight edge and the ends of the flutes.
      cairo_rectangle(cr, c.x - w * 0.36, c.y - f.h * 0.18, w * 0.66, f.h * 0.36);
      Ink::part(cr, ASHLAR, c.y - f.h * 0.18, c.y + f.h * 0.18, f.lw);
      for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, c.x - w * 0.36, c.y - f.h * 0.18 + f.h * 0.09 * i);
        cairo_line_to(cr, c.x + w * 0.3, c.y - f.h * 0.18 + f.h * 0.09 * i);
      }
      Ink::set(cr, Ink::INK, 0.4);
      cairo_set_line_width(cr, f.lw * 0.6);
      cairo_stroke(cr);
      Ink::ellipse(cr, c + Vec2{w * 0.3, 0}, w * 0.1, f.h * 0.18);
      Ink::part(cr, Ink::lighter(ASHLAR, 0.15), c.y - f.h * 0.18, c.y + f.h * 0.18, f.lw);
      break;
    }
    case 2: {  // a stack of bent rails on their sleepers
      // Sleepers reach 0.1 h. The lower rail's centre is at 0.14 h and its inked half-width is
      // 0.035 h, so it rests just above them.
      for (int i = 0; i < 3; ++i) box(cr, f, -w * 0.44 + w * 0.32 * i, 0, -w * 0.28 + w * 0.32 * i, f.h * 0.1, WOOD);
      for (int k = 0; k < 2; ++k) {
        const double y = f.b.y - f.h * (0.14 + 0.1 * k);
        cairo_move_to(cr, f.b.x - w * 0.48, y);
        cairo_line_to(cr, f.b.x + w * 0.2, y);
        cairo_line_to(cr, f.b.x + w * 0.46, y - f.h * 0.3);
        Ink::set(cr, Ink::INK);
        cairo_set_line_width(cr, f.h * 0.07);
        // The preserved path is stroked twice, wide in ink and then narrower in iron, which leaves
        // an ink rim of 0.015 h on either side. The second stroke consumes the path, so the next
        // rail starts clean.
        cairo_stroke_preserve(cr);
        Ink::set(cr, IRON);
        cairo_set_line_width(cr, f.h * 0.04);
        cairo_stroke(cr);
      }
      break;
    }
    case 3: {  // a square pillar base bound with an iron band
      box(cr, f, -w * 0.26, 0, w * 0.26, f.h * 0.62, ASHLAR);
      // The band is slightly wider than the pillar so that it stands proud of it. Its middle, 0.32
      // h, is the height of the rivets below.
      box(cr, f, -w * 0.28, f.h * 0.28, w * 0.28, f.h * 0.36, IRON);
      for (int i = -1; i <= 1; ++i) {
        Ink::ellipse(cr, f.b + Vec2{i * w * 0.16, -f.h * 0.32}, w * 0.02, w * 0.02);
        Ink::set(cr, RUST);
        cairo_fill(cr);
      }
      box(cr, f, -w * 0.32, f.h * 0.62, w * 0.32, f.h * 0.7, Ink::lighter(ASHLAR, 0.1));
      break;
    }
    case 4: {  // the emblem: the spring of a broken arch with a glowing ore crystal set in it
      // The outline climbs the outer left side, follows the upper curve to the break at the right,
      // and returns along the underside to the inner side of the leg. Reversing one part would
      // make the outline cross itself.
      cairo_move_to(cr, f.b.x - w * 0.46, f.b.y);
      cairo_line_to(cr, f.b.x - w * 0.46, f.b.y - f.h * 0.5);
      cairo_curve_to(cr, f.b.x - w * 0.44, f.b.y - f.h * 0.82, f.b.x - w * 0.1, f.b.y - f.h * 0.92, f.b.x + w * 0.3,
                     f.b.y - f.h * 0.9);
      cairo_line_to(cr, f.b.x + w * 0.36, f.b.y - f.h * 0.72);
      cairo_curve_to(cr, f.b.x + w * 0.0, f.b.y - f.h * 0.7, f.b.x - w * 0.22, f.b.y - f.h * 0.6, f.b.x - w * 0.22,
                     f.b.y - f.h * 0.4);
      cairo_line_to(cr, f.b.x - w * 0.22, f.b.y);
      cairo_close_path(cr);
      Ink::part(cr, ASHLAR, f.b.y - f.h * 0.92, f.b.y, f.lw);
      // -0.34 w is the middle of the leg, which spans -0.46 w to -0.22 w. The crystal's radii use
      // w on both axes, so it keeps its shape when the height changes.
      const Vec2 ore = f.b + Vec2{-w * 0.34, -f.h * 0.6};
      Ink::soft(cr, ore, w * 0.16, w * 0.16, {1, 0.6, 0.3, 1}, 0.6);
      Ink::poly(cr,
                {ore + Vec2{0, -w * 0.08}, ore + Vec2{w * 0.05, 0}, ore + Vec2{0, w * 0.08}, ore + Vec2{-w * 0.05, 0}});
      Ink::part(cr, {1, 0.62, 0.32, 1}, ore.y - w * 0.08, ore.y + w * 0.08, f.lw * 0.7);
      break;
    }
    default: {  // a fluted column broken off at the top
      cairo_move_to(cr, f.b.x - w * 0.18, f.b.y);
      cairo_line_to(cr, f.b.x - w * 0.18, f.b.y - f.h * 0.72);
      cairo_line_to(cr, f.b.x - w * 0.04, f.b.y - f.h * 0.8);
      cairo_line_to(cr, f.b.x + w * 0.06, f.b.y - f.h * 0.7);
      cairo_line_to(cr, f.b.x + w * 0.18, f.b.y - f.h * 0.76);
      cairo_line_to(cr, f.b.x + w * 0.18, f.b.y);
      cairo_close_path(cr);
      Ink::part(cr, ASHLAR, f.b.y - f.h * 0.8, f.b.y, f.lw);
      // The flutes stop at 0.68 h, below the lowest point of the break at 0.7 h, so none pokes out
      // of the stone. Their feet at 0.04 h vanish under the base, which is drawn last and reaches
      // 0.07 h.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, f.b.x + i * w * 0.09, f.b.y - f.h * 0.04);
        cairo_line_to(cr, f.b.x + i * w * 0.09, f.b.y - f.h * 0.68);
      }
      Ink::set(cr, Ink::INK, 0.45);
      cairo_set_line_width(cr, f.lw * 0.8);
      cairo_stroke(cr);
      box(cr, f, -w * 0.24, 0, w * 0.24, f.h * 0.07, Ink::lighter(ASHLAR, 0.08));
      break;
    }
  }
}

// ---- the well: wet stone, rope and water ----

void well(cairo_t* cr, const Frame& f, int column) {
  const double w = f.w * 0.86;
  switch (column) {
    case 0: {  // a retaining wall of rounded wet stones, slick and green at the foot
      for (int row = 0; row < 3; ++row) {
        // Rows 0 and 2 have four stones; row 1 has three and moves right by 0.125 w, half a
        // stone's spacing, so its stones sit over the gaps.
        for (int i = 0; i < 4 - row % 2; ++i) {
          const double x = -w * 0.38 + w * 0.25 * i + (row % 2) * w * 0.125;
          const double y = f.h * (0.1 + 0.19 * row);
          Ink::blob_path(cr, f.b.x + x, f.b.y - y, w * 0.13, f.h * 0.1, 0.08, 5, i + row);
          Ink::part(cr, Ink::mix(WET, {0.42, 0.52, 0.52, 1}, Ink::hash(i, row)), f.b.y - y - f.h * 0.1,
                    f.b.y - y + f.h * 0.1, f.lw);
        }
      }
      for (int i = 0; i < 3; ++i)
        Ink::brush(cr, f.b + Vec2{-w * 0.3 + w * 0.3 * i, -f.h * 0.5}, f.b + Vec2{-w * 0.3 + w * 0.3 * i, -f.h * 0.3},
                   f.b + Vec2{-w * 0.29 + w * 0.3 * i, -f.h * 0.12}, w * 0.025, {0.6, 0.9, 0.9, 1}, 0.5);
      moss(cr, f, 5, w, 11);
      break;
    }
    case 1: {  // wooden pilings bound together with rope
      for (int i = 0; i < 3; ++i) {
        const double x = (i - 1) * w * 0.22;
        const double top = f.h * (0.62 - 0.12 * (i % 2));
        // The shifted frame puts each pile's own middle at x, so the same box offsets serve for
        // all three. The middle pile ends at 0.5 h and the outer ones at 0.62 h, all above the
        // upper rope at 0.4 h.
        box(cr, {f.b + Vec2{x, 0}, f.w, f.h, f.lw}, -w * 0.09, 0, w * 0.09, top, Ink::mix(WOOD, WET, 0.3 * (i % 2)));
      }
      for (int k = 0; k < 2; ++k) {
        const double y = f.b.y - f.h * (0.22 + 0.18 * k);
        cairo_move_to(cr, f.b.x - w * 0.34, y);
        cairo_line_to(cr, f.b.x + w * 0.34, y + f.h * 0.02);
        Ink::set(cr, Ink::INK);
        cairo_set_line_width(cr, f.h * 0.05);
        cairo_stroke_preserve(cr);
        Ink::set(cr, ROPE);
        cairo_set_line_width(cr, f.h * 0.028);
        cairo_stroke(cr);
      }
      break;
    }
    case 2: {  // a segment of the well's ring: curved cut coping stones with moss
      cairo_move_to(cr, f.b.x - w * 0.48, f.b.y);
      // The control points lie at 0.5 h, but a curve with both ends on the ground rises to three
      // quarters of that, 0.375 h. The lighting range of 0.4 h below therefore covers the whole
      // ring.
      cairo_curve_to(cr, f.b.x - w * 0.44, f.b.y - f.h * 0.5, f.b.x + w * 0.44, f.b.y - f.h * 0.5, f.b.x + w * 0.48,
                     f.b.y);
      cairo_line_to(cr, f.b.x + w * 0.3, f.b.y);
      cairo_curve_to(cr, f.b.x + w * 0.26, f.b.y - f.h * 0.28, f.b.x - w * 0.26, f.b.y - f.h * 0.28, f.b.x - w * 0.3,
                     f.b.y);
      cairo_close_path(cr);
      Ink::part(cr, WET, f.b.y - f.h * 0.4, f.b.y, f.lw);
      for (int i = 1; i < 4; ++i) {
        // With y downward, angles between pi and 2 pi have a negative sine and point up from the
        // foot. The three joints fall at 225, 270 and 315 degrees.
        const double a = M_PI + M_PI * i / 4;
        cairo_move_to(cr, f.b.x + std::cos(a) * w * 0.3, f.b.y + std::sin(a) * f.h * 0.26);
        cairo_line_to(cr, f.b.x + std::cos(a) * w * 0.47, f.b.y + std::sin(a) * f.h * 0.42);
      }
      Ink::set(cr, Ink::INK, 0.55);
      cairo_set_line_width(cr, f.lw * 0.8);
      cairo_stroke(cr);
      moss(cr, f, 4, w * 0.8, 13);
      break;
    }
    case 3: {  // the emblem: the well head, two posts and a beam with its pulley, rope and bucket
      for (int s = -1; s <= 1; s += 2) box(cr, f, s * w * 0.3 - w * 0.05, 0, s * w * 0.3 + w * 0.05, f.h * 0.8, WOOD);
      box(cr, f, -w * 0.4, f.h * 0.78, w * 0.4, f.h * 0.86, Ink::darker(WOOD, 0.1));
      // Drawn after the beam so that the pulley hangs in front of it; both radii use w to keep it
      // round.
      Ink::ellipse(cr, f.b + Vec2{0, -f.h * 0.76}, w * 0.07, w * 0.07);
      Ink::part(cr, IRON, f.b.y - f.h * 0.8, f.b.y - f.h * 0.72, f.lw);
      cairo_move_to(cr, f.b.x, f.b.y - f.h * 0.74);
      // The rope ends at 0.36 h, the height of the bucket's rim, so the two must move together.
      cairo_line_to(cr, f.b.x, f.b.y - f.h * 0.36);
      Ink::set(cr, ROPE);
      cairo_set_line_width(cr, f.lw * 1.2);
      cairo_stroke(cr);
      Ink::poly(cr, {f.b + Vec2{-w * 0.1, -f.h * 0.36}, f.b + Vec2{w * 0.1, -f.h * 0.36},
                     f.b + Vec2{w * 0.08, -f.h * 0.2}, f.b + Vec2{-w * 0.08, -f.h * 0.2}});
      Ink::part(cr, WOOD, f.b.y - f.h * 0.36, f.b.y - f.h * 0.2, f.lw);
      Ink::soft(cr, f.b + Vec2{0, -f.h * 0.3}, w * 0.2, f.h * 0.1, {0.6, 1, 0.95, 1}, 0.35);
      break;
    }
    case 4: {  // a puddle, seen from above (drawn flat under the ground pass)
      Ink::blob_path(cr, f.b.x, f.b.y - f.h * 0.3, w * 0.48, f.h * 0.26, 0.08, 5, 2);
      Ink::fill_lit(cr, {0.12, 0.24, 0.27, 0.9}, {0.05, 0.12, 0.15, 0.9}, f.b.y - f.h * 0.56, f.b.y - f.h * 0.04);
      // Clears any outline that fill_lit may leave behind, which the first ripple's stroke would
      // otherwise trace as well.
      cairo_new_path(cr);
      for (int i = 0; i < 2; ++i) {
        // The outer ring is wider and fainter: radius 0.28 w at alpha 0.23 against 0.16 w at 0.35.
        Ink::ellipse(cr, f.b + Vec2{-w * 0.1, -f.h * 0.34}, w * (0.16 + 0.12 * i), f.h * (0.07 + 0.05 * i));
        Ink::set(cr, {0.6, 0.95, 0.95, 1}, 0.35 - 0.12 * i);
        cairo_set_line_width(cr, f.lw);
        cairo_stroke(cr);
      }
      break;
    }
    default: {  // barnacled stones and a spill of shells
      for (int i = 0; i < 3; ++i) {
        // The comparison counts as 1 for the middle stone, lifting its centre from 0.12 h to 0.18
        // h. With a radius of 0.12 h the stones lie nominally between 0 and 0.3 h, the one range
        // used to light all three.
        Ink::blob_path(cr, f.b.x + (i - 1) * w * 0.26, f.b.y - f.h * (0.12 + 0.06 * (i == 1)), w * 0.14, f.h * 0.12,
                       0.1, 4, i);
        Ink::part(cr, WET, f.b.y - f.h * 0.3, f.b.y, f.lw);
      }
      for (int i = 0; i < 5; ++i) {
        const Vec2 c = f.b + Vec2{(i - 2) * w * 0.12, -f.h * (0.2 + 0.05 * (i % 2))};
        Ink::ellipse(cr, c, w * 0.035, f.h * 0.025);
        Ink::part(cr, {0.86, 0.8, 0.7, 1}, c.y - f.h * 0.03, c.y + f.h * 0.03, f.lw * 0.6);
      }
      break;
    }
  }
}

}  // namespace

// The row is clamped, so a negative one paints the courtyard and one above 2 the well. The column
// is passed on as it is, and values outside 0 to 4 reach the default case of the chosen map.
void RuinPainter::prop(cairo_t* cr, int row, int column, const Rect& r) {
  const Frame f = frame_of(r);
  switch (std::clamp(row, 0, 2)) {
    case 0:
      return courtyard(cr, f, column);
    case 1:
      return corridor(cr, f, column);
    default:
      return well(cr, f, column);
  }
}

// For an index from 0 up, the remainder by 3 picks the map and 3 or more means broken: index 4 is
// a broken ashlar pillar 0.72 h tall.
void RuinPainter::tall(cairo_t* cr, int index, const Rect& r) {
  const Frame f = frame_of(r);
  const int map = index % 3;
  const bool broken = index >= 3;
  const double w = f.w * 0.36;
  const double top = f.h * (broken ? 0.72 : 0.94);
  const Color stone = map == 0 ? PLASTER : (map == 1 ? ASHLAR : WET);
  cairo_move_to(cr, f.b.x - w / 2, f.b.y);
  cairo_line_to(cr, f.b.x - w / 2, f.b.y - top);
  if (broken) {
    // The break rises to 0.77 h, dips to 0.66 h, and meets the right side at 0.7 h. An unbroken
    // pillar skips both points and gets a level top.
    cairo_line_to(cr, f.b.x - w * 0.1, f.b.y - top - f.h * 0.05);
    cairo_line_to(cr, f.b.x + w * 0.1, f.b.y - top + f.h * 0.06);
  }
  cairo_line_to(cr, f.b.x + w / 2, f.b.y - top + (broken ? f.h * 0.02 : 0));
  cairo_line_to(cr, f.b.x + w / 2, f.b.y);
  cairo_close_path(cr);
  Ink::part(cr, stone, f.b.y - top, f.b.y, f.lw);
  if (map == 0) {
    // Plaster over brick, and the tile coping on top.
    courses(cr, f, -w / 2, w / 2, 0, top * 0.3, 3, 0.5);
    // The coping needs the level top. It adds 0.05 h to 0.94 h, which still fits the rectangle.
    if (!broken) {
      Ink::poly(cr, {f.b + Vec2{-w * 0.62, -top}, f.b + Vec2{0, -top - f.h * 0.05}, f.b + Vec2{w * 0.62, -top}});
      Ink::part(cr, TILE, f.b.y - top - f.h * 0.05, f.b.y - top, f.lw);
    }
  } else if (map == 1) {
    courses(cr, f, -w / 2, w / 2, 0, top, 6, 0.6);
  } else {
    // Stones alternate between left and right while climbing from 0.1 to 0.85 of the height.
    // Nominal reach is 0.4 w to the side, inside the pillar's 0.5 w, so the outlines stay on the
    // stone.
    for (int i = 0; i < 6; ++i) {
      Ink::blob_path(cr, f.b.x + (i % 2 ? w * 0.18 : -w * 0.18), f.b.y - top * (0.1 + 0.15 * i), w * 0.22, top * 0.06,
                     0.1, 4, i);
      Ink::set(cr, Ink::darker(WET, 0.2), 0.6);
      cairo_set_line_width(cr, f.lw * 0.6);
      cairo_stroke(cr);
    }
    moss(cr, f, 3, w, 17);
  }
}
