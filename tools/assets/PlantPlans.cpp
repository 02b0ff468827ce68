#include "PlantPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

// Root toes that walk: short curved roots splayed under a body.
void roots(cairo_t* cr, const FigureMotion& m, Vec2 base, int n, double spread, double len, const Color& c) {
  for (int i = 0; i < n; ++i) {
    const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    const double x = (t - 0.5) * spread;
    const double wig = 0.04 * m.swing(i * 1.9);
    const Vec2 a = base + Vec2{x * 0.4, 0};
    K::swish(cr, a, a + Vec2{x * 0.8 + wig, len * 0.6}, {base.x + x + wig, -0.01 * m.lift(i * 1.9)}, 0.05, c, 1.0);
  }
}

}  // namespace

void PlantPlans::thorn_bud(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A thorn sprout: a small green bulb bristling all round with long thorns, a star of them, on root toes; the thorns
  // draw in for the wind-up and stand out long when it shoots its fan.
  const double open = std::max(0.0, m.reach) + 0.2 * m.open;
  const double tense = std::max(0.0, -m.reach);
  const Vec2 c = {0.0, -0.42 + 0.03 * tense};
  roots(cr, m, c + Vec2{0, 0.14}, 3, 0.36, 0.22, Ink::darker(l.body, 0.35));
  const double len = 0.26 + 0.1 * open - 0.08 * tense;
  for (int i = 0; i < 9; ++i) {
    const double a = -M_PI / 2 + (i - 4) * 0.52;
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 base = c + d * 0.15;
    const Vec2 tip = c + d * (0.15 + len * (i % 2 ? 0.8 : 1.0));
    const Vec2 s = Vec2{-d.y, d.x} * 0.05;
    K::poly(cr, {base + s, tip, base - s});
    K::part(cr, l, i % 2 ? Ink::mix(l.body, l.accent, 0.5) : l.accent, std::min(tip.y, base.y),
            std::max(tip.y, base.y));
  }
  K::circle(cr, c, 0.18);
  K::part(cr, l, l.body, c.y - 0.18, c.y + 0.18);
  K::eyes(cr, l, c + Vec2{-0.06, 0.0}, 0.026, 2, {0.07, 0}, m.glow);
  if (open > 0.6) Ink::glow(cr, c.x, c.y, 0.2, l.glow, 0.5);
}

void PlantPlans::seed_pod(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A sprouting seed head like a lotus pod raised on a tall stalk bowed forward under it: a broad flat-topped cone
  // pitted with seed holes that glow as they ripen, over splayed roots; the head tips further to spit its brood.
  const double tip = 0.5 + 0.2 * std::max(0.0, m.reach) - 0.15 * std::max(0.0, -m.reach);
  roots(cr, m, {0.06, -0.12}, 4, 0.44, 0.12, Ink::darker(l.body, 0.35));
  K::tail(cr, l, {{0.06, -0.1}, {0.12 + 0.03 * m.swing(0), -0.4}, {0.02 - tip * 0.3, -0.66}}, 0.06, 0.045,
          Ink::darker(l.accent, 0.2));
  cairo_save(cr);
  cairo_translate(cr, 0.0 - tip * 0.3, -0.7);
  cairo_rotate(cr, -tip);
  K::smooth(cr, {{-0.4, -0.16}, {0.0, -0.2}, {0.4, -0.16}, {0.16, 0.06}, {-0.16, 0.06}});
  K::part(cr, l, l.body, -0.2, 0.06);
  K::ellipse(cr, {0, -0.16}, 0.37, 0.05);
  K::part(cr, l, Ink::lighter(l.body, 0.15), -0.22, -0.1, 0.7);
  for (int i = 0; i < 5; ++i) {
    K::ellipse(cr, {-0.24 + 0.12 * i, -0.16}, 0.035, 0.02);
    Ink::set(cr, Ink::mix(Ink::INK, l.glow, 0.25 + 0.6 * m.glow * (i % 2)));
    cairo_fill(cr);
  }
  K::eyes(cr, l, {-0.06, -0.04}, 0.024, 2, {0.1, 0}, m.glow);
  cairo_restore(cr);
}

