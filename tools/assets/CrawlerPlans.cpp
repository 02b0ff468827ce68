#include "CrawlerPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

// Jointed legs on one side of a body, fanned from `from` to `to` (radians, 0 pointing +x, downward positive).
void leg_fan(cairo_t* cr, const FigureLook& l, const FigureMotion& m, Vec2 root, int n, double reach, double knee,
             double from, double to, double w, const Color& c, double phase) {
  for (int i = 0; i < n; ++i) {
    const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    const double a = from + (to - from) * t;
    const double swing = 0.12 * m.swing(phase + i * M_PI);
    Vec2 foot = root + Vec2::from_angle(a + swing) * reach;
    foot.y = std::min(foot.y, 0.0) - 0.05 * m.lift(phase + i * M_PI);
    const Vec2 mid = root.lerp(foot, 0.45) + Vec2{0, -knee};
    K::limb(cr, l, root, mid, w, w * 0.8, c);
    K::limb(cr, l, mid, foot, w * 0.8, w * 0.45, c);
  }
}

}  // namespace

void CrawlerPlans::crab(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A wide, low shell held up on short splayed legs; two great pincers raised in front of it, opened wide on the
  // wind-up and snapped shut and forward on the strike: the V of claws is what reads at any size.
  const Vec2 c = {0.04, -0.3 + 0.03 * (1 - m.squash)};
  leg_fan(cr, l, m, c + Vec2{0.12, 0.06}, 3, 0.42, 0.12, 0.35, 1.05, 0.035, far_side(l.body), 0.0);
  leg_fan(cr, l, m, c + Vec2{-0.06, 0.06}, 3, 0.4, 0.12, 2.1, 2.75, 0.035, far_side(l.body), M_PI);
  K::smooth(cr, {c + Vec2{-0.48, 0.02}, c + Vec2{-0.38, -0.17}, c + Vec2{0, -0.22}, c + Vec2{0.4, -0.16},
                 c + Vec2{0.5, 0.02}, c + Vec2{0.3, 0.13}, c + Vec2{-0.3, 0.13}});
  K::part(cr, l, l.body, c.y - 0.22, c.y + 0.13);
  // Bumps of the shell and its dark mouth.
  for (int i = 0; i < 3; ++i) K::circle(cr, c + Vec2{-0.18 + 0.18 * i, -0.12}, 0.035);
  Ink::set(cr, Ink::lighter(l.body, 0.35));
  cairo_fill(cr);
  K::stroke(cr, {c + Vec2{-0.3, 0.06}, c + Vec2{-0.12, 0.09}, c + Vec2{0.05, 0.06}}, l.lw * 0.8, Ink::INK, 0.8);
  // Eye stalks.
  for (int s = 0; s < 2; ++s) {
    const Vec2 base = c + Vec2{-0.22 + 0.14 * s, -0.18};
    const Vec2 top = base + Vec2{-0.04, -0.14};
    K::limb(cr, l, base, top, 0.022, 0.018, l.body);
    K::eyes(cr, l, top, 0.03, 1, {}, m.glow);
  }
  // The pincers: the near one larger. Each is an arm to a hollow claw of two fingers.
  const double open = 0.25 + 0.55 * std::max(0.0, -m.reach) + 0.2 * m.open * (m.reach <= 0);
  const double thrust = std::max(0.0, m.reach);
  for (int s = 0; s < 2; ++s) {
    const double k = s == 0 ? 1.05 : 1.3;
    const Vec2 shoulder = c + Vec2{-0.28 + 0.14 * s, -0.08};
    const Vec2 elbow = shoulder + Vec2{-0.14 - 0.1 * thrust, -0.2 + 0.12 * thrust} * k;
    const Vec2 wrist = elbow + Vec2{-0.02 - 0.18 * thrust, -0.2 + 0.18 * thrust} * k;
    const Color arm = s == 0 ? far_side(l.accent) : l.accent;
    K::limb(cr, l, shoulder, elbow, 0.04 * k, 0.035 * k, arm);
    K::limb(cr, l, elbow, wrist, 0.035 * k, 0.045 * k, arm);
    // The claw: a swollen palm ending in a fixed finger and a hinged one, the gap between them open wide on the wind-up
    // and shut on the strike.
    cairo_save(cr);
    cairo_translate(cr, wrist.x, wrist.y);
    cairo_rotate(cr, -M_PI / 2 - 0.3 + 1.1 * thrust);
    cairo_scale(cr, k, k);
    K::smooth(cr, {{-0.02, -0.07}, {0.1, -0.09}, {0.17, -0.02}, {0.12, 0.06}, {0.0, 0.07}});
    K::part(cr, l, arm, -0.09, 0.07);
    K::smooth(cr, {{0.12, -0.08}, {0.26, -0.09}, {0.3, -0.05}, {0.16, -0.01}});
    K::part(cr, l, Ink::lighter(arm, 0.1), -0.09, 0.0, 0.8);
    cairo_save(cr);
    cairo_translate(cr, 0.14, 0.02);
    cairo_rotate(cr, open * 0.7);
    K::smooth(cr, {{0.0, -0.02}, {0.14, 0.0}, {0.16, 0.05}, {0.0, 0.05}});
    K::part(cr, l, Ink::lighter(arm, 0.2), -0.02, 0.05, 0.8);
    cairo_restore(cr);
    cairo_restore(cr);
  }
}

