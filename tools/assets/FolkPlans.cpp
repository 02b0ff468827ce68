#include "FolkPlans.h"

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

}  // namespace

void FolkPlans::treant(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The branch marshal: a tall, thin figure of twisted wood whose head grows a spread of antler branches with leaves,
  // its feet roots; it holds a thorn staff upright and sweeps it low on the strike.
  BipedShape s;
  s.width = 0.15;
  s.hip = 0.4;
  s.shoulder = 0.66;
  s.head_r = 0.09;
  s.leg_w = 0.055;
  s.arm_w = 0.045;
  const Biped b(cr, l, m, s);
  b.arm(false, b.hand(false));
  b.legs();
  b.torso();
  for (int i = 0; i < 3; ++i) {
    K::stroke(cr, {b.chest() + Vec2{-0.06 + 0.05 * i, -0.1}, b.chest() + Vec2{-0.04 + 0.05 * i, 0.14}}, l.lw * 0.8,
              Ink::darker(l.body, 0.4), 0.8);
  }
  const Vec2 h = b.head_centre();
  // Antlers of branches spread wider than its shoulders, leafed at the tips.
  for (int sd = -1; sd <= 1; sd += 2) {
    const Vec2 base = h + Vec2{0.04 * sd, -0.06};
    const Vec2 top = base + Vec2{0.42 * sd, -0.26};
    const Color wood = sd > 0 ? far_side(l.body) : l.body;
    K::limb(cr, l, base, top, 0.045, 0.022, wood);
    for (int t = 1; t <= 2; ++t) {
      const Vec2 p = base.lerp(top, 0.35 * t);
      const Vec2 q = p + Vec2{0.12 * sd, -0.06 - 0.08 * t};
      K::limb(cr, l, p, q, 0.024, 0.012, wood);
      K::leaf(cr, l, q, {0.2 * sd, -1}, 0.12, 0.05, l.accent);
    }
    for (int k = -1; k <= 1; ++k) K::leaf(cr, l, top, Vec2{0.6 * sd, -1}.rotated(0.5 * k), 0.15, 0.06, l.accent);
  }
  b.head();
  const Vec2 hand = b.hand(true);
  const double sweep = 0.8 * strike(m) - 0.3 * windup(m);
  const Vec2 dir = Vec2::from_angle(-M_PI / 2 - sweep);
  const Vec2 top = hand + dir * 0.36;
  const Vec2 foot = hand - dir * 0.26;
  K::limb(cr, l, foot, top, 0.022, 0.018, Ink::darker(l.body, 0.2));
  K::spikes(cr, l, top, 0.03, 4, 0.08, dir.angle() - 1.4, dir.angle() + 1.4, l.accent);
  b.arm(true, hand);
}

void FolkPlans::judge(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The candle-crowned judge: a broad red robe, and on its head an official's hat whose two long wings stick out
  // straight to either side, three candles burning on its crown; it lifts its ledger for the wind-up and flings out
  // burning marks on the strike.
  BipedShape s;
  s.robe = true;
  s.flare = 1.9;
  s.width = 0.16;
  s.head_r = 0.09;
  s.shoulder = 0.66;
  const Biped b(cr, l, m, s);
  b.arm(false, b.hand(false));
  b.torso();
  K::stroke(cr, {b.chest() + Vec2{0.0, -0.2}, {0.0, -0.06}}, l.lw * 2.5, l.accent, 0.9);
  const Vec2 h = b.head_centre();
  K::circle(cr, h, s.head_r);
  K::part(cr, l, l.accent, h.y - s.head_r, h.y + s.head_r);
  K::eyes(cr, l, h + Vec2{-0.04, 0.0}, 0.016, 1, {}, m.glow);
  // The hat: a cap with two long flat wings.
  const Vec2 cap = h + Vec2{0.0, -s.head_r * 0.9};
  for (int sd = -1; sd <= 1; sd += 2) {
    K::smooth(cr, {cap + Vec2{0.06 * sd, -0.06}, cap + Vec2{0.34 * sd, -0.08}, cap + Vec2{0.38 * sd, -0.02},
                   cap + Vec2{0.34 * sd, 0.03}, cap + Vec2{0.06 * sd, 0.0}});
    K::part(cr, l, Ink::darker(l.body, 0.35), cap.y - 0.08, cap.y + 0.03);
  }
  cairo_rectangle(cr, cap.x - 0.1, cap.y - 0.1, 0.2, 0.1);
  K::part(cr, l, Ink::darker(l.body, 0.35), cap.y - 0.1, cap.y);
  for (int i = -1; i <= 1; ++i) {
    const Vec2 base = cap + Vec2{0.07 * i, -0.1};
    cairo_rectangle(cr, base.x - 0.018, base.y - 0.05, 0.036, 0.05);
    K::part(cr, l, Ink::PAPER, base.y - 0.05, base.y, 0.5);
    K::flame(cr, base + Vec2{0, -0.05}, 0.06 + 0.03 * m.glow, m.glow, 0.01 * i);
  }
  const Vec2 hand = b.hand(true) + Vec2{0.0, -0.06 * windup(m)};
  cairo_rectangle(cr, hand.x - 0.1, hand.y - 0.14, 0.12, 0.18);
  K::part(cr, l, l.accent, hand.y - 0.14, hand.y + 0.04);
  b.arm(true, hand);
  if (strike(m) > 0.5) {
    for (int i = 0; i < 3; ++i) K::circle(cr, hand + Vec2{-0.1 - 0.05 * i, -0.06 + 0.06 * i}, 0.03);
    Ink::set(cr, Ink::LAMP);
    cairo_fill(cr);
  }
}

