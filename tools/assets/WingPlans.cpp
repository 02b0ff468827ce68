#include "WingPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

}  // namespace

void WingPlans::moth(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A moth of folded paper hovering high: two pairs of broad triangular wings spread wide and creased like a folded
  // sheet, feathered antennae and a plump body; the wings beat on the walk, fold up for the wind-up and sweep down in a
  // feint on the strike.
  const double hover = 0.34 + 0.04 * std::sin(m.clock * 2 * M_PI);
  const Vec2 c = {0.0, -0.36 - hover};
  const double beat = m.walk ? std::sin(m.step) : (m.reach < 0 ? 0.9 : (m.reach > 0.5 ? -0.6 : 0.2));
  for (int s = 1; s >= -1; s -= 2) {
    const double up = 0.22 * beat;
    const Color paper = s > 0 ? far_side(l.body) : l.body;
    // Fore wing: a tall triangle folded along its middle.
    const Vec2 root = c + Vec2{0.0, -0.02};
    const Vec2 tip = c + Vec2{s * 0.56, -0.46 - up};
    const Vec2 back = c + Vec2{s * 0.44, 0.06 - up * 0.4};
    K::poly(cr, {root, tip, back});
    K::part(cr, l, paper, tip.y, back.y);
    K::stroke(cr, {root, root.lerp(tip, 0.5).lerp(back, 0.4), tip}, l.lw * 0.6, Ink::darker(paper, 0.35), 0.9);
    K::ellipse(cr, root.lerp(tip, 0.55).lerp(back, 0.25), 0.05, 0.04);
    K::part(cr, l, l.accent, tip.y, back.y, 0.6);
    // Hind wing: a smaller rounded fold below.
    const Vec2 hind = c + Vec2{s * 0.36, 0.22 - up * 0.3};
    K::smooth(cr, {root + Vec2{0, 0.04}, c + Vec2{s * 0.38, 0.06 - up * 0.3}, hind, c + Vec2{s * 0.08, 0.16}});
    K::part(cr, l, Ink::mix(paper, l.accent, 0.25), root.y, hind.y);
  }
  K::ellipse(cr, c + Vec2{0, 0.06}, 0.06, 0.16);
  K::part(cr, l, l.accent, c.y - 0.1, c.y + 0.22);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{-0.05, 0.02 + 0.06 * i}, c + Vec2{0.05, 0.02 + 0.06 * i}}, l.lw * 0.6, Ink::INK, 0.7);
  const Vec2 head = c + Vec2{0.0, -0.12};
  K::circle(cr, head, 0.06);
  K::part(cr, l, l.accent, head.y - 0.06, head.y + 0.06);
  K::eyes(cr, l, head + Vec2{-0.02, 0.0}, 0.02, 2, {0.04, 0}, m.glow);
  for (int s = -1; s <= 1; s += 2) {
    const Vec2 a = head + Vec2{0.02 * s, -0.05};
    const Vec2 b = a + Vec2{0.12 * s - 0.04, -0.18};
    K::stroke(cr, {a, a.lerp(b, 0.5) + Vec2{0.02 * s, 0}, b}, l.lw * 0.7, Ink::INK);
    for (int k = 1; k <= 3; ++k) {
      const Vec2 p = a.lerp(b, 0.25 * k + 0.1);
      K::stroke(cr, {p, p + Vec2{0.035 * s, 0.01}}, l.lw * 0.5, Ink::INK, 0.8);
    }
  }
}

