#include "ThingPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

double bob(const FigureMotion& m, double amount) {
  return amount * std::sin(m.clock * 2 * M_PI);
}

}  // namespace

void ThingPlans::mimic_chest(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A chest that eats flame: iron-banded, squat on four clawed feet, its lid hinged back and gaping on a row of teeth
  // with a long tongue of stolen fire lolling out; the lid snaps shut on the drain.
  const double gape = 0.15 + 0.5 * std::max(0.0, -m.reach) + 0.4 * std::max(0.0, m.reach) * (1 - m.open * 0.5);
  const Vec2 c = {0.0, -0.22 - 0.04 * std::fabs(m.swing(0))};
  for (int i = 0; i < 4; ++i) {
    const Vec2 hip = c + Vec2{-0.26 + 0.17 * i, 0.12};
    K::limb(cr, l, hip, {hip.x - 0.04 + 0.04 * m.swing(i * M_PI / 2), -0.02 * m.lift(i * M_PI / 2)}, 0.035, 0.03,
            i % 2 ? Ink::darker(l.body, 0.3) : far_side(l.body));
  }
  cairo_rectangle(cr, c.x - 0.34, c.y - 0.2, 0.68, 0.34);
  K::part(cr, l, l.body, c.y - 0.2, c.y + 0.14);
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, c.x - 0.26 + 0.44 * i, c.y - 0.2, 0.06, 0.34);
    K::flat(cr, l, l.accent, 0.6);
  }
  K::circle(cr, c + Vec2{0.0, -0.06}, 0.05);
  K::flat(cr, l, l.accent, 0.6);
  // The fire inside and the teeth.
  Ink::glow(cr, c.x - 0.04, c.y - 0.22, 0.3, Ink::LAMP, 0.3 + 0.6 * gape);
  for (int i = 0; i < 6; ++i) {
    const double x = c.x - 0.3 + 0.12 * i;
    K::poly(cr, {{x, c.y - 0.2}, {x + 0.05, c.y - 0.28}, {x + 0.1, c.y - 0.2}});
    K::flat(cr, l, Ink::PAPER, 0.4);
  }
  // Lid hinged at the back edge.
  cairo_save(cr);
  cairo_translate(cr, c.x + 0.34, c.y - 0.2);
  cairo_rotate(cr, gape);
  K::smooth(cr, {{-0.68, 0.0}, {-0.64, -0.12}, {-0.34, -0.18}, {-0.04, -0.12}, {0.0, 0.0}});
  K::part(cr, l, Ink::lighter(l.body, 0.08), -0.18, 0.0);
  for (int i = 0; i < 6; ++i) {
    const double x = -0.62 + 0.11 * i;
    K::poly(cr, {{x, 0.0}, {x + 0.045, 0.07}, {x + 0.09, 0.0}});
    K::flat(cr, l, Ink::PAPER, 0.4);
  }
  cairo_restore(cr);
  if (gape > 0.3) K::flame(cr, c + Vec2{-0.12, -0.22}, 0.2 + 0.16 * m.glow, m.glow, -0.06);
  K::eyes(cr, l, c + Vec2{-0.16, -0.3 - 0.3 * gape}, 0.026, 2, {0.1, 0}, m.glow);
}