void FolkPlans::duelist(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The briar duelist: slim and poised in a fencer's stance, feet wide apart, a long thin thorn blade held out level at
  // arm's length and a ragged short cape thrown back; the lunge drives blade and body forward.
  const double lunge = strike(m);
  BipedShape s;
  s.width = 0.12;
  s.head_r = 0.08;
  s.hip = 0.4 - 0.06 * lunge;
  s.shoulder = 0.72 - 0.06 * lunge;
  s.hunch = 0.04 + 0.06 * lunge;
  s.stance = 0.1;
  s.leg_w = 0.04;
  s.arm_w = 0.035;
  const Biped b(cr, l, m, s);
  // The cape behind.
  const Vec2 back = b.shoulder(false);
  K::smooth(cr, {back + Vec2{-0.04, -0.02}, back + Vec2{0.26, 0.04 + 0.04 * m.swing(0)}, back + Vec2{0.3, 0.24},
                 back + Vec2{0.18, 0.18}, back + Vec2{0.06, 0.3}});
  K::part(cr, l, l.accent, back.y, back.y + 0.3);
  b.arm(false, back + Vec2{0.14, -0.1});
  b.legs();
  b.torso();
  b.head();
  K::spikes(cr, l, b.head_centre(), s.head_r, 4, 0.06, -2.6, -0.6, l.accent);
  const Vec2 hand = b.shoulder(true) + Vec2{-0.14 - 0.06 * lunge + 0.1 * windup(m), 0.08 - 0.1 * windup(m)};
  const Vec2 tip = hand + Vec2::from_angle(M_PI + 0.05 - 0.6 * windup(m)) * 0.36;
  K::stroke(cr, {hand, tip}, 0.04, Ink::INK);
  K::stroke(cr, {hand, tip}, 0.018, Ink::PAPER);
  K::stroke(cr, {hand + Vec2{0.0, -0.05}, hand + Vec2{0.0, 0.05}}, 0.03, Ink::INK);
  b.arm(true, hand);
}

void FolkPlans::hunchback(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The hedge mason: bent almost double under a great bound bundle of sharpened stakes that stick up and back over his
  // head; a mallet in his hand drives a stake down on the strike.
  BipedShape s;
  s.width = 0.15;
  s.hip = 0.4;
  s.shoulder = 0.58;
  s.hunch = 0.16;
  s.head_r = 0.085;
  const Biped b(cr, l, m, s);
  b.legs();
  // The bundle of stakes lashed to the back.
  const Vec2 hump = b.shoulder(false) + Vec2{0.04, -0.06};
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI / 2 + 0.3 + 0.12 * i - 0.1 * windup(m);
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 lo = hump - d * 0.22 + Vec2{0.02 * i - 0.05, 0};
    const Vec2 hi = hump + d * (0.5 - 0.03 * (i % 2));
    K::limb(cr, l, lo, hi, 0.03, 0.026, i % 2 ? l.accent : Ink::darker(l.accent, 0.15));
    K::poly(cr, {hi + d.perpendicular() * 0.026, hi + d * 0.07, hi - d.perpendicular() * 0.026});
    K::part(cr, l, Ink::lighter(l.accent, 0.2), hi.y - 0.07, hi.y, 0.6);
  }
  K::stroke(cr, {hump + Vec2{-0.12, 0.1}, hump + Vec2{0.14, -0.04}}, 0.05, Ink::INK);
  K::stroke(cr, {hump + Vec2{-0.12, 0.1}, hump + Vec2{0.14, -0.04}}, 0.025, Ink::PAPER);
  b.arm(false, b.hand(false));
  b.torso();
  b.head();
  K::leaf(cr, l, b.head_centre() + Vec2{0.02, -0.07}, {0.4, -1}, 0.1, 0.03, l.accent);
  const Vec2 hand = b.hand(true);
  const double a = -M_PI / 2 - 0.4 + 1.6 * strike(m) + 0.8 * windup(m);
  const Vec2 head = hand + Vec2::from_angle(a) * 0.26;
  K::limb(cr, l, hand, head, 0.02, 0.02, Ink::darker(l.accent, 0.3));
  cairo_save(cr);
  cairo_translate(cr, head.x, head.y);
  cairo_rotate(cr, a);
  cairo_rectangle(cr, -0.03, -0.08, 0.1, 0.16);
  K::part(cr, l, l.body, -0.08, 0.08);
  cairo_restore(cr);
  b.arm(true, hand);
}