void WingPlans::crow(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A crow on the ground, hunched and hopping: a heavy wedge of a beak, a ruff of grey feathers, folded wings and a
  // long fanned tail tipped down behind; it half opens its wings to loose its feathers on the strike.
  const double hop = m.walk ? 0.08 * std::fabs(std::sin(m.step)) : 0.0;
  const double flare = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const Vec2 c = {0.04, -0.5 - hop + 0.06 * crouch};
  // Legs.
  for (int s = 0; s < 2; ++s) {
    const Vec2 hip = c + Vec2{-0.02 + 0.06 * s, 0.18};
    const Vec2 foot = {hip.x + 0.04 * m.swing(s * M_PI), 0.0 - hop};
    K::stroke(cr, {hip, foot}, 0.03, Ink::INK);
    K::stroke(cr, {foot + Vec2{-0.07, 0}, foot + Vec2{0.05, 0}}, 0.02, Ink::INK);
  }
  // Tail fan.
  K::poly(cr, {c + Vec2{0.18, 0.0}, c + Vec2{0.5, 0.16}, c + Vec2{0.46, 0.26}, c + Vec2{0.14, 0.1}});
  K::part(cr, l, Ink::darker(l.body, 0.25), c.y, c.y + 0.26);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{0.2, 0.05}, c + Vec2{0.48 - 0.02 * i, 0.17 + 0.03 * i}}, l.lw * 0.5, Ink::INK, 0.7);
  // Far wing opening behind on the strike.
  if (flare > 0) {
    K::poly(cr, {c + Vec2{0.0, -0.1}, c + Vec2{0.2, -0.46}, c + Vec2{0.4, -0.3}, c + Vec2{0.2, 0.0}});
    K::part(cr, l, far_side(l.body), c.y - 0.46, c.y);
  }
  K::smooth(cr, {c + Vec2{-0.22, -0.1}, c + Vec2{-0.1, -0.22}, c + Vec2{0.14, -0.16}, c + Vec2{0.26, 0.02},
                 c + Vec2{0.1, 0.18}, c + Vec2{-0.14, 0.12}});
  K::part(cr, l, l.body, c.y - 0.22, c.y + 0.18);
  // Folded near wing with primary feathers.
  K::smooth(cr,
            {c + Vec2{-0.08, -0.1}, c + Vec2{0.16, -0.08 - 0.2 * flare}, c + Vec2{0.36, 0.06}, c + Vec2{0.06, 0.1}});
  K::part(cr, l, Ink::darker(l.body, 0.12), c.y - 0.2, c.y + 0.1);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{0.04 + 0.08 * i, -0.02}, c + Vec2{0.14 + 0.08 * i, 0.07}}, l.lw * 0.6, Ink::INK, 0.7);
  const Vec2 head = c + Vec2{-0.2, -0.22 + 0.04 * crouch};
  K::circle(cr, head, 0.1);
  K::part(cr, l, l.body, head.y - 0.1, head.y + 0.1);
  const double gape = 0.03 * m.open * (m.reach > 0);
  K::poly(cr, {head + Vec2{-0.06, -0.05}, head + Vec2{-0.28, 0.01 - gape}, head + Vec2{-0.06, 0.0}});
  K::part(cr, l, l.accent, head.y - 0.05, head.y + 0.01, 0.8);
  K::poly(cr, {head + Vec2{-0.06, 0.01}, head + Vec2{-0.24, 0.03 + gape}, head + Vec2{-0.06, 0.05}});
  K::part(cr, l, Ink::darker(l.accent, 0.2), head.y, head.y + 0.05, 0.8);
  K::eyes(cr, l, head + Vec2{-0.03, -0.03}, 0.022, 1, {}, m.glow);
  // The ruff.
  K::spikes(cr, l, head + Vec2{0.04, 0.02}, 0.07, 3, 0.06, 0.6, 1.8, Ink::lighter(l.body, 0.15));
}