void ThingPlans::crate_walker(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A rusted porter's crate, long and low, stalking on two long jointed bird legs so that the light shows under it, a
  // hatch in front that drops open to throw out its load on the strike.
  const double throw_out = std::max(0.0, m.reach);
  const Vec2 c = {0.02, -0.74 + 0.04 * std::fabs(m.swing(0)) + 0.06 * std::max(0.0, -m.reach)};
  for (int s = 0; s < 2; ++s) {
    const Vec2 hip = c + Vec2{-0.16 + 0.32 * s, 0.1};
    const Vec2 foot = {hip.x + 0.12 * m.swing(s * M_PI), -0.05 * m.lift(s * M_PI)};
    const Color col = s ? l.accent : far_side(l.accent);
    K::leg(cr, l, hip, foot, 1.0, 0.12, 0.03, col);
    for (int t = -1; t <= 1; ++t)
      K::stroke(cr, {foot, foot + Vec2{-0.06 + 0.03 * t, 0.0}}, 0.018, Ink::darker(col, 0.3));
  }
  cairo_rectangle(cr, c.x - 0.4, c.y - 0.2, 0.8, 0.3);
  K::part(cr, l, l.body, c.y - 0.2, c.y + 0.1);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{-0.4 + 0.27 * i, -0.2}, c + Vec2{-0.13 + 0.27 * i, 0.1}}, l.lw * 1.1,
              Ink::darker(l.body, 0.4), 0.8);
  for (int i = 0; i < 4; ++i) K::circle(cr, c + Vec2{-0.33 + 0.22 * i, -0.15}, 0.018);
  Ink::set(cr, l.accent);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, c.x - 0.4, c.y + 0.1);
  cairo_rotate(cr, 1.2 * throw_out);
  cairo_rectangle(cr, -0.02, -0.28, 0.04, 0.28);
  K::part(cr, l, l.accent, -0.28, 0.0, 0.7);
  cairo_restore(cr);
  K::eyes(cr, l, c + Vec2{-0.24, -0.06}, 0.026, 2, {0.1, 0}, m.glow);
}

void ThingPlans::wheel(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A runaway rail wheel: a thick iron rim with a flange, six spokes and one eye in the hub; it rolls on the walk and
  // throws sparks as it spins up for the return.
  const double r = 0.44;
  const Vec2 c = {0.0, -r - 0.01};
  const double spin = -m.step * 1.5 - 2.5 * m.reach;
  for (int i = 0; i < 6; ++i) {
    const Vec2 d = Vec2::from_angle(spin + i * M_PI / 3);
    K::limb(cr, l, c + d * 0.1, c + d * (r * 0.78), 0.035, 0.03, Ink::darker(l.body, 0.15));
  }
  K::circle(cr, c, r);
  K::circle(cr, c, r * 0.74);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  K::part(cr, l, l.body, c.y - r, c.y + r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  K::circle(cr, c, r * 0.86);
  Ink::set(cr, Ink::darker(l.body, 0.35), 0.8);
  cairo_set_line_width(cr, l.lw * 0.8);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    K::circle(cr, c + Vec2::from_angle(spin + i * M_PI / 4) * (r * 0.87), 0.016);
    Ink::set(cr, l.accent);
    cairo_fill(cr);
  }
  K::circle(cr, c, 0.13);
  K::part(cr, l, l.accent, c.y - 0.13, c.y + 0.13);
  K::eyes(cr, l, c, 0.04, 1, {}, m.glow);
  if (m.reach > 0.5 || m.walk) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 s = {0.2 + 0.08 * i, -0.04 - 0.05 * i};
      K::stroke(cr, {s, s + Vec2{0.08, -0.02}}, l.lw, Ink::LAMP, m.walk ? 0.5 : 0.9);
    }
  }
}

void ThingPlans::prism(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A bent prism hovering upright: a tall shard of glass kinked twice like a bolt of lightning, the light that passes
  // through it coming out bent; brighter on the strike when it fires.
  const Vec2 c = {0.0, -0.56 + bob(m, 0.04)};
  const double tilt = 0.12 * std::sin(m.clock * 2 * M_PI) - 0.2 * std::max(0.0, -m.reach);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, tilt);
  K::poly(cr, {{0.06, -0.5}, {0.2, -0.46}, {0.02, -0.1}, {0.18, -0.08}, {-0.06, 0.44}, {-0.02, 0.02}, {-0.18, 0.0}});
  Ink::fill_lit(cr, Ink::lighter(l.body, 0.45), l.body, -0.5, 0.44);
  Ink::outline(cr, l.lw);
  K::stroke(cr, {{0.1, -0.44}, {0.0, -0.12}, {0.06, -0.06}, {-0.04, 0.3}}, l.lw * 0.8, {1, 1, 1, 1}, 0.8);
  cairo_restore(cr);
  const double beam = 0.35 + 0.65 * std::max(0.0, m.reach) + 0.2 * m.glow;
  K::stroke(cr, {c + Vec2{0.4, -0.2}, c + Vec2{0.04, -0.08}, c + Vec2{-0.38, 0.1}}, 0.05 * beam, l.accent, 0.5 * beam);
  K::stroke(cr, {c + Vec2{0.4, -0.2}, c + Vec2{0.04, -0.08}, c + Vec2{-0.38, 0.1}}, 0.018 * beam, {1, 1, 0.9, 1}, 0.9);
  K::eyes(cr, l, c + Vec2{0.0, -0.2}, 0.024, 1, {}, m.glow);
}

