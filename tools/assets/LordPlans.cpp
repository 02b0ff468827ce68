#include "LordPlans.h"

#include <algorithm>
#include <cmath>

#include "Biped.h"

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

double windup(const FigureMotion& m) {
  return std::max(0.0, -m.reach);
}
double strike(const FigureMotion& m) {
  return std::max(0.0, m.reach);
}

// A crown of points over a head.
void crown(cairo_t* cr, const FigureLook& l, Vec2 head, double r, int points, const Color& c) {
  cairo_new_path(cr);
  const Vec2 a = head + Vec2{-r, -r * 0.6};
  cairo_move_to(cr, a.x, a.y);
  for (int i = 0; i <= points * 2; ++i) {
    const double t = static_cast<double>(i) / (points * 2);
    const Vec2 p = head + Vec2{-r + 2 * r * t, -r * 0.6 - (i % 2 ? r * 0.9 : r * 0.25)};
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_line_to(cr, head.x + r, head.y - r * 0.6);
  cairo_close_path(cr);
  K::part(cr, l, c, head.y - r * 1.6, head.y - r * 0.5, 0.8);
}

// Cracks of pale light across a surface.
void cracks(cairo_t* cr, const FigureLook& l, Vec2 at, double size, const Color& c) {
  K::stroke(cr,
            {at + Vec2{-size * 0.4, -size}, at + Vec2{0.0, -size * 0.3}, at + Vec2{-size * 0.2, size * 0.3},
             at + Vec2{size * 0.1, size}},
            l.lw * 1.4, c, 0.95);
  K::stroke(cr, {at + Vec2{0.0, -size * 0.3}, at + Vec2{size * 0.5, -size * 0.1}}, l.lw, c, 0.9);
}

}  // namespace

void LordPlans::keeper(cairo_t* cr, const FigureLook& l, const FigureMotion& m, bool echo) {
  // The keeper of the well: a tall hooded figure under a crown of pale points in a long robe, holding out a tall hooked
  // staff that leans far ahead of it, a lantern hanging from the hook. Its echo is what the well left of it: a cracked,
  // legless ghost leaning far forward with both arms reaching, its robe torn off into a long trailing wisp, the staff
  // broken and the lantern gone.
  BipedShape s;
  s.robe = !echo;
  s.floating = echo;
  s.flare = echo ? 1.6 : 1.4;
  s.width = 0.14;
  s.head_r = 0.09;
  s.shoulder = echo ? 0.66 : 0.72;
  s.hunch = echo ? 0.2 : 0.02;
  const Biped b(cr, l, m, s);
  if (echo) {
    // The ghost's torn wisp, far behind and low.
    K::swish(cr, {-0.1, -0.42}, {0.3, -0.3}, {0.62 + 0.05 * std::sin(m.clock * 2 * M_PI), -0.12}, 0.16,
             Ink::darker(l.body, 0.15), 0.95);
    b.arm(false, b.shoulder(false) + Vec2{-0.36, 0.06});
    b.legs();
    b.torso();
    b.head(true);
    crown(cr, l, b.head_centre() + Vec2{0.02, -0.06}, 0.1, 3, l.accent);
    cracks(cr, l, b.chest(), 0.14, l.glow);
    cracks(cr, l, b.head_centre() + Vec2{0.05, 0.0}, 0.06, l.glow);
    const Vec2 front = b.shoulder(true) + Vec2{-0.4 - 0.1 * strike(m), 0.12 - 0.1 * windup(m)};
    K::limb(cr, l, front + Vec2{0.08, 0.12}, front + Vec2{-0.06, -0.16}, 0.022, 0.02, Ink::darker(l.accent, 0.45));
    b.arm(true, front);
    if (strike(m) > 0.5) Ink::glow(cr, front.x, front.y, 0.14, l.glow, 0.7);
    return;
  }
  // The keeper stands a little behind the middle of its picture, so that the staff and lantern ahead of it share the
  // room of the cell with the robe behind.
  cairo_save(cr);
  cairo_translate(cr, 0.12, 0.0);
  // The staff, held out before it in the front hand and leaning far forward, the lantern hanging from its hook well
  // ahead of the keeper: the light it carries down the well.
  const Vec2 grip = b.shoulder(true) + Vec2{-0.1 - 0.02 * strike(m), 0.12 - 0.1 * windup(m)};
  const Vec2 sd = Vec2::from_angle(-M_PI / 2 - 0.4 - 0.08 * strike(m) + 0.15 * windup(m));
  const Vec2 foot = grip - sd * 0.5;
  const Vec2 top = grip + sd * 0.4;
  b.arm(false, b.hand(false));
  b.torso();
  K::stroke(cr, {b.chest() + Vec2{-0.14, -0.12}, b.chest() + Vec2{0.0, -0.04}, b.chest() + Vec2{0.14, -0.12}}, 0.03,
            l.accent, 0.9);
  b.head(true);
  crown(cr, l, b.head_centre() + Vec2{0.02, -0.06}, 0.12, 3, l.accent);
  K::limb(cr, l, foot, top, 0.026, 0.022, Ink::darker(l.accent, 0.45));
  const Vec2 hook = top + Vec2{-0.1, 0.02};
  K::stroke(cr, {top, top + Vec2{-0.05, -0.06}, hook}, 0.045, Ink::INK);
  K::stroke(cr, {top, top + Vec2{-0.05, -0.06}, hook}, 0.022, Ink::darker(l.accent, 0.3));
  const Vec2 lamp = hook + Vec2{0.0, 0.14 + 0.02 * std::sin(m.clock * 2 * M_PI)};
  K::stroke(cr, {hook, lamp}, l.lw, Ink::INK);
  K::lamp(cr, l, lamp + Vec2{0.0, 0.04}, 0.08, std::max(0.6, m.glow));
  b.arm(true, grip);
  if (strike(m) > 0.5) Ink::glow(cr, lamp.x, lamp.y + 0.04, 0.2, l.glow, 0.7);
  cairo_restore(cr);
}