void PlantPlans::burst_pod(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A gourd swollen to bursting, lying on its side on two root feet, its neck curling up and forward into a puckered
  // vent, its skin split by glowing cracks that widen as it swells toward the burst.
  const double swell = 0.04 * m.open + 0.1 * std::max(0.0, m.reach);
  const Vec2 c = {0.1, -0.26};
  roots(cr, m, {0.1, -0.08}, 2, 0.36, 0.1, Ink::darker(l.body, 0.35));
  K::smooth(cr, {c + Vec2{-0.26, 0.06}, c + Vec2{-0.22, -0.18}, c + Vec2{0.1, -0.26 - swell},
                 c + Vec2{0.38 + swell, -0.1}, c + Vec2{0.36, 0.12}, c + Vec2{0.06, 0.2}, c + Vec2{-0.2, 0.16}});
  K::part(cr, l, l.body, c.y - 0.26, c.y + 0.2);
  K::tail(cr, l, {c + Vec2{-0.2, -0.08}, c + Vec2{-0.36, -0.22}, c + Vec2{-0.42, -0.42}, c + Vec2{-0.35, -0.62}}, 0.09,
          0.06, Ink::lighter(l.body, 0.05));
  K::ellipse(cr, c + Vec2{-0.35, -0.64}, 0.06, 0.03);
  K::flat(cr, l, Ink::darker(l.body, 0.45), 0.6);
  for (int i = 0; i < 3; ++i) {
    const double x = -0.06 + 0.14 * i;
    const std::initializer_list<Vec2> crack = {c + Vec2{x, -0.18}, c + Vec2{x + 0.04, -0.04}, c + Vec2{x - 0.02, 0.1}};
    K::stroke(cr, crack, l.lw * (1.6 + 2 * m.glow), Ink::INK, 0.9);
    K::stroke(cr, crack, l.lw * (0.6 + 1.4 * m.glow), l.accent);
  }
  K::eyes(cr, l, c + Vec2{-0.12, -0.08}, 0.024, 2, {0.08, 0}, m.glow);
}

void PlantPlans::root_sac(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A rotting root sac slung from a tall tripod of roots: the sac hangs low between three arching root legs and drips;
  // the roots stab down around it on the strike.
  const double stab = std::max(0.0, m.reach);
  const Vec2 top = {0.0, -0.86 + 0.08 * stab};
  for (int i = 0; i < 3; ++i) {
    const double x = (i - 1) * 0.42;
    const Vec2 foot = {x + 0.04 * m.swing(i * 2.1) - 0.1 * stab * (i - 1), -0.02 * m.lift(i * 2.1)};
    K::swish(cr, top + Vec2{x * 0.15, 0}, top.lerp(foot, 0.5) + Vec2{x * 0.45, -0.12}, foot, 0.07,
             i == 1 ? far_side(l.body) : l.body, 1.0);
  }
  const Vec2 sac = top + Vec2{0.0, 0.4 + 0.04 * std::sin(m.clock * 2 * M_PI)};
  K::stroke(cr, {top, sac + Vec2{0, -0.18}}, 0.03, Ink::darker(l.body, 0.3));
  K::smooth(cr, {sac + Vec2{0, -0.2}, sac + Vec2{0.16, -0.06}, sac + Vec2{0.12, 0.14}, sac + Vec2{-0.12, 0.14},
                 sac + Vec2{-0.16, -0.06}});
  K::part(cr, l, l.accent, sac.y - 0.2, sac.y + 0.14);
  for (int i = 0; i < 2; ++i) {
    K::ellipse(cr, sac + Vec2{-0.05 + 0.1 * i, 0.22 + 0.06 * i}, 0.022, 0.035);
    Ink::set(cr, l.accent, 0.9);
    cairo_fill(cr);
  }
  K::eyes(cr, l, sac + Vec2{-0.04, -0.02}, 0.024, 2, {0.08, 0}, m.glow);
}

