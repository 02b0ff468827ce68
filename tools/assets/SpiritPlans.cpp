#include "SpiritPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

double bob(const FigureMotion& m, double amount) {
  return amount * std::sin(m.clock * 2 * M_PI);
}

}  // namespace

void SpiritPlans::flame_spirit(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A spirit of candle fire: a round belly of flame drawn up into one tall tongue that whips back over it as if in a
  // wind, a short lick before it and another behind; it gutters low for the wind-up and flares on the strike.
  const double flare = std::max(0.0, m.reach);
  const double gutter = std::max(0.0, -m.reach);
  const Vec2 c = {0.0, -0.26 + bob(m, 0.03)};
  const double h = 1.0 + 0.12 * flare - 0.15 * gutter;
  const double sway = 0.04 * std::sin(m.clock * 2 * M_PI + 1) + 0.03 * m.swing(0);
  Ink::glow(cr, c.x, c.y - 0.2, 0.4, l.accent, 0.25 + 0.25 * m.glow);
  cairo_move_to(cr, c.x, c.y + 0.2);
  cairo_curve_to(cr, c.x - 0.26, c.y + 0.2, c.x - 0.3, c.y - 0.1, c.x - 0.22, c.y - 0.26);
  cairo_curve_to(cr, c.x - 0.16, c.y - 0.4 * h, c.x - 0.08, c.y - 0.42 * h, c.x - 0.12, c.y - 0.56 * h);
  cairo_curve_to(cr, c.x - 0.02, c.y - 0.5 * h, c.x + 0.04, c.y - 0.56 * h, c.x + 0.1 + sway, c.y - 0.64 * h);
  cairo_curve_to(cr, c.x + 0.16, c.y - 0.72 * h, c.x + 0.3, c.y - 0.82 * h, c.x + 0.4 + sway * 1.5, c.y - 0.96 * h);
  cairo_curve_to(cr, c.x + 0.36, c.y - 0.74 * h, c.x + 0.3, c.y - 0.5 * h, c.x + 0.26, c.y - 0.36 * h);
  cairo_curve_to(cr, c.x + 0.34, c.y - 0.36 * h, c.x + 0.42, c.y - 0.4 * h, c.x + 0.46 + sway, c.y - 0.48 * h);
  cairo_curve_to(cr, c.x + 0.4, c.y - 0.26, c.x + 0.3, c.y + 0.2, c.x, c.y + 0.2);
  cairo_close_path(cr);
  Ink::fill_lit(cr, Ink::lighter(l.accent, 0.4), l.body, c.y - 0.96 * h, c.y + 0.2);
  Ink::outline(cr, l.lw);
  K::ellipse(cr, c + Vec2{0, -0.02}, 0.16, 0.14);
  Ink::set(cr, {1, 0.98, 0.85, 1}, 0.8);
  cairo_fill(cr);
  for (int s = 0; s < 2; ++s) {
    K::ellipse(cr, c + Vec2{-0.08 + 0.1 * s, -0.06}, 0.028, 0.045 - 0.02 * gutter);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
  }
}

void SpiritPlans::dandelion(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A wind seed drifting upright: a long thin stalk hanging a dark seed below a broad flat parachute of white
  // filaments, wide as an umbrella; it spreads wider to loose its seeds on the strike and folds for the wind-up.
  const double spread = 1.0 + 0.12 * std::max(0.0, m.reach) - 0.25 * std::max(0.0, -m.reach);
  const double drift = bob(m, 0.04);
  const Vec2 seed = {0.0, -0.14 + drift};
  const Vec2 top = {0.02 * std::sin(m.clock * 2 * M_PI), -0.82 + drift};
  K::stroke(cr, {seed, top}, l.lw * 1.6, Ink::INK);
  K::stroke(cr, {seed, top}, l.lw * 0.7, l.accent);
  K::ellipse(cr, seed, 0.05, 0.09);
  K::part(cr, l, l.accent, seed.y - 0.09, seed.y + 0.09);
  K::eyes(cr, l, seed + Vec2{-0.01, -0.01}, 0.016, 2, {0.028, 0}, m.glow);
  K::ellipse(cr, top + Vec2{0, -0.06}, 0.5 * spread, 0.12 * spread);
  Ink::set(cr, l.body, 0.6);
  cairo_fill(cr);
  for (int i = 0; i < 13; ++i) {
    const double a = -M_PI + M_PI * i / 12.0;
    const Vec2 tip = top + Vec2{std::cos(a) * 0.52 * spread, std::sin(a) * 0.16 * spread - 0.05};
    K::stroke(cr, {top, tip}, l.lw * 0.7, Ink::darker(l.body, 0.3));
    K::circle(cr, tip, 0.03);
    K::part(cr, l, l.body, tip.y - 0.03, tip.y + 0.03, 0.5);
  }
}

