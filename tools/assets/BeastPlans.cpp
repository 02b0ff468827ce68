#include "BeastPlans.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

Color far_side(const Color& c) {
  return Ink::darker(c, 0.3);
}

// The four legs of a beast: hips at `front` and `back`, feet on the ground; far legs first and darker. The walk swings
// the pairs against each other; a lunge throws the front feet forward and the back feet behind.
void legs(cairo_t* cr, const FigureLook& l, const FigureMotion& m, Vec2 front, Vec2 back, double w, double knee,
          const Color& c, bool far) {
  const double lunge = std::max(0.0, m.reach);
  for (int i = 0; i < 2; ++i) {
    const Vec2 hip = i == 0 ? front : back;
    const double phase = (i == 0 ? 0.0 : M_PI) + (far ? M_PI : 0.0);
    const double dx = 0.13 * m.swing(phase) + (i == 0 ? -0.14 : 0.12) * lunge;
    const Vec2 foot = {hip.x + dx + (far ? 0.03 : -0.03), -0.06 * m.lift(phase)};
    // Front knees bend back, hind hocks forward.
    K::leg(cr, l, hip, foot, i == 0 ? -1.0 : 1.0, knee, w, far ? far_side(c) : c);
    K::ellipse(cr, foot + Vec2{-0.02, -0.005}, w * 0.9, w * 0.45);
    K::part(cr, l, Ink::darker(c, 0.35), foot.y - w, foot.y, 0.6);
  }
}

void ear(cairo_t* cr, const FigureLook& l, Vec2 base, double len, double tilt, const Color& c) {
  const Vec2 d = Vec2::from_angle(-M_PI / 2 + tilt);
  const Vec2 s = Vec2{-d.y, d.x} * (len * 0.35);
  K::poly(cr, {base + s, base + d * len, base - s});
  K::part(cr, l, c, base.y - len, base.y, 0.7);
}

}  // namespace

void BeastPlans::weasel(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A long low body on short legs under an enormous plume of a tail that curls up over its back like a blown leaf: the
  // tail is the creature's shape. The lunge stretches it flat and long.
  const double lunge = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const double y = -0.22 + 0.04 * crouch;
  legs(cr, l, m, {-0.2 - 0.06 * lunge, y + 0.02}, {0.16, y + 0.02}, 0.035, 0.05, l.body, true);
  // The tail plume.
  const Vec2 root = {0.24, y - 0.04};
  const double sway = 0.05 * m.swing(0.5) + 0.08 * crouch - 0.1 * lunge;
  K::smooth(cr, {root + Vec2{-0.04, 0.02}, root + Vec2{0.2, -0.08}, root + Vec2{0.28 + sway, -0.38},
                 root + Vec2{0.12 + sway, -0.62}, root + Vec2{-0.08 + sway, -0.56}, root + Vec2{0.04, -0.4},
                 root + Vec2{0.06, -0.16}});
  K::part(cr, l, l.accent, root.y - 0.62, root.y + 0.02);
  for (int i = 0; i < 3; ++i) {
    K::stroke(cr, {root + Vec2{0.06 + 0.05 * i, -0.12 - 0.12 * i}, root + Vec2{0.16 + sway + 0.02 * i, -0.3 - 0.1 * i}},
              l.lw * 0.6, Ink::darker(l.accent, 0.35), 0.8);
  }
  K::ellipse(cr, {-0.02 - 0.04 * lunge, y - 0.06}, 0.3 + 0.05 * lunge, 0.1);
  K::part(cr, l, l.body, y - 0.16, y + 0.04);
  K::ellipse(cr, {-0.05, y - 0.02}, 0.2, 0.04);
  Ink::set(cr, l.belly, 0.7);
  cairo_fill(cr);
  legs(cr, l, m, {-0.22 - 0.06 * lunge, y}, {0.14, y}, 0.037, 0.05, l.body, false);
  const Vec2 head = {-0.36 - 0.1 * lunge, y - 0.12 - 0.03 * crouch};
  K::smooth(cr, {head + Vec2{0.08, -0.06}, head + Vec2{-0.04, -0.08}, head + Vec2{-0.16, 0.0}, head + Vec2{-0.02, 0.06},
                 head + Vec2{0.1, 0.05}});
  K::part(cr, l, l.body, head.y - 0.08, head.y + 0.06);
  ear(cr, l, head + Vec2{0.03, -0.06}, 0.07, 0.2, l.body);
  K::leaf(cr, l, head + Vec2{0.06, -0.07}, {0.6, -1}, 0.12, 0.035, l.accent);
  K::eyes(cr, l, head + Vec2{-0.05, -0.02}, 0.02, 1, {}, m.glow);
}