void PlantPlans::leaf_mound(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A heap of fallen leaves that is not a heap: broad pointed leaves lying in overlapping scales, two glowing eyes
  // under the front leaves, and on the rousing strike the heap rears up with leaf-blade arms.
  const double rise = std::max(0.0, m.reach) + 0.3 * std::max(0.0, -m.reach);
  const double h = 0.52 + 0.3 * rise;
  for (int row = 0; row < 3; ++row) {
    const int n = 5 - row;
    for (int i = 0; i < n; ++i) {
      const double x = (i - (n - 1) / 2.0) * (0.22 - 0.02 * row) + 0.02 * m.swing(row + i);
      const Vec2 base = {x, -0.02 - row * h * 0.32};
      const Vec2 dir = Vec2{x * 0.8, -1.0};
      K::leaf(cr, l, base, dir, h * (0.55 - 0.08 * row), 0.09,
              row % 2 ? l.accent : Ink::mix(l.body, l.accent, 0.15 * i));
    }
  }
  if (rise > 0.5) {
    for (int s = -1; s <= 1; s += 2) {
      const Vec2 a = {0.14 * s - 0.06, -h * 0.6};
      K::leaf(cr, l, a, {0.5 * s - 0.9, -0.5}, 0.32, 0.06, l.body);
    }
  }
  K::eyes(cr, l, {-0.12, -0.12 - 0.1 * rise}, 0.03, 2, {0.1, 0}, std::max(0.4, m.glow));
}

void PlantPlans::tumbleweed(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A rolling cage of briar: a ball of woven thorny branches, open between the twigs, with a banked ember glowing
  // inside; it spins as it rolls and the ember flares on the ram.
  const double r = 0.42;
  const Vec2 c = {0.0, -r - 0.02 - 0.05 * std::fabs(m.swing(0))};
  const double spin = -m.step - 1.4 * m.reach;
  Ink::glow(cr, c.x, c.y, r * 0.7, l.accent, 0.35 + 0.4 * m.glow);
  K::circle(cr, c, r * 0.2);
  Ink::set(cr, Ink::lighter(l.accent, 0.3), 0.9);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double a = spin + i * 2 * M_PI / 7;
    const Vec2 p0 = c + Vec2::from_angle(a) * r;
    const Vec2 p1 = c + Vec2::from_angle(a + 2.2) * r;
    const Vec2 mid = c + Vec2::from_angle(a + 1.1) * (r * 0.35);
    K::swish(cr, p0, mid, p1, 0.05, Ink::INK, 1.0);
    K::swish(cr, p0, mid, p1, 0.03, i % 2 ? l.body : Ink::darker(l.body, 0.15), 1.0);
  }
  K::circle(cr, c, r);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, l.lw * 2.2);
  cairo_stroke_preserve(cr);
  Ink::set(cr, l.body);
  cairo_set_line_width(cr, l.lw * 1.1);
  cairo_stroke(cr);
  K::spikes(cr, l, c, r, 10, 0.07, spin, spin + 2 * M_PI * 0.9, Ink::lighter(l.body, 0.2));
}