void LordPlans::bell_priest(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The priest of the sunken bell: the upper body of a priest rising out of an enormous bronze bell that is its lower
  // body, arms lifted to ring it; the bell swings and rings out a wave on the strike.
  const double ring = strike(m) + 0.3 * m.open;
  const Vec2 c = {0.0, -0.3};
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y - 0.2);
  cairo_rotate(cr, 0.08 * std::sin(m.clock * 2 * M_PI) + 0.1 * strike(m));
  K::smooth(cr, {{-0.18, -0.1}, {0.18, -0.1}, {0.26, 0.16}, {0.42, 0.44}, {0.0, 0.5}, {-0.42, 0.44}, {-0.26, 0.16}});
  K::part(cr, l, l.body, -0.1, 0.5);
  K::stroke(cr, {{-0.4, 0.38}, {0.4, 0.38}}, l.lw * 1.6, Ink::darker(l.body, 0.4));
  K::stroke(cr, {{-0.24, 0.12}, {0.24, 0.12}}, l.lw * 1.2, Ink::darker(l.body, 0.4));
  for (int i = 0; i < 3; ++i) K::circle(cr, {-0.18 + 0.18 * i, 0.26}, 0.035);
  K::flat(cr, l, Ink::lighter(l.body, 0.3), 0.5);
  cairo_restore(cr);
  BipedShape s;
  s.robe = true;
  s.flare = 1.0;
  s.hem = 0.5;
  s.width = 0.12;
  s.head_r = 0.08;
  s.shoulder = 0.78;
  s.cloth = l.accent;
  const Biped b(cr, l, m, s);
  const Vec2 up = {0.0, -0.22 * (0.5 + windup(m))};
  b.arm(false, b.shoulder(false) + Vec2{0.14, -0.16} + up);
  b.torso();
  b.head(true);
  crown(cr, l, b.head_centre() + Vec2{0.02, -0.06}, 0.09, 2, l.body);
  b.arm(true, b.shoulder(true) + Vec2{-0.14, -0.16} + up);
  if (ring > 0.5) {
    for (int i = 0; i < 2; ++i) {
      K::ellipse(cr, {0.0, -0.02}, 0.46 + 0.06 * i, 0.06 + 0.02 * i);
      Ink::set(cr, l.glow, 0.8 - 0.3 * i);
      cairo_set_line_width(cr, l.lw * 1.2);
      cairo_stroke(cr);
    }
  }
}