void CrawlerPlans::jumping_spider(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A round abdomen behind a head of four great eyes, on eight twig-jointed legs whose knees arch well above the body:
  // crouched for the wind-up, sprung off the ground with legs trailing on the strike.
  const double jump = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const Vec2 body = {0.0, -0.34 - 0.32 * jump + 0.1 * crouch};
  const Vec2 abdomen = body + Vec2{0.2, -0.04};
  const Vec2 head = body + Vec2{-0.14, 0.0};
  const double knee_h = 0.34 - 0.14 * crouch;
  for (int pass = 0; pass < 2; ++pass) {
    const Color c = pass == 0 ? far_side(l.body) : Ink::darker(l.body, 0.08);
    for (int i = 0; i < 4; ++i) {
      const double spread = (i - 1.5) * 0.26;
      const Vec2 root = head + Vec2{0.05 + 0.04 * i, 0.02};
      const double sw = 0.1 * m.swing(i * 1.7 + pass * M_PI);
      Vec2 foot = {root.x + spread * 1.1 + sw + (pass ? -0.04 : 0.04), -0.06 * m.lift(i * 1.7 + pass * M_PI)};
      if (jump > 0) foot = root + Vec2{spread * 1.0 + 0.2, 0.22};
      const Vec2 knee = {root.x + spread * 0.7, body.y - knee_h + 0.1 * jump};
      K::limb(cr, l, root, knee, 0.03, 0.026, c);
      K::limb(cr, l, knee, foot, 0.026, 0.016, c);
      K::circle(cr, knee, 0.03);
      K::part(cr, l, Ink::mix(c, l.accent, 0.4), knee.y - 0.03, knee.y + 0.03, 0.6);
    }
  }
  K::ellipse(cr, abdomen, 0.2, 0.16);
  K::part(cr, l, l.body, abdomen.y - 0.16, abdomen.y + 0.16);
  // Twig bands across the abdomen.
  for (int i = 0; i < 3; ++i) {
    K::stroke(cr, {abdomen + Vec2{-0.08 + 0.08 * i, -0.14}, abdomen + Vec2{-0.06 + 0.08 * i, 0.13}}, l.lw * 0.8,
              l.accent, 0.9);
  }
  K::ellipse(cr, head, 0.15, 0.13);
  K::part(cr, l, Ink::darker(l.body, 0.1), head.y - 0.13, head.y + 0.13);
  K::eyes(cr, l, head + Vec2{-0.08, 0.0}, 0.045, 2, {0.0, 0.1}, m.glow);
  K::eyes(cr, l, head + Vec2{-0.02, -0.1}, 0.025, 2, {0.07, 0}, m.glow);
  // Pale mouthparts.
  K::poly(cr, {head + Vec2{-0.14, 0.06}, head + Vec2{-0.2, 0.14}, head + Vec2{-0.1, 0.1}});
  K::part(cr, l, l.accent, head.y + 0.06, head.y + 0.14, 0.6);
}

