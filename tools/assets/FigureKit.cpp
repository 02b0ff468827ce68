/*
 * Paints the body parts that figures are assembled from, using cairo's current path as the
 * hand-over between steps. The helpers circle and smooth only add geometry; part and flat then
 * fill that path and ink its edge, while limb, leg, tail, spikes and leaf do both. Sizes are in
 * body heights, and ink widths scale from the look's lw. The class keeps no state, so what lies on
 * top follows from the order of calls alone. Swing and lift turn the walk phase into limb
 * movement.
 */
#include "FigureKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

double FigureMotion::swing(double offset) const {
  return walk ? std::sin(step + offset) : 0.0;
}

double FigureMotion::lift(double offset) const {
  // The cosine is positive just while the matching swing rises, so a foot given the same offset is
  // off the ground on one half of the cycle and flat on the other: phase 0 gives swing 0 and lift
  // 1, phase pi/2 gives swing 1 and lift 0.
  return walk ? std::max(0.0, std::cos(step + offset)) : 0.0;
}

void FigureKit::part(cairo_t* cr, const FigureLook& l, const Color& base, double y0, double y1, double width) {
  // Lamplight from above lifts the top a little; the lower edge sinks only slightly, so the figure keeps its
  // value against the dark floor.
  Ink::fill_lit(cr, Ink::lighter(Ink::mix(base, Ink::LAMP, 0.12), 0.18), Ink::darker(base, 0.22), y0,
                std::max(y1, y0 + 1e-3));
  Ink::outline(cr, l.lw * width);
}

void FigureKit::flat(cairo_t* cr, const FigureLook& l, const Color& base, double width) {
  Ink::set(cr, base);
  // The path must survive the fill, because the outline traces the same one.
  cairo_fill_preserve(cr);
  Ink::outline(cr, l.lw * width);
}

void FigureKit::circle(cairo_t* cr, Vec2 c, double r) {
  // Without a new sub-path cairo would draw a line from the current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, c.x, c.y, std::max(r, 1e-3), 0, 2 * M_PI);
}

// The widths are radii, so the limb is 2 * w0 across at a. Both sides and the two round caps form
// one closed path, which leaves no seam in the ink.
void FigureKit::limb(cairo_t* cr, const FigureLook& l, Vec2 a, Vec2 b, double w0, double w1, const Color& c) {
  const Vec2 d = (b - a).normalized();
  // Coinciding ends give no direction to build the sides from, so a disc of radius w0 stands in
  // and w1 is ignored.
  if (d.length_squared() == 0.0) {
    circle(cr, a, w0);
  } else {
    const Vec2 n = {-d.y, d.x};
    const double an = std::atan2(n.y, n.x);
    cairo_move_to(cr, a.x + n.x * w0, a.y + n.y * w0);
    cairo_line_to(cr, b.x + n.x * w1, b.y + n.y * w1);
    // Decreasing angles carry the cap round the outside of b: with d = (1, 0) the normal is at
    // pi/2, and the arc runs through 0, which is d itself. The cap at a runs through -d in the
    // same way.
    cairo_arc_negative(cr, b.x, b.y, w1, an, an - M_PI);
    cairo_line_to(cr, a.x - n.x * w0, a.y - n.y * w0);
    cairo_arc_negative(cr, a.x, a.y, w0, an + M_PI, an);
    cairo_close_path(cr);
  }
  part(cr, l, c, std::min(a.y, b.y) - w0, std::max(a.y, b.y) + w0, 0.8);
}

void FigureKit::leg(cairo_t* cr, const FigureLook& l, Vec2 hip, Vec2 foot, double bend, double depth, double w,
                    const Color& c) {
  const Vec2 mid = hip.lerp(foot, 0.5);
  const Vec2 d = (foot - hip).normalized();
  // For a hip at (0, -0.4) above a foot at (0, 0), bend 1 and depth 0.1 put the knee at (-0.1,
  // -0.2), forward for a figure facing -x.
  const Vec2 side = Vec2{-d.y, d.x} * (bend * depth);
  const Vec2 knee = mid + side;
  limb(cr, l, hip, knee, w, w * 0.85, c);
  limb(cr, l, knee, foot, w * 0.85, w * 0.6, c);
}

