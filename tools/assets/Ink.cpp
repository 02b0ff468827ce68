/*
 * Holds the drawing primitives the painters share: colours, lit fills, outlines, glows and path
 * shapes on a cairo context. The functions keep no state of their own, so what matters is the
 * context they leave behind. blob_path, poly and ellipse only add to the current path, fill_lit
 * paints and keeps it, and the others that paint use it up. A shape is therefore built first, lit
 * next and outlined last.
 */
#include "Ink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

Palette Ink::palette(std::string_view map) {
  if (map == "courtyard") {
    // Warm candle and leaf: bark browns and moss, lit by amber.
    return {
        {0.55, 0.42, 0.27, 1}, {0.25, 0.2, 0.16, 1}, {0.46, 0.58, 0.3, 1}, {1.0, 0.74, 0.35, 1}, {0.86, 0.78, 0.58, 1}};
  }
  if (map == "corridor") {
    // Grey stone and ore: slate and iron with rust-orange ore glints.
    return {
        {0.5, 0.52, 0.56, 1}, {0.2, 0.22, 0.27, 1}, {0.64, 0.42, 0.28, 1}, {1.0, 0.56, 0.24, 1}, {0.78, 0.8, 0.82, 1}};
  }
  if (map == "well") {
    // Blue-green water: deep teal and drowned blue with pale cyan light.
    return {{0.22, 0.5, 0.52, 1}, {0.1, 0.2, 0.3, 1}, {0.3, 0.42, 0.62, 1}, {0.55, 0.98, 0.9, 1}, {0.78, 0.93, 0.9, 1}};
  }
  // Any other name, including a misspelt one, gets this palette.
  return {{0.3, 0.32, 0.42, 1}, {0.12, 0.13, 0.2, 1}, {0.5, 0.44, 0.62, 1}, {0.62, 0.9, 0.88, 1}, {0.84, 0.82, 0.9, 1}};
}

void Ink::set(cairo_t* cr, const Color& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

// A t of 0 gives a and 1 gives b; t is not clamped, so values outside that range overshoot.
Color Ink::mix(const Color& a, const Color& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// y0 and y1 are in the caller's coordinates, and past them the end colours continue. The path is
// kept for an outline, so a caller that wants none must clear it.
void Ink::fill_lit(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0.0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can be dropped here.
  cairo_pattern_destroy(p);
}

void Ink::outline(cairo_t* cr, double width) {
  set(cr, INK, 0.92);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Ink::part(cairo_t* cr, const Color& base, double y0, double y1, double width) {
  // Lamplight from above warms and lifts the top; the lower part sinks toward the ink.
  fill_lit(cr, lighter(mix(base, LAMP, 0.2), 0.28), darker(base, 0.5), y0, y1);
  outline(cr, width);
}

// Strength comes from alpha alone; c.a is ignored. A path left over from before would be filled
// too, and the gradient stays set as the source afterwards.
void Ink::glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Lobes being whole makes both waves end where they began, so the outline closes without a jump.
// Their sum stays within 1.4 times wobble: 0.1 keeps the radius factor between 0.86 and 1.14.
void Ink::blob_path(cairo_t* cr, double cx, double cy, double rx, double ry, double wobble, int lobes, double seed) {
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const double t = 2 * M_PI * i / steps;
    const double k = 1.0 + wobble * std::sin(t * lobes + seed) + wobble * 0.4 * std::sin(t * (lobes + 3) - seed);
    const double x = cx + std::cos(t) * rx * k;
    const double y = cy + std::sin(t) * ry * k;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Ink::brush(cairo_t* cr, Vec2 a, Vec2 c, Vec2 b, double w, const Color& col, double alpha) {
  // Sample the curve, offset both sides by a width that swells in the middle and tapers to points.
  const int n = 24;
  std::vector<Vec2> left;
  std::vector<Vec2> right;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const Vec2 p = a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t);
    const Vec2 d = ((c - a) * (2 * (1 - t)) + (b - c) * (2 * t)).normalized();
    const Vec2 nrm = {-d.y, d.x};
    // The small constant keeps the ends from vanishing: w = 10 gives a half-width of 0.4 at the
    // tips and 5.4 in the middle.
    const double half = w * 0.5 * std::pow(std::sin(M_PI * t), 0.7) + w * 0.04;
    left.push_back(p + nrm * half);
    right.push_back(p - nrm * half);
  }
  cairo_move_to(cr, left[0].x, left[0].y);
  for (const Vec2 p : left) cairo_line_to(cr, p.x, p.y);
  // Going back along the right side in reverse makes one continuous outline; forward order would
  // cross the shape.
  for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  cairo_close_path(cr);
  set(cr, col, alpha);
  cairo_fill(cr);
}

void Ink::poly(cairo_t* cr, std::initializer_list<Vec2> points) {
  bool first = true;
  for (const Vec2 p : points) {
    if (first)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
    first = false;
  }
  cairo_close_path(cr);
}

void Ink::ellipse(cairo_t* cr, Vec2 c, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  // A zero scale cannot be inverted and would put the context into an error state, so radii have a
  // floor of 0.01.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The transform is undone before any stroke, so an outline keeps an even width on a flat
  // ellipse.
  cairo_restore(cr);
}

// The gradient is a unit circle stretched by the transform, so it fades elliptically. core is the
// fraction of the radius, 0 to 1, where 70 percent of alpha remains. Unlike glow, the restore
// brings back the caller's source.
void Ink::soft(cairo_t* cr, Vec2 c, double rx, double ry, const Color& col, double alpha, double core) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, core, col.r, col.g, col.b, alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Ink::eye(cairo_t* cr, double x, double y, double r, const Color& g) {
  glow(cr, x, y, r * 3.2, g, 0.35);
  cairo_arc(cr, x, y, r * 1.25, 0, 2 * M_PI);
  set(cr, INK, 0.95);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  set(cr, lighter(g, 0.45));
  cairo_fill(cr);
  // The highlight sits up and to the left, matching light from above.
  cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * M_PI);
  set(cr, {1, 1, 1, 1}, 0.9);
  cairo_fill(cr);
}

// Equal inputs give equal results on every run, so it can stand in for random numbers in
// repeatable drawings. Unsigned arithmetic wraps by definition, which the mixing relies on.
double Ink::hash(int a, int b, int c) {
  uint32_t h = 2166136261u;
  for (int v : {a, b, c}) {
    h ^= static_cast<uint32_t>(v) + 0x9e3779b9u + (h << 6) + (h >> 2);
    h *= 16777619u;
  }
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
  return (h & 0xffffff) / 16777216.0;
}