void BeastPlans::cat(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A crouching shadow cat: pointed ears, an arched back that rises for the wind-up and a long tail stretched out
  // behind and hooked up at its tip; the pounce stretches it into a leap with the fore paws reaching.
  const double leap = std::max(0.0, m.reach);
  const double arch = std::max(0.0, -m.reach);
  const double lift = 0.14 * leap;
  const Vec2 front = {-0.18 - 0.1 * leap, -0.3 - lift};
  const Vec2 back = {0.18 + 0.05 * leap, -0.3 - lift + 0.04 * leap};
  K::tail(cr, l,
          {back + Vec2{0.06, -0.04}, back + Vec2{0.26, -0.08}, back + Vec2{0.42 + 0.04 * m.swing(1), -0.16},
           back + Vec2{0.46, -0.32 + 0.06 * leap}},
          0.04, 0.024, Ink::darker(l.body, 0.1));
  legs(cr, l, m, front + Vec2{0, 0.02}, back + Vec2{0, 0.02}, 0.035, 0.06, l.body, true);
  const Vec2 mid = front.lerp(back, 0.5) + Vec2{0, -0.1 - 0.14 * arch + 0.04 * leap};
  K::smooth(cr, {front + Vec2{-0.06, 0.04}, front + Vec2{-0.04, -0.1}, mid + Vec2{0, -0.04}, back + Vec2{0.08, -0.08},
                 back + Vec2{0.08, 0.04}, mid + Vec2{0, 0.12}});
  K::part(cr, l, l.body, mid.y - 0.1, front.y + 0.05);
  legs(cr, l, m, front, back, 0.037, 0.06, l.body, false);
  const Vec2 head = front + Vec2{-0.1 - 0.04 * leap, -0.14 + 0.02 * arch};
  K::circle(cr, head, 0.1);
  K::part(cr, l, l.body, head.y - 0.1, head.y + 0.1);
  ear(cr, l, head + Vec2{-0.05, -0.06}, 0.12, -0.25, l.body);
  ear(cr, l, head + Vec2{0.05, -0.07}, 0.12, 0.2, Ink::darker(l.body, 0.1));
  K::eyes(cr, l, head + Vec2{-0.04, -0.01}, 0.022, 2, {0.055, 0}, m.glow);
  K::stroke(cr, {head + Vec2{-0.09, 0.04}, head + Vec2{-0.2, 0.02}}, l.lw * 0.5, l.accent, 0.8);
}

void BeastPlans::hound(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A lean hunting hound on long legs: deep chest, narrow waist, a long snout and great hooked claws on its fore feet;
  // the strike rakes the claws forward.
  const double lunge = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const double y = -0.5 + 0.08 * crouch;
  const Vec2 front = {-0.16, y + 0.04};
  const Vec2 back = {0.22, y + 0.0};
  K::tail(cr, l, {back + Vec2{0.04, -0.04}, back + Vec2{0.2, -0.02}, back + Vec2{0.32, 0.06 + 0.04 * m.swing(0)}}, 0.03,
          0.012, Ink::darker(l.body, 0.15));
  legs(cr, l, m, front, back, 0.04, 0.08, l.body, true);
  K::smooth(cr, {front + Vec2{-0.1, -0.06}, front + Vec2{0.02, -0.16}, back + Vec2{0.0, -0.1}, back + Vec2{0.08, 0.0},
                 back + Vec2{-0.06, 0.06}, front + Vec2{0.1, 0.04}, front + Vec2{-0.06, 0.1}});
  K::part(cr, l, l.body, y - 0.16, y + 0.1);
  legs(cr, l, m, front + Vec2{0.02, 0.02}, back + Vec2{-0.02, 0.02}, 0.042, 0.08, l.body, false);
  // Claws on the near fore foot.
  const Vec2 paw = {front.x + 0.13 * m.swing(0) - 0.14 * lunge - 0.03, 0.0};
  for (int i = 0; i < 3; ++i) {
    K::swish(cr, paw + Vec2{0.0, -0.02}, paw + Vec2{-0.06, -0.04 + 0.01 * i},
             paw + Vec2{-0.12 - 0.03 * i, 0.0 - 0.02 * i}, 0.025, l.accent, 1.0);
  }
  const Vec2 head = front + Vec2{-0.16 - 0.06 * lunge, -0.2 + 0.08 * lunge};
  K::smooth(cr, {head + Vec2{0.1, -0.06}, head + Vec2{-0.02, -0.08}, head + Vec2{-0.22, -0.01}, head + Vec2{-0.2, 0.04},
                 head + Vec2{0.0, 0.06}, head + Vec2{0.1, 0.04}});
  K::part(cr, l, l.body, head.y - 0.08, head.y + 0.06);
  ear(cr, l, head + Vec2{0.05, -0.06}, 0.1, 0.6, Ink::darker(l.body, 0.1));
  if (m.open > 0.6 && m.reach > 0) {
    K::poly(cr, {head + Vec2{-0.2, 0.03}, head + Vec2{-0.04, 0.04}, head + Vec2{-0.18, 0.09}});
    K::flat(cr, l, Ink::INK, 0.5);
  }
  K::eyes(cr, l, head + Vec2{-0.04, -0.03}, 0.02, 1, {}, m.glow);
}