void SpiritPlans::paper_lantern(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A paper lantern floating on its own: a tall ribbed body lit from within, a dark cap and foot, a tall bent
  // carrying-hook above it and a small bell with a tassel swinging beneath that rings on the strike.
  const Vec2 c = {0.0, -0.52 + bob(m, 0.03)};
  const double swing = 0.25 * std::sin(m.clock * 2 * M_PI) + 0.5 * std::max(0.0, m.reach);
  const Vec2 knot = c + Vec2{0, 0.3};
  const Vec2 bell = knot + Vec2::from_angle(M_PI / 2 + swing) * 0.08;
  K::stroke(cr, {knot, bell}, l.lw, Ink::INK);
  K::poly(cr, {bell + Vec2{-0.04, -0.02}, bell + Vec2{0.04, -0.02}, bell + Vec2{0.07, 0.07}, bell + Vec2{-0.07, 0.07}});
  K::part(cr, l, l.accent, bell.y - 0.02, bell.y + 0.07, 0.7);
  Ink::glow(cr, c.x, c.y, 0.36, Ink::LAMP, 0.3 + 0.3 * m.glow);
  K::ellipse(cr, c, 0.2, 0.28);
  Ink::fill_lit(cr, Ink::lighter(l.body, 0.45), l.body, c.y - 0.28, c.y + 0.28);
  Ink::outline(cr, l.lw);
  for (int i = -2; i <= 2; ++i) {
    K::ellipse(cr, c, 0.2 * std::fabs(i) / 2.5 + 0.01, 0.28);
    Ink::set(cr, Ink::darker(l.body, 0.35), 0.55);
    cairo_set_line_width(cr, l.lw * 0.6);
    cairo_stroke(cr);
  }
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, c.x - 0.1, c.y + s * 0.28 - (s < 0 ? 0.05 : 0), 0.2, 0.05);
    K::part(cr, l, Ink::darker(l.accent, 0.4), c.y - 0.33, c.y + 0.33, 0.8);
  }
  K::eyes(cr, l, c + Vec2{-0.05, -0.02}, 0.028, 2, {0.09, 0}, m.glow);
  // The hook it would hang from: up from the cap and bent over to the front.
  const Vec2 top = c + Vec2{0.0, -0.33};
  cairo_move_to(cr, top.x, top.y);
  cairo_curve_to(cr, top.x + 0.02, top.y - 0.22, top.x - 0.22, top.y - 0.3, top.x - 0.24, top.y - 0.14);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, l.lw * 2.6);
  cairo_stroke_preserve(cr);
  Ink::set(cr, l.accent);
  cairo_set_line_width(cr, l.lw * 1.2);
  cairo_stroke(cr);
}

void SpiritPlans::jelly(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A brine jelly drifting above the ground: a translucent bell with a frilled rim and long trailing tentacles; the
  // bell contracts for the wind-up and pulses wide to spray brine on the strike.
  const double pulse = std::max(0.0, m.reach) - 0.6 * std::max(0.0, -m.reach);
  const Vec2 c = {0.0, -0.7 + bob(m, 0.03)};
  const double w = 0.32 * (1 + 0.18 * pulse);
  const double h = 0.28 * (1 - 0.12 * pulse);
  for (int i = 0; i < 5; ++i) {
    const double x = -w * 0.7 + i * w * 0.35;
    const double wave = 0.05 * std::sin(m.clock * 2 * M_PI + i) + 0.03 * m.swing(i);
    K::swish(cr, c + Vec2{x, 0.02}, c + Vec2{x + wave, 0.3}, c + Vec2{x - wave + 0.04, 0.62 - 0.08 * std::abs(i - 2)},
             0.035, Ink::darker(l.body, 0.15), 0.95);
  }
  cairo_move_to(cr, c.x - w, c.y + 0.02);
  cairo_curve_to(cr, c.x - w, c.y - h * 1.4, c.x + w, c.y - h * 1.4, c.x + w, c.y + 0.02);
  for (int i = 6; i >= 0; --i) {
    const double x = c.x - w + 2 * w * i / 6.0;
    cairo_line_to(cr, x, c.y + 0.02 + (i % 2 ? 0.05 : 0.0));
  }
  cairo_close_path(cr);
  Ink::set(cr, l.body, 0.92);
  cairo_fill_preserve(cr);
  Ink::outline(cr, l.lw);
  K::ellipse(cr, c + Vec2{0, -h * 0.5}, w * 0.5, h * 0.45);
  Ink::set(cr, l.accent, 0.75);
  cairo_fill(cr);
  K::eyes(cr, l, c + Vec2{-0.06, -h * 0.3}, 0.025, 2, {0.1, 0}, m.glow);
}