void ThingPlans::crystals(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // An echo crystal: a cluster of tall pointed shards of different heights rising from a rock base, ringed by faint
  // sound rings that pulse outward when it strikes its note.
  const double ring = 0.3 + 0.7 * std::max(0.0, m.reach) + 0.3 * m.open;
  K::smooth(cr, {{-0.34, 0.0}, {-0.26, -0.12}, {0.0, -0.16}, {0.28, -0.12}, {0.34, 0.0}});
  K::part(cr, l, Ink::mix(l.body, Ink::INK, 0.35), -0.16, 0.0);
  const double heights[5] = {0.58, 0.82, 1.02, 0.74, 0.5};
  const double xs[5] = {-0.24, -0.12, 0.02, 0.14, 0.25};
  for (int i = 0; i < 5; ++i) {
    const double h = heights[i] * (1.0 - 0.05 * std::max(0.0, -m.reach));
    const double w = 0.07 + 0.02 * (i == 2);
    const double lean = (i - 2) * 0.08;
    const Vec2 b = {xs[i], -0.08};
    const Vec2 t = {xs[i] + lean, -h};
    K::poly(cr, {b + Vec2{-w, 0}, t + Vec2{-w * 0.6, w * 1.5}, t, t + Vec2{w * 0.6, w * 1.5}, b + Vec2{w, 0}});
    Ink::fill_lit(cr, Ink::lighter(l.body, 0.35), Ink::darker(l.body, 0.1), t.y, b.y);
    Ink::outline(cr, l.lw);
    K::stroke(cr, {b, t}, l.lw * 0.5, Ink::lighter(l.body, 0.6), 0.8);
  }
  for (int i = 0; i < 2; ++i) {
    K::ellipse(cr, {0.0, -0.5 + 0.2 * i}, 0.3 + 0.14 * ring + 0.06 * i, 0.07 + 0.02 * ring);
    Ink::set(cr, l.accent, 0.45 + 0.45 * ring - 0.2 * i);
    cairo_set_line_width(cr, l.lw * 1.2);
    cairo_stroke(cr);
  }
  K::eyes(cr, l, {0.0, -0.36}, 0.024, 2, {0.08, 0}, m.glow);
}

void ThingPlans::stele(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A road-blocking stele: a narrow carved tablet under a broad roofed cap twice its width, columns of glowing
  // characters down its face, set on the back of a squat stone tortoise that shuffles it along with its head stretched
  // out; the characters blaze when it shakes the ground.
  const double shake = std::max(0.0, m.reach);
  K::smooth(cr, {{-0.4, 0.0}, {-0.32, -0.16}, {0.0, -0.22}, {0.32, -0.16}, {0.4, 0.0}});
  K::part(cr, l, Ink::darker(l.body, 0.15), -0.22, 0.0);
  K::tail(cr, l, {{-0.34, -0.08}, {-0.46, -0.12}, {-0.54, -0.1}}, 0.05, 0.045, Ink::darker(l.body, 0.15));
  K::eyes(cr, l, {-0.54, -0.12}, 0.018, 1, {}, m.glow);
  for (int s = 0; s < 2; ++s) {
    K::ellipse(cr, {-0.24 + 0.48 * s + 0.03 * m.swing(s * M_PI), -0.02}, 0.07, 0.03);
    K::part(cr, l, Ink::darker(l.body, 0.3), -0.05, 0.01, 0.6);
  }
  cairo_save(cr);
  cairo_translate(cr, 0.0, -0.16);
  cairo_rotate(cr, 0.05 * std::sin(m.clock * 2 * M_PI) + 0.06 * shake);
  cairo_rectangle(cr, -0.13, -0.66, 0.26, 0.66);
  K::part(cr, l, l.body, -0.66, 0.0);
  for (int i = 0; i < 4; ++i) {
    const double y = -0.56 + 0.14 * i;
    K::stroke(cr, {{-0.05, y}, {0.05, y}, {0.0, y + 0.05}}, l.lw * 1.1,
              Ink::mix(Ink::INK, l.accent, 0.3 + 0.7 * std::max(m.glow, shake)));
  }
  // The cap: a little roof wider than the tablet.
  K::poly(cr, {{-0.38, -0.64}, {-0.3, -0.78}, {0.3, -0.78}, {0.38, -0.64}});
  K::part(cr, l, Ink::darker(l.body, 0.2), -0.78, -0.64);
  K::poly(cr, {{-0.26, -0.78}, {0.0, -0.9}, {0.26, -0.78}});
  K::part(cr, l, Ink::darker(l.body, 0.3), -0.9, -0.78);
  cairo_restore(cr);
}