void BeastPlans::stag(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The courtyard's hunting lord: a tall stag-bodied hound crowned with great branching antlers that it lowers for the
  // wind-up and throws forward on the lunge.
  const double lunge = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const double y = -0.48 + 0.06 * crouch;
  const Vec2 front = {-0.2, y + 0.02};
  const Vec2 back = {0.26, y};
  legs(cr, l, m, front, back, 0.045, 0.07, l.body, true);
  K::smooth(cr, {front + Vec2{-0.12, -0.04}, front + Vec2{0.0, -0.16}, back + Vec2{0.02, -0.12}, back + Vec2{0.12, 0.0},
                 back + Vec2{-0.04, 0.08}, front + Vec2{0.04, 0.1}});
  K::part(cr, l, l.body, y - 0.16, y + 0.1);
  // Pale markings along the flank.
  for (int i = 0; i < 4; ++i) K::circle(cr, front.lerp(back, 0.2 + 0.2 * i) + Vec2{0, -0.06}, 0.022);
  Ink::set(cr, l.accent, 0.9);
  cairo_fill(cr);
  legs(cr, l, m, front + Vec2{0.02, 0.02}, back + Vec2{-0.02, 0.02}, 0.047, 0.07, l.body, false);
  const Vec2 neck = front + Vec2{-0.04, -0.12};
  const Vec2 head = neck + Vec2{-0.14 - 0.08 * lunge, -0.16 + 0.12 * lunge + 0.06 * crouch};
  K::limb(cr, l, neck, head, 0.08, 0.06, l.body);
  K::smooth(cr,
            {head + Vec2{0.06, -0.05}, head + Vec2{-0.04, -0.06}, head + Vec2{-0.18, 0.02}, head + Vec2{-0.04, 0.06}});
  K::part(cr, l, l.body, head.y - 0.06, head.y + 0.06);
  K::eyes(cr, l, head + Vec2{-0.05, -0.02}, 0.02, 1, {}, m.glow);
  // Antlers: two beams, each with three tines.
  const double tilt = 0.35 * lunge + 0.2 * crouch;
  for (int s = 0; s < 2; ++s) {
    const Vec2 base = head + Vec2{0.03 + 0.03 * s, -0.05};
    const Vec2 d = Vec2::from_angle(-M_PI / 2 + 0.35 + 0.25 * s - tilt);
    const Vec2 top = base + d * 0.42;
    const Color c = s ? l.accent : far_side(l.accent);
    K::limb(cr, l, base, top, 0.022, 0.012, c);
    for (int t = 1; t <= 3; ++t) {
      const Vec2 p = base.lerp(top, 0.28 * t);
      K::limb(cr, l, p, p + d.rotated(-0.9 + 0.15 * t) * (0.14 - 0.02 * t), 0.014, 0.008, c);
    }
  }
}

void BeastPlans::boar(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The thorn-crowned mother beast: a massive hump of a body high on thick legs, head held high with great tusks
  // curving up before it, and a ridge of thorns and briar along its spine; it drops its head to charge.
  const double lunge = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const double y = -0.5 + 0.05 * crouch;
  const Vec2 front = {-0.2, y + 0.08};
  const Vec2 back = {0.26, y + 0.1};
  legs(cr, l, m, front, back, 0.06, 0.03, l.body, true);
  const Vec2 hump = {-0.02, y - 0.22 - 0.04 * crouch};
  K::smooth(cr, {front + Vec2{-0.14, 0.02}, front + Vec2{-0.08, -0.16}, hump, back + Vec2{0.12, -0.12},
                 back + Vec2{0.14, 0.02}, back + Vec2{-0.04, 0.1}, front + Vec2{0.06, 0.12}});
  K::part(cr, l, l.body, hump.y, back.y + 0.12);
  K::spikes(cr, l, hump + Vec2{0.02, 0.2}, 0.2, 8, 0.26, -2.7, -0.4, l.accent);
  legs(cr, l, m, front + Vec2{0.02, 0.02}, back + Vec2{-0.02, 0.02}, 0.062, 0.03, l.body, false);
  const Vec2 head = front + Vec2{-0.2 - 0.06 * lunge, -0.2 + 0.3 * lunge + 0.1 * crouch};
  K::smooth(cr, {head + Vec2{0.12, -0.12}, head + Vec2{-0.08, -0.08}, head + Vec2{-0.16, 0.02}, head + Vec2{-0.04, 0.1},
                 head + Vec2{0.12, 0.06}});
  K::part(cr, l, Ink::darker(l.body, 0.08), head.y - 0.12, head.y + 0.1);
  for (int s = 0; s < 2; ++s) {
    const Vec2 t0 = head + Vec2{-0.1 + 0.06 * s, 0.04};
    K::swish(cr, t0, t0 + Vec2{-0.22, 0.02}, t0 + Vec2{-0.2 + 0.04 * s, -0.3 + 0.06 * s}, 0.06, Ink::PAPER, 1.0);
  }
  K::eyes(cr, l, head + Vec2{-0.04, -0.05}, 0.022, 1, {}, m.glow);
  // A crown of thorny briar over the brow.
  K::spikes(cr, l, head + Vec2{0.04, -0.08}, 0.05, 4, 0.08, -2.4, -1.0, l.accent);
}

void BeastPlans::rhino(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A heavy charger with one great cracked horn rising from its snout and a plated brow; it lowers the horn to charge
  // and a split runs down the horn where it broke.
  const double lunge = std::max(0.0, m.reach);
  const double crouch = std::max(0.0, -m.reach);
  const double y = -0.4 + 0.04 * crouch;
  const Vec2 front = {-0.18, y + 0.06};
  const Vec2 back = {0.36, y + 0.06};
  legs(cr, l, m, front, back, 0.065, 0.02, l.body, true);
  K::smooth(cr, {front + Vec2{-0.14, 0.0}, front + Vec2{-0.04, -0.2}, back + Vec2{-0.04, -0.2},
                 back + Vec2{0.14, -0.06}, back + Vec2{0.1, 0.08}, front + Vec2{0.0, 0.12}});
  K::part(cr, l, l.body, y - 0.16, y + 0.18);
  for (int i = 0; i < 3; ++i) {
    K::stroke(cr, {front + Vec2{0.08 + 0.12 * i, -0.18}, front + Vec2{0.1 + 0.12 * i, 0.06}}, l.lw * 0.7, Ink::INK,
              0.5);
  }
  legs(cr, l, m, front + Vec2{0.02, 0.02}, back + Vec2{-0.02, 0.02}, 0.067, 0.02, l.body, false);
  const Vec2 head = front + Vec2{-0.18 - 0.06 * lunge, 0.0 + 0.08 * lunge};
  K::smooth(cr, {head + Vec2{0.14, -0.12}, head + Vec2{-0.06, -0.06}, head + Vec2{-0.14, 0.04}, head + Vec2{0.0, 0.1},
                 head + Vec2{0.14, 0.08}});
  K::part(cr, l, Ink::darker(l.body, 0.06), head.y - 0.12, head.y + 0.1);
  const double tilt = 0.5 * lunge - 0.25 * crouch;
  const Vec2 hb = head + Vec2{-0.1, -0.02};
  const Vec2 tip = hb + Vec2::from_angle(-M_PI / 2 - 0.45 - tilt) * 0.5;
  const Vec2 side = (tip - hb).normalized().perpendicular() * 0.1;
  K::smooth(
      cr, {hb + side, hb.lerp(tip, 0.5) + side * 0.6 + Vec2{0.03, 0}, tip, hb.lerp(tip, 0.5) - side * 0.4, hb - side});
  K::part(cr, l, l.accent, tip.y, hb.y + 0.05);
  K::stroke(cr, {hb.lerp(tip, 0.2), hb.lerp(tip, 0.5) + side * 0.2, hb.lerp(tip, 0.8)}, l.lw * 0.8, Ink::INK, 0.8);
  ear(cr, l, head + Vec2{0.1, -0.1}, 0.08, 0.4, l.body);
  K::eyes(cr, l, head + Vec2{0.02, -0.04}, 0.02, 1, {}, m.glow);
}