void WingPlans::stork(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The hedge-cutting bird: stilt legs as tall as its body, a slender curved neck and a bill as long as the bird,
  // opening like shears; it cocks the neck back for the wind-up and stabs the bill out level.
  const double stab = std::max(0.0, m.reach);
  const double cock = std::max(0.0, -m.reach);
  const Vec2 c = {0.1, -0.55};
  for (int s = 0; s < 2; ++s) {
    const Vec2 hip = c + Vec2{0.0 + 0.04 * s, 0.1};
    const double sw = 0.1 * m.swing(s * M_PI);
    const Vec2 knee = hip + Vec2{0.05 + sw * 0.5, 0.22};
    const Vec2 foot = {hip.x + sw, -0.04 * m.lift(s * M_PI)};
    const Color col = s ? l.accent : far_side(l.accent);
    K::limb(cr, l, hip, knee, 0.02, 0.016, col);
    K::limb(cr, l, knee, foot, 0.016, 0.012, col);
    K::stroke(cr, {foot + Vec2{-0.08, 0.0}, foot + Vec2{0.04, 0.0}}, 0.02, Ink::darker(col, 0.3));
  }
  K::poly(cr, {c + Vec2{0.14, -0.04}, c + Vec2{0.36, 0.06}, c + Vec2{0.3, 0.12}, c + Vec2{0.12, 0.06}});
  K::part(cr, l, Ink::darker(l.body, 0.25), c.y - 0.04, c.y + 0.12);
  K::smooth(cr, {c + Vec2{-0.16, -0.02}, c + Vec2{0.0, -0.14}, c + Vec2{0.2, -0.06}, c + Vec2{0.18, 0.08},
                 c + Vec2{-0.06, 0.12}});
  K::part(cr, l, l.body, c.y - 0.14, c.y + 0.12);
  K::smooth(cr, {c + Vec2{-0.04, -0.06}, c + Vec2{0.16, -0.04}, c + Vec2{0.3, 0.06}, c + Vec2{0.06, 0.08}});
  K::part(cr, l, Ink::darker(l.body, 0.1), c.y - 0.06, c.y + 0.08);
  // The neck: an S that coils back on the wind-up and straightens on the stab.
  const Vec2 n0 = c + Vec2{-0.12, -0.08};
  const Vec2 n1 = c + Vec2{-0.06 + 0.1 * cock - 0.08 * stab, -0.28 + 0.04 * stab};
  const Vec2 head = c + Vec2{-0.16 + 0.14 * cock - 0.14 * stab, -0.44 + 0.1 * cock + 0.14 * stab};
  K::tail(cr, l, {n0, n1, head}, 0.045, 0.03, l.body);
  K::circle(cr, head, 0.05);
  K::part(cr, l, l.body, head.y - 0.05, head.y + 0.05);
  const double gape = 0.05 * m.open * (m.reach > 0);
  const Vec2 tip = head + Vec2{-0.44, 0.04 + 0.06 * cock};
  K::poly(cr, {head + Vec2{-0.02, -0.025}, tip + Vec2{0, -gape}, head + Vec2{-0.03, 0.01}});
  K::part(cr, l, l.accent, head.y - 0.03, tip.y, 0.7);
  K::poly(cr, {head + Vec2{-0.03, 0.012}, tip + Vec2{0.02, gape}, head + Vec2{-0.02, 0.035}});
  K::part(cr, l, Ink::darker(l.accent, 0.15), head.y, tip.y + gape, 0.7);
  K::eyes(cr, l, head + Vec2{-0.01, -0.01}, 0.016, 1, {}, m.glow);
  K::stroke(cr, {head + Vec2{0.03, -0.04}, head + Vec2{0.14, -0.08}}, 0.02, Ink::darker(l.body, 0.3));
}

void WingPlans::ray(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A ray skimming low over the water: a broad, flat diamond of fins rippling at the edges, a long whip tail streaming
  // behind, and a pale underside caught by the well's light as it tilts into the dash.
  const double dash = std::max(0.0, m.reach);
  const double hover = 0.16 + 0.03 * std::sin(m.clock * 2 * M_PI);
  const Vec2 c = {0.0, -0.26 - hover};
  const double ripple = m.walk ? std::sin(m.step) : 0.3 * m.open;
  const double tilt = 0.2 * dash - 0.1 * std::max(0.0, -m.reach);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, -tilt);
  cairo_scale(cr, 1.3, 1.3);
  K::swish(cr, {0.26, 0.0}, {0.5, -0.04 + 0.04 * ripple}, {0.72, 0.02}, 0.03, Ink::darker(l.body, 0.3), 1.0);
  K::smooth(cr, {{-0.34, 0.0},
                 {-0.12, -0.06 - 0.04 * ripple},
                 {0.05, -0.2 - 0.06 * ripple},
                 {0.14, -0.05},
                 {0.3, 0.0},
                 {0.14, 0.05},
                 {0.05, 0.12 + 0.04 * ripple},
                 {-0.12, 0.06}});
  K::part(cr, l, l.body, -0.2, 0.12);
  K::smooth(cr, {{-0.24, 0.02}, {0.0, 0.06}, {0.04, 0.16 + 0.05 * ripple}, {-0.08, 0.06}});
  Ink::set(cr, l.belly, 0.9);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {{-0.04 + 0.05 * i, -0.04}, {0.02 + 0.06 * i, -0.16 - 0.04 * ripple}}, l.lw * 0.6,
              Ink::darker(l.body, 0.35), 0.7);
  K::eyes(cr, l, {-0.2, -0.03}, 0.022, 1, {}, m.glow);
  for (int s = 0; s < 2; ++s) K::stroke(cr, {{-0.32, -0.01}, {-0.4, -0.04 + 0.06 * s}}, l.lw, Ink::INK);
  cairo_restore(cr);
  if (dash > 0) {
    for (int i = 0; i < 3; ++i)
      K::swish(cr, c + Vec2{0.2, -0.1 + 0.1 * i}, c + Vec2{0.4, -0.1 + 0.1 * i}, c + Vec2{0.58, -0.12 + 0.1 * i}, 0.02,
               Ink::PAPER, 0.5);
  }
}
