#include "SoftPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

// Drips running down a soft body.
void drips(cairo_t* cr, Vec2 from, double spacing, int n, double len, const Color& c) {
  for (int i = 0; i < n; ++i) {
    const Vec2 a = from + Vec2{spacing * i, 0};
    K::swish(cr, a, a + Vec2{0.01, len * 0.6}, a + Vec2{0, len}, 0.045, c, 0.9);
  }
}

// A writhing tentacle from `root` in the general direction `dir`.
void tentacle(cairo_t* cr, const FigureLook& l, Vec2 root, Vec2 dir, double len, double w, double phase,
              const Color& c) {
  const Vec2 d = dir.normalized();
  const Vec2 n = d.perpendicular();
  const Vec2 p1 = root + d * (len * 0.35) + n * (0.06 * std::sin(phase));
  const Vec2 p2 = root + d * (len * 0.7) + n * (0.08 * std::sin(phase + 1.5));
  const Vec2 p3 = root + d * len + n * (0.05 * std::sin(phase + 3));
  K::tail(cr, l, {root, p1, p2, p3}, w, w * 0.25, c);
}

}  // namespace

void SoftPlans::slug(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A slug of running wax: very long and low, tapering to a long tail, a rounded head with two short horns, pale drips
  // down its flanks and a candle stub burning on its shoulders, whose flame streams back as it slides.
  const double surge = std::max(0.0, m.reach);
  const double wave = m.walk ? std::sin(m.step) : 0.0;
  const Vec2 c = {0.0, -0.16};
  K::smooth(cr, {c + Vec2{-0.56 - 0.06 * surge, 0.12}, c + Vec2{-0.5, -0.08}, c + Vec2{-0.3, -0.2 - 0.02 * wave},
                 c + Vec2{0.1, -0.16}, c + Vec2{0.5, -0.08 + 0.02 * wave}, c + Vec2{0.8, 0.1}});
  K::part(cr, l, l.body, c.y - 0.2, c.y + 0.12);
  drips(cr, c + Vec2{-0.3, -0.06}, 0.18, 4, 0.12, Ink::lighter(l.body, 0.25));
  for (int s = 0; s < 2; ++s) {
    const Vec2 b = c + Vec2{-0.44 + 0.06 * s, -0.12};
    K::limb(cr, l, b, b + Vec2{-0.05, -0.12}, 0.02, 0.014, Ink::darker(l.body, 0.1 + 0.15 * s));
  }
  K::eyes(cr, l, c + Vec2{-0.46, -0.06}, 0.022, 1, {}, m.glow);
  // The candle on its back.
  const Vec2 wick = c + Vec2{-0.2, -0.19};
  cairo_rectangle(cr, wick.x - 0.06, wick.y - 0.22, 0.12, 0.24);
  K::part(cr, l, l.belly, wick.y - 0.22, wick.y);
  drips(cr, wick + Vec2{-0.04, -0.2}, 0.08, 2, 0.1, l.belly);
  K::flame(cr, wick + Vec2{0, -0.22}, 0.22 + 0.12 * m.glow, m.glow, 0.06 + 0.06 * surge + 0.03 * wave);
}