void BeastPlans::rail_ox(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A beast of burden bowed under a platform of bent rails strapped to its back, the rail ends bent high up and out at
  // both ends like a broken track; it stamps and rears the platform on the strike.
  const double stamp = std::max(0.0, m.reach);
  const double y = -0.3;
  const Vec2 front = {-0.2, y + 0.04 - 0.06 * stamp};
  const Vec2 back = {0.22, y + 0.04};
  legs(cr, l, m, front, back, 0.055, 0.03, l.body, true);
  K::smooth(cr, {front + Vec2{-0.12, 0.0}, front + Vec2{-0.02, -0.14}, back + Vec2{0.0, -0.14},
                 back + Vec2{0.12, -0.02}, back + Vec2{0.0, 0.08}, front + Vec2{0.04, 0.08}});
  K::part(cr, l, l.body, y - 0.14, y + 0.12);
  legs(cr, l, m, front + Vec2{0.02, 0.02}, back + Vec2{-0.02, 0.02}, 0.057, 0.03, l.body, false);
  // The platform: a plank deck with two rails bent up at the ends.
  cairo_save(cr);
  cairo_translate(cr, 0.02, y - 0.2);
  cairo_rotate(cr, -0.12 * stamp);
  cairo_rectangle(cr, -0.4, -0.04, 0.78, 0.08);
  K::part(cr, l, Ink::mix(l.accent, l.body, 0.3), -0.04, 0.04);
  for (int s = 0; s < 2; ++s) {
    const double z = -0.1 - 0.08 * s;
    const double k = 0.06 * s;
    K::stroke(cr, {{-0.62 - k, z - 0.5}, {-0.4, z}, {0.34, z}, {0.58 + k, z - 0.56}}, 0.06, Ink::INK);
    K::stroke(cr, {{-0.62 - k, z - 0.5}, {-0.4, z}, {0.34, z}, {0.58 + k, z - 0.56}}, 0.032, l.accent);
  }
  for (int i = 0; i < 4; ++i) K::stroke(cr, {{-0.24 + 0.16 * i, -0.04}, {-0.24 + 0.16 * i, -0.2}}, 0.03, Ink::INK, 0.9);
  cairo_restore(cr);
  const Vec2 head = front + Vec2{-0.14, 0.04 + 0.04 * stamp};
  K::smooth(cr, {head + Vec2{0.1, -0.1}, head + Vec2{-0.06, -0.08}, head + Vec2{-0.12, 0.04}, head + Vec2{0.08, 0.08}});
  K::part(cr, l, Ink::darker(l.body, 0.08), head.y - 0.1, head.y + 0.08);
  for (int s = 0; s < 2; ++s) {
    K::swish(cr, head + Vec2{0.0 + 0.06 * s, -0.08}, head + Vec2{-0.1 + 0.06 * s, -0.16},
             head + Vec2{-0.04 + 0.08 * s, -0.24}, 0.035, l.accent, 1.0);
  }
  K::eyes(cr, l, head + Vec2{-0.04, -0.03}, 0.02, 1, {}, m.glow);
}