void CrawlerPlans::shrimp(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A body of shell bands arched high over itself like a hook, ending in a fan tail, whip antennae sweeping back over
  // it and a spike of a rostrum in front. The tail folds under for the wind-up and flicks straight on the strike.
  const double fold = std::max(0.0, -m.reach);
  const double flick = std::max(0.0, m.reach);
  const Vec2 head = {-0.3, -0.36};
  // Walking legs under the body.
  for (int i = 0; i < 5; ++i) {
    const Vec2 root = head + Vec2{0.08 + i * 0.07, 0.08};
    const double sw = 0.05 * m.swing(i * 1.3);
    K::limb(cr, l, root, root + Vec2{-0.04 + sw, 0.28 - 0.03 * m.lift(i * 1.3)}, 0.014, 0.009, far_side(l.body));
  }
  // The body: seven bands along an arc; the curl tightens with the fold.
  const double curl = 0.8 + 0.4 * fold - 0.45 * flick;
  Vec2 p = head + Vec2{0.06, 0};
  double a = -1.0 + 0.3 * flick;
  Vec2 pts[8];
  pts[0] = p;
  for (int i = 1; i < 8; ++i) {
    a += curl * 0.32;
    p = p + Vec2::from_angle(a) * (0.13 - 0.005 * i);
    pts[i] = p;
  }
  for (int i = 6; i >= 0; --i) {
    const double w = 0.13 - 0.012 * i;
    K::limb(cr, l, pts[i], pts[i + 1], w, w - 0.012, Ink::mix(l.body, l.accent, 0.08 * (i % 2)));
  }
  // Fan tail.
  const Vec2 end = pts[7];
  const Vec2 dir = (pts[7] - pts[6]).normalized();
  for (int k = -1; k <= 1; ++k) {
    const Vec2 d = dir.rotated(k * 0.5);
    K::leaf(cr, l, end, d, 0.17, 0.06, Ink::lighter(l.accent, 0.1 * (k + 1)));
  }
  // Head with rostrum, eye and antennae.
  K::ellipse(cr, head, 0.13, 0.11);
  K::part(cr, l, l.body, head.y - 0.11, head.y + 0.11);
  K::poly(cr, {head + Vec2{-0.08, -0.06}, head + Vec2{-0.3, -0.1}, head + Vec2{-0.08, 0.0}});
  K::part(cr, l, l.accent, head.y - 0.1, head.y, 0.7);
  const double sweep = 0.08 * std::sin(m.clock * 2 * M_PI) + 0.1 * flick;
  K::swish(cr, head + Vec2{-0.05, -0.08}, head + Vec2{0.1, -0.5 - sweep}, head + Vec2{0.62, -0.55 + sweep}, 0.03,
           Ink::darker(l.accent, 0.25), 1.0);
  K::swish(cr, head + Vec2{-0.02, -0.08}, head + Vec2{0.25, -0.36}, head + Vec2{0.6, -0.28 - sweep}, 0.026,
           Ink::darker(l.accent, 0.35), 1.0);
  K::eyes(cr, l, head + Vec2{-0.03, -0.04}, 0.03, 1, {}, m.glow);
}

void CrawlerPlans::lance_beetle(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A domed beetle whose head carries a long gnarled root for a lance, held high before it, raised further on the
  // wind-up and driven forward level on the strike.
  const Vec2 c = {0.12, -0.36};
  leg_fan(cr, l, m, c + Vec2{0, 0.1}, 3, 0.4, 0.12, 0.6, 2.5, 0.036, far_side(l.body), 0.0);
  K::smooth(cr, {c + Vec2{-0.34, 0.08}, c + Vec2{-0.26, -0.22}, c + Vec2{0.1, -0.3}, c + Vec2{0.4, -0.12},
                 c + Vec2{0.4, 0.08}, c + Vec2{0.0, 0.16}});
  K::part(cr, l, l.body, c.y - 0.3, c.y + 0.16);
  K::stroke(cr, {c + Vec2{-0.12, -0.26}, c + Vec2{0.06, 0.0}, c + Vec2{0.02, 0.15}}, l.lw, Ink::INK, 0.8);
  K::ellipse(cr, c + Vec2{0.14, -0.16}, 0.1, 0.05);
  Ink::set(cr, Ink::lighter(l.body, 0.4), 0.8);
  cairo_fill(cr);
  const Vec2 head = c + Vec2{-0.36, 0.02};
  K::circle(cr, head, 0.12);
  K::part(cr, l, Ink::darker(l.body, 0.15), head.y - 0.12, head.y + 0.12);
  K::eyes(cr, l, head + Vec2{-0.05, 0.0}, 0.03, 1, {}, m.glow);
  const double raise = 0.55 * std::max(0.0, -m.reach) - 0.3 * std::max(0.0, m.reach);
  const Vec2 dir = Vec2::from_angle(M_PI + 0.95 + raise);
  const double len = 0.56 + 0.04 * std::max(0.0, m.reach);
  const Vec2 tip = head + Vec2{dir.x, -std::fabs(dir.y)} * len;
  K::tail(cr, l, {head + Vec2{-0.02, -0.06}, head.lerp(tip, 0.4) + Vec2{0.02, -0.02}, head.lerp(tip, 0.75), tip}, 0.06,
          0.014, l.accent);
  // Rootlets along the lance.
  for (int i = 1; i <= 2; ++i) {
    const Vec2 p = head.lerp(tip, 0.35 * i);
    K::stroke(cr, {p, p + Vec2{0.05, -0.07}}, l.lw * 0.8, Ink::darker(l.accent, 0.3));
  }
}

