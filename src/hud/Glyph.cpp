/*
 * Draws small symbols straight onto a canvas, without pictures. The widget passes its own box to
 * `paint`, which also accepts a box placed elsewhere on a canvas; it derives one radius r from the
 * box, and a `Pen` turns offsets in r into canvas points. Shapes therefore scale with the box,
 * while stroke widths, apart from the eye's, are fixed in canvas units.
 */
#include "hud/Glyph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "platform/Canvas.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Draws in offsets of r from the centre.
struct Pen {
  Canvas& canvas;
  Vec2 c;
  double r;
  Color tint;

  Vec2 at(double x, double y) const { return c + Vec2{x * r, y * r}; }
  void line(std::initializer_list<Vec2> offsets, double width, bool closed = false) const {
    std::vector<Vec2> points;
    for (const Vec2& o : offsets) points.push_back(at(o.x, o.y));
    canvas.draw_polyline(points, tint, width, closed, true);
  }
  void dot(double x, double y, double radius) const { canvas.fill_circle(at(x, y), radius * r, tint); }
  // Angles are in radians and grow clockwise on screen, since y points down: from pi to 2 pi is
  // the upper half.
  void arc(double x, double y, double radius, double from, double to, double width) const {
    canvas.draw_arc(at(x, y), radius * r, from, to, 32, tint, width, true);
  }
  // A filled bar from an offset, in offsets of r.
  void bar(double x, double y, double w, double h) const {
    canvas.fill_rect({c.x + x * r, c.y + y * r, w * r, h * r}, tint);
  }
};

}  // namespace

Glyph::Glyph() {
  mouse_filter = MouseFilter::ignore;
}

void Glyph::draw(Canvas& canvas) const {
  paint(canvas, symbol, Rect::from({}, rect.size()), tint);
}