void BeastPlans::gecko(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A wall gecko pressed flat to the ground: legs splayed wide with round toe pads, a long tail in an S behind, head
  // raised; it springs up from the wall on the strike.
  const double spring = std::max(0.0, m.reach);
  const double y = -0.14 - 0.12 * spring;
  const Vec2 body = {0.0, y};
  K::tail(cr, l,
          {body + Vec2{0.2, 0.0}, body + Vec2{0.36, -0.06}, body + Vec2{0.44, 0.02 + 0.04 * m.swing(0)},
           body + Vec2{0.56, -0.06}},
          0.05, 0.015, Ink::darker(l.body, 0.08));
  for (int i = 0; i < 4; ++i) {
    const bool fore = i < 2;
    const bool far = i % 2 == 0;
    const Vec2 hip = body + Vec2{fore ? -0.14 : 0.14, 0.0};
    const double sw = 0.08 * m.swing(i * M_PI / 2);
    const Vec2 elbow = hip + Vec2{(fore ? -0.1 : 0.1) + sw, far ? -0.12 : -0.08};
    Vec2 foot = elbow + Vec2{(fore ? -0.08 : 0.1), 0.16 - y * 0.2};
    foot.y = std::min(-0.01, foot.y);
    const Color c = far ? far_side(l.body) : l.body;
    K::limb(cr, l, hip, elbow, 0.035, 0.03, c);
    K::limb(cr, l, elbow, foot, 0.03, 0.022, c);
    for (int t = -1; t <= 1; ++t) K::circle(cr, foot + Vec2{0.035 * t, 0.005 - 0.01 * std::abs(t)}, 0.022);
    K::part(cr, l, l.accent, foot.y - 0.03, foot.y + 0.03, 0.5);
  }
  K::smooth(cr, {body + Vec2{-0.22, -0.02}, body + Vec2{-0.1, -0.08}, body + Vec2{0.14, -0.07}, body + Vec2{0.24, 0.0},
                 body + Vec2{0.1, 0.06}, body + Vec2{-0.14, 0.05}});
  K::part(cr, l, l.body, y - 0.08, y + 0.06);
  for (int i = 0; i < 4; ++i) K::circle(cr, body + Vec2{-0.1 + 0.07 * i, -0.03}, 0.018);
  Ink::set(cr, l.accent, 0.9);
  cairo_fill(cr);
  const Vec2 head = body + Vec2{-0.3, -0.06 - 0.04 * std::max(0.0, -m.reach)};
  K::smooth(cr, {head + Vec2{0.1, -0.04}, head + Vec2{-0.04, -0.07}, head + Vec2{-0.12, 0.0}, head + Vec2{0.0, 0.05},
                 head + Vec2{0.1, 0.04}});
  K::part(cr, l, l.body, head.y - 0.07, head.y + 0.05);
  K::eyes(cr, l, head + Vec2{-0.02, -0.03}, 0.024, 1, {}, m.glow);
}

void BeastPlans::mole(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The rock-breaking digger: a great mole heaving its plated upper body out of a wide mound of broken stone, a pointed
  // drill of a snout raised and its two huge shovel claws spread to either side; it rears up on the wind-up and drives
  // the claws down into the stone.
  const double dig = std::max(0.0, m.reach);
  const double rear = std::max(0.0, -m.reach);
  const double heave = 0.03 * std::sin(m.clock * 2 * M_PI) + 0.03 * m.swing(0);
  const Vec2 c = {0.04, -0.5 - 0.08 * rear + 0.06 * dig + heave};
  // The shovel claws, far one first.
  const auto claw = [&](int s) {
    const double sd = s ? -1.0 : 1.0;
    const Vec2 sh = c + Vec2{0.16 * sd, 0.02};
    const Vec2 hand = sh + Vec2{0.3 * sd - 0.08 * dig, -0.3 - 0.12 * rear + 0.5 * dig};
    const Color col = s ? l.body : far_side(l.body);
    K::limb(cr, l, sh, hand, 0.07, 0.06, col);
    for (int f = 0; f < 3; ++f) {
      const Vec2 d = Vec2::from_angle(-M_PI / 2 + sd * (0.2 + 0.35 * f) - 0.4 * dig * sd);
      K::swish(cr, hand, hand + d * 0.08, hand + d * 0.18, 0.05, l.accent, 1.0);
    }
  };
  claw(0);
  K::smooth(cr, {c + Vec2{-0.24, 0.4}, c + Vec2{-0.26, -0.08}, c + Vec2{-0.1, -0.26}, c + Vec2{0.18, -0.2},
                 c + Vec2{0.28, 0.1}, c + Vec2{0.26, 0.4}});
  K::part(cr, l, l.body, c.y - 0.26, c.y + 0.4);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = c + Vec2{-0.1 + 0.1 * i, -0.14 + 0.06 * i};
    K::poly(cr, {p + Vec2{-0.06, 0.04}, p + Vec2{-0.02, -0.06}, p + Vec2{0.06, -0.04}, p + Vec2{0.05, 0.05}});
    K::part(cr, l, l.accent, p.y - 0.06, p.y + 0.05, 0.7);
  }
  // The mound of broken stone it heaves out of.
  K::smooth(cr, {{-0.62, 0.0}, {-0.44, -0.16}, {-0.1, -0.24}, {0.3, -0.22}, {0.6, -0.1}, {0.66, 0.0}});
  K::part(cr, l, Ink::mix(l.accent, Ink::INK, 0.45), -0.24, 0.0);
  for (int i = 0; i < 6; ++i) {
    const Vec2 p = {-0.46 + 0.19 * i, -0.1 - 0.05 * (i % 2)};
    K::poly(cr, {p + Vec2{-0.06, 0.04}, p + Vec2{-0.03, -0.05}, p + Vec2{0.05, -0.04}, p + Vec2{0.06, 0.04}});
    K::part(cr, l, Ink::mix(l.accent, Ink::INK, 0.2), p.y - 0.05, p.y + 0.04, 0.7);
  }
  const Vec2 head = c + Vec2{-0.16, -0.3 + 0.08 * dig};
  K::circle(cr, head, 0.12);
  K::part(cr, l, Ink::darker(l.body, 0.1), head.y - 0.12, head.y + 0.12);
  const Vec2 d = Vec2::from_angle(M_PI + 0.6 - 0.5 * dig);
  const Vec2 n = d.perpendicular();
  K::poly(cr, {head + d * 0.06 + n * 0.08, head + d * 0.32, head + d * 0.06 - n * 0.08});
  K::part(cr, l, l.accent, head.y - 0.3, head.y + 0.1, 0.8);
  for (int i = 1; i <= 2; ++i)
    K::stroke(cr, {head + d * (0.08 + 0.07 * i) + n * 0.06, head + d * (0.1 + 0.07 * i) - n * 0.06}, l.lw * 0.7,
              Ink::INK);
  K::eyes(cr, l, head + Vec2{0.02, -0.03}, 0.02, 1, {}, m.glow);
  claw(1);
}