void FolkPlans::imp_thrower(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A pebble-throwing imp: a small squat body with a big head and pointed ears, one long arm swung back and up holding
  // a stone nearly its own size out to the side; on the strike the stone leaves its hand.
  const double throw_out = strike(m);
  BipedShape s;
  s.width = 0.13;
  s.hip = 0.26;
  s.shoulder = 0.48;
  s.head_r = 0.14;
  s.leg_w = 0.05;
  s.stance = 0.08;
  const Biped b(cr, l, m, s);
  b.legs();
  const Vec2 back = b.shoulder(false);
  const Vec2 hand =
      throw_out > 0.5 ? back + Vec2{-0.3, -0.02} : back + Vec2{0.26 + 0.08 * windup(m), -0.22 - 0.06 * windup(m)};
  const Vec2 stone = throw_out > 0.5 ? hand + Vec2{-0.22, -0.04} : hand + Vec2{0.1, -0.12};
  b.arm(false, hand);
  b.torso();
  b.head();
  const Vec2 h = b.head_centre();
  for (int sd = -1; sd <= 1; sd += 2) {
    K::poly(cr, {h + Vec2{0.08 * sd, -0.06}, h + Vec2{0.2 * sd, -0.14}, h + Vec2{0.1 * sd, 0.02}});
    K::part(cr, l, l.body, h.y - 0.14, h.y + 0.02, 0.7);
  }
  K::stroke(cr, {h + Vec2{-0.1, 0.06}, h + Vec2{-0.02, 0.07}}, l.lw, Ink::INK);
  K::smooth(cr, {stone + Vec2{-0.15, 0.02}, stone + Vec2{-0.1, -0.11}, stone + Vec2{0.06, -0.13},
                 stone + Vec2{0.15, -0.02}, stone + Vec2{0.08, 0.11}, stone + Vec2{-0.08, 0.1}});
  K::part(cr, l, l.accent, stone.y - 0.13, stone.y + 0.11);
  K::stroke(cr, {stone + Vec2{-0.06, -0.06}, stone + Vec2{0.04, 0.02}}, l.lw * 0.8, Ink::darker(l.accent, 0.4));
  b.arm(true, b.shoulder(true) + Vec2{-0.14, 0.12});
}

void FolkPlans::tower_shield(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A shield guard crouched behind a broad kite shield, its long spear couched level over the shield's rim and reaching
  // well out in front; the spear drives forward on the thrust.
  const double thrust = strike(m);
  BipedShape s;
  s.width = 0.14;
  s.head_r = 0.09;
  s.hunch = 0.06;
  s.shoulder = 0.6;
  s.hip = 0.36;
  const Biped b(cr, l, m, s);
  b.legs();
  b.torso();
  const Vec2 h = b.head_centre();
  K::circle(cr, h, s.head_r);
  K::part(cr, l, l.accent, h.y - s.head_r, h.y + s.head_r);
  K::stroke(cr, {h + Vec2{-0.08, 0.0}, h + Vec2{0.0, 0.0}}, l.lw * 1.5, Ink::INK);
  K::smooth(cr, {h + Vec2{-0.04, -0.08}, h + Vec2{0.06, -0.2}, h + Vec2{0.16, -0.14}, h + Vec2{0.06, -0.06}});
  K::part(cr, l, Ink::mix(l.body, Ink::LAMP, 0.3), h.y - 0.2, h.y - 0.06, 0.7);
  // The spear, couched level at the shoulder.
  const Vec2 grip = b.shoulder(false) + Vec2{0.06, 0.02};
  const double reach = 0.58 + 0.12 * thrust - 0.1 * windup(m);
  const Vec2 tip = grip + Vec2{-reach - 0.2, 0.02 * m.swing(0)};
  K::stroke(cr, {grip + Vec2{0.12, 0}, tip}, 0.036, Ink::INK);
  K::stroke(cr, {grip + Vec2{0.12, 0}, tip}, 0.017, l.accent);
  K::poly(cr, {tip + Vec2{0.02, -0.035}, tip + Vec2{-0.1, 0}, tip + Vec2{0.02, 0.035}});
  K::part(cr, l, Ink::PAPER, tip.y - 0.04, tip.y + 0.04, 0.6);
  // The kite shield: broad at the top, narrowing to a point at the ground.
  const Vec2 sc = {-0.1 - 0.04 * thrust, -0.36};
  K::smooth(cr, {sc + Vec2{-0.24, -0.22}, sc + Vec2{0.0, -0.28}, sc + Vec2{0.24, -0.22}, sc + Vec2{0.12, 0.12},
                 sc + Vec2{0.0, 0.32}, sc + Vec2{-0.12, 0.12}});
  K::part(cr, l, l.body, sc.y - 0.28, sc.y + 0.32);
  K::stroke(cr, {sc + Vec2{0.0, -0.24}, sc + Vec2{0.0, 0.26}}, l.lw * 1.4, l.accent);
  K::circle(cr, sc + Vec2{0, -0.06}, 0.05);
  K::flat(cr, l, l.accent, 0.6);
}