void Glyph::paint(Canvas& canvas, GlyphSymbol symbol, const Rect& box, Color tint) {
  // A box of 20 by 20 gives r = 7.2, so offsets from -1 to 1 span 14.4 and leave 2.8 at each side.
  // An empty box gives no radius and nothing is drawn.
  const double r = 0.36 * std::min(box.w, box.h);
  if (r <= 0.0) return;
  const Pen p{canvas, box.center(), r, tint};
  switch (symbol) {
    case GlyphSymbol::check:
      p.line({{-1, 0}, {-0.25, 0.7}, {1, -1}}, 1.7);
      break;
    case GlyphSymbol::battle:
      // Two blades crossing, each with its guard a little above its hilt end.
      p.line({{-1, 1}, {1, -1}}, 2);
      p.line({{1, 1}, {-1, -1}}, 2);
      p.line({{-0.8, 0.4}, {-0.4, 0.8}}, 2);
      p.line({{0.8, 0.4}, {0.4, 0.8}}, 2);
      break;
    case GlyphSymbol::bell:
      p.arc(0, 0, 1, kPi, 2 * kPi, 1.8);
      p.line({{-1, 0}, {-1, 0.7}, {1, 0.7}, {1, 0}}, 1.8);
      p.dot(0, 1, 0.18);
      break;
    case GlyphSymbol::map: {
      // The top edge zig-zags through four points; the bottom edge is the same 1.6 r lower.
      const std::array<Vec2, 4> top = {Vec2{-1, -0.8}, Vec2{-0.33, -0.6}, Vec2{0.33, -0.8}, Vec2{1, -0.6}};
      p.line({top[0], top[1], top[2], top[3], top[3] + Vec2{0, 1.6}, top[2] + Vec2{0, 1.6}, top[1] + Vec2{0, 1.6},
              top[0] + Vec2{0, 1.6}},
             1.5, true);
      p.line({top[1], top[1] + Vec2{0, 1.6}}, 1.2);
      p.line({top[2], top[2] + Vec2{0, 1.6}}, 1.2);
      break;
    }
    case GlyphSymbol::eye: {
      // Scales with the size but not below 1: r = 7.2 would give 0.86 and is drawn at 1, r = 20
      // gives 2.4.
      const double width = std::max(1.0, 0.12 * r);
      p.line({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, width, true);
      p.dot(0, 0, 0.27);
      // The side ticks reach 1.35 r, which is 0.486 of the box's smaller side and so still just
      // inside it.
      p.line({{1.05, 0}, {1.35, 0}}, width);
      p.line({{-1.05, 0}, {-1.35, 0}}, width);
      break;
    }
    case GlyphSymbol::back:
      p.line({{0.4, -1}, {-0.6, 0}, {0.4, 1}}, 2);
      break;
    case GlyphSymbol::right:
      p.line({{-0.4, -1}, {0.6, 0}, {-0.4, 1}}, 1.4);
      break;
    case GlyphSymbol::up:
      p.line({{-1, 0.4}, {0, -0.6}, {1, 0.4}}, 1.4);
      break;
    case GlyphSymbol::pause:
      p.bar(-0.65, -1, 0.4, 2);
      p.bar(0.25, -1, 0.4, 2);
      break;
    case GlyphSymbol::screen:
      p.line({{-1, -0.85}, {1, -0.85}, {1, 0.55}, {-1, 0.55}}, 1.5, true);
      p.line({{0, 0.55}, {0, 0.85}}, 1.5);
      p.line({{-0.6, 0.85}, {0.6, 0.85}}, 1.5);
      break;
    case GlyphSymbol::control:
      // The arc sweeps 234 degrees over the top, its open ends 27 degrees below level on either
      // side.
      p.arc(0, 0.15, 0.95, 0.85 * kPi, 2.15 * kPi, 1.5);
      p.line({{-0.65, 0.05}, {-0.25, 0.05}}, 1.5);
      p.line({{-0.45, -0.15}, {-0.45, 0.25}}, 1.5);
      p.dot(0.3, -0.05, 0.1);
      p.dot(0.55, 0.2, 0.1);
      break;
    case GlyphSymbol::shield:
      p.line({{0, -1}, {0.8, -0.65}, {0.75, 0.15}, {0, 1}, {-0.75, 0.15}, {-0.8, -0.65}}, 1.5, true);
      break;
    case GlyphSymbol::clock:
      p.arc(0, 0, 1, 0, 2 * kPi, 1.5);
      p.line({{0, -0.62}, {0, 0}, {0.45, 0.18}}, 1.5);
      break;
    case GlyphSymbol::refresh: {
      // The arc runs from 0.3 to about 5.78 radians, which leaves 0.8 radians open at the right
      // for the head.
      const double end = 2 * kPi - 0.5;
      p.arc(0, 0, 1, 0.3, end, 1.8);
      // The head at the arc's end, its wings swept back against the way the arc turns.
      const Vec2 tip{std::cos(end), std::sin(end)};
      // The tangent at the tip, in the direction the arc is drawn; each wing turns it by 0.55
      // radians one way or the other, reverses it and takes 0.42 r of it.
      const Vec2 along{-std::sin(end), std::cos(end)};
      const auto wing = [&](double turn) {
        const Vec2 back{-(along.x * std::cos(turn) - along.y * std::sin(turn)),
                        -(along.x * std::sin(turn) + along.y * std::cos(turn))};
        return tip + back * 0.42;
      };
      p.line({wing(0.55), tip, wing(-0.55)}, 1.8);
      break;
    }
    case GlyphSymbol::search:
      p.arc(-0.2, -0.2, 0.65, 0, 2 * kPi, 1.6);
      // The handle starts on the lens's rim at 45 degrees, about (0.26, 0.26), so it does not
      // cross the glass.
      p.line({{-0.2 + 0.65 * std::numbers::sqrt2 / 2, -0.2 + 0.65 * std::numbers::sqrt2 / 2}, {1, 1}}, 1.8);
      break;
    case GlyphSymbol::plus: {
      // Bars 2 r long and 4 units thick, whatever the size, as one outline so a translucent tint stays even.
      const double t = 2.0;
      const Vec2 o = p.c;
      // These points are absolute canvas positions, because the fixed half-thickness t must not be
      // scaled by r as `Pen` would.
      const std::array<Vec2, 12> plus = {o + Vec2{-t, -r}, o + Vec2{t, -r}, o + Vec2{t, -t},  o + Vec2{r, -t},
                                         o + Vec2{r, t},   o + Vec2{t, t},  o + Vec2{t, r},   o + Vec2{-t, r},
                                         o + Vec2{-t, t},  o + Vec2{-r, t}, o + Vec2{-r, -t}, o + Vec2{-t, -t}};
      canvas.fill_polygon(plus, tint);
      break;
    }
    case GlyphSymbol::sound:
      p.line({{0.2, 0.55}, {0.2, -1}, {0.75, -0.55}}, 2);
      // The head's right edge, -0.14 + 0.34 = 0.2, meets the stem.
      p.dot(-0.14, 0.55, 0.34);
      break;
    case GlyphSymbol::ring:
      p.arc(0, 0, 1, 0, 2 * kPi, 1);
      p.dot(0, 0, 0.22);
      break;
  }
}