void SpiritPlans::ripple_orb(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A spirit of rippling light: a bright orb inside two tall hoops of water that turn about it like a gyroscope, a
  // small fin either side; on the strike the hoops spring wide.
  const double pulse = std::max(0.0, m.reach) + 0.3 * m.open;
  const Vec2 c = {0.0, -0.5 + bob(m, 0.04)};
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, (i ? 0.5 : -0.5) + 0.2 * std::sin(m.clock * 2 * M_PI + i));
    K::ellipse(cr, {}, 0.14 + 0.05 * pulse, 0.44);
    cairo_restore(cr);
    Ink::set(cr, Ink::INK, 0.9);
    cairo_set_line_width(cr, l.lw * 3.2);
    cairo_stroke_preserve(cr);
    Ink::set(cr, i ? l.accent : Ink::lighter(l.accent, 0.2));
    cairo_set_line_width(cr, l.lw * 1.6);
    cairo_stroke(cr);
  }
  Ink::glow(cr, c.x, c.y, 0.3, l.accent, 0.4 + 0.3 * m.glow);
  for (int s = -1; s <= 1; s += 2) {
    K::leaf(cr, l, c + Vec2{0.1 * s, 0.06}, {0.8 * s, 0.5}, 0.12, 0.045, Ink::darker(l.body, 0.1));
  }
  K::circle(cr, c, 0.16);
  Ink::fill_lit(cr, Ink::lighter(l.body, 0.5), l.body, c.y - 0.16, c.y + 0.16);
  Ink::outline(cr, l.lw);
  K::eyes(cr, l, c + Vec2{-0.04, -0.02}, 0.026, 2, {0.07, 0}, m.glow);
}

void SpiritPlans::great_eye(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The eye that watches from the well: a huge almond eyeball in heavy lids raised high on a thick, ringed stalk that
  // bows forward out of a pool of black water, a slit pupil that narrows to aim the beam and a fringe of short tendrils
  // hanging from the lids; the lids open wide on the strike.
  const double open = 0.45 + 0.5 * std::max(0.0, m.reach) - 0.25 * std::max(0.0, -m.reach);
  const double sway = 0.04 * std::sin(m.clock * 2 * M_PI) + 0.06 * std::max(0.0, m.reach);
  const Vec2 c = {-0.24 - sway, -0.78};
  const double rx = 0.46;
  const double ry = 0.26;
  K::ellipse(cr, {0.2, -0.03}, 0.32, 0.06);
  K::part(cr, l, Ink::mix(Ink::INK, l.accent, 0.25), -0.09, 0.03, 0.6);
  K::tail(cr, l, {{0.2, -0.04}, {0.3, -0.3}, {0.16 - sway * 0.5, -0.56}, c + Vec2{0.14, 0.2}}, 0.1, 0.075,
          Ink::darker(l.accent, 0.2));
  for (int i = 0; i < 4; ++i) {
    const Vec2 ring = Vec2{0.22 + 0.05 * (i == 1 || i == 2), -0.12 - 0.12 * i} + Vec2{-sway * 0.25 * i, 0.0};
    K::stroke(cr, {ring + Vec2{-0.08, 0.0}, ring + Vec2{0.08, 0.02}}, l.lw, Ink::INK, 0.6);
  }
  for (int i = 0; i < 6; ++i) {
    const double x = -0.34 + i * 0.136;
    const double wave = 0.03 * std::sin(m.clock * 2 * M_PI + i * 0.9);
    const double len = 0.16 + 0.06 * (i % 2);
    K::swish(cr, c + Vec2{x, 0.14}, c + Vec2{x + wave, 0.14 + len * 0.5}, c + Vec2{x - wave, 0.16 + len}, 0.04,
             Ink::darker(l.accent, 0.25), 1.0);
  }
  K::ellipse(cr, c, rx, ry);
  K::part(cr, l, Ink::darker(l.accent, 0.1), c.y - ry, c.y + ry);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, 1.0, open);
  K::ellipse(cr, {}, rx * 0.74, ry * 0.9);
  cairo_restore(cr);
  Ink::fill_lit(cr, Ink::lighter(l.body, 0.3), l.body, c.y - ry, c.y + ry);
  Ink::outline(cr, l.lw);
  const Vec2 iris = c + Vec2{-0.08 - 0.04 * m.reach, 0.0};
  K::circle(cr, iris, 0.13 * std::min(1.0, open + 0.3));
  Ink::set(cr, l.glow);
  cairo_fill(cr);
  K::ellipse(cr, iris, 0.04 - 0.02 * std::max(0.0, m.reach), 0.1 * std::min(1.0, open + 0.3));
  Ink::set(cr, Ink::INK);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI * (0.15 + 0.7 * i / 4.0);
    K::stroke(cr,
              {c + Vec2{std::cos(a) * rx * 0.74, std::sin(a) * ry * 0.9 * open},
               c + Vec2{std::cos(a) * (rx + 0.08), std::sin(a) * (ry + 0.1)}},
              l.lw, Ink::INK);
  }
}