void CrawlerPlans::tick(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A body of knapped flint like a great arrowhead set point up on eight stubby legs, its facets catching the light,
  // with a tiny head in front; it flattens to dart and sparks fly from its facets on the strike.
  const double squat = 1.0 - 0.3 * (1 - m.squash);
  const Vec2 c = {0.06, -0.14};
  leg_fan(cr, l, m, c + Vec2{-0.05, 0.0}, 4, 0.3, 0.06, 0.4, 2.7, 0.03, far_side(l.body), 0.0);
  const Vec2 apex = c + Vec2{-0.26, -0.72 * squat};
  const Vec2 left = c + Vec2{-0.34, -0.2 * squat};
  const Vec2 right = c + Vec2{0.4, -0.4 * squat};
  K::poly(cr, {apex, right, c + Vec2{0.24, 0.02}, c + Vec2{-0.2, 0.02}, left});
  K::part(cr, l, l.body, apex.y, c.y + 0.02);
  const Vec2 mid = c + Vec2{0.0, -0.28 * squat};
  for (const Vec2 corner : {apex, left, right, c + Vec2{0.24, 0.02}, c + Vec2{-0.2, 0.02}})
    K::stroke(cr, {mid, mid.lerp(corner, 0.9)}, l.lw * 0.7, Ink::darker(l.body, 0.45), 0.8);
  K::poly(cr, {apex, mid, right});
  Ink::set(cr, Ink::lighter(l.body, 0.35), 0.8);
  cairo_fill(cr);
  const Vec2 head = left + Vec2{-0.04, 0.16};
  K::ellipse(cr, head, 0.07, 0.055);
  K::part(cr, l, l.accent, head.y - 0.06, head.y + 0.06);
  K::eyes(cr, l, head + Vec2{-0.02, -0.01}, 0.02, 2, {0.0, 0.04}, m.glow);
  if (m.reach > 0.5) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 s = mid + Vec2::from_angle(-2.4 + i * 0.5) * 0.4;
      K::stroke(cr, {s, s + Vec2::from_angle(-2.4 + i * 0.5) * 0.07}, l.lw, Ink::LAMP);
    }
  }
}

void CrawlerPlans::flea(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A tall, hunched bean of a body bristling with shard spines, a small head bowed low in front and one great hind leg
  // folded behind it with its knee raised high over its back: coiled for the wind-up, kicked straight on the strike.
  const double kick = std::max(0.0, m.reach);
  const double coil = std::max(0.0, -m.reach);
  const Vec2 c = {0.02, -0.5 + 0.06 * coil};
  // Hind leg: thigh up, shin back down to the foot; the kick straightens it.
  const Vec2 hip = c + Vec2{0.18, 0.14};
  const Vec2 knee = hip + Vec2{0.14 - 0.05 * kick, -0.52 + 0.5 * kick + 0.05 * coil};
  const Vec2 foot = {0.44 + 0.2 * kick, -0.02 * m.lift(0)};
  K::limb(cr, l, hip, knee, 0.07, 0.05, Ink::darker(l.body, 0.12));
  K::limb(cr, l, knee, foot, 0.045, 0.022, Ink::darker(l.body, 0.12));
  // Front legs.
  for (int i = 0; i < 2; ++i) {
    const Vec2 root = c + Vec2{-0.12 + 0.1 * i, 0.2};
    K::limb(cr, l, root, {root.x - 0.1 + 0.06 * m.swing(i * M_PI), -0.02 * m.lift(i * M_PI)}, 0.025, 0.014,
            far_side(l.body));
  }
  K::smooth(cr, {c + Vec2{-0.2, 0.12}, c + Vec2{-0.22, -0.14}, c + Vec2{-0.05, -0.33}, c + Vec2{0.2, -0.28},
                 c + Vec2{0.28, 0.0}, c + Vec2{0.16, 0.24}, c + Vec2{-0.08, 0.26}});
  K::part(cr, l, l.body, c.y - 0.33, c.y + 0.26);
  K::spikes(cr, l, c + Vec2{0.03, 0.0}, 0.28, 5, 0.13, -2.4, -0.5, l.accent);
  const Vec2 head = c + Vec2{-0.24, 0.16};
  K::ellipse(cr, head, 0.08, 0.07);
  K::part(cr, l, Ink::darker(l.body, 0.15), head.y - 0.07, head.y + 0.07);
  K::eyes(cr, l, head + Vec2{-0.02, -0.02}, 0.022, 1, {}, m.glow);
  K::stroke(cr, {head + Vec2{-0.06, 0.04}, head + Vec2{-0.08, 0.13}}, l.lw, Ink::INK);
}