void FolkPlans::blade_dancer(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A flanking blade shadow: crouched low, arms flung wide, each hand holding a long crescent blade so that it looks
  // winged; the blades sweep together in front on the strike.
  const double cut = strike(m);
  BipedShape s;
  s.width = 0.12;
  s.hip = 0.32;
  s.shoulder = 0.56;
  s.hunch = 0.08;
  s.head_r = 0.085;
  s.stance = 0.1;
  s.leg_w = 0.045;
  s.arm_w = 0.035;
  const Biped b(cr, l, m, s);
  const auto blade = [&](Vec2 hand, double a, const Color& c) {
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 n = d.perpendicular();
    K::smooth(cr, {hand, hand + d * 0.18 + n * 0.09, hand + d * 0.36 + n * 0.03, hand + d * 0.2 + n * 0.03});
    K::part(cr, l, c, std::min(hand.y, (hand + d * 0.36).y) - 0.1, std::max(hand.y, (hand + d * 0.36).y) + 0.1, 0.8);
  };
  const Vec2 hb = b.shoulder(false) + Vec2{0.16 - 0.24 * cut, -0.06 + 0.06 * cut};
  blade(hb, -M_PI / 2 + 0.3 - 1.2 * cut, far_side(l.accent));
  b.arm(false, hb);
  b.legs();
  b.torso();
  b.head(true);
  const Vec2 hf = b.shoulder(true) + Vec2{-0.16 + 0.1 * windup(m), -0.04 + 0.14 * cut};
  blade(hf, -M_PI / 2 - 0.5 - 0.6 * cut + 0.5 * windup(m), l.accent);
  b.arm(true, hf);
}

void FolkPlans::broken_knight(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The broken sentry: a knight in battered plate with one great pauldron and a plumed helm, the plume snapped, cracks
  // across the breastplate, and a sword broken off short held high; it cuts a path on the strike.
  BipedShape s;
  s.width = 0.17;
  s.head_r = 0.095;
  s.shoulder = 0.74;
  s.leg_w = 0.055;
  const Biped b(cr, l, m, s);
  b.arm(false, b.hand(false));
  b.legs();
  b.torso();
  K::stroke(cr, {b.chest() + Vec2{-0.08, -0.12}, b.chest() + Vec2{0.0, -0.02}, b.chest() + Vec2{-0.04, 0.1}},
            l.lw * 1.2, Ink::INK);
  const Vec2 h = b.head_centre();
  K::smooth(cr, {h + Vec2{-0.1, 0.08}, h + Vec2{-0.11, -0.06}, h + Vec2{0.0, -0.12}, h + Vec2{0.1, -0.06},
                 h + Vec2{0.1, 0.08}});
  K::part(cr, l, Ink::lighter(l.body, 0.1), h.y - 0.12, h.y + 0.08);
  K::stroke(cr, {h + Vec2{-0.1, -0.01}, h + Vec2{-0.02, -0.01}}, l.lw * 1.6, Ink::INK);
  Ink::glow(cr, h.x - 0.06, h.y - 0.01, 0.05, l.glow, 0.6);
  K::swish(cr, h + Vec2{0.0, -0.11}, h + Vec2{0.1, -0.22}, h + Vec2{0.18, -0.2}, 0.05, l.accent, 1.0);
  // The pauldron over the sword shoulder.
  const Vec2 sh = b.shoulder(true);
  K::smooth(cr, {sh + Vec2{-0.12, 0.04}, sh + Vec2{-0.08, -0.08}, sh + Vec2{0.08, -0.09}, sh + Vec2{0.12, 0.02}});
  K::part(cr, l, Ink::lighter(l.body, 0.15), sh.y - 0.09, sh.y + 0.04);
  Vec2 hand = b.hand(true);
  if (m.reach <= 0.1) hand = sh + Vec2{-0.1, -0.22 - 0.08 * windup(m)};
  const double a = m.reach > 0.6 ? M_PI + 0.3 : -M_PI / 2 - 0.25 - 0.3 * windup(m);
  const Vec2 d = Vec2::from_angle(a);
  K::poly(cr, {hand + d.perpendicular() * 0.03, hand + d * 0.3 + d.perpendicular() * 0.035, hand + d * 0.34,
               hand + d * 0.27 - d.perpendicular() * 0.03, hand - d.perpendicular() * 0.03});
  K::part(cr, l, Ink::PAPER, std::min(hand.y, (hand + d * 0.34).y), std::max(hand.y, (hand + d * 0.34).y), 0.8);
  K::stroke(cr, {hand - d.perpendicular() * 0.07, hand + d.perpendicular() * 0.07}, 0.035, l.accent);
  b.arm(true, hand);
}