void SoftPlans::mud_mouth(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A silt mouth: a low mound of mud with a short shut tube and a thick barnacled one rising from it and hooking over
  // forward like a crook, open at its end in a lipped mouth that dips to aim and spits mud with a swell of its throat.
  const double spit = std::max(0.0, m.reach);
  const double aim = 0.15 + 0.35 * std::max(0.0, -m.reach) - 0.1 * spit;
  K::smooth(cr, {{-0.36, 0.0}, {-0.24, -0.14}, {0.06, -0.2}, {0.36, -0.14}, {0.48, 0.0}});
  K::part(cr, l, Ink::darker(l.body, 0.15), -0.2, 0.0);
  for (int i = 0; i < 5; ++i) K::circle(cr, {-0.24 + 0.15 * i, -0.07 - 0.04 * (i % 2)}, 0.03);
  Ink::set(cr, Ink::lighter(l.body, 0.2));
  cairo_fill(cr);
  // A younger tube beside it, short and shut.
  K::tail(cr, l, {{0.34, -0.08}, {0.4, -0.26}, {0.38 + 0.02 * m.swing(1), -0.42}}, 0.1, 0.08,
          Ink::darker(l.body, 0.12));
  K::ellipse(cr, {0.38 + 0.02 * m.swing(1), -0.43}, 0.09, 0.04);
  K::part(cr, l, Ink::darker(l.accent, 0.2), -0.47, -0.39, 0.6);
  const Vec2 base = {0.12, -0.16};
  const Vec2 bend = {0.1 + 0.02 * m.swing(0), -0.66 - 0.04 * m.open};
  const Vec2 crown = bend + Vec2{-0.14, -0.12};
  const Vec2 top = crown + Vec2::from_angle(M_PI - 0.1 + aim) * 0.26;
  const double swell = 0.02 * m.open + 0.05 * spit;
  K::tail(cr, l, {base, base.lerp(bend, 0.5) + Vec2{0.03, 0}, bend, crown, top}, 0.15 + swell, 0.11, l.body);
  for (int i = 1; i <= 3; ++i) {
    const Vec2 p = base.lerp(bend, 0.24 * i);
    K::circle(cr, p + Vec2{0.09, 0.0}, 0.028);
    K::flat(cr, l, l.belly, 0.5);
  }
  const Vec2 d = (top - crown).normalized();
  const Vec2 n = d.perpendicular() * 0.13;
  K::smooth(cr, {top + n, top + d * 0.06 + n * 0.8, top + d * 0.1, top + d * 0.06 - n * 0.8, top - n});
  K::part(cr, l, l.accent, top.y - 0.13, top.y + 0.13);
  K::ellipse(cr, top + d * 0.07, 0.03 + 0.02 * spit, 0.07);
  K::flat(cr, l, Ink::INK, 0.5);
  K::eyes(cr, l, crown + Vec2{0.02, -0.02}, 0.024, 1, {}, m.glow);
  if (spit > 0) {
    for (int i = 0; i < 3; ++i) K::circle(cr, top + d * (0.18 + 0.1 * i) + Vec2{0, 0.03 * i}, 0.04 - 0.008 * i);
    Ink::set(cr, Ink::darker(l.body, 0.2));
    cairo_fill(cr);
  }
}

void SoftPlans::toad(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A spitting toad sitting bolt upright on straight front legs, its warty back sloping down to a big folded haunch,
  // two bulging eyes on top of its raised head and a throat sac under the chin that balloons before it spits.
  const double spit = std::max(0.0, m.reach);
  const double puff = 0.1 + 0.08 * std::max(0.0, -m.reach) + 0.03 * m.open - 0.06 * spit;
  const double hop = 0.04 * std::fabs(m.swing(0));
  const Vec2 up = {0.0, -hop};
  K::limb(cr, l, up + Vec2{-0.12, -0.36}, {-0.16, -0.01}, 0.045, 0.035, far_side(l.body));
  K::ellipse(cr, up + Vec2{0.2, -0.16}, 0.2, 0.15);
  K::part(cr, l, far_side(l.body), -0.31 - hop, -0.01 - hop);
  K::smooth(cr, {up + Vec2{0.34, -0.04}, up + Vec2{0.24, -0.34}, up + Vec2{-0.04, -0.6}, up + Vec2{-0.2, -0.7},
                 up + Vec2{-0.34, -0.6}, up + Vec2{-0.3, -0.46}, up + Vec2{-0.16, -0.3}, up + Vec2{0.04, -0.04}});
  K::part(cr, l, l.body, -0.7 - hop, -0.04 - hop);
  for (int i = 0; i < 5; ++i) K::circle(cr, up + Vec2{0.16 - 0.07 * i, -0.3 - 0.07 * i + 0.02 * (i % 2)}, 0.022);
  Ink::set(cr, Ink::darker(l.body, 0.25));
  cairo_fill(cr);
  K::ellipse(cr, up + Vec2{0.14, -0.14}, 0.18, 0.12);
  K::part(cr, l, Ink::darker(l.body, 0.08), -0.26 - hop, -0.02 - hop);
  K::limb(cr, l, up + Vec2{-0.08, -0.34}, {-0.08, -0.01}, 0.05, 0.04, l.body);
  for (int s = 0; s < 2; ++s) {
    const Vec2 foot = {-0.12 - 0.06 * s, 0.0};
    K::ellipse(cr, foot + Vec2{-0.03, -0.02}, 0.07, 0.025);
    K::part(cr, l, Ink::darker(l.body, 0.2), -0.05, 0.0, 0.6);
  }
  const Vec2 sac = up + Vec2{-0.24 - puff * 0.4, -0.42 + puff * 0.3};
  K::ellipse(cr, sac, 0.08 + puff, 0.07 + puff);
  K::part(cr, l, l.accent, sac.y - 0.07 - puff, sac.y + 0.07 + puff);
  K::stroke(cr, {up + Vec2{-0.33, -0.56}, up + Vec2{-0.16, -0.5 + 0.02 * spit}}, l.lw * 1.3, Ink::INK);
  for (int s = 0; s < 2; ++s) {
    const Vec2 e = up + Vec2{-0.2 + 0.12 * s, -0.72};
    K::circle(cr, e, 0.06);
    K::part(cr, l, s ? Ink::darker(l.body, 0.1) : l.body, e.y - 0.06, e.y + 0.06);
    K::eyes(cr, l, e + Vec2{-0.01, -0.01}, 0.026, 1, {}, m.glow);
  }
  if (spit > 0) {
    K::circle(cr, up + Vec2{-0.48, -0.56}, 0.05);
    Ink::set(cr, l.accent);
    cairo_fill(cr);
  }
}