void LordPlans::candle_priest(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The remnant candle priest: tall in pale vestments with a red stole, a tall mitre, and holding high over its head a
  // great branched candelabrum on a long pole, five candles on arms spread wider than its shoulders, whose flames it
  // links to its pillars.
  BipedShape s;
  s.robe = true;
  s.flare = 1.3;
  s.width = 0.13;
  s.head_r = 0.08;
  s.shoulder = 0.62;
  const Biped b(cr, l, m, s);
  const Vec2 hand = b.shoulder(false) + Vec2{0.1, -0.16 - 0.06 * windup(m)};
  const Vec2 top = Vec2{hand.x + 0.02, -1.08 - 0.04 * strike(m)};
  K::limb(cr, l, hand + Vec2{0.0, 0.5}, top, 0.022, 0.02, Ink::darker(l.accent, 0.2));
  // The branches: a crossbar and two curved arms on each side, a candle on each tip and one on the pole.
  const double span = 0.34;
  for (int sd = -1; sd <= 1; sd += 2) {
    for (int k = 1; k <= 2; ++k) {
      const double x = sd * span * k / 2;
      const Vec2 tip = top + Vec2{x, -0.05 * k};
      K::stroke(cr, {top + Vec2{0.0, 0.12}, top + Vec2{x * 0.7, 0.1}, tip}, 0.05, Ink::INK);
      K::stroke(cr, {top + Vec2{0.0, 0.12}, top + Vec2{x * 0.7, 0.1}, tip}, 0.026, l.accent);
    }
  }
  for (int i = -2; i <= 2; ++i) {
    const Vec2 base = top + Vec2{span * i / 2, i == 0 ? 0.0 : -0.05 * std::abs(i)};
    cairo_rectangle(cr, base.x - 0.022, base.y - 0.08, 0.044, 0.08);
    K::part(cr, l, Ink::PAPER, base.y - 0.08, base.y, 0.5);
    K::flame(cr, base + Vec2{0, -0.08}, 0.1 + 0.06 * m.glow, m.glow, 0.01 * i);
  }
  b.arm(false, hand);
  b.torso();
  K::poly(cr, {b.shoulder(true) + Vec2{0.02, 0.0}, b.shoulder(true) + Vec2{0.06, 0.0}, {-0.02, -0.04}, {-0.08, -0.04}});
  K::part(cr, l, l.accent, -s.shoulder, -0.04, 0.7);
  const Vec2 h = b.head_centre();
  K::circle(cr, h, s.head_r);
  K::part(cr, l, Ink::mix(l.body, Ink::PAPER, 0.3), h.y - s.head_r, h.y + s.head_r);
  K::eyes(cr, l, h + Vec2{-0.04, 0.0}, 0.016, 1, {}, m.glow);
  K::poly(cr, {h + Vec2{-0.08, -0.05}, h + Vec2{-0.05, -0.2}, h + Vec2{0.0, -0.25}, h + Vec2{0.05, -0.2},
               h + Vec2{0.08, -0.05}});
  K::part(cr, l, l.body, h.y - 0.25, h.y - 0.05);
  K::stroke(cr, {h + Vec2{0.0, -0.23}, h + Vec2{0.0, -0.07}}, l.lw * 2, l.accent);
  b.arm(true, b.shoulder(true) + Vec2{-0.06, 0.26});
}