void ThingPlans::plumb_weight(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A sinker that rolls on its own: a great iron ring standing on edge, the light showing through it, over a small
  // heavy weight it drags; it rears up for the wind-up and drops like a hammer on the strike.
  const double up = 0.18 * std::max(0.0, -m.reach) + 0.04 * std::fabs(m.swing(0));
  const double squash = m.reach > 0.5 ? 0.88 : 1.0;
  const Vec2 ring = {0.0, -0.5 - up};
  cairo_save(cr);
  cairo_translate(cr, ring.x, ring.y);
  cairo_rotate(cr, m.step * 0.5);
  cairo_scale(cr, 1.0 / squash, squash);
  K::circle(cr, {}, 0.4);
  K::circle(cr, {}, 0.22);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  K::part(cr, l, l.body, -0.4, 0.4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int i = 0; i < 6; ++i) {
    const Vec2 d = Vec2::from_angle(i * M_PI / 3);
    K::circle(cr, d * 0.31, 0.02);
    Ink::set(cr, l.accent);
    cairo_fill(cr);
  }
  K::eyes(cr, l, {-0.31, -0.02}, 0.026, 1, {}, m.glow);
  cairo_restore(cr);
  const Vec2 w = {0.28, -0.08};
  K::poly(cr, {w + Vec2{-0.08, -0.08}, w + Vec2{0.08, -0.08}, w + Vec2{0.12, 0.07}, w + Vec2{-0.12, 0.07}});
  K::part(cr, l, Ink::darker(l.body, 0.15), w.y - 0.08, w.y + 0.07);
  K::chain(cr, l, ring + Vec2{0.28, 0.28}, w + Vec2{0.0, -0.08}, 2, l.accent);
}

void ThingPlans::cairn(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A cairn that walks: four flat stones stacked never quite square, each shifted against the one below, on two pebble
  // feet, with stick arms; it stutters by sliding its stones the other way.
  const double shove = 0.06 * m.swing(0) + 0.08 * m.reach;
  for (int s = 0; s < 2; ++s) {
    K::ellipse(cr, {-0.14 + 0.26 * s + 0.05 * m.swing(s * M_PI), -0.05}, 0.09, 0.05);
    K::part(cr, l, Ink::darker(l.body, 0.25), -0.1, 0.0, 0.8);
  }
  const double offs[4] = {0.0, 0.12, -0.1, 0.08};
  const double sizes[4] = {0.3, 0.26, 0.22, 0.15};
  double y = -0.08;
  Vec2 head;
  for (int i = 0; i < 4; ++i) {
    const double rx = sizes[i];
    const double ry = 0.09 + 0.02 * (i < 2);
    const double x = offs[i] + shove * (i % 2 ? 1 : -1) * (i > 0);
    K::smooth(cr, {{x - rx, y - ry},
                   {x - rx * 0.3, y - ry * 2},
                   {x + rx * 0.7, y - ry * 1.9},
                   {x + rx, y - ry * 0.8},
                   {x + rx * 0.4, y},
                   {x - rx * 0.6, y}});
    K::part(cr, l, i % 2 ? l.body : Ink::lighter(l.body, 0.1), y - ry * 2, y);
    if (i == 1) {
      for (int s = -1; s <= 1; s += 2) {
        const Vec2 sh = {x + s * rx * 0.9, y - ry};
        K::stroke(cr, {sh, sh + Vec2{0.14 * s, 0.06 - 0.1 * m.reach * (s < 0)}, sh + Vec2{0.2 * s, 0.14}}, 0.03,
                  Ink::INK);
      }
    }
    y -= ry * 2 - 0.02;
    head = {x, y};
  }
  K::eyes(cr, l, head + Vec2{-0.04, 0.1}, 0.024, 2, {0.08, 0}, m.glow);
  K::ellipse(cr, head + Vec2{0.04, 0.05}, 0.05, 0.02);
  Ink::set(cr, l.accent, 0.9);
  cairo_fill(cr);
}