void SoftPlans::drum_frog(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The silt queen: a vast bloated frog sitting upright, her wide belly a taut drum she beats to call her brood, a
  // small head under a tall three-pointed crown on top and thin arms; the belly swells and booms on the strike.
  const double boom = std::max(0.0, m.reach);
  const Vec2 c = {0.02, -0.44};
  const double belly = 0.38 + 0.04 * m.open + 0.05 * boom;
  for (int s = 0; s < 2; ++s) {
    const Vec2 knee = c + Vec2{-0.42 + 0.8 * s, 0.26};
    K::ellipse(cr, knee, 0.14, 0.16);
    K::part(cr, l, s ? Ink::darker(l.body, 0.12) : far_side(l.body), knee.y - 0.16, knee.y + 0.16);
    K::ellipse(cr, {knee.x - 0.08, -0.03}, 0.12, 0.03);
    K::part(cr, l, Ink::darker(l.body, 0.3), -0.06, 0.0, 0.6);
  }
  K::ellipse(cr, c, belly * 1.2, belly * 0.9);
  K::part(cr, l, l.body, c.y - belly * 0.9, c.y + belly * 0.9);
  K::ellipse(cr, c + Vec2{-0.04, 0.08}, belly * 0.85, belly * 0.65);
  Ink::fill_lit(cr, Ink::lighter(l.belly, 0.2), l.belly, c.y - belly * 0.6, c.y + belly * 0.8);
  Ink::outline(cr, l.lw);
  for (int i = 0; i < 2; ++i) {
    K::ellipse(cr, c + Vec2{-0.04, 0.08}, belly * (0.6 + 0.16 * i) * (1 + 0.1 * boom),
               belly * (0.4 + 0.12 * i) * (1 + 0.1 * boom));
    Ink::set(cr, Ink::darker(l.belly, 0.3), 0.6);
    cairo_set_line_width(cr, l.lw * 0.7);
    cairo_stroke(cr);
  }
  const Vec2 head = c + Vec2{-0.06, -belly * 0.9 - 0.04};
  K::smooth(cr,
            {head + Vec2{-0.18, 0.06}, head + Vec2{-0.12, -0.08}, head + Vec2{0.12, -0.08}, head + Vec2{0.18, 0.06}});
  K::part(cr, l, l.body, head.y - 0.08, head.y + 0.06);
  K::eyes(cr, l, head + Vec2{-0.08, -0.04}, 0.026, 2, {0.14, 0}, m.glow);
  K::poly(cr, {head + Vec2{-0.1, -0.07}, head + Vec2{-0.12, -0.3}, head + Vec2{-0.04, -0.14}, head + Vec2{0.01, -0.36},
               head + Vec2{0.06, -0.14}, head + Vec2{0.14, -0.3}, head + Vec2{0.12, -0.07}});
  K::part(cr, l, l.accent, head.y - 0.36, head.y - 0.07, 0.7);
  for (int s = 0; s < 2; ++s) {
    const Vec2 sh = c + Vec2{-0.24 + 0.44 * s, -0.16};
    const Vec2 hand = c + Vec2{-0.14 + 0.2 * s, 0.04 - 0.14 * boom};
    K::limb(cr, l, sh, hand, 0.035, 0.03, s ? Ink::darker(l.body, 0.1) : l.body);
  }
}