void LordPlans::binder(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The lamp binder: a hooded figure in a long robe bound with chains, its arms held out wide to both sides, a captive
  // lantern hanging on a chain from each hand and a third swinging from a chain around its neck; the chains fly out in
  // a fan on the strike.
  const double fling = strike(m);
  const double lift = windup(m);
  BipedShape s;
  s.robe = true;
  s.flare = 1.2;
  s.width = 0.12;
  s.head_r = 0.085;
  s.shoulder = 0.66;
  const Biped b(cr, l, m, s);
  const double sway = 0.05 * std::sin(m.clock * 2 * M_PI);
  const auto hand_of = [&](bool front) {
    const double sd = front ? -1.0 : 1.0;
    return b.shoulder(front) + Vec2{sd * (0.3 + 0.06 * fling), -0.06 - 0.12 * lift};
  };
  const auto hang = [&](bool front) {
    const Vec2 h = hand_of(front);
    const double sd = front ? -1.0 : 1.0;
    const Vec2 p = h + Vec2{sd * (0.04 + 0.22 * fling) + sway, 0.26 - 0.14 * fling};
    K::chain(cr, l, h, p, 4, l.accent);
    K::lamp(cr, l, p + Vec2{0, 0.06}, 0.06, front ? m.glow : 0.4);
  };
  hang(false);
  b.arm(false, hand_of(false));
  b.torso();
  const Vec2 chest = b.chest();
  for (int i = 0; i < 2; ++i) {
    K::stroke(cr, {chest + Vec2{-0.18, -0.1 + 0.18 * i}, chest + Vec2{0.18, -0.02 + 0.18 * i}}, 0.05, Ink::INK);
    K::stroke(cr, {chest + Vec2{-0.18, -0.1 + 0.18 * i}, chest + Vec2{0.18, -0.02 + 0.18 * i}}, 0.025, l.accent);
  }
  const Vec2 neck = chest + Vec2{-0.02, 0.08};
  K::chain(cr, l, chest + Vec2{0.0, -0.12}, neck, 2, l.accent);
  K::lamp(cr, l, neck + Vec2{0, 0.06}, 0.05, m.glow);
  b.head(true);
  b.arm(true, hand_of(true));
  hang(true);
}

void LordPlans::colossus(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The courtyard colossus: a giant of fitted stone blocks, shoulders far wider than its hips, a small head sunk
  // between them under a broken stone crown, fists like boulders and seams of ember light in its cracks.
  const double crash = strike(m);
  BipedShape s;
  s.width = 0.26;
  s.head_r = 0.075;
  s.shoulder = 0.7;
  s.hip = 0.36;
  s.leg_w = 0.08;
  s.arm_w = 0.08;
  s.hunch = 0.04;
  const Biped b(cr, l, m, s);
  const Vec2 back_fist = b.hand(false) + Vec2{0.06, 0.0};
  b.arm(false, back_fist);
  K::circle(cr, back_fist, 0.1);
  K::part(cr, l, far_side(l.body), back_fist.y - 0.1, back_fist.y + 0.1);
  b.legs();
  b.torso();
  for (int i = 0; i < 3; ++i) {
    K::stroke(cr, {b.chest() + Vec2{-0.22, -0.12 + 0.12 * i}, b.chest() + Vec2{0.22, -0.1 + 0.12 * i}}, l.lw, Ink::INK,
              0.6);
  }
  cracks(cr, l, b.chest() + Vec2{0.04, 0.0}, 0.12, l.accent);
  for (int sd = -1; sd <= 1; sd += 2) {
    const Vec2 sh = b.shoulder(sd < 0) + Vec2{0.06 * sd, -0.02};
    K::smooth(cr, {sh + Vec2{-0.12, 0.06}, sh + Vec2{-0.1, -0.08}, sh + Vec2{0.1, -0.08}, sh + Vec2{0.12, 0.06}});
    K::part(cr, l, Ink::lighter(l.body, 0.12), sh.y - 0.08, sh.y + 0.06);
  }
  const Vec2 h = b.head_centre() + Vec2{0.0, 0.04};
  cairo_rectangle(cr, h.x - 0.07, h.y - 0.07, 0.14, 0.13);
  K::part(cr, l, l.body, h.y - 0.07, h.y + 0.06);
  K::eyes(cr, l, h + Vec2{-0.03, -0.01}, 0.018, 2, {0.05, 0}, m.glow);
  crown(cr, l, h + Vec2{0.0, -0.02}, 0.09, 3, Ink::mix(l.body, l.accent, 0.3));
  Vec2 fist = b.hand(true);
  if (crash > 0.5) fist = b.shoulder(true) + Vec2{-0.3, 0.24};
  if (m.reach < -0.3) fist = b.shoulder(true) + Vec2{-0.06, -0.3};
  b.arm(true, fist);
  K::circle(cr, fist, 0.11);
  K::part(cr, l, l.body, fist.y - 0.11, fist.y + 0.11);
}