void ThingPlans::cup(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A leaking cup of the tide: a wide shallow bowl on a stem, floating tipped well over on its side, its glowing water
  // spilling from the low rim in a falling stream and dripping from a crack; it tips further to pour on the strike.
  const Vec2 c = {0.08, -0.6 + bob(m, 0.03)};
  const double tip =
      0.55 + 0.1 * std::sin(m.clock * 2 * M_PI) + 0.3 * std::max(0.0, m.reach) - 0.2 * std::max(0.0, -m.reach);
  const Vec2 rim = c + Vec2::from_angle(M_PI + tip) * 0.34 + Vec2{0.0, -0.02};
  K::swish(cr, rim, rim + Vec2{-0.1, 0.22}, Vec2{rim.x - 0.06, -0.08}, 0.07, l.accent, 0.85);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, -tip);
  cairo_rectangle(cr, -0.04, 0.06, 0.08, 0.14);
  K::part(cr, l, Ink::darker(l.body, 0.1), 0.06, 0.2);
  K::ellipse(cr, {0, 0.22}, 0.14, 0.04);
  K::part(cr, l, Ink::darker(l.body, 0.1), 0.18, 0.26);
  cairo_move_to(cr, -0.36, -0.1);
  cairo_curve_to(cr, -0.32, 0.1, 0.32, 0.1, 0.36, -0.1);
  cairo_close_path(cr);
  K::part(cr, l, l.body, -0.1, 0.08);
  K::ellipse(cr, {0, -0.1}, 0.36, 0.07);
  Ink::fill_lit(cr, Ink::lighter(l.accent, 0.4), l.accent, -0.17, -0.03);
  Ink::outline(cr, l.lw);
  K::eyes(cr, l, {-0.08, -0.01}, 0.024, 2, {0.1, 0}, m.glow);
  cairo_restore(cr);
  for (int i = 0; i < 2; ++i) {
    const double t = std::fmod(m.clock + i / 2.0, 1.0);
    const Vec2 d = c + Vec2{0.14, 0.16 + 0.3 * t};
    K::ellipse(cr, d, 0.022, 0.04);
    Ink::set(cr, l.accent, 0.95 - 0.5 * t);
    cairo_fill(cr);
  }
}

void ThingPlans::brush(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A tide brush, the writing kind: a long bamboo shaft floating diagonally, bound below the tip, with a big dark brush
  // head that writes a trail of glowing tide behind it as it circles.
  const Vec2 c = {0.0, -0.55 + bob(m, 0.04)};
  const double a =
      0.75 + 0.2 * std::sin(m.clock * 2 * M_PI) - 0.5 * std::max(0.0, m.reach) + 0.3 * std::max(0.0, -m.reach);
  const Vec2 d = Vec2::from_angle(-M_PI / 2 - a);
  const Vec2 top = c - d * 0.4;
  const Vec2 neck = c + d * 0.16;
  const Vec2 tip = c + d * 0.46;
  K::swish(cr, tip, tip + Vec2{0.2, 0.1}, tip + Vec2{0.5, 0.02}, 0.06, l.accent, 0.7);
  K::limb(cr, l, top, neck, 0.045, 0.045, l.body);
  for (int i = 1; i <= 3; ++i) {
    const Vec2 p = top.lerp(neck, 0.25 * i);
    K::stroke(cr, {p + d.perpendicular() * 0.045, p - d.perpendicular() * 0.045}, l.lw * 0.8, Ink::darker(l.body, 0.4));
  }
  K::limb(cr, l, neck, neck + d * 0.04, 0.06, 0.06, l.accent);
  const Vec2 s = d.perpendicular() * 0.09;
  K::smooth(cr, {neck + d * 0.04 + s, neck + d * 0.2 + s * 1.1, tip, neck + d * 0.2 - s * 1.1, neck + d * 0.04 - s});
  K::part(cr, l, Ink::mix(Ink::INK, l.body, 0.25), neck.y, tip.y);
  K::stroke(cr, {top - d * 0.02, top - d * 0.12}, l.lw, Ink::INK);
  K::circle(cr, top - d * 0.14, 0.03);
  K::flat(cr, l, l.body, 0.6);
  K::eyes(cr, l, c + d * 0.02 + d.perpendicular() * 0.0, 0.022, 1, {}, m.glow);
}