void SpiritPlans::mirror_wraith(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A wandering ghost of the mirror halls: a hooded wisp of a body tapering to a tail, two long arms, and shards of
  // mirror that orbit it and line up in front on the strike.
  const double aim = std::max(0.0, m.reach);
  const Vec2 c = {0.0, -0.62 + bob(m, 0.04)};
  K::swish(cr, c + Vec2{0.0, 0.1}, c + Vec2{0.18, 0.34}, c + Vec2{0.3, 0.56 + bob(m, 0.02)}, 0.28, l.body, 0.95);
  K::smooth(cr, {c + Vec2{-0.16, 0.14}, c + Vec2{-0.18, -0.16}, c + Vec2{0.0, -0.3}, c + Vec2{0.16, -0.14},
                 c + Vec2{0.18, 0.14}, c + Vec2{0.0, 0.22}});
  K::part(cr, l, l.body, c.y - 0.3, c.y + 0.22);
  K::ellipse(cr, c + Vec2{-0.04, -0.1}, 0.09, 0.1);
  Ink::set(cr, Ink::INK);
  cairo_fill(cr);
  K::eyes(cr, l, c + Vec2{-0.06, -0.1}, 0.022, 2, {0.05, 0}, m.glow);
  for (int s = 0; s < 2; ++s) {
    const Vec2 sh = c + Vec2{-0.12 + 0.22 * s, -0.02};
    const Vec2 hand = sh + Vec2{-0.14 - 0.14 * aim + 0.1 * s, 0.22 - 0.2 * aim};
    K::limb(cr, l, sh, hand, 0.035, 0.02, s ? Ink::darker(l.body, 0.2) : l.body);
  }
  for (int i = 0; i < 4; ++i) {
    const double a = m.clock * 2 * M_PI + i * M_PI / 2;
    const Vec2 orbit = c + Vec2{std::cos(a) * 0.4, std::sin(a) * 0.16 - 0.02};
    const Vec2 line = c + Vec2{-0.3 - 0.06 * i, -0.3 + 0.16 * i};
    const Vec2 p = orbit.lerp(line, aim);
    K::poly(cr, {p + Vec2{0, -0.09}, p + Vec2{0.045, 0.0}, p + Vec2{0, 0.09}, p + Vec2{-0.045, 0.0}});
    Ink::fill_lit(cr, {1, 1, 1, 1}, l.accent, p.y - 0.09, p.y + 0.09);
    Ink::outline(cr, l.lw * 0.7);
  }
}