void CrawlerPlans::saw_spider(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A flat spider on long legs splayed far out to both sides that carries a great toothed wheel upright on a tall mast
  // over its back; the wheel spins with the walk and swings down in front on the strike.
  const Vec2 body = {0.02, -0.2};
  leg_fan(cr, l, m, body + Vec2{0.05, 0.0}, 4, 0.66, 0.2, 0.1, 1.0, 0.045, far_side(l.body), 0.0);
  leg_fan(cr, l, m, body + Vec2{-0.05, 0.0}, 4, 0.66, 0.2, 2.15, 3.05, 0.045, Ink::darker(l.body, 0.12), M_PI);
  const double swing = 0.6 * std::max(0.0, m.reach) - 0.25 * std::max(0.0, -m.reach);
  const Vec2 hub = body + Vec2{0.06 - 0.5 * std::sin(swing), -0.64 + 0.18 * (1 - std::cos(swing))};
  K::stroke(cr, {body + Vec2{0.02, -0.04}, hub}, 0.05, Ink::INK);
  K::stroke(cr, {body + Vec2{0.02, -0.04}, hub}, 0.025, l.accent);
  const double r = 0.26;
  const double spin = m.step + 2.0 * m.reach;
  cairo_new_path(cr);
  for (int i = 0; i < 28; ++i) {
    const double a = spin + i * M_PI / 14;
    const double rr = i % 2 ? r : r * 0.84;
    const Vec2 p = hub + Vec2::from_angle(a) * rr;
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
  K::circle(cr, hub, r * 0.42);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  K::part(cr, l, l.accent, hub.y - r, hub.y + r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  K::circle(cr, hub, 0.07);
  K::part(cr, l, l.body, hub.y - 0.07, hub.y + 0.07);
  K::ellipse(cr, body, 0.2, 0.1);
  K::part(cr, l, l.body, body.y - 0.1, body.y + 0.1);
  K::eyes(cr, l, body + Vec2{-0.15, -0.02}, 0.025, 3, {0.0, 0.0}, m.glow);
  K::eyes(cr, l, body + Vec2{-0.16, 0.0}, 0.022, 2, {0.05, -0.03}, m.glow);
}

void CrawlerPlans::scorpion(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A low armoured body with two pincers forward and a jointed tail curling high over its back; where the sting would
  // be it carries a lamp that swings forward on the strike to draw the traveler's light.
  const Vec2 body = {0.12, -0.2};
  leg_fan(cr, l, m, body + Vec2{0, 0.04}, 4, 0.3, 0.08, 0.3, 2.8, 0.026, far_side(l.body), 0.0);
  const double sting = std::max(0.0, m.reach);
  const double cock = std::max(0.0, -m.reach);
  Vec2 p = body + Vec2{0.22, -0.02};
  double a = -0.9 - 0.2 * cock;
  Vec2 seg[7];
  seg[0] = p;
  for (int i = 1; i < 7; ++i) {
    a -= 0.42 + 0.06 * cock - 0.1 * sting;
    p = p + Vec2::from_angle(a) * (0.13 - 0.008 * i);
    seg[i] = p;
  }
  for (int i = 5; i >= 0; --i) K::limb(cr, l, seg[i], seg[i + 1], 0.075 - 0.008 * i, 0.068 - 0.008 * i, l.body);
  K::stroke(cr, {seg[6], seg[6] + Vec2{-0.02, 0.08}}, l.lw * 1.2, Ink::INK);
  K::lamp(cr, l, seg[6] + Vec2{-0.02, 0.14}, 0.055, m.glow);
  K::smooth(cr, {body + Vec2{-0.28, 0.04}, body + Vec2{-0.2, -0.1}, body + Vec2{0.1, -0.12}, body + Vec2{0.3, -0.04},
                 body + Vec2{0.26, 0.08}, body + Vec2{-0.1, 0.1}});
  K::part(cr, l, l.body, body.y - 0.12, body.y + 0.1);
  for (int i = 0; i < 3; ++i) {
    K::stroke(cr, {body + Vec2{-0.05 + 0.1 * i, -0.1}, body + Vec2{-0.05 + 0.1 * i, 0.08}}, l.lw * 0.7, Ink::INK, 0.6);
  }
  for (int s = 0; s < 2; ++s) {
    const Vec2 sh = body + Vec2{-0.24, -0.02 + 0.04 * s};
    const Vec2 claw = sh + Vec2{-0.2 - 0.08 * sting, -0.06 - 0.06 * s};
    const Color col = s ? l.accent : far_side(l.accent);
    K::limb(cr, l, sh, claw, 0.03, 0.028, col);
    K::smooth(cr, {claw + Vec2{0.02, -0.05}, claw + Vec2{-0.12, -0.07}, claw + Vec2{-0.16, -0.02},
                   claw + Vec2{-0.06, 0.0}, claw + Vec2{-0.14, 0.04}, claw + Vec2{0.02, 0.05}});
    K::part(cr, l, col, claw.y - 0.07, claw.y + 0.05, 0.8);
  }
  K::eyes(cr, l, body + Vec2{-0.2, -0.08}, 0.02, 2, {0.05, 0}, m.glow);
}

void CrawlerPlans::strider(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A small body held high on four immense, thin, sharply bent legs that spread like a tent, trailing a net of silt
  // beneath; the net is cast down and forward on the strike.
  const double cast = std::max(0.0, m.reach);
  const Vec2 body = {0.0, -0.78 + 0.06 * std::max(0.0, -m.reach)};
  // The net hangs from the body.
  const Vec2 n0 = body + Vec2{-0.15 - 0.15 * cast, 0.12};
  const Vec2 n1 = body + Vec2{0.15, 0.12};
  const double drop = 0.38 + 0.1 * m.open + 0.12 * cast;
  cairo_move_to(cr, n0.x, n0.y);
  cairo_curve_to(cr, n0.x - 0.05, n0.y + drop, n1.x + 0.05, n1.y + drop, n1.x, n1.y);
  cairo_close_path(cr);
  Ink::set(cr, l.accent, 0.35);
  cairo_fill_preserve(cr);
  Ink::outline(cr, l.lw * 0.6);
  for (int i = 1; i < 5; ++i) {
    const Vec2 a = n0.lerp(n1, i / 5.0);
    K::stroke(cr, {a, a + Vec2{0, drop * 0.7}}, l.lw * 0.5, l.accent, 0.8);
  }
  for (int i = 0; i < 4; ++i) {
    const double side = i < 2 ? -1 : 1;
    const double k = i % 2;
    const Color c = k ? Ink::darker(l.body, 0.05) : far_side(l.body);
    const Vec2 root = body + Vec2{side * 0.05, 0.02};
    const Vec2 knee = body + Vec2{side * (0.3 + 0.08 * k), -0.32 + 0.05 * m.swing(i)};
    const Vec2 foot = {side * (0.56 - 0.06 * k) + 0.05 * m.swing(i * 1.3), -0.02 * m.lift(i * 1.3)};
    K::limb(cr, l, root, knee, 0.022, 0.018, c);
    K::limb(cr, l, knee, foot, 0.018, 0.01, c);
    K::ellipse(cr, foot, 0.05, 0.012);
    K::part(cr, l, l.accent, foot.y - 0.012, foot.y + 0.012, 0.5);
  }
  K::ellipse(cr, body, 0.17, 0.08);
  K::part(cr, l, l.body, body.y - 0.08, body.y + 0.08);
  K::eyes(cr, l, body + Vec2{-0.14, -0.02}, 0.025, 2, {0.0, 0.03}, m.glow);
}

void CrawlerPlans::web_spider(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // Seen from the front: a great abdomen marked with a woven pattern over a head of many eyes, and eight long legs
  // radiating around it like a star; the front pair rises to scatter threads on the strike.
  const Vec2 c = {0.0, -0.5};
  const double raise = std::max(0.0, m.reach) - 0.5 * std::max(0.0, -m.reach);
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 4; ++i) {
      const double a = (s < 0 ? M_PI : 0) + s * (-0.9 + i * 0.55) + (i == 0 ? -s * 0.3 * raise : 0);
      const Vec2 root = c + Vec2{s * 0.08, 0.05};
      const Vec2 knee = root + Vec2::from_angle(a) * 0.3 + Vec2{0, -0.12};
      Vec2 foot = knee + Vec2{s * 0.1, 0.3} + Vec2{0.04 * m.swing(i + s), 0};
      foot.y = std::min(foot.y, -0.02 * m.lift(i + s));
      if (i == 0) foot = knee + Vec2{s * 0.12, -0.15 - 0.15 * raise};
      const Color col = i % 2 ? Ink::darker(l.body, 0.1) : far_side(l.body);
      K::limb(cr, l, root, knee, 0.028, 0.022, col);
      K::limb(cr, l, knee, foot, 0.022, 0.012, col);
    }
  }
  const Vec2 ab = c + Vec2{0, -0.08};
  K::ellipse(cr, ab, 0.22, 0.25);
  K::part(cr, l, l.body, ab.y - 0.25, ab.y + 0.25);
  for (int i = 0; i < 3; ++i) {
    K::ellipse(cr, ab, 0.06 + 0.06 * i, 0.07 + 0.07 * i);
    Ink::set(cr, l.accent, 0.85);
    cairo_set_line_width(cr, l.lw * 0.7);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 6; ++i) {
    K::stroke(cr, {ab, ab + Vec2::from_angle(i * M_PI / 3 + 0.3) * 0.22}, l.lw * 0.6, l.accent, 0.85);
  }
  const Vec2 head = c + Vec2{0, 0.18};
  K::ellipse(cr, head, 0.12, 0.09);
  K::part(cr, l, Ink::darker(l.body, 0.15), head.y - 0.09, head.y + 0.09);
  K::eyes(cr, l, head + Vec2{0, -0.01}, 0.022, 4, {0.05, 0}, m.glow);
  K::eyes(cr, l, head + Vec2{0, 0.045}, 0.016, 2, {0.08, 0}, m.glow);
  if (m.reach > 0.5) {
    for (int i = 0; i < 3; ++i)
      K::swish(cr, head, head + Vec2{-0.2, 0.05 * i}, head + Vec2{-0.5, -0.15 + 0.15 * i}, 0.02, l.accent, 0.8);
  }
}