void FolkPlans::jailer(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The lock-wheel warden: a hulking, broad-backed jailer carrying a great iron lock wheel on its back that rises high
  // over its head, a small masked head, and chains with a hook swung from its fist.
  const double swing = strike(m);
  BipedShape s;
  s.width = 0.21;
  s.head_r = 0.075;
  s.shoulder = 0.66;
  s.hip = 0.38;
  s.hunch = 0.05;
  s.leg_w = 0.065;
  s.arm_w = 0.06;
  const Biped b(cr, l, m, s);
  // The wheel on its back.
  const Vec2 wc = b.shoulder(false) + Vec2{0.04, -0.2};
  const double spin = m.step * 0.5 + 0.6 * swing;
  for (int i = 0; i < 6; ++i) {
    const Vec2 d = Vec2::from_angle(spin + i * M_PI / 3);
    K::stroke(cr, {wc, wc + d * 0.28}, 0.045, Ink::INK);
    K::stroke(cr, {wc, wc + d * 0.28}, 0.022, l.accent);
  }
  K::circle(cr, wc, 0.3);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, 0.08);
  cairo_stroke_preserve(cr);
  Ink::set(cr, l.accent);
  cairo_set_line_width(cr, 0.045);
  cairo_stroke(cr);
  K::circle(cr, wc, 0.06);
  K::flat(cr, l, Ink::darker(l.accent, 0.3), 0.7);
  b.arm(false, b.hand(false));
  b.legs();
  b.torso();
  const Vec2 h = b.head_centre();
  K::circle(cr, h, s.head_r);
  K::part(cr, l, l.accent, h.y - s.head_r, h.y + s.head_r);
  K::stroke(cr, {h + Vec2{-0.07, 0.0}, h + Vec2{0.02, 0.0}}, l.lw * 1.4, Ink::INK);
  const Vec2 hand = b.hand(true);
  const Vec2 hook = hand + Vec2{-0.1 - 0.1 * swing, 0.24 - 0.3 * swing};
  K::chain(cr, l, hand, hook, 5, l.accent);
  cairo_new_path(cr);
  cairo_arc(cr, hook.x, hook.y + 0.05, 0.05, M_PI * 0.9, M_PI * 2.3);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, 0.05);
  cairo_stroke_preserve(cr);
  Ink::set(cr, l.accent);
  cairo_set_line_width(cr, 0.025);
  cairo_stroke(cr);
  b.arm(true, hand);
}

void FolkPlans::mortar_golem(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A cracked rock attendant on knuckles and stumps, low and wide, with a mortar barrel grown out of its back pointing
  // up and back; the barrel flashes and the golem rocks down on each shot.
  const double fire = strike(m);
  const Vec2 c = {0.06, -0.4 + 0.04 * fire};
  for (int s = 0; s < 2; ++s) {
    const Vec2 hip = c + Vec2{0.16 + 0.06 * s, 0.16};
    K::limb(cr, l, hip, {hip.x + 0.05 * m.swing(s * M_PI), -0.03 * m.lift(s * M_PI)}, 0.08, 0.07,
            s ? Ink::darker(l.body, 0.1) : far_side(l.body));
  }
  // The barrel.
  const double aim = -M_PI / 2 + 0.55 - 0.15 * windup(m);
  const Vec2 d = Vec2::from_angle(aim);
  const Vec2 root = c + Vec2{0.1, -0.12};
  const Vec2 muzzle = root + d * 0.42;
  K::limb(cr, l, root, muzzle, 0.1, 0.09, Ink::darker(l.accent, 0.25));
  K::ellipse(cr, muzzle, 0.1, 0.05);
  K::flat(cr, l, Ink::INK, 0.8);
  if (fire > 0.5) {
    Ink::glow(cr, muzzle.x, muzzle.y, 0.16, l.accent, 0.9);
    K::flame(cr, muzzle, 0.16, 1.0, 0.04);
  }
  K::smooth(cr, {c + Vec2{-0.3, 0.1}, c + Vec2{-0.28, -0.14}, c + Vec2{-0.02, -0.3}, c + Vec2{0.28, -0.18},
                 c + Vec2{0.34, 0.12}, c + Vec2{0.0, 0.22}});
  K::part(cr, l, l.body, c.y - 0.3, c.y + 0.22);
  for (int i = 0; i < 3; ++i) {
    const Vec2 p = c + Vec2{-0.16 + 0.14 * i, -0.12 + 0.05 * (i % 2)};
    K::stroke(cr, {p, p + Vec2{0.04, 0.08}, p + Vec2{0.0, 0.14}}, l.lw * 1.2, l.accent, 0.9);
  }
  const Vec2 head = c + Vec2{-0.3, -0.06};
  K::smooth(cr, {head + Vec2{-0.08, -0.04}, head + Vec2{0.0, -0.1}, head + Vec2{0.08, -0.04}, head + Vec2{0.04, 0.06},
                 head + Vec2{-0.06, 0.06}});
  K::part(cr, l, Ink::lighter(l.body, 0.1), head.y - 0.1, head.y + 0.06);
  K::eyes(cr, l, head + Vec2{-0.02, -0.02}, 0.022, 2, {0.04, 0}, m.glow);
  for (int s = 0; s < 2; ++s) {
    const Vec2 sh = c + Vec2{-0.2 + 0.08 * s, -0.1};
    const Vec2 fist = {sh.x - 0.14 - 0.04 * s + 0.05 * m.swing(s * M_PI + 1), -0.04};
    K::limb(cr, l, sh, fist, 0.08, 0.07, s ? l.body : far_side(l.body));
    K::circle(cr, fist, 0.065);
    K::part(cr, l, s ? l.body : far_side(l.body), fist.y - 0.065, fist.y + 0.065);
  }
}