void SpiritPlans::ward_monk(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A small robed attendant floating cross-legged inside a tilted ring of paper talismans that turns about it, rising
  // high behind its shoulder and dipping low before it; the ring flares when it raises its ward.
  const double ward = std::max(0.0, -m.reach) + 0.5 * std::max(0.0, m.reach);
  const Vec2 c = {0.0, -0.5 + bob(m, 0.03)};
  const auto talismans = [&](bool back) {
    for (int i = 0; i < 8; ++i) {
      const double a = m.clock * 2 * M_PI + i * M_PI / 4;
      const bool behind = std::sin(a) < 0;
      if (behind != back) continue;
      const Vec2 p = c + Vec2{std::cos(a) * (0.4 + 0.06 * ward), std::sin(a) * 0.12 - 0.3 * std::cos(a + 0.9) - 0.02};
      cairo_rectangle(cr, p.x - 0.035, p.y - 0.07, 0.07, 0.14);
      K::part(cr, l, behind ? Ink::darker(l.body, 0.2) : Ink::PAPER, p.y - 0.07, p.y + 0.07, 0.6);
      K::stroke(cr, {p + Vec2{0, -0.05}, p + Vec2{0, 0.05}}, l.lw * 0.8, l.accent);
    }
  };
  talismans(true);
  K::smooth(cr, {c + Vec2{-0.24, 0.2}, c + Vec2{-0.14, -0.06}, c + Vec2{0.0, -0.1}, c + Vec2{0.14, -0.06},
                 c + Vec2{0.24, 0.2}, c + Vec2{0.0, 0.26}});
  K::part(cr, l, l.body, c.y - 0.1, c.y + 0.26);
  const Vec2 head = c + Vec2{0, -0.2};
  K::circle(cr, head, 0.1);
  K::part(cr, l, Ink::mix(l.body, Ink::PAPER, 0.4), head.y - 0.1, head.y + 0.1);
  K::stroke(cr, {head + Vec2{-0.06, 0.0}, head + Vec2{-0.01, 0.0}}, l.lw, Ink::INK);
  K::stroke(cr, {head + Vec2{0.02, 0.0}, head + Vec2{0.07, 0.0}}, l.lw, Ink::INK);
  K::circle(cr, head + Vec2{0, -0.1}, 0.03);
  K::flat(cr, l, l.accent, 0.6);
  // Palms pressed together.
  K::poly(cr, {c + Vec2{-0.03, 0.02}, c + Vec2{0.0, -0.12}, c + Vec2{0.03, 0.02}});
  K::part(cr, l, Ink::PAPER, c.y - 0.12, c.y + 0.02, 0.6);
  talismans(false);
  if (ward > 0.5) Ink::glow(cr, c.x, c.y, 0.5, l.accent, 0.25);
}

void SpiritPlans::stone_heart(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The singing stone at the corridor's core: a great faceted heart of rock split by glowing seams, floating inside two
  // tilted stone rings that spin faster as it beats.
  const double beat = 1.0 + 0.08 * std::max(0.0, m.reach) + 0.04 * m.open;
  const Vec2 c = {0.0, -0.55 + bob(m, 0.02)};
  const auto rings = [&](bool back) {
    for (int i = 0; i < 2; ++i) {
      const double tilt = i ? 0.5 : -0.35;
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_rotate(cr, tilt);
      cairo_new_path(cr);
      if (back)
        cairo_arc_negative(cr, 0, 0, 1, 0, -M_PI);
      else
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_rotate(cr, tilt);
      cairo_scale(cr, 0.52 + 0.04 * i, 0.16);
      cairo_new_path(cr);
      if (back)
        cairo_arc_negative(cr, 0, 0, 1, 0, -M_PI);
      else
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
      cairo_restore(cr);
      Ink::set(cr, Ink::INK);
      cairo_set_line_width(cr, 0.07);
      cairo_stroke_preserve(cr);
      Ink::set(cr, back ? Ink::darker(l.body, 0.25) : l.body);
      cairo_set_line_width(cr, 0.04);
      cairo_stroke(cr);
    }
  };
  rings(true);
  Ink::glow(cr, c.x, c.y, 0.4, l.accent, 0.3 + 0.4 * m.glow);
  K::poly(cr, {c + Vec2{0, -0.34 * beat}, c + Vec2{0.26 * beat, -0.16}, c + Vec2{0.2, 0.14 * beat},
               c + Vec2{0, 0.34 * beat}, c + Vec2{-0.22 * beat, 0.12}, c + Vec2{-0.26, -0.14 * beat}});
  K::part(cr, l, l.body, c.y - 0.34, c.y + 0.34);
  K::poly(cr, {c + Vec2{-0.26, -0.14}, c + Vec2{0.0, -0.06}, c + Vec2{0.26, -0.16}, c + Vec2{0, -0.34}});
  Ink::set(cr, Ink::lighter(l.body, 0.25), 0.7);
  cairo_fill(cr);
  K::stroke(cr, {c + Vec2{-0.08, -0.3}, c + Vec2{0.02, -0.06}, c + Vec2{-0.06, 0.1}, c + Vec2{0.04, 0.3}}, l.lw * 1.6,
            Ink::lighter(l.accent, 0.3 * m.glow));
  K::stroke(cr, {c + Vec2{0.02, -0.06}, c + Vec2{0.18, 0.04}}, l.lw * 1.2, l.accent);
  rings(false);
}