void CrawlerPlans::firefly(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A beetle hovering high on a blur of wings swept back over it, its wing cases raised behind, and below it, hung from
  // its tail on a drooping stalk, a great glowing bulb of light that swells and flares to drink the traveler's light.
  const double hover = 0.32 + 0.03 * std::sin(m.clock * 2 * M_PI);
  const Vec2 c = {0.0, -0.5 - hover};
  const double flap = m.walk ? std::sin(m.step * 2) : 0.4 + 0.6 * m.open;
  for (int s = 0; s < 2; ++s) {
    const Vec2 root = c + Vec2{0.04, -0.06};
    const Vec2 tip = root + Vec2::from_angle(-0.55 - (s ? 0.45 : 0.0) - 0.3 * flap) * 0.44;
    K::swish(cr, root, root.lerp(tip, 0.5) + Vec2{0.0, -0.05}, tip, 0.16, Ink::lighter(l.accent, 0.3), 0.7);
  }
  const Vec2 rump = c + Vec2{0.16, 0.04};
  const double swell = 0.13 + 0.04 * m.glow + 0.03 * std::max(0.0, m.reach);
  const Vec2 bulb = c + Vec2{0.06 + 0.03 * std::sin(m.clock * 2 * M_PI), 0.38 + swell};
  K::tail(cr, l, {rump, rump + Vec2{0.06, 0.16}, bulb + Vec2{0.0, -swell}}, 0.035, 0.02, Ink::darker(l.body, 0.15));
  Ink::glow(cr, bulb.x, bulb.y, swell * 2.2, l.accent, 0.4 + 0.3 * m.glow);
  K::circle(cr, bulb, swell);
  Ink::fill_lit(cr, {1, 1, 0.85, 1}, l.accent, bulb.y - swell, bulb.y + swell);
  Ink::outline(cr, l.lw);
  K::ellipse(cr, c + Vec2{0.0, 0}, 0.2, 0.1);
  K::part(cr, l, l.body, c.y - 0.1, c.y + 0.1);
  for (int s = 0; s < 2; ++s) {
    const Vec2 root = c + Vec2{0.0, -0.06};
    const Vec2 tip = root + Vec2::from_angle(-0.9 - 0.35 * s + 0.1 * flap) * 0.3;
    K::smooth(cr, {root + Vec2{-0.05, 0}, tip, root + Vec2{0.05, 0.02}});
    K::part(cr, l, s ? l.body : far_side(l.body), tip.y, root.y);
  }
  const Vec2 head = c + Vec2{-0.22, 0.02};
  K::circle(cr, head, 0.07);
  K::part(cr, l, Ink::darker(l.body, 0.2), head.y - 0.07, head.y + 0.07);
  K::eyes(cr, l, head + Vec2{-0.02, 0}, 0.022, 1, {}, m.glow);
  K::stroke(cr, {head + Vec2{-0.03, -0.05}, head + Vec2{-0.12, -0.16}}, l.lw * 0.8, Ink::INK);
  for (int i = 0; i < 3; ++i) {
    K::limb(cr, l, c + Vec2{-0.1 + 0.08 * i, 0.08}, c + Vec2{-0.14 + 0.08 * i, 0.2}, 0.014, 0.01, far_side(l.body));
  }
}