void SoftPlans::tentacle_mother(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The shadow mother: a lumpy hooded mass raised on a nest of writhing tentacles that arch out and spread over the
  // ground around her, a row of eyes across her brow; the tentacles lash out to snare on the strike.
  const double lash = std::max(0.0, m.reach);
  const Vec2 c = {0.0, -0.6};
  for (int i = 0; i < 7; ++i) {
    // Each tentacle arches out from under her and lies along the ground, the outer ones reaching far.
    const double k = (i - 3) / 3.0;
    const double wave = 0.04 * std::sin(m.clock * 2 * M_PI + i * 1.3 + m.step);
    const Vec2 root = c + Vec2{0.06 * (i - 3), 0.22};
    Vec2 tip = {0.62 * k + wave, -0.03};
    if (i < 3) tip.x -= 0.3 * lash;
    const Vec2 mid = root.lerp(tip, 0.45) + Vec2{0.12 * k, -0.14 * std::fabs(k) + wave};
    K::tail(cr, l, {root, mid, tip.lerp(mid, 0.3), tip}, 0.08, 0.03, i % 2 ? l.body : far_side(l.body));
  }
  K::smooth(cr, {c + Vec2{-0.32, 0.2}, c + Vec2{-0.32, -0.12}, c + Vec2{-0.12, -0.34}, c + Vec2{0.16, -0.3},
                 c + Vec2{0.32, -0.04}, c + Vec2{0.3, 0.22}, c + Vec2{0.0, 0.28}});
  K::part(cr, l, l.body, c.y - 0.34, c.y + 0.28);
  K::smooth(cr, {c + Vec2{-0.22, 0.02}, c + Vec2{-0.1, -0.14}, c + Vec2{0.12, -0.1}, c + Vec2{0.16, 0.08},
                 c + Vec2{-0.04, 0.14}});
  K::flat(cr, l, Ink::mix(Ink::INK, l.body, 0.2), 0.6);
  K::eyes(cr, l, c + Vec2{-0.04, -0.04}, 0.028, 3, {0.08, -0.01}, m.glow);
  K::spikes(cr, l, c + Vec2{0.0, -0.04}, 0.26, 4, 0.08, -2.5, -1.0, l.accent);
}

void SoftPlans::rot_mother(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The rotting tide mother: a sagging, bubbling body like a drowned sack spilled flat over the ground, far wider than
  // tall, pocked with blisters that glow and burst, a gaping maw low in front and drooping feelers; she spreads poison
  // pools.
  const double burst = std::max(0.0, m.reach);
  const double heave = 0.02 * std::sin(m.clock * 2 * M_PI);
  const Vec2 c = {0.04, -0.24};
  K::smooth(cr, {c + Vec2{-0.74, 0.24}, c + Vec2{-0.6, 0.04}, c + Vec2{-0.36, -0.2 - heave}, c + Vec2{-0.06, -0.3},
                 c + Vec2{0.3, -0.22 + heave}, c + Vec2{0.6, -0.02}, c + Vec2{0.78, 0.24}, c + Vec2{0.0, 0.27}});
  K::part(cr, l, l.body, c.y - 0.3, c.y + 0.27);
  const double sizes[7] = {0.07, 0.06, 0.09, 0.05, 0.08, 0.06, 0.07};
  for (int i = 0; i < 7; ++i) {
    const Vec2 p = c + Vec2{-0.36 + 0.15 * i, -0.12 + 0.08 * (i % 3)};
    const double r = sizes[i] * (1 + 0.3 * burst * (i % 2));
    K::circle(cr, p, r);
    Ink::fill_lit(cr, Ink::lighter(l.accent, 0.3), l.accent, p.y - r, p.y + r);
    Ink::outline(cr, l.lw * 0.7);
  }
  K::smooth(cr,
            {c + Vec2{-0.68, 0.16}, c + Vec2{-0.5, 0.08 - 0.06 * burst}, c + Vec2{-0.34, 0.16}, c + Vec2{-0.5, 0.24}});
  K::flat(cr, l, Ink::INK, 0.6);
  for (int s = 0; s < 3; ++s)
    tentacle(cr, l, c + Vec2{-0.54 + 0.06 * s, 0.06}, {-1, 0.5}, 0.2, 0.03, m.clock * 6 + s, far_side(l.body));
  K::eyes(cr, l, c + Vec2{-0.42, -0.06}, 0.026, 2, {0.08, -0.03}, m.glow);
}