void LordPlans::executioner(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The broken-blade executioner: a hooded giant in a red cowl and bare arms, carrying a huge headsman's blade snapped
  // off square, laid flat across its shoulders at rest so it juts far out behind, lifted high for the delayed blow and
  // swept low on the cut.
  BipedShape s;
  s.width = 0.2;
  s.head_r = 0.09;
  s.shoulder = 0.66;
  s.hip = 0.36;
  s.leg_w = 0.06;
  s.arm_w = 0.06;
  s.stance = 0.06;
  s.cloth = l.accent;
  const Biped b(cr, l, m, s);
  Vec2 hand = b.shoulder(true) + Vec2{0.02, -0.06};
  double a = -0.12;
  if (m.reach < -0.3) {
    hand = b.shoulder(true) + Vec2{0.04, -0.24};
    a = -M_PI / 2 + 0.15;
  } else if (m.reach > 0.6) {
    hand = b.shoulder(true) + Vec2{-0.2, 0.14};
    a = M_PI - 0.5;
  }
  const bool resting = m.reach >= -0.3 && m.reach <= 0.6;
  const Vec2 d = Vec2::from_angle(a);
  const Vec2 n = d.perpendicular();
  const Vec2 grip = hand - d * 0.08;
  const Vec2 base = hand + d * 0.08;
  const auto blade = [&] {
    const Vec2 end = base + d * 0.62;
    K::poly(cr, {base + n * 0.07, end + n * 0.12, end - n * 0.12, base - n * 0.07});
    K::part(cr, l, Ink::PAPER, std::min(base.y, end.y) - 0.12, std::max(base.y, end.y) + 0.12);
    K::stroke(cr, {end + n * 0.12, end - d * 0.04, end - n * 0.12}, l.lw, Ink::INK);
    K::stroke(cr, {grip, base}, 0.05, Ink::INK);
    K::stroke(cr, {base - n * 0.09, base + n * 0.09}, 0.045, l.accent);
  };
  if (resting) blade();
  b.arm(false, resting ? b.shoulder(false) + Vec2{0.04, -0.08} : b.hand(false));
  b.legs();
  b.torso();
  K::smooth(cr, {b.shoulder(true) + Vec2{-0.04, -0.06}, b.shoulder(false) + Vec2{0.04, -0.06},
                 b.chest() + Vec2{0.1, 0.06}, b.chest() + Vec2{-0.1, 0.06}});
  K::part(cr, l, l.body, -s.shoulder - 0.06, b.chest().y + 0.06);
  const Vec2 h = b.head_centre();
  K::smooth(cr, {h + Vec2{-0.11, 0.09}, h + Vec2{-0.11, -0.06}, h + Vec2{0.02, -0.16}, h + Vec2{0.12, -0.04},
                 h + Vec2{0.11, 0.1}});
  K::part(cr, l, l.body, h.y - 0.16, h.y + 0.1);
  K::stroke(cr, {h + Vec2{-0.09, -0.01}, h + Vec2{-0.03, -0.01}}, l.lw * 1.2, l.glow);
  K::stroke(cr, {h + Vec2{-0.01, -0.01}, h + Vec2{0.04, -0.01}}, l.lw * 1.2, l.glow);
  if (!resting) blade();
  b.arm(true, hand);
}