void PlantPlans::hive(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The brood lord: a great egg of a hive of papery layers carried high on six long jointed legs splayed wide, a short
  // spire on its crown, honeycombed mouths along its flank that glow with its brood and a band of many eyes; larvae
  // drop from the mouths when it summons.
  const double spill = std::max(0.0, m.reach);
  const Vec2 c = {0.0, -0.64 + 0.02 * std::sin(m.clock * 2 * M_PI)};
  for (int i = 0; i < 6; ++i) {
    const bool front = i < 3;
    const double sd = i % 3 - 1.0;
    const Vec2 hip = c + Vec2{0.12 * sd, 0.2};
    const double phase = i * 2.1;
    const Vec2 foot = {0.56 * sd + (front ? -0.08 : 0.08) + 0.06 * m.swing(phase), -0.04 * m.lift(phase)};
    K::leg(cr, l, hip, foot, sd <= 0 ? 1.0 : -1.0, 0.12, 0.04, front ? Ink::darker(l.body, 0.1) : far_side(l.body));
  }
  constexpr int BANDS = 4;
  for (int band = 0; band < BANDS; ++band) {
    const double y = c.y + 0.26 - band * 0.16;
    const double w = 0.38 * std::sqrt(std::max(0.15, 1 - std::pow((band - 1.2) / 2.6, 2)));
    K::smooth(cr, {{c.x - w, y},
                   {c.x - w * 0.9, y - 0.15},
                   {c.x, y - 0.2},
                   {c.x + w * 0.9, y - 0.15},
                   {c.x + w, y},
                   {c.x, y + 0.06}});
    K::part(cr, l, band % 2 ? l.body : Ink::lighter(l.body, 0.1), y - 0.2, y + 0.06);
  }
  const Vec2 tip = c + Vec2{0.0, -0.48};
  K::poly(cr, {tip + Vec2{-0.06, 0.14}, tip, tip + Vec2{0.06, 0.14}});
  K::part(cr, l, l.body, tip.y, tip.y + 0.14, 0.7);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = c + Vec2{-0.24 + 0.15 * i, 0.12 - 0.1 * (i % 2)};
    K::poly(cr, {p + Vec2{-0.045, 0}, p + Vec2{-0.022, -0.04}, p + Vec2{0.022, -0.04}, p + Vec2{0.045, 0},
                 p + Vec2{0.022, 0.04}, p + Vec2{-0.022, 0.04}});
    Ink::set(cr, Ink::mix(Ink::INK, l.accent, 0.3 + 0.6 * m.glow));
    cairo_fill_preserve(cr);
    Ink::outline(cr, l.lw * 0.6);
  }
  K::eyes(cr, l, c + Vec2{-0.14, -0.2}, 0.022, 4, {0.06, 0.0}, m.glow);
  if (spill > 0) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 p = c + Vec2{-0.2 + 0.16 * i, 0.34 + 0.1 * spill + 0.04 * i};
      K::ellipse(cr, p, 0.05, 0.03);
      K::part(cr, l, Ink::PAPER, p.y - 0.03, p.y + 0.03, 0.6);
    }
  }
}

void PlantPlans::driftwood(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A tangle of driftwood afloat: three bleached branches crossed and lashed with rope, weed trailing from the ends and
  // a pair of eyes in the knot where they meet; it spreads its branches to snare on the strike.
  const double snare = std::max(0.0, m.reach);
  const Vec2 c = {0.0, -0.42 + 0.04 * std::sin(m.clock * 2 * M_PI)};
  const double spin = 0.15 * std::sin(m.clock * 2 * M_PI) + 0.1 * m.swing(0);
  for (int i = 0; i < 3; ++i) {
    const double a = spin + i * M_PI / 3 + 0.2;
    const double len = 0.4 + 0.06 * snare + 0.04 * i;
    const Vec2 d = Vec2::from_angle(a) * len;
    K::limb(cr, l, c - d, c + d, 0.05 - 0.008 * i, 0.035, i == 1 ? far_side(l.body) : l.body);
    K::swish(cr, c + d, c + d + Vec2{0.02, 0.1}, c + d + Vec2{-0.02, 0.2}, 0.03, l.accent, 0.9);
    for (int k = 0; k < 2; ++k)
      K::stroke(cr, {c + d * (0.3 + 0.3 * k), c + d * (0.3 + 0.3 * k) + Vec2{0.03, -0.04}}, l.lw, Ink::INK, 0.7);
  }
  K::circle(cr, c, 0.11);
  K::part(cr, l, Ink::mix(l.accent, l.body, 0.5), c.y - 0.11, c.y + 0.11);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {c + Vec2{-0.1, -0.06 + 0.05 * i}, c + Vec2{0.1, -0.02 + 0.05 * i}}, l.lw * 0.8,
              Ink::darker(l.accent, 0.3));
  K::eyes(cr, l, c + Vec2{-0.03, -0.02}, 0.024, 2, {0.06, 0}, m.glow);
}