void SoftPlans::snail(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A snail sealed in iron: a tall spire of a shell leaning back, coiled into a sharp point and banded with rivets, on
  // a long soft foot with two eye stalks in front; it draws in to guard and stretches out to bite.
  const double out = 1.0 + 0.15 * std::max(0.0, m.reach) - 0.6 * std::max(0.0, -m.reach);
  const double slide = 0.03 * m.swing(0);
  K::smooth(cr, {{-0.5 * out + slide, -0.02}, {-0.42 * out, -0.14}, {0.0, -0.12}, {0.36, -0.08}, {0.42, 0.0}});
  K::part(cr, l, l.belly, -0.14, 0.0);
  const Vec2 head = {-0.44 * out + slide, -0.12};
  for (int s = 0; s < 2; ++s) {
    const Vec2 top = head + Vec2{-0.04 + 0.08 * s, -0.22 * out};
    K::limb(cr, l, head + Vec2{0.02 * s, 0}, top, 0.022, 0.016, Ink::darker(l.belly, 0.15 * s));
    K::eyes(cr, l, top, 0.028, 1, {}, m.glow);
  }
  // The spire: five whorls narrowing to the point, leaning back over the tail.
  cairo_save(cr);
  cairo_translate(cr, 0.08, -0.1);
  cairo_rotate(cr, 0.35);
  for (int i = 0; i < 5; ++i) {
    const double y = -0.02 - 0.17 * i;
    const double w = 0.3 - 0.055 * i;
    K::smooth(cr, {{-w, y}, {-w * 0.8, y - 0.16}, {w * 0.8, y - 0.15}, {w, y}, {0.0, y + 0.04}});
    K::part(cr, l, i % 2 ? l.body : Ink::lighter(l.body, 0.1), y - 0.16, y + 0.04);
    K::circle(cr, {w * 0.5, y - 0.06}, 0.018);
    Ink::set(cr, l.accent);
    cairo_fill(cr);
  }
  K::poly(cr, {{-0.06, -0.82}, {0.0, -0.92}, {0.06, -0.82}});
  K::part(cr, l, l.body, -0.92, -0.82, 0.7);
  cairo_restore(cr);
}