void ThingPlans::skiff(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A boat that swims against the tide: a hull-shaped body with a carved prow head raised on a curved neck, a tall
  // sail-like fin standing up from its back and fins for oars that sweep back together on the strike.
  const double sweep = std::max(0.0, m.reach);
  const Vec2 c = {0.02, -0.34 + 0.03 * std::sin(m.clock * 2 * M_PI)};
  for (int i = 0; i < 3; ++i) {
    const Vec2 root = c + Vec2{-0.16 + 0.16 * i, 0.06};
    const double a = M_PI / 2 + 0.4 - 0.5 * m.swing(i * 0.6) - 0.8 * sweep + 0.3 * std::max(0.0, -m.reach);
    K::leaf(cr, l, root, Vec2::from_angle(a), 0.3, 0.05, far_side(l.accent));
  }
  K::smooth(cr, {c + Vec2{-0.44, -0.1}, c + Vec2{-0.2, -0.04}, c + Vec2{0.3, -0.06}, c + Vec2{0.42, -0.16},
                 c + Vec2{0.34, 0.08}, c + Vec2{0.0, 0.16}, c + Vec2{-0.3, 0.08}});
  K::part(cr, l, l.body, c.y - 0.16, c.y + 0.16);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{-0.28, -0.02 + 0.05 * i}, c + Vec2{0.32, -0.04 + 0.05 * i}}, l.lw * 0.6,
              Ink::darker(l.body, 0.35), 0.7);
  K::smooth(cr,
            {c + Vec2{-0.1, -0.06}, c + Vec2{0.06, -0.76 - 0.06 * m.open}, c + Vec2{0.2, -0.5}, c + Vec2{0.26, -0.06}});
  K::part(cr, l, l.accent, c.y - 0.76, c.y - 0.06);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{0.02 + 0.06 * i, -0.08}, c + Vec2{0.06 + 0.04 * i, -0.66 + 0.1 * i}}, l.lw * 0.6,
              Ink::darker(l.accent, 0.35), 0.8);
  for (int s = 0; s < 2; ++s) {
    const Vec2 root = c + Vec2{-0.1 + 0.2 * s, 0.08};
    const double a = M_PI / 2 + 0.2 - 0.5 * m.swing(s * M_PI + 0.3) - 0.9 * sweep;
    K::leaf(cr, l, root, Vec2::from_angle(a), 0.32, 0.06, l.accent);
  }
  const Vec2 head = c + Vec2{-0.5, -0.32};
  K::tail(cr, l, {c + Vec2{-0.36, -0.06}, c + Vec2{-0.48, -0.14}, head + Vec2{0.02, 0.04}}, 0.07, 0.05,
          Ink::lighter(l.body, 0.05));
  K::smooth(cr,
            {head + Vec2{0.04, -0.08}, head + Vec2{-0.1, -0.06}, head + Vec2{-0.12, 0.02}, head + Vec2{0.06, 0.06}});
  K::part(cr, l, Ink::lighter(l.body, 0.1), head.y - 0.08, head.y + 0.06);
  K::eyes(cr, l, head + Vec2{-0.03, -0.02}, 0.022, 1, {}, m.glow);
}
