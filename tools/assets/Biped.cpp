/*
 * Computes the joints of a standing figure from its shape and pose, then paints it one body part
 * at a time. The constructor fixes the cloth colour and head position; the step methods only read
 * that state and draw on the shared cairo context. Later calls paint over earlier ones, so the
 * caller's order decides what overlaps. Arms go where the caller points them, usually a hand()
 * result it may have shifted first.
 */
#include "Biped.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKit;

}  // namespace

// The look and motion are held by reference, so both must outlive this object; the shape is
// copied.
Biped::Biped(cairo_t* cr, const FigureLook& l, const FigureMotion& m, const BipedShape& s)
    : cr_(cr), l_(l), m_(m), shape_(s) {
  // A cloth equal to the default colour counts as unset, so that exact colour can't be chosen for
  // cloth.
  if (shape_.cloth == Color{}) shape_.cloth = l.body;
  // Only a forward reach moves the head. The 0.95 sinks it slightly into the torso: with the
  // defaults its lower edge is at -0.755, just below the shoulder line at -0.76.
  head_ = {-shape_.hunch - 0.04 * std::max(0.0, m.reach), -shape_.shoulder - shape_.head_r * 0.95};
}

Vec2 Biped::shoulder(bool front) const {
  const double x = -shape_.hunch + (front ? -shape_.width * 0.75 : shape_.width * 0.75);
  return {x, -shape_.shoulder + 0.04};
}

// The 0.6 test must precede the 0.1 test, or the full thrust would never be chosen. Reaches from
// -0.3 to 0.1 give the swinging rest pose.
Vec2 Biped::hand(bool front) const {
  const Vec2 s = shoulder(front);
  if (!front) return s + Vec2{0.06 - 0.06 * m_.swing(0), 0.3 - 0.02 * std::max(0.0, -m_.reach)};
  if (m_.reach < -0.3) return s + Vec2{0.2, -0.22};
  if (m_.reach > 0.6) return s + Vec2{-0.28, 0.06};
  if (m_.reach > 0.1) return s + Vec2{-0.16, 0.3};
  return s + Vec2{-0.08 + 0.06 * m_.swing(0), 0.3};
}

void Biped::legs() const {
  const BipedShape& s = shape_;
  // Floating is tested first, so it wins over a robe here.
  if (s.floating) {
    const Vec2 waist = {-s.hunch * 0.4, -s.hip};
    K::swish(cr_, waist + Vec2{-s.width * 0.8, 0}, waist + Vec2{s.width * 0.4, s.hip * 0.5},
             waist + Vec2{s.width * 1.6 + 0.06 * std::sin(m_.clock * 2 * M_PI), s.hip * 0.85}, s.width * 2.2,
             Ink::darker(s.cloth, 0.1), 0.95);
    return;
  }
  if (s.robe) return;
  // The +x leg is drawn first and darker, so the near one covers it.
  for (int side = 1; side >= -1; side -= 2) {
    const double phase = side > 0 ? 0.0 : M_PI;
    const double spread = (side < 0 ? -1 : 1) * (0.04 + s.stance) + (m_.reach > 0.6 ? side * 0.08 : 0.0);
    const Vec2 hip = {side * s.width * 0.45 - s.hunch * 0.2, -s.hip};
    const Vec2 foot = {hip.x + spread + 0.13 * m_.swing(phase), -0.06 * m_.lift(phase)};
    const Color c = side > 0 ? Ink::darker(l_.body, 0.3) : Ink::darker(l_.body, 0.08);
    K::leg(cr_, l_, hip, foot, 1.0, 0.04, s.leg_w, c);
    K::poly(cr_,
            {foot + Vec2{-0.09, 0.0}, foot + Vec2{0.03, 0.0}, foot + Vec2{0.02, -0.05}, foot + Vec2{-0.05, -0.05}});
    K::part(cr_, l_, Ink::darker(c, 0.3), foot.y - 0.05, foot.y, 0.6);
  }
}

void Biped::torso() const {
  const BipedShape& s = shape_;
  const double sway = 0.03 * m_.swing(0);
  const Vec2 sl = {-s.hunch - s.width, -s.shoulder};
  const Vec2 sr = {-s.hunch + s.width, -s.shoulder};
  if (s.robe) {
    const double w = s.width * s.flare;
    // Positive sway moves both hem corners outward, so the skirt widens rather than shifts.
    K::smooth(cr_, {sl + Vec2{0.02, 0.02},
                    sr + Vec2{-0.02, 0.02},
                    {w + sway, -s.hem},
                    {w * 0.3, -s.hem + 0.03},
                    {-w * 0.3, -s.hem + 0.02},
                    {-w - sway, -s.hem}});
    K::part(cr_, l_, s.cloth, -s.shoulder, -s.hem);
    for (int i = 0; i < 3; ++i) {
      const double x = -w * 0.5 + i * w * 0.5;
      K::stroke(cr_, {{x * 0.5 - s.hunch * 0.6, -s.shoulder + 0.12}, {x * 0.9 + sway, -s.hem - 0.04}}, l_.lw * 0.6,
                Ink::darker(s.cloth, 0.4), 0.7);
    }
  } else {
    const Vec2 waist = {-s.hunch * 0.3, -s.hip + 0.02};
    K::smooth(cr_, {sl, sr, waist + Vec2{s.width * 0.7, 0.0}, waist + Vec2{-s.width * 0.7, 0.0}});
    K::part(cr_, l_, s.cloth, -s.shoulder, -s.hip);
  }
}

void Biped::head(bool hood) const {
  const double r = shape_.head_r;
  if (hood) {
    K::smooth(cr_, {head_ + Vec2{-r * 1.1, r * 0.9}, head_ + Vec2{-r * 1.15, -r * 0.4}, head_ + Vec2{r * 0.3, -r * 1.6},
                    head_ + Vec2{r * 1.3, -r * 0.4}, head_ + Vec2{r * 1.15, r * 1.0}});
    K::part(cr_, l_, Ink::darker(shape_.cloth, 0.05), head_.y - r * 1.6, head_.y + r);
    K::ellipse(cr_, head_ + Vec2{-r * 0.3, r * 0.15}, r * 0.62, r * 0.7);
    K::flat(cr_, l_, Ink::INK, 0.5);
    K::eyes(cr_, l_, head_ + Vec2{-r * 0.42, r * 0.05}, r * 0.16, 2, {r * 0.4, 0}, m_.glow);
  } else {
    K::circle(cr_, head_, r);
    K::part(cr_, l_, l_.body, head_.y - r, head_.y + r);
    K::eyes(cr_, l_, head_ + Vec2{-r * 0.45, -r * 0.05}, r * 0.17, 1, {}, m_.glow);
  }
}

void Biped::arm(bool front, Vec2 hand) const {
  const Vec2 s = shoulder(front);
  // The elbow is offset from the midpoint, keeping a bend at any distance; the arm stretches to
  // reach its hand.
  const Vec2 mid = s.lerp(hand, 0.5) + Vec2{0.04, 0.03};
  const Color c = front ? shape_.cloth : Ink::darker(shape_.cloth, 0.3);
  K::limb(cr_, l_, s, mid, shape_.arm_w, shape_.arm_w * 0.85, c);
  K::limb(cr_, l_, mid, hand, shape_.arm_w * 0.85, shape_.arm_w * 0.7, c);
  K::circle(cr_, hand, shape_.arm_w * 0.8);
  K::part(cr_, l_, Ink::mix(l_.body, Ink::PAPER, 0.2), hand.y - shape_.arm_w, hand.y + shape_.arm_w, 0.6);
}