void SoftPlans::clam(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A sand clam sitting up on its hinge with its two ribbed valves parted in a V, a long siphon rising from the hinge;
  // it claps shut for the wind-up and gapes wide to throw its wave, showing a pearl of light.
  const double gape = 0.35 + 0.35 * std::max(0.0, m.reach) - 0.3 * std::max(0.0, -m.reach) + 0.05 * m.open;
  const Vec2 hinge = {0.18, -0.06};
  const auto valve = [&](double angle, const Color& col) {
    cairo_save(cr);
    cairo_translate(cr, hinge.x, hinge.y);
    cairo_rotate(cr, angle);
    K::smooth(cr, {{0.0, 0.0}, {-0.26, -0.1}, {-0.56, -0.06}, {-0.6, 0.02}, {-0.3, 0.04}});
    K::part(cr, l, col, -0.1, 0.04);
    for (int i = 0; i < 4; ++i)
      K::stroke(cr, {{-0.04, 0.0}, {-0.5 + 0.06 * i, -0.06 + 0.02 * i}}, l.lw * 0.6, Ink::darker(col, 0.35), 0.8);
    cairo_restore(cr);
  };
  valve(0.0, Ink::darker(l.body, 0.12));
  const Vec2 lip = hinge + Vec2::from_angle(M_PI + gape * 0.5) * 0.32 + Vec2{0, -0.04};
  Ink::glow(cr, lip.x, lip.y, 0.12, l.glow, 0.5);
  K::circle(cr, lip, 0.045);
  Ink::fill_lit(cr, {1, 1, 1, 1}, l.glow, lip.y - 0.05, lip.y + 0.05);
  Ink::outline(cr, l.lw * 0.6);
  valve(gape, l.body);
  K::tail(cr, l, {hinge + Vec2{0.02, -0.04}, hinge + Vec2{0.12, -0.3}, hinge + Vec2{0.08 + 0.04 * m.swing(0), -0.52}},
          0.05, 0.035, l.accent);
  K::ellipse(cr, hinge + Vec2{0.08, -0.55}, 0.04, 0.02);
  K::flat(cr, l, Ink::INK, 0.5);
  K::eyes(cr, l, hinge + Vec2{-0.1, -0.12}, 0.02, 2, {0.05, -0.02}, m.glow);
}

void SoftPlans::eel(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A tethering eel rearing up from the ground in a long slanting S, a ribbon fin along its back, a barbed head and a
  // shadow tether trailing from its tail; it coils for the wind-up and darts straight on the strike.
  const double dart = std::max(0.0, m.reach);
  const double coil = std::max(0.0, -m.reach);
  const int n = 14;
  Vec2 p[n];
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const double amp =
        (0.14 + 0.1 * coil - 0.1 * dart) * std::sin(t * 2 * M_PI * (1.0 + 0.3 * coil) - m.step - m.clock * 4);
    // Along a line rising from the tail near the ground behind to the head held high in front.
    const Vec2 along = Vec2{-0.36, -0.86}.lerp({0.42, -0.12}, t * (1 - 0.2 * coil));
    p[i] = along + Vec2{0.72, 0.31} * (amp * (0.5 + 0.9 * t));
  }
  for (int i = n - 2; i >= 0; --i) {
    const double t = static_cast<double>(i) / (n - 1);
    K::limb(cr, l, p[i], p[i + 1], 0.1 * (1 - 0.65 * t), 0.1 * (1 - 0.65 * (t + 1.0 / (n - 1))),
            Ink::mix(l.body, l.accent, 0.15 * (i % 2)));
  }
  for (int i = 2; i < n - 2; i += 2) {
    const Vec2 d = (p[i + 1] - p[i - 1]).normalized().perpendicular();
    const Vec2 fin = p[i] + d * (-0.09 * (1 - 0.5 * i / n));
    K::stroke(cr, {p[i], fin}, l.lw * 1.2, l.accent, 0.9);
  }
  K::swish(cr, p[n - 1], p[n - 1] + Vec2{0.05, 0.1}, p[n - 1] + Vec2{0.0, 0.3}, 0.025, Ink::darker(l.accent, 0.4), 0.9);
  const Vec2 head = p[0];
  K::smooth(cr,
            {head + Vec2{0.04, -0.08}, head + Vec2{-0.14, -0.04}, head + Vec2{-0.18, 0.02}, head + Vec2{-0.04, 0.07}});
  K::part(cr, l, l.body, head.y - 0.08, head.y + 0.07);
  K::poly(cr, {head + Vec2{0.0, -0.07}, head + Vec2{0.06, -0.16}, head + Vec2{0.06, -0.06}});
  K::part(cr, l, l.accent, head.y - 0.16, head.y - 0.06, 0.6);
  K::eyes(cr, l, head + Vec2{-0.06, -0.02}, 0.022, 1, {}, m.glow);
}