void FigureKit::tail(cairo_t* cr, const FigureLook& l, std::initializer_list<Vec2> points, double w0, double w1,
                     const Color& c) {
  const std::vector<Vec2> p(points);
  if (p.size() < 2) return;
  const size_t n = p.size() - 1;
  // Segments are painted from the last to the first, so those nearer the start overlap the ones
  // behind. With four points, w0 0.1 and w1 0.04, the joints get widths 0.1, 0.08, 0.06 and 0.04.
  for (size_t i = n; i-- > 0;) {
    const double t0 = static_cast<double>(i) / n;
    const double t1 = static_cast<double>(i + 1) / n;
    limb(cr, l, p[i], p[i + 1], w0 + (w1 - w0) * t0, w0 + (w1 - w0) * t1, c);
  }
}

// Only adds the closed path; the caller paints it. Fewer than three points add nothing and leave
// the current path as it was.
void FigureKit::smooth(cairo_t* cr, std::initializer_list<Vec2> points) {
  const std::vector<Vec2> p(points);
  const size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0.
    const Vec2 p0 = p[(i + n - 1) % n];
    const Vec2 p1 = p[i];
    const Vec2 p2 = p[(i + 1) % n];
    const Vec2 p3 = p[(i + 2) % n];
    const Vec2 c1 = p1 + (p2 - p0) * (1.0 / 6.0);
    const Vec2 c2 = p2 - (p3 - p1) * (1.0 / 6.0);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

void FigureKit::eyes(cairo_t* cr, const FigureLook& l, Vec2 c, double r, int n, Vec2 step, double glow) {
  const Color g = Ink::mix(l.glow, {1, 1, 1, 1}, 0.15 * glow);
  for (int i = 0; i < n; ++i) {
    // The row is centred on c: two eyes sit at -0.5 and +0.5 steps, three at -1, 0 and +1.
    const Vec2 p = c + step * (i - (n - 1) / 2.0);
    Ink::glow(cr, p.x, p.y, r * (2.2 + glow), g, 0.25 + 0.25 * glow);
    circle(cr, p, r * 1.3);
    Ink::set(cr, Ink::INK, 0.95);
    cairo_fill(cr);
    circle(cr, p, r);
    Ink::set(cr, Ink::lighter(g, 0.35 + 0.2 * glow));
    cairo_fill(cr);
  }
}

void FigureKit::spikes(cairo_t* cr, const FigureLook& l, Vec2 c, double r, int n, double len, double from, double to,
                       const Color& col) {
  for (int i = 0; i < n; ++i) {
    // Both ends of the arc get a spike; a single one goes to the middle, which also avoids
    // dividing by zero.
    const double a = from + (to - from) * (n == 1 ? 0.5 : static_cast<double>(i) / (n - 1));
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 base = c + d * r;
    const Vec2 tip = c + d * (r + len * (0.8 + 0.4 * Ink::hash(i, n, 31)));
    const Vec2 side = Vec2{-d.y, d.x} * (len * 0.28);
    poly(cr, {base + side, tip, base - side});
    part(cr, l, col, std::min(tip.y, base.y), std::max(tip.y, base.y), 0.6);
  }
}

void FigureKit::leaf(cairo_t* cr, const FigureLook& l, Vec2 base, Vec2 dir, double len, double width,
                     const Color& col) {
  const Vec2 d = dir.normalized();
  const Vec2 n = Vec2{-d.y, d.x} * width;
  const Vec2 tip = base + d * len;
  const Vec2 m1 = base + d * (len * 0.4) + n;
  const Vec2 m2 = base + d * (len * 0.4) - n;
  cairo_move_to(cr, base.x, base.y);
  cairo_curve_to(cr, m1.x, m1.y, tip.x + n.x * 0.3, tip.y + n.y * 0.3, tip.x, tip.y);
  cairo_curve_to(cr, tip.x - n.x * 0.3, tip.y - n.y * 0.3, m2.x, m2.y, base.x, base.y);
  cairo_close_path(cr);
  part(cr, l, col, std::min(base.y, tip.y) - width, std::max(base.y, tip.y) + width, 0.6);
  stroke(cr, {base, base + d * (len * 0.8)}, l.lw * 0.4, Ink::INK, 0.5);
}

void FigureKit::flame(cairo_t* cr, Vec2 base, double h, double glow, double sway) {
  Ink::glow(cr, base.x, base.y - h * 0.45, h * (1.0 + 0.6 * glow), Ink::LAMP, 0.3 + 0.3 * glow);
  cairo_move_to(cr, base.x - h * 0.24, base.y);
  cairo_curve_to(cr, base.x - h * 0.34, base.y - h * 0.5, base.x + sway, base.y - h * 0.7, base.x + sway * 1.4,
                 base.y - h);
  cairo_curve_to(cr, base.x + h * 0.34, base.y - h * 0.6, base.x + h * 0.34, base.y - h * 0.2, base.x + h * 0.24,
                 base.y);
  cairo_close_path(cr);
  Ink::fill_lit(cr, {1, 0.97, 0.76, 1}, {1, 0.55, 0.2, 1}, base.y - h, base.y);
  // The flame's outline is dropped here, or the fill of the bright core would cover the whole
  // flame.
  cairo_new_path(cr);
  Ink::ellipse(cr, base + Vec2{sway * 0.3, -h * 0.28}, h * 0.1, h * 0.18);
  Ink::set(cr, {1, 1, 0.95, 1}, 0.9);
  cairo_fill(cr);
}

void FigureKit::lamp(cairo_t* cr, const FigureLook& l, Vec2 c, double r, double glow) {
  Ink::glow(cr, c.x, c.y, r * (2.4 + 1.2 * glow), Ink::LAMP, 0.3 + 0.3 * glow);
  Ink::ellipse(cr, c, r * 0.8, r);
  Ink::set(cr, Ink::mix(Ink::LAMP, {1, 1, 0.9, 1}, 0.35 + 0.3 * glow));
  cairo_fill_preserve(cr);
  Ink::outline(cr, l.lw * 0.7);
  stroke(cr, {c + Vec2{-r * 0.9, -r}, c + Vec2{r * 0.9, -r}}, l.lw * 0.9, Ink::INK);
  stroke(cr, {c + Vec2{-r * 0.9, r}, c + Vec2{r * 0.9, r}}, l.lw * 0.9, Ink::INK);
  stroke(cr, {c + Vec2{0, -r}, c + Vec2{0, -r * 1.5}}, l.lw * 0.7, Ink::INK);
}

void FigureKit::chain(cairo_t* cr, const FigureLook& l, Vec2 a, Vec2 b, int links, const Color& col) {
  const double len = (b - a).length() / std::max(1, links);
  for (int i = 0; i < links; ++i) {
    // Links sit at the middle of equal shares, 0.125, 0.375, 0.625 and 0.875 for four. Their
    // radius of 0.62 shares makes neighbours overlap.
    const Vec2 p = a.lerp(b, (i + 0.5) / links);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, (b - a).angle());
    cairo_scale(cr, 1.0, i % 2 ? 0.3 : 0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, len * 0.62, 0, 2 * M_PI);
    // The path keeps its squashed shape after the restore, while the strokes below get an even
    // width that the scale would have distorted.
    cairo_restore(cr);
    Ink::set(cr, Ink::INK);
    cairo_set_line_width(cr, l.lw * 1.5);
    cairo_stroke_preserve(cr);
    Ink::set(cr, col);
    cairo_set_line_width(cr, l.lw * 0.7);
    cairo_stroke(cr);
  }
}

void FigureKit::swish(cairo_t* cr, Vec2 a, Vec2 c, Vec2 b, double w, const Color& col, double alpha) {
  Ink::brush(cr, a, c, b, w, col, alpha);
}

// Begins no new path, so anything still pending in cr is stroked too. The round cap and join stay
// set on cr afterwards.
void FigureKit::stroke(cairo_t* cr, std::initializer_list<Vec2> points, double w, const Color& col, double alpha) {
  bool first = true;
  for (const Vec2 p : points) {
    if (first)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
    first = false;
  }
  Ink::set(cr, col, alpha);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}