void LordPlans::mirror_knight(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The mirror-armoured guard: a knight behind a tall oval mirror shield that shows a pale reflection, a crowned helm
  // with a tall crest, and a short spear; the mirror flares when it raises its armour.
  const double armor = windup(m) + 0.5 * m.glow;
  BipedShape s;
  s.width = 0.17;
  s.head_r = 0.09;
  s.shoulder = 0.72;
  s.leg_w = 0.055;
  const Biped b(cr, l, m, s);
  const Vec2 spear = b.shoulder(false) + Vec2{0.08 - 0.3 * strike(m), 0.1};
  const Vec2 tip = spear + Vec2::from_angle(-M_PI / 2 - 0.3 - 1.0 * strike(m)) * 0.5;
  K::stroke(cr, {spear - (tip - spear) * 0.4, tip}, 0.034, Ink::INK);
  K::stroke(cr, {spear - (tip - spear) * 0.4, tip}, 0.016, l.accent);
  b.arm(false, spear);
  b.legs();
  b.torso();
  const Vec2 h = b.head_centre();
  K::circle(cr, h, s.head_r);
  K::part(cr, l, Ink::lighter(l.body, 0.1), h.y - s.head_r, h.y + s.head_r);
  K::stroke(cr, {h + Vec2{-0.08, 0.0}, h + Vec2{0.0, 0.0}}, l.lw * 1.6, Ink::INK);
  crown(cr, l, h, 0.09, 3, Ink::GOLD);
  K::swish(cr, h + Vec2{0.0, -0.14}, h + Vec2{0.04, -0.3}, h + Vec2{0.16, -0.34}, 0.04, l.accent, 1.0);
  // The mirror shield: a tall oval of glass in a gilt rim, held out at arm's length before it.
  const Vec2 sc = b.shoulder(true) + Vec2{-0.3 - 0.06 * armor, 0.06};
  const double r = 0.2;
  const double rh = 0.36;
  b.arm(true, sc + Vec2{r * 0.3, 0.02});
  K::ellipse(cr, sc, r, rh);
  K::part(cr, l, Ink::GOLD, sc.y - rh, sc.y + rh);
  K::ellipse(cr, sc, r * 0.78, rh * 0.86);
  Ink::fill_lit(cr, {1, 1, 1, 1}, l.accent, sc.y - rh, sc.y + rh);
  Ink::outline(cr, l.lw * 0.8);
  K::stroke(cr, {sc + Vec2{-r * 0.4, -rh * 0.5}, sc + Vec2{r * 0.1, -rh * 0.68}}, l.lw * 1.4, {1, 1, 1, 1}, 0.9);
  if (armor > 0.5) Ink::glow(cr, sc.x, sc.y, r * 1.2, l.accent, 0.35);
}

void LordPlans::tide_weaver(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The tide-binding weaver: a floating, veiled figure with four long arms held out wide and low, threads of tide
  // strung between its hands like a loom, its lower body a trailing current; it casts the threads into lanes.
  const double cast = strike(m);
  BipedShape s;
  s.floating = true;
  s.width = 0.13;
  s.head_r = 0.09;
  s.hip = 0.42;
  s.shoulder = 0.76;
  s.arm_w = 0.03;
  const Biped b(cr, l, m, s);
  const Vec2 hands[4] = {b.shoulder(true) + Vec2{-0.36 - 0.08 * cast, 0.04 - 0.1 * cast},
                         b.shoulder(true) + Vec2{-0.3 - 0.1 * cast, 0.4}, b.shoulder(false) + Vec2{0.36, 0.02},
                         b.shoulder(false) + Vec2{0.3, 0.38}};
  for (int i = 0; i < 4; ++i) {
    for (int k = i + 1; k < 4; ++k) {
      if ((i < 2) == (k < 2)) continue;
      K::stroke(cr, {hands[i], hands[k]}, l.lw * 0.8, l.glow, 0.8);
    }
  }
  b.arm(false, hands[2]);
  b.arm(false, hands[3]);
  b.legs();
  b.torso();
  const Vec2 h = b.head_centre();
  K::smooth(cr, {h + Vec2{-0.12, 0.14}, h + Vec2{-0.1, -0.08}, h + Vec2{0.0, -0.14}, h + Vec2{0.1, -0.08},
                 h + Vec2{0.12, 0.14}});
  K::part(cr, l, l.accent, h.y - 0.14, h.y + 0.14);
  K::eyes(cr, l, h + Vec2{-0.04, 0.0}, 0.02, 2, {0.05, 0}, m.glow);
  b.arm(true, hands[0]);
  b.arm(true, hands[1]);
}