void FolkPlans::bell_guard(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The broken-bell hammer guard: a broad, squat guard who fights with a cracked temple bell on a heavy pole, raised
  // high over its head for the wind-up and brought crashing down in front on the strike.
  const double crash = strike(m);
  BipedShape s;
  s.width = 0.2;
  s.head_r = 0.085;
  s.hip = 0.36;
  s.shoulder = 0.62;
  s.stance = 0.06;
  s.leg_w = 0.065;
  s.arm_w = 0.055;
  const Biped b(cr, l, m, s);
  b.legs();
  b.arm(false, b.hand(false) + Vec2{-0.1, -0.1});
  b.torso();
  K::stroke(cr, {b.chest() + Vec2{-0.16, -0.08}, b.chest() + Vec2{0.16, 0.04}}, 0.04, l.accent);
  b.head();
  K::smooth(cr, {b.head_centre() + Vec2{-0.1, -0.02}, b.head_centre() + Vec2{0.0, -0.12},
                 b.head_centre() + Vec2{0.1, -0.02}});
  K::part(cr, l, l.accent, b.head_centre().y - 0.12, b.head_centre().y, 0.7);
  const Vec2 hand = b.shoulder(true) + Vec2{-0.04, 0.1};
  const double a = crash > 0.5 ? M_PI + 0.9 : (m.reach < -0.3 ? -M_PI / 2 + 0.2 : -M_PI / 2 - 0.45);
  const Vec2 d = Vec2::from_angle(a);
  const Vec2 top = hand + d * 0.3;
  K::limb(cr, l, hand - d * 0.1, top, 0.028, 0.028, Ink::darker(l.body, 0.3));
  cairo_save(cr);
  cairo_translate(cr, top.x, top.y);
  cairo_rotate(cr, a + M_PI / 2);
  K::smooth(cr, {{-0.08, 0.0}, {0.08, 0.0}, {0.13, -0.16}, {0.2, -0.26}, {-0.2, -0.26}, {-0.13, -0.16}});
  K::part(cr, l, l.accent, -0.26, 0.0);
  K::stroke(cr, {{-0.18, -0.22}, {0.18, -0.22}}, l.lw, Ink::darker(l.accent, 0.4));
  K::stroke(cr, {{0.04, -0.04}, {0.0, -0.12}, {0.05, -0.2}}, l.lw * 1.1, Ink::INK);
  cairo_restore(cr);
  b.arm(true, hand);
  if (crash > 0.5) {
    for (int sd = -1; sd <= 1; sd += 2)
      K::swish(cr, top + Vec2{0.1 * sd, 0.1}, top + Vec2{0.2 * sd, 0.04}, top + Vec2{0.28 * sd, 0.1}, 0.03, l.accent,
               0.8);
  }
}