void BeastPlans::croc(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A lurker of the well's depths lying flat: a long low body and tail, wide jaws, and a glowing lure on a stalk from
  // its brow that dangles in front; the jaws gape on the strike.
  const double snap = std::max(0.0, m.reach);
  const double y = -0.16;
  K::tail(cr, l, {{0.2, y}, {0.38, y - 0.02}, {0.5, y + 0.02 + 0.03 * m.swing(0)}, {0.6, y - 0.02}}, 0.08, 0.02,
          Ink::darker(l.body, 0.1));
  for (int i = 0; i < 4; ++i) {
    const Vec2 hip = {i < 2 ? -0.16 : 0.16, y + 0.04};
    const double sw = 0.06 * m.swing(i * M_PI / 2);
    const Vec2 foot = hip + Vec2{(i < 2 ? -0.08 : 0.06) + sw, 0.1 - y * 0.0 - 0.02};
    K::limb(cr, l, hip, {foot.x, std::min(-0.01, foot.y)}, 0.04, 0.03, i % 2 ? l.body : far_side(l.body));
  }
  K::smooth(cr,
            {{-0.26, y + 0.06}, {-0.2, y - 0.1}, {0.1, y - 0.12}, {0.26, y - 0.04}, {0.2, y + 0.08}, {-0.1, y + 0.09}});
  K::part(cr, l, l.body, y - 0.12, y + 0.09);
  for (int i = 0; i < 5; ++i)
    K::spikes(cr, l, {-0.14 + 0.08 * i, y - 0.08}, 0.01, 1, 0.05, -M_PI / 2, -M_PI / 2, l.accent);
  const Vec2 jaw = {-0.26, y - 0.02};
  const double gape = 0.04 + 0.14 * snap + 0.04 * m.open * (m.reach <= 0);
  cairo_save(cr);
  cairo_translate(cr, jaw.x, jaw.y);
  cairo_rotate(cr, gape);
  K::poly(cr, {{0.04, -0.06}, {-0.32, -0.02}, {-0.32, 0.02}, {0.04, 0.02}});
  K::part(cr, l, l.body, -0.06, 0.02);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, jaw.x, jaw.y);
  cairo_rotate(cr, -gape * 0.6);
  K::poly(cr, {{0.04, 0.0}, {-0.3, 0.02}, {-0.3, 0.06}, {0.04, 0.07}});
  K::part(cr, l, l.belly, 0.0, 0.07);
  cairo_restore(cr);
  K::eyes(cr, l, jaw + Vec2{0.04, -0.06}, 0.022, 1, {}, m.glow);
  // The lure.
  const Vec2 brow = jaw + Vec2{0.02, -0.08};
  const Vec2 lure = brow + Vec2{-0.24 - 0.06 * snap, -0.18 + 0.04 * std::sin(m.clock * 2 * M_PI)};
  K::swish(cr, brow, brow + Vec2{-0.06, -0.3}, lure, 0.025, Ink::darker(l.body, 0.2), 1.0);
  Ink::glow(cr, lure.x, lure.y + 0.04, 0.12, l.accent, 0.5 + 0.3 * m.glow);
  K::circle(cr, lure + Vec2{0, 0.04}, 0.04);
  Ink::fill_lit(cr, {1, 1, 0.85, 1}, l.accent, lure.y, lure.y + 0.08);
  Ink::outline(cr, l.lw * 0.7);
}

void BeastPlans::leviathan(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The abyss beast hauled out of the water: a sea serpent whose coils hump along the ground behind it, a ridge of fins
  // on its back and a tail fluke raised at the end, its long neck reared high to hold a finned head over its prey; the
  // jaw splits open to the gills on the strike.
  const double snap = std::max(0.0, m.reach);
  const double dive = std::max(0.0, -m.reach);
  const double sw = 0.04 * std::sin(m.clock * 2 * M_PI + m.step);
  // The coils, back to front, then the tail.
  const Vec2 coil[4] = {{0.56, -0.14}, {0.34, -0.2 + sw}, {0.12, -0.16}, {-0.06, -0.2}};
  K::tail(cr, l, {coil[0] + Vec2{0.04, 0.0}, coil[0] + Vec2{0.14, -0.16}, coil[0] + Vec2{0.2, -0.36}}, 0.08, 0.04,
          Ink::darker(l.body, 0.15));
  const Vec2 fluke = coil[0] + Vec2{0.2, -0.36};
  K::poly(cr, {fluke, fluke + Vec2{-0.04, -0.16}, fluke + Vec2{0.02, -0.02}, fluke + Vec2{0.14, -0.08}});
  K::part(cr, l, l.body, fluke.y - 0.16, fluke.y);
  for (int i = 0; i < 4; ++i) {
    const double r = 0.12 + 0.015 * i;
    K::ellipse(cr, coil[i], r * 1.1, r);
    K::part(cr, l, i % 2 ? l.body : Ink::darker(l.body, 0.1), coil[i].y - r, coil[i].y + r);
    K::spikes(cr, l, coil[i], r, 2, 0.07, -2.2, -1.0, l.accent);
  }
  // The neck rising from the front coil, and the head.
  const Vec2 head = {-0.28 - 0.12 * snap, -0.9 + 0.2 * dive + 0.3 * snap};
  const Vec2 bend = {-0.04, -0.56 + 0.1 * snap};
  K::tail(cr, l, {coil[3], bend, head + Vec2{0.1, 0.04}}, 0.15, 0.09, l.body);
  K::tail(cr, l, {coil[3] + Vec2{-0.08, 0.02}, bend + Vec2{-0.08, 0.0}, head + Vec2{0.06, 0.08}}, 0.05, 0.03, l.belly);
  K::spikes(cr, l, bend + Vec2{0.06, 0.0}, 0.12, 3, 0.09, -1.2, 0.4, l.accent);
  K::smooth(cr, {head + Vec2{0.14, -0.08}, head + Vec2{-0.06, -0.12}, head + Vec2{-0.22, -0.02},
                 head + Vec2{-0.06, 0.08}, head + Vec2{0.12, 0.08}});
  K::part(cr, l, l.body, head.y - 0.12, head.y + 0.08);
  K::poly(cr, {head + Vec2{0.08, -0.1}, head + Vec2{0.2, -0.24}, head + Vec2{0.16, -0.06}});
  K::part(cr, l, l.accent, head.y - 0.24, head.y - 0.06, 0.6);
  const double gape = 0.02 + 0.12 * snap;
  K::poly(cr, {head + Vec2{-0.22, -0.0}, head + Vec2{-0.02, 0.0}, head + Vec2{-0.2, 0.04 + gape}});
  K::flat(cr, l, Ink::INK, 0.6);
  for (int i = 0; i < 3; ++i)
    K::stroke(cr, {head + Vec2{0.02 + 0.04 * i, -0.04}, head + Vec2{0.0 + 0.04 * i, 0.05}}, l.lw * 0.8, Ink::INK, 0.8);
  K::eyes(cr, l, head + Vec2{-0.08, -0.05}, 0.024, 1, {}, m.glow);
}