void CrawlerPlans::drill_grub(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A fat grub rearing out of a mound of grit, its head a ridged drill cone; it sinks back for the wind-up and lunges
  // out with the drill spinning on the strike.
  const double out = 0.5 + 0.5 * std::max(0.0, m.reach) - 0.35 * std::max(0.0, -m.reach);
  // The mound.
  K::smooth(cr, {{-0.5, 0.0}, {-0.3, -0.14}, {0.0, -0.18}, {0.34, -0.12}, {0.5, 0.0}});
  K::part(cr, l, Ink::mix(l.accent, l.body, 0.2), -0.18, 0.0);
  for (int i = 0; i < 4; ++i) K::circle(cr, {-0.32 + 0.2 * i, -0.06 - 0.03 * (i % 2)}, 0.03);
  Ink::set(cr, Ink::darker(l.accent, 0.3));
  cairo_fill(cr);
  // Body segments rising toward the head.
  const double sway = 0.04 * m.swing(0);
  const Vec2 base = {0.08, -0.12};
  const Vec2 head = base + Vec2{-0.26 * out - 0.05 + sway, -0.3 - 0.32 * out};
  for (int i = 4; i >= 0; --i) {
    const Vec2 p = base.lerp(head, i / 5.0) + Vec2{0.06 * std::sin(i * 1.2), 0};
    K::circle(cr, p, 0.13 - 0.01 * i);
    K::part(cr, l, i % 2 ? l.body : Ink::lighter(l.body, 0.08), p.y - 0.13, p.y + 0.13);
  }
  const Vec2 dir = (head - base).normalized();
  const Vec2 tip = head + dir * (0.26 + 0.06 * out);
  const Vec2 side = Vec2{-dir.y, dir.x} * 0.11;
  K::poly(cr, {head + side, tip, head - side});
  K::part(cr, l, l.accent, std::min(tip.y, head.y) - 0.1, head.y + 0.1);
  const double spin = m.step + 3 * m.reach;
  for (int i = 1; i <= 3; ++i) {
    const double t = (i + 0.3 * std::sin(spin)) / 4.5;
    const Vec2 a = head.lerp(tip, t) + side * (1 - t);
    const Vec2 b = head.lerp(tip, t + 0.12) - side * (1 - t - 0.12);
    K::stroke(cr, {a, b}, l.lw * 0.8, Ink::INK, 0.8);
  }
  K::eyes(cr, l, head + Vec2{0.04, 0.02}, 0.022, 2, {0.05, 0.02}, m.glow);
}