void FolkPlans::crystal_sage(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The ore-vein sacrificer: a robed scholar bent double, a ridge of great violet ore crystals grown along its back,
  // reading from an open book that glows as it calls the ring of stone.
  BipedShape s;
  s.robe = true;
  s.flare = 1.3;
  s.width = 0.14;
  s.hunch = 0.26;
  s.shoulder = 0.5;
  s.head_r = 0.08;
  const Biped b(cr, l, m, s);
  b.arm(false, b.hand(false));
  // Crystals growing in a ridge along the bent back, the tallest over the hips.
  const double lens[5] = {0.26, 0.4, 0.5, 0.42, 0.3};
  for (int i = 0; i < 5; ++i) {
    const Vec2 base = b.shoulder(false).lerp({0.34, -0.3}, i / 4.0) + Vec2{0.0, -0.02};
    const Vec2 d = Vec2::from_angle(-M_PI / 2 + 0.5 - 0.12 * i);
    const Vec2 tip = base + d * lens[i] * (1 + 0.08 * m.glow);
    const Vec2 n = d.perpendicular() * 0.07;
    K::poly(cr, {base + n, tip + n * 0.4 - d * 0.08, tip, tip - n * 0.4 - d * 0.08, base - n});
    Ink::fill_lit(cr, Ink::lighter(l.accent, 0.4), l.accent, std::min(tip.y, base.y), std::max(tip.y, base.y));
    Ink::outline(cr, l.lw);
  }
  // The long hem of the robe dragging behind.
  K::smooth(cr, {{0.0, -0.4}, {0.4, -0.34}, {0.46, 0.0}, {0.0, 0.0}});
  K::part(cr, l, Ink::darker(l.body, 0.1), -0.4, 0.0);
  b.torso();
  b.head(true);
  const Vec2 hand = b.shoulder(true) + Vec2{-0.16, 0.18 - 0.08 * windup(m)};
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, -0.25);
  K::poly(cr, {{-0.12, -0.04}, {0.0, 0.0}, {0.12, -0.04}, {0.12, 0.04}, {0.0, 0.08}, {-0.12, 0.04}});
  K::part(cr, l, Ink::PAPER, -0.04, 0.08, 0.7);
  cairo_restore(cr);
  Ink::glow(cr, hand.x, hand.y - 0.04, 0.12 + 0.08 * m.glow, l.accent, 0.3 + 0.4 * m.glow);
  b.arm(true, hand);
}

void FolkPlans::stilt_overseer(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The plumb-rule overseer: a thin figure raised on tall stilts, a long measuring rod held out level like a gallows
  // arm with a heavy plumb bob hanging from its end, swung out like a pendulum on the strike.
  const double swing = strike(m);
  const double stilt = 0.42;
  for (int sd = 0; sd < 2; ++sd) {
    const double sw = 0.08 * m.swing(sd * M_PI);
    const Vec2 top = {-0.04 + 0.1 * sd, -stilt - 0.08};
    K::stroke(cr, {top, {top.x + sw, -0.04 * m.lift(sd * M_PI)}}, 0.04, Ink::INK);
    K::stroke(cr, {top, {top.x + sw, -0.04 * m.lift(sd * M_PI)}}, 0.02, l.accent);
    K::stroke(cr, {top + Vec2{-0.04, 0.08}, top + Vec2{0.04, 0.08}}, 0.025, Ink::INK);
  }
  BipedShape s;
  s.width = 0.1;
  s.head_r = 0.07;
  s.hip = stilt + 0.22;
  s.shoulder = stilt + 0.44;
  s.leg_w = 0.035;
  s.arm_w = 0.03;
  const Biped b(cr, l, m, s);
  for (int sd = 1; sd >= -1; sd -= 2) {
    const Vec2 hip = {sd * 0.04, -s.hip};
    K::limb(cr, l, hip, {-0.04 + (sd > 0 ? 0.1 : 0.0), -stilt - 0.04}, 0.035, 0.03,
            Ink::darker(l.body, sd > 0 ? 0.3 : 0.1));
  }
  b.arm(false, b.hand(false));
  b.torso();
  b.head();
  K::smooth(cr, {b.head_centre() + Vec2{-0.12, -0.04}, b.head_centre() + Vec2{0.0, -0.12},
                 b.head_centre() + Vec2{0.12, -0.04}});
  K::part(cr, l, Ink::darker(l.accent, 0.2), b.head_centre().y - 0.12, b.head_centre().y - 0.04, 0.7);
  const Vec2 hand = b.shoulder(true) + Vec2{-0.08, 0.06};
  const Vec2 end = hand + Vec2{-0.3, -0.04 + 0.04 * windup(m)};
  K::stroke(cr, {hand + Vec2{0.06, 0.0}, end}, 0.04, Ink::INK);
  K::stroke(cr, {hand + Vec2{0.06, 0.0}, end}, 0.02, l.accent);
  for (int i = 1; i < 5; ++i)
    K::stroke(cr, {hand.lerp(end, 0.2 * i), hand.lerp(end, 0.2 * i) + Vec2{0, 0.025}}, l.lw * 0.6, Ink::INK);
  const Vec2 bob = end + Vec2::from_angle(M_PI / 2 + 0.2 * std::sin(m.clock * 2 * M_PI) - 0.7 * swing) * 0.28;
  K::stroke(cr, {end, bob}, l.lw, Ink::INK);
  K::poly(cr, {bob + Vec2{-0.05, 0.0}, bob + Vec2{0.05, 0.0}, bob + Vec2{0.0, 0.12}});
  K::part(cr, l, l.body, bob.y, bob.y + 0.12);
  b.arm(true, hand);
}