void BeastPlans::chained_ape(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A prisoner beast walking on its knuckles: huge shoulders, small head, iron collar and shackles with broken chains
  // swinging from them; it rears and slams both fists on the strike.
  const double slam = std::max(0.0, m.reach);
  const double rear = std::max(0.0, -m.reach);
  const Vec2 c = {0.06, -0.5 - 0.1 * rear + 0.06 * slam};
  for (int s = 0; s < 2; ++s) {
    const Vec2 hip = c + Vec2{0.16, 0.2};
    K::leg(cr, l, hip + Vec2{0.04 * s, 0}, {hip.x + 0.06 * s + 0.06 * m.swing(s * M_PI), -0.04 * m.lift(s * M_PI)}, 1.0,
           0.06, 0.06, s ? l.body : far_side(l.body));
  }
  K::smooth(cr, {c + Vec2{-0.22, 0.0}, c + Vec2{-0.16, -0.22}, c + Vec2{0.1, -0.26}, c + Vec2{0.28, -0.06},
                 c + Vec2{0.26, 0.22}, c + Vec2{0.0, 0.2}});
  K::part(cr, l, l.body, c.y - 0.26, c.y + 0.22);
  const Vec2 head = c + Vec2{-0.2, -0.16 + 0.04 * slam};
  K::circle(cr, head, 0.09);
  K::part(cr, l, Ink::darker(l.body, 0.12), head.y - 0.09, head.y + 0.09);
  K::eyes(cr, l, head + Vec2{-0.04, -0.01}, 0.02, 2, {0.04, 0}, m.glow);
  K::ellipse(cr, head + Vec2{0.06, 0.08}, 0.1, 0.035);
  K::part(cr, l, l.accent, head.y + 0.05, head.y + 0.11, 0.8);
  for (int s = 0; s < 2; ++s) {
    const Vec2 sh = c + Vec2{-0.1 + 0.1 * s, -0.12};
    const Vec2 fist = s ? Vec2{c.x - 0.34 - 0.06 * slam, -0.06 + 0.04 * m.lift(0) - 0.5 * rear}
                        : Vec2{c.x - 0.22 - 0.04 * slam, -0.05 * m.lift(M_PI) - 0.5 * rear};
    const Color col = s ? l.body : far_side(l.body);
    K::leg(cr, l, sh, fist, 1.0, 0.05, 0.065, col);
    K::circle(cr, fist, 0.06);
    K::part(cr, l, col, fist.y - 0.06, fist.y + 0.06);
    const Vec2 cuff = sh.lerp(fist, 0.75);
    K::ellipse(cr, cuff, 0.06, 0.04);
    K::part(cr, l, l.accent, cuff.y - 0.04, cuff.y + 0.04, 0.8);
    K::chain(cr, l, cuff, cuff + Vec2{0.12 + 0.04 * m.swing(s), 0.16 - 0.2 * slam}, 4, l.accent);
  }
}