void SoftPlans::shadow_blob(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A clump of shadow: three round lumps heaped together, two on the ground and one riding between and above them, each
  // with its own eye, strands of darkness dripping between; the heap leans in to lunge.
  const double lunge = std::max(0.0, m.reach);
  const double wob = m.walk ? std::sin(m.step) : 0.0;
  const Vec2 lumps[3] = {{-0.26 - 0.06 * lunge, -0.2}, {0.24, -0.18}, {0.02 - 0.08 * lunge, -0.5 + 0.03 * wob}};
  const double radii[3] = {0.2, 0.18, 0.2};
  for (int i = 0; i < 3; ++i) {
    K::circle(cr, lumps[i], radii[i] * (1 + 0.05 * (i == 2) * wob));
    K::part(cr, l, i == 2 ? Ink::lighter(l.body, 0.08) : l.body, lumps[i].y - radii[i], lumps[i].y + radii[i]);
    K::eyes(cr, l, lumps[i] + Vec2{-0.05, -0.02}, 0.024, 1, {}, m.glow);
  }
  drips(cr, {-0.1, -0.12}, 0.16, 2, 0.1, Ink::darker(l.body, 0.2));
}

void SoftPlans::angler_maw(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The mouth that swallows lamps: a tall, round hulk that is mostly jaw on short legs, a crescent of needle teeth
  // gaping across its blunt front, tiny eyes above, and a long rod arching up and far out ahead from its brow with a
  // lure lamp dangling from its end, pulled in on the pull.
  const double gape = 0.25 + 0.55 * std::max(0.0, m.reach) + 0.15 * m.open * (m.reach <= 0);
  const Vec2 c = {0.08, -0.52};
  const double rx = 0.4;
  const double ry = 0.42;
  for (int i = 0; i < 3; ++i) {
    const Vec2 hip = c + Vec2{-0.2 + 0.22 * i, ry * 0.85};
    K::limb(cr, l, hip, {hip.x + 0.05 * m.swing(i * 2.1), -0.03 * m.lift(i * 2.1)}, 0.07, 0.06, far_side(l.body));
  }
  K::smooth(cr,
            {c + Vec2{-rx, -0.02}, c + Vec2{-rx * 0.8, -ry}, c + Vec2{0.0, -ry * 1.1}, c + Vec2{rx * 0.9, -ry * 0.5},
             c + Vec2{rx * 1.1, 0.02}, c + Vec2{rx * 0.8, ry}, c + Vec2{-rx * 0.7, ry}});
  K::part(cr, l, l.body, c.y - ry * 1.1, c.y + ry);
  const Vec2 mouth = c + Vec2{-0.2, 0.04};
  const double r = 0.36;
  K::ellipse(cr, mouth, r * 0.8, ry * gape * 1.2);
  K::flat(cr, l, Ink::INK, 0.8);
  Ink::glow(cr, mouth.x, mouth.y, r * 0.5, Ink::LAMP, 0.35 + 0.4 * m.glow);
  for (int i = 0; i < 9; ++i) {
    const double x = mouth.x - r * 0.7 + i * r * 0.17;
    const double k = std::sqrt(std::max(0.0, 1 - std::pow((x - mouth.x) / (r * 0.8), 2)));
    const double top = mouth.y - ry * gape * 1.2 * k;
    const double bottom = mouth.y + ry * gape * 1.2 * k;
    K::poly(cr, {{x - 0.025, top}, {x, top + 0.07 * k + 0.01}, {x + 0.025, top}});
    Ink::set(cr, Ink::PAPER);
    cairo_fill(cr);
    K::poly(cr, {{x - 0.025, bottom}, {x, bottom - 0.06 * k - 0.01}, {x + 0.025, bottom}});
    cairo_fill(cr);
  }
  K::eyes(cr, l, c + Vec2{-0.22, -0.2}, 0.022, 2, {0.08, 0.02}, m.glow);
  const Vec2 brow = c + Vec2{-0.1, -ry * 1.05};
  const Vec2 lure = brow + Vec2{-0.5 + 0.2 * std::max(0.0, m.reach), -0.24 + 0.03 * std::sin(m.clock * 2 * M_PI)};
  K::swish(cr, brow, brow + Vec2{-0.1, -0.5}, lure, 0.045, Ink::darker(l.body, 0.25), 1.0);
  K::lamp(cr, l, lure + Vec2{0, 0.12}, 0.08, std::max(0.5, m.glow));
}