void FolkPlans::cantor(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The tide cantor: a floating singer in pale robes whose sleeves pour down like falling water, wide as wings, raising
  // a conch to its lips; the sleeves flare out on the song's strike.
  const double sing = strike(m) + 0.3 * m.open;
  BipedShape s;
  s.floating = true;
  s.width = 0.13;
  s.head_r = 0.085;
  s.hip = 0.4;
  s.shoulder = 0.74;
  const Biped b(cr, l, m, s);
  for (int sd = -1; sd <= 1; sd += 2) {
    const Vec2 sh = b.shoulder(sd < 0);
    const Vec2 out = sh + Vec2{0.28 * sd * (1 + 0.25 * sing), 0.1 - 0.1 * sing};
    const Vec2 low = out + Vec2{0.06 * sd, 0.36 + 0.04 * std::sin(m.clock * 2 * M_PI + sd)};
    K::smooth(cr, {sh, out, low, out.lerp(low, 0.5) + Vec2{-0.1 * sd, 0.0}, sh + Vec2{0.0, 0.16}});
    K::part(cr, l, sd < 0 ? l.accent : far_side(l.accent), sh.y, low.y);
    for (int k = 0; k < 2; ++k)
      K::stroke(cr, {out + Vec2{-0.04 * sd, 0.08 + 0.1 * k}, low + Vec2{-0.06 * sd, -0.08 + 0.04 * k}}, l.lw * 0.6,
                Ink::lighter(l.accent, 0.4), 0.8);
  }
  b.legs();
  b.torso();
  b.head();
  const Vec2 h = b.head_centre();
  const Vec2 conch = h + Vec2{-0.12, 0.04};
  K::smooth(cr, {conch + Vec2{0.04, -0.02}, conch + Vec2{-0.08, -0.06}, conch + Vec2{-0.14, 0.02},
                 conch + Vec2{-0.04, 0.06}});
  K::part(cr, l, Ink::PAPER, conch.y - 0.06, conch.y + 0.06, 0.7);
  if (sing > 0.5) {
    for (int i = 0; i < 2; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, conch.x - 0.14, conch.y, 0.06 + 0.06 * i, M_PI * 0.7, M_PI * 1.3);
      Ink::set(cr, l.glow, 0.9);
      cairo_set_line_width(cr, l.lw);
      cairo_stroke(cr);
    }
  }
}

void FolkPlans::grappler(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The sunken-hook prisoner: a stooped figure in rags with a collar and chain, dragging a huge ship's anchor that it
  // heaves up behind for the wind-up and hurls forward on its chain on the strike.
  const double hurl = strike(m);
  BipedShape s;
  s.width = 0.15;
  s.hunch = 0.12;
  s.shoulder = 0.62;
  s.hip = 0.38;
  s.head_r = 0.085;
  s.leg_w = 0.05;
  const Biped b(cr, l, m, s);
  const Vec2 hand = b.hand(true);
  const Vec2 anchor = hurl > 0.5 ? Vec2{-0.5, -0.36} : (m.reach < -0.3 ? Vec2{0.34, -0.7} : Vec2{0.3, -0.16});
  K::chain(cr, l, hand, anchor + Vec2{0, -0.16}, 6, l.accent);
  // The anchor: shank, stock and two flukes.
  cairo_save(cr);
  cairo_translate(cr, anchor.x, anchor.y);
  cairo_rotate(cr, hurl > 0.5 ? -0.6 : 0.2);
  K::stroke(cr, {{0, -0.16}, {0, 0.14}}, 0.07, Ink::INK);
  K::stroke(cr, {{0, -0.16}, {0, 0.14}}, 0.04, l.accent);
  K::stroke(cr, {{-0.1, -0.12}, {0.1, -0.12}}, 0.05, Ink::INK);
  K::stroke(cr, {{-0.1, -0.12}, {0.1, -0.12}}, 0.025, l.accent);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0.02, 0.14, 0.25, M_PI - 0.25);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, 0.07);
  cairo_stroke_preserve(cr);
  Ink::set(cr, l.accent);
  cairo_set_line_width(cr, 0.04);
  cairo_stroke(cr);
  for (int sd = -1; sd <= 1; sd += 2) {
    const Vec2 t = Vec2::from_angle(sd < 0 ? M_PI - 0.25 : 0.25) * 0.14 + Vec2{0, 0.02};
    K::poly(cr, {t + Vec2{-0.04, 0.02}, t + Vec2{0.04 * sd, -0.08}, t + Vec2{0.05, 0.02}});
    K::flat(cr, l, l.accent, 0.7);
  }
  cairo_restore(cr);
  b.arm(false, b.hand(false));
  b.legs();
  b.torso();
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {b.chest() + Vec2{-0.1 + 0.08 * i, 0.14}, b.chest() + Vec2{-0.08 + 0.08 * i, 0.22}}, l.lw * 1.4,
              Ink::darker(l.body, 0.3));
  b.head();
  K::ellipse(cr, b.head_centre() + Vec2{0.04, 0.1}, 0.1, 0.035);
  K::part(cr, l, l.accent, b.head_centre().y + 0.06, b.head_centre().y + 0.14, 0.7);
  b.arm(true, hand);
}