void BeastPlans::nest_turtle(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // The nest's guardian: a broad, low shell on thick stumps of legs carrying a tall tower of woven twigs on its back, a
  // clutch of pale eggs in the cup at its top, and a small hooked head on a long neck that it draws in to guard and
  // thrusts out to slam.
  const double slam = std::max(0.0, m.reach);
  const double guard = std::max(0.0, -m.reach);
  const double sway = 0.03 * std::sin(m.clock * 2 * M_PI) + 0.02 * m.swing(0);
  const Vec2 c = {0.06, -0.22};
  for (int i = 0; i < 4; ++i) {
    const Vec2 hip = c + Vec2{(i < 2 ? -0.34 : 0.32) + (i % 2 ? 0.05 : 0), 0.08};
    K::limb(cr, l, hip, {hip.x + 0.04 * m.swing(i * M_PI / 2), -0.04 * m.lift(i * M_PI / 2)}, 0.07, 0.065,
            i % 2 ? Ink::darker(l.body, 0.15) : far_side(l.body));
  }
  K::smooth(cr, {c + Vec2{-0.5, 0.1}, c + Vec2{-0.42, -0.12}, c + Vec2{0.0, -0.22}, c + Vec2{0.42, -0.12},
                 c + Vec2{0.5, 0.1}});
  K::part(cr, l, l.body, c.y - 0.22, c.y + 0.1);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = c + Vec2{-0.3 + 0.2 * i, -0.04};
    K::poly(cr, {p + Vec2{-0.08, 0.06}, p + Vec2{-0.06, -0.07}, p + Vec2{0.06, -0.07}, p + Vec2{0.08, 0.06}});
    Ink::set(cr, Ink::INK, 0.55);
    cairo_set_line_width(cr, l.lw * 0.8);
    cairo_stroke(cr);
  }
  K::stroke(cr, {c + Vec2{-0.5, 0.08}, c + Vec2{0.5, 0.08}}, 0.05, Ink::darker(l.body, 0.3));
  // The tower of twigs, widening a little to the cup at its top.
  const Vec2 foot = c + Vec2{0.04, -0.18};
  const Vec2 top = foot + Vec2{sway, -0.56};
  for (int i = 0; i < 3; ++i) {
    K::ellipse(cr, top + Vec2{-0.1 + 0.1 * i, -0.06 - 0.03 * (i == 1)}, 0.06, 0.075);
    K::part(cr, l, Ink::PAPER, top.y - 0.16, top.y, 0.7);
  }
  K::poly(cr, {foot + Vec2{-0.14, 0.0}, top + Vec2{-0.22, 0.0}, top + Vec2{0.22, 0.0}, foot + Vec2{0.14, 0.0}});
  K::part(cr, l, Ink::darker(l.accent, 0.3), top.y, foot.y);
  for (int i = 0; i < 8; ++i) {
    const double t = (i + 0.5) / 8;
    const Vec2 a = foot.lerp(top, t);
    const double w = 0.14 + 0.08 * t;
    K::stroke(cr, {a + Vec2{-w, 0.02 * (i % 2 ? 1 : -1)}, a + Vec2{w, -0.02 * (i % 2 ? 1 : -1)}}, l.lw * 0.8,
              Ink::darker(l.accent, 0.05 + 0.15 * (i % 2)), 0.9);
  }
  for (int sd = -1; sd <= 1; sd += 2)
    K::stroke(cr, {top + Vec2{0.2 * sd, 0.0}, top + Vec2{0.3 * sd, -0.1}}, 0.025, Ink::darker(l.accent, 0.2));
  const Vec2 head = c + Vec2{-0.66 + 0.16 * guard - 0.08 * slam, -0.08 + 0.06 * slam};
  K::limb(cr, l, c + Vec2{-0.44, 0.02}, head, 0.07, 0.055, Ink::darker(l.body, 0.1));
  K::poly(cr, {head + Vec2{0.02, -0.06}, head + Vec2{-0.1, -0.02}, head + Vec2{-0.06, 0.04}, head + Vec2{0.04, 0.05}});
  K::part(cr, l, l.accent, head.y - 0.06, head.y + 0.05, 0.8);
  K::eyes(cr, l, head + Vec2{-0.01, -0.02}, 0.02, 1, {}, m.glow);
}

void BeastPlans::pillbug(cairo_t* cr, const FigureLook& l, const FigureMotion& m) {
  // A hard-shelled pill bug: a hoop of broad armour bands curled three parts round over a fringe of tiny legs, with
  // feelers forward; it curls into a ball for the wind-up and uncurls to ram.
  const double curl = std::max(0.0, -m.reach);
  const double ram = std::max(0.0, m.reach);
  const Vec2 c = {0.0, -0.4};
  for (int i = 0; i < 7; ++i) {
    const double x = -0.3 + 0.1 * i;
    K::limb(cr, l, {x, c.y + 0.1}, {x - 0.04 + 0.03 * m.swing(i * 1.1), -0.02 * m.lift(i * 1.1)}, 0.014, 0.009,
            far_side(l.body));
  }
  const double r = 0.34 - 0.06 * curl;
  const double sweep = M_PI * (1.3 + 0.35 * curl - 0.4 * ram);
  for (int i = 6; i >= 0; --i) {
    const double a0 = -M_PI / 2 - sweep / 2 + sweep * i / 7.0;
    const double a1 = a0 + sweep / 7.0 + 0.05;
    const Vec2 o = c + Vec2{0, 0.1};
    cairo_new_path(cr);
    cairo_arc(cr, o.x, o.y, r, a0, a1);
    cairo_arc_negative(cr, o.x, o.y, r * 0.45, a1, a0);
    cairo_close_path(cr);
    K::part(cr, l, i % 2 ? l.body : Ink::lighter(l.body, 0.12), o.y - r, o.y);
  }
  const Vec2 head = c + Vec2::from_angle(-M_PI / 2 - sweep / 2) * r + Vec2{0.0, 0.14};
  K::circle(cr, head, 0.06);
  K::part(cr, l, l.accent, head.y - 0.06, head.y + 0.06);
  K::swish(cr, head, head + Vec2{-0.12, -0.04}, head + Vec2{-0.2, -0.1 - 0.06 * ram}, 0.02, Ink::darker(l.accent, 0.3),
           1.0);
  K::swish(cr, head, head + Vec2{-0.1, 0.02}, head + Vec2{-0.2, 0.0}, 0.018, Ink::darker(l.accent, 0.4), 1.0);
  K::eyes(cr, l, head + Vec2{-0.01, -0.01}, 0.016, 1, {}, m.glow);
}
