#include "FigurePainter.h"

#include <algorithm>
#include <cmath>

#include "Ink.h"

namespace {

using namespace trait;

struct Look {
  Color body, shade, accent, glow, detail;
  double lw = 0.028;  // ink width in body heights
  int rank = 0;
  uint32_t t = 0;
  bool has(uint32_t bit) const { return (t & bit) != 0; }
};

struct Motion {
  double lean = 0.0;    // forward lean, radians
  double squash = 1.0;  // vertical scale
  double reach = 0.0;   // -1 pulled back .. 1 thrust forward
  double glow = 0.35;   // inner light 0..1
  double step = 0.0;    // walk phase in radians
  double bob = 0.0;     // lift in body heights
  double open = 0.0;    // mouth, wings, petals 0..1
  bool walk = false;
  bool broken = false;
};

Motion motion_of(const FigurePose& p) {
  Motion m;
  switch (p.kind) {
    case FigurePose::Kind::idle: break;
    case FigurePose::Kind::windup:
      m.lean = -0.16; m.squash = 0.9; m.reach = -0.8; m.glow = 0.8; m.open = 0.35;
      break;
    case FigurePose::Kind::strike:
      m.lean = 0.2 + 0.05 * p.variant; m.squash = 1.04; m.reach = 1.0; m.glow = 1.0; m.open = 1.0;
      break;
    case FigurePose::Kind::recover:
      m.lean = 0.06; m.squash = 0.93; m.reach = 0.25; m.glow = 0.12; m.open = 0.15;
      break;
    case FigurePose::Kind::broken:
      m.lean = -0.1; m.squash = 0.88; m.reach = -0.2; m.glow = 0.2; m.broken = true;
      break;
    case FigurePose::Kind::walk:
      m.walk = true;
      m.step = p.phase * 2 * M_PI;
      m.bob = 0.025 * std::fabs(std::sin(m.step));
      m.lean = 0.07;
      m.open = 0.5 + 0.5 * std::sin(m.step);
      break;
  }
  return m;
}

Look look_of(const FigureSpec& s) {
  const Palette p = Ink::palette(s.map);
  Look l;
  l.body = s.hue >= 0 ? Ink::mix(p.body, p.accent, s.hue * 0.55) : Ink::mix(p.body, p.shade, -s.hue * 0.6);
  l.shade = p.shade;
  l.accent = p.accent;
  l.glow = p.glow;
  l.detail = p.detail;
  l.rank = s.rank;
  l.t = s.traits;
  l.lw = s.rank == 2 ? 0.017 : (s.rank == 1 ? 0.022 : 0.028);
  return l;
}

void circle(cairo_t* cr, Vec2 c, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
}

// A limb: a tapered capsule from a to b, outlined.
void limb(cairo_t* cr, const Look& l, Vec2 a, Vec2 b, double w, const Color& c) {
  const Vec2 d = (b - a).normalized();
  const Vec2 n = {-d.y, d.x};
  cairo_move_to(cr, a.x + n.x * w, a.y + n.y * w);
  cairo_line_to(cr, b.x + n.x * w * 0.7, b.y + n.y * w * 0.7);
  cairo_arc(cr, b.x, b.y, w * 0.7, std::atan2(n.y, n.x), std::atan2(n.y, n.x) + M_PI);
  cairo_line_to(cr, a.x - n.x * w, a.y - n.y * w);
  cairo_arc(cr, a.x, a.y, w, std::atan2(-n.y, -n.x), std::atan2(-n.y, -n.x) + M_PI);
  cairo_close_path(cr);
  Ink::part(cr, c, std::min(a.y, b.y), std::max(a.y, b.y) + 0.05, l.lw * 0.8);
}

void spikes(cairo_t* cr, const Look& l, Vec2 c, double r, int n, double len, double from, double to) {
  for (int i = 0; i < n; ++i) {
    const double a = from + (to - from) * (i + 0.5) / n;
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 base = c + d * r;
    const Vec2 tip = c + d * (r + len * (0.75 + 0.5 * Ink::hash(i, n)));
    const Vec2 side = Vec2{-d.y, d.x} * (len * 0.22);
    Ink::poly(cr, {base + side, tip, base - side});
    Ink::part(cr, Ink::mix(l.accent, l.detail, 0.35), tip.y, base.y + 0.01, l.lw * 0.6);
  }
}

void leaves(cairo_t* cr, const Look& l, Vec2 c, double r, int n, double seed) {
  const Color leaf = Ink::mix(Ink::palette("courtyard").accent, l.accent, 0.3);
  for (int i = 0; i < n; ++i) {
    const double a = -M_PI * (0.15 + 0.7 * (i + 0.5) / n) + seed;
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 p = c + d * r;
    const Vec2 tip = p + d * (r * 0.9);
    const Vec2 n1 = Vec2{-d.y, d.x} * (r * 0.32);
    cairo_move_to(cr, p.x, p.y);
    cairo_curve_to(cr, p.x + n1.x, p.y + n1.y, tip.x + n1.x * 0.4, tip.y + n1.y * 0.4, tip.x, tip.y);
    cairo_curve_to(cr, tip.x - n1.x * 0.4, tip.y - n1.y * 0.4, p.x - n1.x, p.y - n1.y, p.x, p.y);
    Ink::part(cr, Ink::lighter(leaf, 0.1 * (i % 2)), tip.y, p.y, l.lw * 0.6);
  }
}

void eyes(cairo_t* cr, const Look& l, Vec2 c, double r, int n, double glow) {
  const Color g = Ink::mix(l.glow, {1, 1, 1, 1}, 0.1 * glow);
  for (int i = 0; i < n; ++i) {
    const double spread = (i - (n - 1) / 2.0) * r * 2.6;
    Ink::eye(cr, c.x + spread * 0.35, c.y + spread, r * (0.8 + 0.4 * glow), g);
  }
}

// The lamp many figures carry: a cage of ink around a flame.
void lamp(cairo_t* cr, const Look& l, Vec2 c, double r, double glow) {
  Ink::glow(cr, c.x, c.y, r * (3.0 + 1.5 * glow), Ink::LAMP, 0.28 + 0.35 * glow);
  Ink::ellipse(cr, c, r * 0.8, r);
  Ink::set(cr, Ink::mix(Ink::LAMP, {1, 1, 0.9, 1}, 0.4 * glow), 0.95);
  cairo_fill_preserve(cr);
  Ink::outline(cr, l.lw * 0.7);
  cairo_move_to(cr, c.x - r * 0.9, c.y - r);
  cairo_line_to(cr, c.x + r * 0.9, c.y - r);
  cairo_move_to(cr, c.x - r * 0.9, c.y + r);
  cairo_line_to(cr, c.x + r * 0.9, c.y + r);
  cairo_move_to(cr, c.x, c.y - r);
  cairo_line_to(cr, c.x, c.y - r * 1.5);
  Ink::outline(cr, l.lw * 0.9);
}

void flame(cairo_t* cr, Vec2 base, double h, double glow, double sway) {
  Ink::glow(cr, base.x, base.y - h * 0.4, h * (1.3 + glow), Ink::LAMP, 0.3 + 0.3 * glow);
  cairo_move_to(cr, base.x - h * 0.22, base.y);
  cairo_curve_to(cr, base.x - h * 0.3, base.y - h * 0.5, base.x + sway, base.y - h * 0.7, base.x + sway * 1.4,
                 base.y - h);
  cairo_curve_to(cr, base.x + h * 0.3, base.y - h * 0.6, base.x + h * 0.3, base.y - h * 0.2, base.x + h * 0.22,
                 base.y);
  cairo_close_path(cr);
  Ink::fill_lit(cr, {1, 0.95, 0.7, 1}, {1, 0.55, 0.2, 0.95}, base.y - h, base.y);
  cairo_new_path(cr);
}

void chain(cairo_t* cr, const Look& l, Vec2 a, Vec2 b, int links) {
  for (int i = 0; i < links; ++i) {
    const Vec2 p = a.lerp(b, (i + 0.5) / links);
    const double ang = (b - a).angle();
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, ang + (i % 2) * 0.0);
    cairo_scale(cr, 1.0, i % 2 ? 0.35 : 0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, (b - a).length() / links * 0.62, 0, 2 * M_PI);
    cairo_restore(cr);
    Ink::set(cr, Ink::mix(l.detail, Ink::INK, 0.35));
    cairo_set_line_width(cr, l.lw * 1.1);
    cairo_stroke(cr);
  }
}

// Held things at a hand point; `m.reach` swings them.
void prop(cairo_t* cr, const Look& l, const Motion& m, Vec2 hand) {
  const double swing = -0.9 * m.reach;  // forward strike swings the tip down and left
  if (l.has(BLADE)) {
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, -2.2 + swing);
    const double len = l.has(CRACKED) ? 0.36 : 0.48;
    Ink::poly(cr, {{0, -0.025}, {len, -0.035}, {len + 0.09, 0}, {len, 0.03}, {0, 0.025}});
    Ink::part(cr, Ink::lighter(l.detail, 0.3), -0.04, 0.04, l.lw * 0.7);
    cairo_restore(cr);
    if (m.reach > 0.5) Ink::brush(cr, hand + Vec2{0.1, -0.4}, hand + Vec2{-0.45, -0.2}, hand + Vec2{-0.3, 0.2},
                                  0.05, Ink::SHADOW, 0.5);
  }
  if (l.has(HAMMER)) {
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, -1.9 + swing * 1.2);
    limb(cr, l, {0, 0}, {0.42, 0}, 0.02, l.shade);
    if (l.has(BELL)) {
      Ink::poly(cr, {{0.36, -0.1}, {0.5, -0.08}, {0.54, 0.14}, {0.32, 0.14}});
      Ink::part(cr, Ink::GOLD, -0.1, 0.14, l.lw);
    } else {
      cairo_rectangle(cr, 0.36, -0.09, 0.16, 0.18);
      Ink::part(cr, l.detail, -0.09, 0.09, l.lw);
    }
    cairo_restore(cr);
  }
  if (l.has(STAFF)) {
    const Vec2 top = hand + Vec2{-0.05 - 0.1 * m.reach, -0.42};
    const Vec2 foot = hand + Vec2{0.04 + 0.05 * m.reach, 0.28};
    limb(cr, l, foot, top, 0.016, Ink::mix(l.shade, l.detail, 0.3));
    if (l.has(LANTERN)) lamp(cr, l, top + Vec2{-0.06, 0.08}, 0.05, m.glow);
    else if (l.has(CHAIN)) {
      chain(cr, l, top, top + Vec2{-0.02, 0.2}, 4);
      circle(cr, top + Vec2{-0.02, 0.24}, 0.035);
      Ink::part(cr, l.detail, top.y, top.y + 0.3, l.lw * 0.7);
    } else if (l.has(ORE)) {
      Ink::poly(cr, {top + Vec2{0, -0.08}, top + Vec2{0.04, 0}, top + Vec2{0, 0.05}, top + Vec2{-0.04, 0}});
      Ink::part(cr, l.glow, top.y - 0.08, top.y + 0.05, l.lw * 0.6);
      Ink::glow(cr, top.x, top.y, 0.12 + 0.08 * m.glow, l.glow, 0.35 + 0.3 * m.glow);
    } else {
      spikes(cr, l, top, 0.02, 3, 0.06, -M_PI, 0);
    }
  }
  if (l.has(SHIELD)) {
    const Vec2 c = hand + Vec2{-0.1 - 0.06 * m.reach, -0.02};
    Ink::poly(cr, {c + Vec2{-0.05, -0.22}, c + Vec2{0.1, -0.2}, c + Vec2{0.1, 0.12}, c + Vec2{0.02, 0.24},
                   c + Vec2{-0.06, 0.14}});
    Ink::part(cr, l.has(MIRROR) ? Ink::lighter(l.glow, 0.3) : l.detail, c.y - 0.22, c.y + 0.24, l.lw);
    if (l.has(MIRROR)) Ink::glow(cr, c.x, c.y - 0.05, 0.16, {1, 1, 1, 1}, 0.3 + 0.3 * m.glow);
    if (m.broken) {
      cairo_move_to(cr, c.x - 0.04, c.y - 0.2);
      cairo_line_to(cr, c.x + 0.03, c.y - 0.02);
      cairo_line_to(cr, c.x - 0.02, c.y + 0.18);
      Ink::outline(cr, l.lw * 1.2);
    }
  }
  if (l.has(CANNON)) {
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, -0.25 - 0.25 * m.reach);
    cairo_rectangle(cr, -0.3, -0.08, 0.34, 0.16);
    Ink::part(cr, Ink::mix(l.shade, l.detail, 0.4), -0.08, 0.08, l.lw);
    circle(cr, {-0.3, 0}, 0.06);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
    if (m.reach > 0.5) Ink::glow(cr, -0.36, 0, 0.16, l.glow, 0.8);
    cairo_restore(cr);
  }
  if (l.has(HOOK)) {
    const Vec2 tip = hand + Vec2{-0.18 - 0.3 * std::max(0.0, m.reach), -0.05};
    chain(cr, l, hand, tip, 5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, tip.x, tip.y + 0.05, 0.05, M_PI * 0.9, M_PI * 2.3);
    Ink::set(cr, l.detail);
    cairo_set_line_width(cr, l.lw * 1.5);
    cairo_stroke(cr);
  }
  if (l.has(CHAIN) && !l.has(STAFF) && !l.has(HOOK)) {
    const Vec2 end = hand + Vec2{-0.2 - 0.35 * std::max(0.0, m.reach), 0.18 - 0.2 * m.reach};
    chain(cr, l, hand, end, 6);
  }
  if (l.has(LANTERN) && !l.has(STAFF)) lamp(cr, l, hand + Vec2{-0.02, 0.1}, 0.06, m.glow);
  if (l.has(BELL) && !l.has(HAMMER)) {
    const Vec2 c = hand + Vec2{-0.02, 0.08};
    Ink::poly(cr, {c + Vec2{-0.04, -0.07}, c + Vec2{0.04, -0.07}, c + Vec2{0.07, 0.07}, c + Vec2{-0.07, 0.07}});
    Ink::part(cr, Ink::GOLD, c.y - 0.07, c.y + 0.07, l.lw * 0.8);
  }
}

void headgear(cairo_t* cr, const Look& l, const Motion& m, Vec2 head, double r) {
  if (l.has(CROWN)) {
    const Color gold = l.rank == 2 ? Ink::GOLD : Ink::mix(l.accent, Ink::GOLD, 0.5);
    Ink::poly(cr, {head + Vec2{-r * 0.8, -r * 0.7}, head + Vec2{-r * 0.7, -r * 1.5}, head + Vec2{-r * 0.3, -r},
                   head + Vec2{0, -r * 1.7}, head + Vec2{r * 0.3, -r}, head + Vec2{r * 0.7, -r * 1.5},
                   head + Vec2{r * 0.8, -r * 0.7}});
    Ink::part(cr, gold, head.y - r * 1.7, head.y - r * 0.7, l.lw * 0.7);
  }
  if (l.has(CANDLE)) {
    for (int i = -1; i <= 1; ++i) {
      const Vec2 b = head + Vec2{i * r * 0.55, -r * (0.85 + 0.15 * (i == 0))};
      cairo_rectangle(cr, b.x - r * 0.13, b.y - r * 0.45, r * 0.26, r * 0.45);
      Ink::part(cr, Ink::PAPER, b.y - r * 0.45, b.y, l.lw * 0.5);
      flame(cr, b - Vec2{0, r * 0.45}, r * (0.45 + 0.25 * m.glow), m.glow, i * r * 0.05);
    }
  }
  if (l.has(HORNS)) {
    for (int s = -1; s <= 1; s += 2) {
      const Vec2 base = head + Vec2{s * r * 0.45, -r * 0.6};
      const Vec2 tip = head + Vec2{s * r * 0.9 + r * 0.4, -r * 1.7};
      Ink::poly(cr, {base + Vec2{-r * 0.2, 0}, tip, base + Vec2{r * 0.2, 0}});
      Ink::part(cr, Ink::mix(l.detail, Ink::PAPER, 0.3), tip.y, base.y, l.lw * 0.6);
    }
  }
  if (l.has(MASK)) {
    Ink::ellipse(cr, head + Vec2{-r * 0.25, 0.05 * r}, r * 0.62, r * 0.75);
    Ink::part(cr, Ink::PAPER, head.y - r * 0.7, head.y + r * 0.8, l.lw * 0.6);
    for (int s = 0; s < 2; ++s) {
      Ink::ellipse(cr, head + Vec2{-r * (0.5 - 0.45 * s), -r * 0.1}, r * 0.12, r * 0.07);
      Ink::set(cr, Ink::INK);
      cairo_fill(cr);
    }
    Ink::glow(cr, head.x - r * 0.4, head.y - r * 0.1, r * 0.5, l.glow, 0.3 * m.glow);
  }
}

// ---- body plans: each paints in unit coordinates and returns its head point and radius, its hand point ----

struct Anchors {
  Vec2 head;
  double head_r = 0.1;
  Vec2 hand;
};

Anchors beast(cairo_t* cr, const Look& l, const Motion& m, double breadth_in) {
  // Heavier beasts grow taller and thicker-limbed, not longer, so they stay inside their frame.
  const double breadth = std::min(breadth_in, 1.1);
  const double w = 0.42 * breadth;
  const Vec2 body = {0.05 + 0.05 * m.reach * -1, -0.46 + 0.04 * (1 - m.squash)};
  const double lunge = -0.1 * m.reach;
  // Far legs first, darker.
  const double legs_x[4] = {-0.26, 0.22, -0.16, 0.32};
  for (int i = 0; i < 4; ++i) {
    const bool far = i >= 2;
    const double ph = m.step + (i % 2 ? M_PI : 0) + (far ? M_PI : 0);
    const double swing = m.walk ? std::sin(ph) * 0.16 : (i % 2 == 0 ? -0.1 * m.reach : 0.05 * m.reach);
    const double lift = m.walk ? std::max(0.0, std::cos(ph)) * 0.08 : 0.0;
    const Vec2 hip = {legs_x[i] * breadth + lunge * (i % 2 == 0), body.y + 0.1};
    const Vec2 foot = {hip.x + swing, -lift};
    const Vec2 knee = hip.lerp(foot, 0.5) + Vec2{i % 2 ? 0.05 : -0.05, 0};
    const Color c = far ? Ink::darker(l.body, 0.35) : l.body;
    limb(cr, l, hip, knee, 0.05 * breadth, c);
    limb(cr, l, knee, foot, 0.04 * breadth, c);
    if (l.has(CLAWS) && !far) {
      Ink::brush(cr, foot + Vec2{-0.02, 0}, foot + Vec2{-0.07, -0.01}, foot + Vec2{-0.1, 0.01}, 0.02, Ink::PAPER);
    }
  }
  if (l.has(TAIL)) {
    const double sway = m.walk ? std::sin(m.step) * 0.06 : 0.05 * m.reach;
    Ink::brush(cr, body + Vec2{w * 0.9, -0.05}, body + Vec2{w * 1.3, -0.3 + sway}, body + Vec2{w * 1.05, -0.5 + sway},
               0.1 * breadth, Ink::darker(l.body, 0.2));
    if (l.has(LEAVES)) leaves(cr, l, body + Vec2{w * 1.15, -0.48 + sway}, 0.07, 3, 0.4);
  }
  Ink::blob_path(cr, body.x + lunge * 0.5, body.y, w, 0.2 * m.squash, 0.04, 5, 1.3);
  Ink::part(cr, l.body, body.y - 0.2, body.y + 0.2, l.lw);
  if (l.rank == 2) {
    // Bosses: a bristling mane over the shoulders and markings that glow with their map's light.
    for (int i = 0; i < 7; ++i) {
      const Vec2 root = body + Vec2{-w * 0.75 + i * w * 0.14 + lunge * 0.5, -0.15};
      Ink::brush(cr, root, root + Vec2{0.03, -0.1}, root + Vec2{0.08, -0.16 - 0.03 * (i % 2)}, 0.05,
                 Ink::darker(l.body, 0.35));
    }
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = body + Vec2{-w * 0.2 + i * w * 0.3 + lunge * 0.5, -0.12};
      Ink::brush(cr, a, a + Vec2{0.03, 0.08}, a + Vec2{0.0, 0.16}, 0.035, l.glow, 0.45 + 0.4 * m.glow);
    }
  }
  if (l.has(SPIKES)) spikes(cr, l, body + Vec2{lunge * 0.5, 0}, 0.16, 5, 0.12, -M_PI * 0.85, -M_PI * 0.15);
  if (l.has(STONE)) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 p = body + Vec2{-0.1 + i * 0.14, -0.1 + 0.03 * (i % 2)};
      Ink::poly(cr, {p + Vec2{-0.05, 0.02}, p + Vec2{0, -0.05}, p + Vec2{0.06, 0.01}, p + Vec2{0.01, 0.05}});
      Ink::part(cr, Ink::mix(l.detail, l.shade, 0.4), p.y - 0.05, p.y + 0.05, l.lw * 0.5);
    }
  }
  if (l.has(ORE)) Ink::glow(cr, body.x, body.y - 0.05, 0.12, l.glow, 0.45 * m.glow + 0.2);
  if (l.has(FINS)) {
    Ink::poly(cr, {body + Vec2{-0.15, -0.17}, body + Vec2{0.05, -0.42}, body + Vec2{0.18, -0.16}});
    Ink::part(cr, l.accent, body.y - 0.42, body.y - 0.16, l.lw * 0.7);
  }
  if (l.has(CHAIN)) chain(cr, l, body + Vec2{-w * 0.6, -0.12}, body + Vec2{w * 0.8, 0.05}, 7);
  // Head and jaw: the strike opens the jaw and thrusts the head.
  const Vec2 head = {-0.36 * breadth + lunge * 1.4, -0.62 + 0.12 * (1 - m.squash) - 0.05 * m.reach + 0.06 * (m.reach < 0)};
  const double hr = 0.15 * std::sqrt(breadth);
  const double jaw = 0.1 * m.open * (m.reach > 0 ? 1.0 : 0.3);
  Ink::poly(cr, {head + Vec2{0.02, 0.02}, head + Vec2{-hr * 1.45, 0.04 + jaw}, head + Vec2{-hr * 0.3, hr * 0.8 + jaw}});
  Ink::part(cr, Ink::darker(l.body, 0.2), head.y, head.y + hr + jaw, l.lw * 0.8);
  if (jaw > 0.03) {
    Ink::poly(cr, {head + Vec2{-hr * 1.3, 0.03}, head + Vec2{-hr * 1.1, 0.03 + jaw * 0.6},
                   head + Vec2{-hr * 0.9, 0.03}});
    Ink::set(cr, Ink::PAPER);
    cairo_fill(cr);
  }
  if (l.has(DRILL)) {
    // A digger's snout: a ridged drill that spins into the ground on the strike.
    const double len = hr * (1.6 + 0.6 * std::max(0.0, m.reach));
    Ink::poly(cr, {head + Vec2{-hr * 0.6, -hr * 0.55}, head + Vec2{-hr * 0.6 - len, hr * 0.25}, head + Vec2{-hr * 0.5, hr * 0.6}});
    Ink::part(cr, l.detail, head.y - hr * 0.55, head.y + hr * 0.6, l.lw * 0.8);
    for (int i = 1; i < 4; ++i) {
      const Vec2 p = head + Vec2{-hr * 0.6 - len * i / 4.0, -hr * 0.55 + (hr * 0.8) * i / 4.0};
      cairo_move_to(cr, p.x, p.y);
      cairo_line_to(cr, p.x + hr * 0.15, p.y + hr * (1.1 - 0.25 * i));
      Ink::outline(cr, l.lw * 0.5);
    }
  }
  Ink::blob_path(cr, head.x, head.y, hr * 1.1, hr * 0.85, 0.05, 3, 0.5);
  Ink::part(cr, l.body, head.y - hr, head.y + hr, l.lw);
  Ink::poly(cr, {head + Vec2{hr * 0.2, -hr * 0.6}, head + Vec2{hr * 0.55, -hr * 1.6}, head + Vec2{hr * 0.8, -hr * 0.4}});
  Ink::part(cr, Ink::darker(l.body, 0.15), head.y - hr * 1.6, head.y - hr * 0.4, l.lw * 0.7);
  eyes(cr, l, head + Vec2{-hr * 0.55, -hr * 0.15}, hr * 0.16, l.has(EYES) ? 2 : 1, m.glow);
  headgear(cr, l, m, head, hr);
  return {head, hr, head + Vec2{-hr, hr}};
}

Anchors biped(cairo_t* cr, const Look& l, const Motion& m, double breadth) {
  // Stone and heavy-armed figures are built broad in the shoulders; duelists and ghosts stay slight.
  const bool bulky = l.has(STONE) || l.has(CANNON) || l.has(HAMMER);
  const double w = 0.17 * breadth * (bulky ? 1.25 : 1.0);
  const double hip_y = -0.42 * m.squash;
  const double sh_y = -0.76 * m.squash;
  // Legs (under the robe when robed).
  if (!l.has(FLOAT)) {
    for (int s = 1; s >= -1; s -= 2) {
      const double ph = m.step + (s > 0 ? 0 : M_PI);
      const double swing = m.walk ? std::sin(ph) * 0.14 : (s < 0 ? -0.06 * m.reach : 0.06 * m.reach);
      const double lift = m.walk ? std::max(0.0, std::cos(ph)) * 0.07 : 0.0;
      const Vec2 hip = {s * w * 0.45, hip_y};
      const Vec2 foot = {hip.x + swing, -lift};
      const Vec2 knee = hip.lerp(foot, 0.5) + Vec2{-0.03, 0};
      const Color c = s > 0 ? Ink::darker(l.body, 0.35) : Ink::darker(l.body, 0.12);
      limb(cr, l, hip, knee, 0.055 * breadth, c);
      limb(cr, l, knee, foot, 0.045 * breadth, c);
      Ink::poly(cr, {foot + Vec2{-0.08, 0.01}, foot + Vec2{0.03, 0.01}, foot + Vec2{0.03, -0.05}});
      Ink::part(cr, Ink::darker(l.body, 0.4), foot.y - 0.05, foot.y, l.lw * 0.6);
    }
  }
  // Back arm.
  const Vec2 shoulder_back = {w * 0.7, sh_y + 0.04};
  const Vec2 back_hand = shoulder_back + Vec2{0.06 + 0.05 * (m.walk ? std::sin(m.step) : 0), 0.3};
  limb(cr, l, shoulder_back, back_hand, 0.045 * breadth, Ink::darker(l.body, 0.35));
  if (l.rank == 2) {
    // Bosses wear a cape that streams behind them, edged in gold.
    const double flow = m.walk ? std::sin(m.step) * 0.04 : 0.06 * m.reach;
    Ink::poly(cr, {{-w * 0.6, sh_y - 0.02}, {w * 1.0, sh_y - 0.02}, {w * 2.3 + flow, -0.12}, {w * 1.6 + flow, -0.05},
                   {w * 0.6, -0.1}});
    Ink::part(cr, Ink::darker(l.accent, 0.35), sh_y, -0.05, l.lw);
    Ink::brush(cr, {w * 1.0, sh_y}, {w * 1.9 + flow, -0.35}, {w * 2.3 + flow, -0.12}, 0.025, Ink::GOLD, 0.8);
  }
  // Torso or robe.
  const double hem = l.has(FLOAT) ? -0.16 : (l.has(ROBE) ? -0.06 : hip_y + 0.05);
  const double sway = m.walk ? std::sin(m.step) * 0.03 : 0.04 * m.reach;
  const double flare = l.has(ROBE) ? 1.7 : 1.15;
  Ink::poly(cr, {{-w * 0.9, sh_y}, {w * 0.9, sh_y}, {w * flare + sway * -1, hem}, {w * 0.2, hem + 0.03},
                 {-w * flare - sway, hem}});
  Ink::part(cr, l.has(ROBE) ? Ink::mix(l.body, l.shade, 0.25) : l.body, sh_y, hem, l.lw);
  if (l.has(ROBE)) {
    for (int i = 0; i < 3; ++i) {
      const double x = -w * 0.6 + i * w * 0.6;
      Ink::brush(cr, {x * 0.7, sh_y + 0.08}, {x * 1.1, (sh_y + hem) / 2}, {x * 1.4, hem - 0.02}, 0.015,
                 Ink::INK, 0.45);
    }
    Ink::brush(cr, {-w * 0.9, sh_y + 0.12}, {0, sh_y + 0.2}, {w * 0.9, sh_y + 0.12}, 0.03, Ink::GOLD,
               l.rank == 2 ? 0.8 : 0.35);
  }
  if (l.has(STONE) || l.has(CRACKED)) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = {-w * 0.6 + i * w * 0.5, sh_y + 0.06 + i * 0.07};
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, a.x + 0.05, a.y + 0.06);
      cairo_line_to(cr, a.x + 0.02, a.y + 0.12);
      Ink::outline(cr, l.lw * 0.6);
    }
  }
  if (l.has(ORE)) {
    for (int i = 0; i < 2; ++i) {
      const Vec2 p = {-w * 0.3 + i * w * 0.7, sh_y + 0.16 + i * 0.05};
      Ink::poly(cr, {p + Vec2{0, -0.05}, p + Vec2{0.03, 0}, p + Vec2{0, 0.04}, p + Vec2{-0.03, 0}});
      Ink::part(cr, l.glow, p.y - 0.05, p.y + 0.04, l.lw * 0.4);
      Ink::glow(cr, p.x, p.y, 0.08, l.glow, 0.25 + 0.3 * m.glow);
    }
  }
  if (l.has(SPIKES)) spikes(cr, l, {0, sh_y + 0.02}, w * 0.8, 4, 0.07, -M_PI * 0.95, -M_PI * 0.05);
  if (l.has(LEAVES)) leaves(cr, l, {w * 0.9, sh_y + 0.05}, 0.09, 4, 0.6);
  if (l.has(RINGS)) {
    for (int i = 0; i < 2; ++i) {
      Ink::ellipse(cr, {0, sh_y + 0.15 + i * 0.18}, w * (1.9 + 0.3 * i), 0.04);
      Ink::set(cr, l.glow, 0.35 + 0.4 * m.glow);
      cairo_set_line_width(cr, l.lw * 0.8);
      cairo_stroke(cr);
    }
  }
  if (bulky || l.rank == 2) {
    for (int s = -1; s <= 1; s += 2) {
      Ink::ellipse(cr, {s * w * 0.85, sh_y + 0.02}, w * 0.45, 0.06);
      Ink::part(cr, l.rank == 2 ? Ink::mix(l.detail, Ink::GOLD, 0.5) : Ink::mix(l.body, l.detail, 0.4), sh_y - 0.06,
                sh_y + 0.08, l.lw * 0.8);
    }
  }
  // Head (hooded for robes).
  const Vec2 head = {-0.03 - 0.07 * m.reach, sh_y - 0.12 * std::sqrt(breadth)};
  const double hr = 0.105 * std::sqrt(breadth) * (l.rank == 2 ? 1.05 : 1.0);
  if (l.has(ROBE)) {
    Ink::poly(cr, {head + Vec2{-hr * 1.2, hr * 0.9}, head + Vec2{-hr * 1.15, -hr * 0.5}, head + Vec2{hr * 0.2, -hr * 1.5},
                   head + Vec2{hr * 1.6, -hr * 0.6}, head + Vec2{hr * 1.3, hr * 1.0}});
    Ink::part(cr, Ink::mix(l.body, l.shade, 0.35), head.y - hr * 1.5, head.y + hr, l.lw);
    Ink::ellipse(cr, head + Vec2{-hr * 0.3, hr * 0.1}, hr * 0.7, hr * 0.75);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
    eyes(cr, l, head + Vec2{-hr * 0.45, 0}, hr * 0.14, 2, m.glow);
  } else {
    Ink::blob_path(cr, head.x, head.y, hr, hr * 1.05, 0.04, 4, 2.0);
    Ink::part(cr, l.body, head.y - hr, head.y + hr, l.lw);
    eyes(cr, l, head + Vec2{-hr * 0.5, -hr * 0.05}, hr * 0.15, 1, m.glow);
  }
  headgear(cr, l, m, head, hr);
  // Front arm: idle low, wind-up raised behind, strike thrust forward, recover hanging.
  const Vec2 shoulder = {-w * 0.7, sh_y + 0.04};
  Vec2 hand = shoulder + Vec2{-0.1, 0.28};
  if (m.reach < -0.3) hand = shoulder + Vec2{0.16, -0.2};
  else if (m.reach > 0.6) hand = shoulder + Vec2{-0.32, 0.06};
  else if (m.reach > 0.1) hand = shoulder + Vec2{-0.14, 0.32};
  if (m.walk) hand = hand + Vec2{-0.05 * std::sin(m.step), 0};
  const Vec2 elbow = shoulder.lerp(hand, 0.5) + Vec2{0.04, 0.04};
  limb(cr, l, shoulder, elbow, 0.05 * breadth, l.body);
  limb(cr, l, elbow, hand, 0.042 * breadth, l.body);
  if (l.has(CANNON)) limb(cr, l, shoulder, hand, 0.09 * breadth, Ink::mix(l.body, l.detail, 0.3));
  prop(cr, l, m, hand);
  return {head, hr, hand};
}

Anchors blob(cairo_t* cr, const Look& l, const Motion& m, double breadth) {
  const double wob = m.walk ? std::sin(m.step) : 0.0;
  const double sq = m.squash * (1.0 + 0.06 * wob);
  // Broad blobs spread low rather than wide, so they stay inside their frame.
  const double rx = std::min(0.5, 0.42 * breadth) * (1.0 + 0.05 * -wob) * (1.0 + 0.1 * std::max(0.0, m.reach));
  const double ry = 0.44 * sq;
  const Vec2 c = {-0.06 * m.reach, -ry};
  if (l.has(TAIL)) {
    for (int i = 0; i < 3; ++i) {
      const double a = 0.3 + i * 0.35;
      Ink::brush(cr, c + Vec2{rx * 0.6, ry * 0.2}, c + Vec2{rx * (1.1 + 0.2 * i), ry * (0.3 - a)},
                 c + Vec2{rx * (1.3 + 0.2 * i), ry * (0.8 - a) + 0.05 * wob}, 0.07, Ink::darker(l.body, 0.3));
    }
  }
  Ink::blob_path(cr, c.x, c.y, rx, ry, 0.05 + 0.02 * std::fabs(wob), 5, 0.7 + m.step);
  Ink::part(cr, l.body, c.y - ry, 0.0, l.lw);
  // Drips of wax or water run down.
  for (int i = 0; i < 3; ++i) {
    const double x = c.x + rx * (-0.5 + 0.45 * i);
    Ink::brush(cr, {x, c.y + ry * 0.3}, {x + 0.01, c.y + ry * 0.6}, {x, -0.02}, 0.04, Ink::lighter(l.body, 0.25), 0.6);
  }
  if (l.has(CRACKED)) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = c + Vec2{-rx * 0.4 + i * rx * 0.4, -ry * 0.6};
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, a.x + 0.04, a.y + 0.1);
      cairo_line_to(cr, a.x - 0.01, a.y + 0.18);
      Ink::set(cr, l.glow, 0.6 + 0.4 * m.glow);
      cairo_set_line_width(cr, l.lw * 1.2);
      cairo_stroke(cr);
    }
    Ink::glow(cr, c.x, c.y, rx * (0.7 + 0.5 * m.glow), l.glow, 0.25 + 0.35 * m.glow);
  }
  if (l.has(LEAVES)) leaves(cr, l, c + Vec2{0, -ry * 0.2}, ry * 0.75, 7, 0.0);
  if (l.has(CANDLE)) {
    const Vec2 b = c + Vec2{rx * 0.15, -ry * 0.9};
    cairo_rectangle(cr, b.x - 0.04, b.y - 0.16, 0.08, 0.18);
    Ink::part(cr, Ink::PAPER, b.y - 0.16, b.y, l.lw * 0.6);
    flame(cr, b - Vec2{0, 0.16}, 0.13 + 0.08 * m.glow, m.glow, 0.02 * wob);
  }
  const Vec2 face = c + Vec2{-rx * 0.45, -ry * 0.15};
  if (m.open > 0.5 && m.reach > 0) {
    Ink::ellipse(cr, face + Vec2{-0.02, ry * 0.4}, rx * 0.25, ry * 0.22 * m.open);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
    Ink::glow(cr, face.x - 0.05, face.y + ry * 0.4, 0.12, l.glow, 0.6);
  }
  if (l.has(HORNS)) {
    Ink::ellipse(cr, face + Vec2{-rx * 0.35, ry * 0.2}, 0.07, 0.06 + 0.03 * m.open);
    Ink::part(cr, Ink::darker(l.body, 0.3), face.y, face.y + 0.15, l.lw);
  }
  eyes(cr, l, face, 0.035 * (1 + 0.3 * l.rank), l.has(EYES) ? 2 : 1, m.glow);
  if (l.rank >= 1 && l.has(EYES)) eyes(cr, l, c + Vec2{rx * 0.1, -ry * 0.55}, 0.025, 3, m.glow);
  const Vec2 head = c + Vec2{0, -ry * 0.9};
  headgear(cr, l, m, head + Vec2{0, ry * 0.15}, 0.12 + 0.04 * l.rank);
  return {head, ry * 0.4, face};
}

Anchors sprout(cairo_t* cr, const Look& l, const Motion& m, double breadth) {
  // Roots for feet, a bulb for a body, a bud that opens into thorns on the strike.
  for (int i = 0; i < 4; ++i) {
    const double x = (-0.22 + i * 0.15) * breadth;
    const double wig = m.walk ? std::sin(m.step + i * 1.7) * 0.05 : 0.0;
    Ink::brush(cr, {x * 0.5, -0.18}, {x * 1.2 + wig, -0.06}, {x * 1.5 + wig, 0.0}, 0.05, Ink::darker(l.body, 0.35));
  }
  const double r = 0.28 * breadth;
  const Vec2 c = {-0.04 * m.reach, -0.36 * m.squash};
  if (l.has(LEAVES)) leaves(cr, l, c + Vec2{0, -r * 0.1}, r * 0.95, 5, m.walk ? 0.1 * std::sin(m.step) : -0.1 * m.reach);
  Ink::blob_path(cr, c.x, c.y, r * 1.05, r, 0.07, 6, 0.3);
  Ink::part(cr, l.body, c.y - r, c.y + r, l.lw);
  if (l.has(SEEDS)) {
    for (int i = 0; i < 5; ++i) {
      const Vec2 p = c + Vec2{(-0.55 + 0.28 * i) * r, (i % 2 ? -0.2 : 0.25) * r};
      Ink::ellipse(cr, p, r * 0.16, r * 0.2);
      Ink::part(cr, Ink::mix(l.detail, l.glow, 0.3 + 0.5 * m.glow), p.y - r * 0.2, p.y + r * 0.2, l.lw * 0.5);
    }
  }
  if (l.has(CRACKED)) {
    cairo_move_to(cr, c.x - r * 0.5, c.y - r * 0.4);
    cairo_line_to(cr, c.x - r * 0.1, c.y);
    cairo_line_to(cr, c.x - r * 0.3, c.y + r * 0.5);
    Ink::set(cr, l.glow, 0.7);
    cairo_set_line_width(cr, l.lw * 1.3);
    cairo_stroke(cr);
    Ink::glow(cr, c.x - r * 0.2, c.y, r, l.glow, 0.3 * m.glow);
  }
  // The bud: closed in the wind-up, open with thorns thrown forward on the strike.
  const Vec2 bud = c + Vec2{-r * 0.1, -r * 0.95};
  const double open = std::max(0.0, m.open);
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + (i - 2) * (0.25 + 0.3 * open);
    const Vec2 d = Vec2::from_angle(a);
    const Vec2 tip = bud + d * (r * (0.55 + 0.35 * open));
    Ink::poly(cr, {bud + Vec2{-d.y, d.x} * (r * 0.16), tip, bud - Vec2{-d.y, d.x} * (r * 0.16)});
    Ink::part(cr, Ink::mix(l.accent, l.glow, 0.25 * open), tip.y, bud.y, l.lw * 0.7);
  }
  if (open > 0.5) Ink::glow(cr, bud.x, bud.y - r * 0.2, r * 0.8, l.glow, 0.5 * open);
  if (l.has(SPIKES)) {
    const double reach = m.reach > 0 ? 1.0 + 1.4 * m.reach : 1.0;
    spikes(cr, l, c, r * 0.95, 7, 0.09 * reach, -M_PI * 1.05, M_PI * 0.05);
  }
  eyes(cr, l, c + Vec2{-r * 0.45, -r * 0.1}, 0.03, 2, m.glow);
  return {bud, r * 0.4, c + Vec2{-r, 0}};
}

Anchors flyer(cairo_t* cr, const Look& l, const Motion& m, double breadth, double clock) {
  const double hover = 0.22 + 0.03 * std::sin(clock * 2 * M_PI);
  const Vec2 c = {-0.06 * m.reach, -0.42 - hover};
  const double flap = m.walk ? std::sin(m.step) : (m.reach < 0 ? 1.0 : (m.reach > 0.5 ? -0.7 : 0.2));
  const bool bird = l.has(BEAK);
  const Color wing = bird ? Ink::darker(l.body, 0.25) : Ink::mix(Ink::PAPER, l.body, 0.35);
  for (int s = 1; s >= -1; s -= 2) {
    const double up = 0.35 * flap * (s > 0 ? 0.85 : 1.0);
    const Vec2 root = c + Vec2{0.04 * s, -0.02};
    const Vec2 tip = c + Vec2{0.32 * breadth * s + 0.05, -0.22 - up};
    const Vec2 tail = c + Vec2{0.2 * breadth * s + 0.08, 0.1 - up * 0.3};
    cairo_move_to(cr, root.x, root.y);
    cairo_curve_to(cr, root.x + 0.05 * s, root.y - 0.2, tip.x - 0.1 * s, tip.y - 0.05, tip.x, tip.y);
    cairo_curve_to(cr, tip.x + 0.02 * s, tip.y + 0.15, tail.x, tail.y, root.x, root.y + 0.06);
    cairo_close_path(cr);
    Ink::part(cr, s > 0 ? Ink::darker(wing, 0.25) : wing, tip.y, tail.y, l.lw * 0.8);
    if (!bird) {
      for (int k = 1; k <= 2; ++k) {
        Ink::brush(cr, root, root.lerp(tip, 0.5) + Vec2{0, 0.04 * k}, tip.lerp(tail, 0.3 * k), 0.012, Ink::INK, 0.5);
      }
    }
  }
  if (l.has(LEAVES)) leaves(cr, l, c + Vec2{0.1, -0.05}, 0.08, 3, 0.3);
  // Body and head.
  Ink::ellipse(cr, c + Vec2{0.04, 0.02}, 0.16 * breadth, 0.09);
  Ink::part(cr, l.body, c.y - 0.1, c.y + 0.1, l.lw);
  const Vec2 head = c + Vec2{-0.16 * breadth, -0.04};
  circle(cr, head, 0.075);
  Ink::part(cr, l.body, head.y - 0.08, head.y + 0.08, l.lw);
  if (bird) {
    const double len = l.rank >= 1 ? 0.3 : 0.16;
    const double gape = 0.05 * m.open * (m.reach > 0);
    Ink::poly(cr, {head + Vec2{-0.05, -0.03}, head + Vec2{-0.05 - len, 0.02 - gape}, head + Vec2{-0.05, 0.01}});
    Ink::part(cr, Ink::GOLD, head.y - 0.03, head.y + 0.02, l.lw * 0.7);
    Ink::poly(cr, {head + Vec2{-0.05, 0.02}, head + Vec2{-0.05 - len * 0.85, 0.03 + gape}, head + Vec2{-0.04, 0.04}});
    Ink::part(cr, Ink::darker(Ink::GOLD, 0.2), head.y, head.y + 0.05, l.lw * 0.7);
    // Tail feathers and hanging feet.
    Ink::brush(cr, c + Vec2{0.18, 0.02}, c + Vec2{0.3, 0.05}, c + Vec2{0.38, 0.12}, 0.06, Ink::darker(l.body, 0.3));
  } else {
    Ink::brush(cr, head + Vec2{0, -0.05}, head + Vec2{-0.05, -0.14}, head + Vec2{-0.12, -0.17}, 0.015, Ink::INK);
    Ink::brush(cr, head + Vec2{0.02, -0.05}, head + Vec2{0.0, -0.15}, head + Vec2{-0.04, -0.2}, 0.015, Ink::INK);
  }
  if (l.has(LANTERN)) lamp(cr, l, c + Vec2{0.02, 0.15}, 0.05, m.glow);
  eyes(cr, l, head + Vec2{-0.03, -0.01}, 0.02, 1, m.glow);
  return {head, 0.07, head};
}

Anchors wisp(cairo_t* cr, const Look& l, const Motion& m, double breadth, double clock) {
  const double hover = 0.2 + 0.03 * std::sin(clock * 2 * M_PI);
  const double r = 0.27 * breadth * (1 + 0.12 * std::max(0.0, m.reach) - 0.06 * (m.reach < 0));
  const Vec2 c = {-0.05 * m.reach, -0.42 - hover};
  const Color core = Ink::mix(l.glow, Ink::LAMP, l.has(LANTERN) ? 0.5 : 0.15);
  Ink::glow(cr, c.x, c.y, r * (2.2 + m.glow), core, 0.3 + 0.35 * m.glow);
  // A trailing tail of light, swaying.
  const double sway = std::sin(clock * 2 * M_PI + 1) * 0.08;
  Ink::brush(cr, c + Vec2{r * 0.2, r * 0.5}, c + Vec2{r * 0.9 + sway, r * 1.3}, c + Vec2{r * 0.4 + sway * 2, r * 2.0},
             r * 0.8, Ink::darker(l.body, 0.1), 0.9);
  if (l.has(NET)) {
    for (int i = 0; i < 5; ++i) {
      const double a = M_PI * (0.15 + 0.7 * i / 4.0);
      const Vec2 far = c + Vec2::from_angle(a) * (r * (2.0 + 0.7 * m.open));
      Ink::brush(cr, c, c.lerp(far, 0.5) + Vec2{0.03, 0}, far, 0.012, l.detail, 0.7);
    }
  }
  if (l.has(RINGS)) {
    for (int i = 0; i < 2; ++i) {
      Ink::ellipse(cr, c + Vec2{0, r * (0.25 + 0.35 * i)}, r * (1.4 + 0.25 * i + 0.2 * m.glow), r * 0.28);
      Ink::set(cr, l.glow, 0.4 + 0.4 * m.glow);
      cairo_set_line_width(cr, l.lw * 0.9);
      cairo_stroke(cr);
    }
  }
  if (l.has(LANTERN)) {
    lamp(cr, l, c, r * 0.7, m.glow);
    if (l.has(BELL)) {
      Ink::poly(cr, {c + Vec2{-r * 0.3, r * 0.75}, c + Vec2{r * 0.3, r * 0.75}, c + Vec2{r * 0.45, r * 1.2},
                     c + Vec2{-r * 0.45, r * 1.2}});
      Ink::part(cr, Ink::GOLD, c.y + r * 0.75, c.y + r * 1.2, l.lw * 0.7);
    }
  } else {
    Ink::blob_path(cr, c.x, c.y, r, r * 1.05, 0.06, 5, clock * 6.0);
    Ink::fill_lit(cr, Ink::lighter(core, 0.5), Ink::mix(l.body, core, 0.4), c.y - r, c.y + r);
    Ink::outline(cr, l.lw);
    if (l.has(SEEDS)) {
      for (int i = 0; i < 9; ++i) {
        const Vec2 d = Vec2::from_angle(-M_PI * (i + 0.5) / 9);
        Ink::brush(cr, c + d * r, c + d * (r * 1.5), c + d * (r * 1.9), 0.012, Ink::PAPER, 0.9);
      }
    }
  }
  if (l.has(MIRROR)) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = c + Vec2::from_angle(i * M_PI / 2 + clock * 2) * (r * 1.5);
      Ink::poly(cr, {p + Vec2{0, -0.06}, p + Vec2{0.03, 0}, p + Vec2{0, 0.06}, p + Vec2{-0.03, 0}});
      Ink::part(cr, Ink::lighter(l.glow, 0.5), p.y - 0.06, p.y + 0.06, l.lw * 0.5);
    }
  }
  if (l.has(MASK)) headgear(cr, l, m, c, r * 0.75);
  const bool big_eye = l.has(EYES) && l.rank == 2;
  if (big_eye) {
    Ink::ellipse(cr, c, r * 0.75, r * (0.25 + 0.3 * m.open));
    Ink::set(cr, Ink::PAPER);
    cairo_fill_preserve(cr);
    Ink::outline(cr, l.lw);
    circle(cr, c + Vec2{-r * 0.15 * (1 + m.reach), 0}, r * 0.22);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
    Ink::glow(cr, c.x - r * 0.15, c.y, r * 0.4, l.glow, 0.8 * m.glow + 0.2);
  } else if (!l.has(LANTERN)) {
    eyes(cr, l, c + Vec2{-r * 0.35, -r * 0.05}, r * 0.1, l.has(EYES) ? 2 : 1, m.glow);
  }
  return {c, r, c + Vec2{-r, 0}};
}

Anchors bug(cairo_t* cr, const Look& l, const Motion& m, double breadth) {
  const bool crab = l.has(CLAWS);
  const bool spider = l.has(NET) || (!crab && !l.has(TAIL) && !l.has(DRILL) && !l.has(SAW) && !l.has(HORNS));
  const double h = crab ? 0.3 : (spider ? 0.42 : 0.3);
  const Vec2 abdomen = {0.2 * breadth + 0.04 * m.reach, -h - 0.04};
  const Vec2 thorax = {-0.06 * breadth - 0.06 * m.reach, -h};
  const Vec2 head = thorax + Vec2{-0.2 * breadth - 0.06 * m.reach, 0.02};
  // Six legs, alternating tripods; spiders get long bent legs.
  for (int i = 0; i < 6; ++i) {
    const bool far = i >= 3;
    const int k = i % 3;
    const double ph = m.step + ((k + (far ? 1 : 0)) % 2 ? M_PI : 0);
    const double swing = m.walk ? std::sin(ph) * 0.1 : 0.0;
    const double lift = m.walk ? std::max(0.0, std::cos(ph)) * 0.06 : 0.0;
    const Vec2 root = thorax + Vec2{(k - 1) * 0.07, 0.02};
    const double spread = spider ? 0.34 : 0.22;
    const Vec2 foot = {root.x + (k - 1) * spread * breadth + swing - 0.04, -lift};
    const Vec2 knee = {root.x + (k - 1) * spread * 0.6 * breadth + swing * 0.5, root.y - (spider ? 0.22 : 0.08)};
    const Color c = far ? Ink::darker(l.body, 0.4) : Ink::darker(l.body, 0.1);
    limb(cr, l, root, knee, 0.024, c);
    limb(cr, l, knee, foot, 0.018, c);
  }
  if (l.has(TAIL)) {
    // A shrimp's or scorpion's tail curling up over its back.
    const double curl = l.has(LANTERN) ? 1.0 : 0.4 + 0.4 * m.open;
    Vec2 p = abdomen;
    for (int i = 0; i < 5; ++i) {
      const Vec2 n = p + Vec2::from_angle(-0.3 - i * 0.35 * curl) * 0.09;
      limb(cr, l, p, n, 0.05 - i * 0.006, Ink::mix(l.body, l.accent, 0.1 * i));
      p = n;
    }
    if (l.has(LANTERN)) lamp(cr, l, p + Vec2{-0.04, 0.06}, 0.05, m.glow);
  }
  Ink::ellipse(cr, abdomen, 0.2 * breadth, 0.15);
  Ink::part(cr, l.body, abdomen.y - 0.15, abdomen.y + 0.15, l.lw);
  for (int i = 0; i < 3; ++i) {
    Ink::brush(cr, abdomen + Vec2{-0.1 + i * 0.08, -0.13}, abdomen + Vec2{-0.08 + i * 0.08, 0},
               abdomen + Vec2{-0.1 + i * 0.08, 0.12}, 0.012, Ink::INK, 0.5);
  }
  if (l.has(SAW)) {
    const Vec2 c = abdomen + Vec2{0.02, -0.18};
    const double spin = m.step + m.reach * 0.6;
    for (int i = 0; i < 10; ++i) {
      const double a = spin + i * M_PI / 5;
      Ink::poly(cr, {c + Vec2::from_angle(a) * 0.12, c + Vec2::from_angle(a + 0.2) * 0.17, c + Vec2::from_angle(a + 0.45) * 0.12});
      Ink::part(cr, l.detail, c.y - 0.17, c.y + 0.17, l.lw * 0.4);
    }
    circle(cr, c, 0.12);
    Ink::part(cr, Ink::mix(l.detail, l.shade, 0.3), c.y - 0.12, c.y + 0.12, l.lw * 0.7);
  }
  if (l.has(SPIKES)) spikes(cr, l, abdomen, 0.13, 5, 0.06, -M_PI * 0.9, -M_PI * 0.1);
  if (l.has(STONE) || l.has(ORE)) {
    Ink::poly(cr, {abdomen + Vec2{-0.1, -0.1}, abdomen + Vec2{0, -0.2}, abdomen + Vec2{0.12, -0.1}});
    Ink::part(cr, l.has(ORE) ? l.glow : l.detail, abdomen.y - 0.2, abdomen.y - 0.1, l.lw * 0.6);
  }
  if (l.has(NET)) {
    for (int i = 0; i < 3; ++i) {
      Ink::brush(cr, abdomen + Vec2{0.15, 0}, abdomen + Vec2{0.3, -0.1 - 0.1 * i}, abdomen + Vec2{0.38, -0.3 - 0.12 * i},
                 0.008, Ink::PAPER, 0.7);
    }
  }
  Ink::ellipse(cr, thorax, 0.12 * breadth, 0.1);
  Ink::part(cr, Ink::darker(l.body, 0.1), thorax.y - 0.1, thorax.y + 0.1, l.lw);
  circle(cr, head, 0.085);
  Ink::part(cr, l.body, head.y - 0.09, head.y + 0.09, l.lw);
  if (l.has(DRILL)) {
    const double len = 0.2 + 0.12 * std::max(0.0, m.reach);
    Ink::poly(cr, {head + Vec2{-0.05, -0.07}, head + Vec2{-0.05 - len, 0}, head + Vec2{-0.05, 0.07}});
    Ink::part(cr, l.detail, head.y - 0.07, head.y + 0.07, l.lw * 0.8);
    for (int i = 1; i < 4; ++i) {
      const double x = head.x - 0.05 - len * i / 4.0;
      cairo_move_to(cr, x, head.y - 0.07 * (1 - i / 4.0));
      cairo_line_to(cr, x - 0.03, head.y + 0.07 * (1 - i / 4.0));
      Ink::outline(cr, l.lw * 0.5);
    }
  }
  if (l.has(HORNS)) {
    const double len = 0.28 + 0.2 * std::max(0.0, m.reach);
    Ink::poly(cr, {head + Vec2{-0.04, -0.04}, head + Vec2{-0.04 - len, -0.1}, head + Vec2{-0.02, 0.02}});
    Ink::part(cr, Ink::mix(l.detail, Ink::PAPER, 0.4), head.y - 0.1, head.y + 0.02, l.lw * 0.7);
  }
  if (crab) {
    for (int s = 0; s < 2; ++s) {
      const Vec2 root = thorax + Vec2{-0.05, 0.02 - s * 0.04};
      const Vec2 claw = root + Vec2{-0.2 - 0.12 * std::max(0.0, m.reach), -0.14 - s * 0.06 + 0.1 * (m.reach < 0)};
      limb(cr, l, root, claw, 0.03, s ? Ink::darker(l.accent, 0.2) : l.accent);
      const double gap = 0.06 * (0.3 + m.open);
      Ink::poly(cr, {claw + Vec2{0.03, -0.04}, claw + Vec2{-0.1, -0.04 - gap}, claw + Vec2{-0.03, 0.0},
                     claw + Vec2{-0.1, 0.04 + gap * 0.5}, claw + Vec2{0.03, 0.04}});
      Ink::part(cr, Ink::lighter(l.accent, 0.15), claw.y - 0.08, claw.y + 0.06, l.lw * 0.8);
    }
  }
  // Antennae.
  Ink::brush(cr, head + Vec2{-0.02, -0.07}, head + Vec2{-0.08, -0.18}, head + Vec2{-0.17, -0.2}, 0.012, Ink::INK);
  Ink::brush(cr, head + Vec2{0.01, -0.07}, head + Vec2{-0.02, -0.2}, head + Vec2{-0.08, -0.26}, 0.012, Ink::INK);
  eyes(cr, l, head + Vec2{-0.04, -0.02}, 0.02, l.has(EYES) ? 2 : 1, m.glow);
  return {head, 0.085, head + Vec2{-0.1, 0}};
}

Anchors shell(cairo_t* cr, const Look& l, const Motion& m, double breadth) {
  const bool clam = l.has(EYES) && !l.has(SPIKES);
  const double slide = m.walk ? std::sin(m.step) * 0.03 : 0.0;
  // The soft foot and head peeking out in front.
  const double peek = m.reach > 0 ? 0.1 * m.reach : (m.reach < 0 ? -0.06 : 0.0);
  Ink::blob_path(cr, -0.12 - peek + slide, -0.08, 0.36 * breadth, 0.08, 0.05, 4, m.step);
  Ink::part(cr, Ink::mix(l.detail, l.body, 0.5), -0.16, 0.0, l.lw);
  const Vec2 head = {-0.36 * breadth - peek + slide, -0.2};
  if (!clam) {
    limb(cr, l, head + Vec2{0.02, 0.08}, head + Vec2{-0.02, -0.06}, 0.04, Ink::mix(l.detail, l.body, 0.5));
    for (int s = 0; s < 2; ++s) {
      Ink::brush(cr, head + Vec2{0, -0.04}, head + Vec2{-0.02 - 0.03 * s, -0.13}, head + Vec2{-0.05 - 0.05 * s, -0.2},
                 0.02, Ink::mix(l.detail, l.body, 0.5));
      Ink::eye(cr, head.x - 0.05 - 0.05 * s, head.y - 0.2, 0.018, l.glow);
    }
  }
  const Vec2 c = {0.06 + slide * 0.5, -0.42 * m.squash};
  const double r = 0.36 * breadth;
  if (clam) {
    // Two valves: open on the strike and the recover, shut tight otherwise.
    const double gape = 0.4 * std::max(0.0, m.open) * (m.reach > 0 ? 1.0 : 0.4);
    for (int v = 1; v >= 0; --v) {
      cairo_save(cr);
      cairo_translate(cr, c.x + r, c.y + r * 0.5);
      cairo_rotate(cr, v ? -gape : 0.0);
      Ink::ellipse(cr, {-r, -r * 0.35 * (v ? 1 : -0.2)}, r * 1.05, r * 0.45);
      cairo_restore(cr);
      Ink::part(cr, v ? Ink::lighter(l.body, 0.1) : Ink::darker(l.body, 0.15), c.y - r, c.y + r, l.lw);
    }
    if (gape > 0.05) {
      Ink::glow(cr, c.x - r * 0.2, c.y + r * 0.1, r * 0.7, l.glow, 0.6 * gape + 0.2);
      eyes(cr, l, c + Vec2{-r * 0.3, r * 0.1}, 0.03, 2, m.glow);
    }
    return {c, r * 0.5, c + Vec2{-r, 0}};
  }
  cairo_move_to(cr, c.x - r, -0.1);
  cairo_curve_to(cr, c.x - r * 1.1, c.y - r * 1.2, c.x + r * 1.1, c.y - r * 1.2, c.x + r, -0.1);
  cairo_close_path(cr);
  Ink::part(cr, l.body, c.y - r, -0.1, l.lw);
  // Spiral ridges.
  for (int i = 1; i <= 3; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x + r * 0.1, c.y + r * 0.05, r * 0.24 * i, M_PI * 1.05, M_PI * 1.95);
    Ink::set(cr, Ink::INK, 0.55);
    cairo_set_line_width(cr, l.lw * 0.7);
    cairo_stroke(cr);
  }
  if (l.has(STONE)) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = c + Vec2{-r * 0.6 + i * r * 0.4, -r * 0.3 - 0.05 * (i % 2)};
      circle(cr, p, 0.025);
      Ink::part(cr, l.detail, p.y - 0.03, p.y + 0.03, l.lw * 0.4);
    }
  }
  if (l.has(LEAVES)) leaves(cr, l, c + Vec2{0, -r * 0.5}, r * 0.4, 5, 0.0);
  if (l.has(SPIKES)) spikes(cr, l, c + Vec2{0, r * 0.1}, r * 0.95, l.rank ? 7 : 5, 0.08 * (1 + 0.6 * std::max(0.0, m.reach)),
                            -M_PI * 0.95, -M_PI * 0.05);
  if (m.broken) {
    cairo_move_to(cr, c.x, c.y - r * 0.9);
    cairo_line_to(cr, c.x + 0.05, c.y - r * 0.3);
    cairo_line_to(cr, c.x - 0.03, c.y + r * 0.3);
    Ink::outline(cr, l.lw * 1.5);
  }
  return {head, 0.06, head};
}

Anchors construct(cairo_t* cr, const Look& l, const Motion& m, const FigureSpec& s, double clock) {
  const bool floats = l.has(FLOAT);
  const double hop = m.walk ? std::fabs(std::sin(m.step)) * 0.06 : 0.0;
  const double lift = floats ? 0.18 + 0.03 * std::sin(clock * 2 * M_PI) : hop;
  const double rock = m.walk ? std::sin(m.step) * 0.08 : -0.12 * m.reach;
  const Color stone = Ink::mix(l.body, l.detail, 0.15);
  cairo_save(cr);
  cairo_translate(cr, 0, -lift);
  cairo_rotate(cr, rock);
  Vec2 head = {0, -0.6};
  switch (s.form) {
    case Form::box: {
      // A chest on stumpy legs; its lid gapes into a maw on the strike.
      for (int i = 0; i < 2; ++i) {
        const double ph = m.step + i * M_PI;
        limb(cr, l, {-0.16 + 0.3 * i, -0.2}, {-0.16 + 0.3 * i + (m.walk ? std::sin(ph) * 0.08 : 0), 0}, 0.04,
             Ink::darker(l.body, 0.3));
      }
      cairo_rectangle(cr, -0.3, -0.6, 0.6, 0.42);
      Ink::part(cr, stone, -0.6, -0.18, l.lw);
      const double gape = 0.3 * std::max(0.0, m.open);
      cairo_save(cr);
      cairo_translate(cr, 0.3, -0.6);
      cairo_rotate(cr, -gape);
      cairo_rectangle(cr, -0.62, -0.16, 0.64, 0.16);
      Ink::part(cr, Ink::lighter(stone, 0.1), -0.16, 0, l.lw);
      cairo_restore(cr);
      if (gape > 0.05) {
        Ink::glow(cr, -0.05, -0.6, 0.3, Ink::LAMP, 0.8 * gape + 0.3);
        for (int i = 0; i < 5; ++i) {
          Ink::poly(cr, {{-0.28 + i * 0.12, -0.6}, {-0.22 + i * 0.12, -0.52}, {-0.16 + i * 0.12, -0.6}});
          Ink::set(cr, Ink::PAPER);
          cairo_fill(cr);
        }
      }
      for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, -0.3, -0.5 + i * 0.2, 0.6, 0.03);
        Ink::set(cr, l.has(ORE) ? l.accent : Ink::GOLD, 0.8);
        cairo_fill(cr);
      }
      if (l.has(LANTERN)) flame(cr, {0.0, -0.62 - gape * 0.6}, 0.18 + 0.1 * m.glow, m.glow, 0.02);
      if (l.has(SPIKES)) spikes(cr, l, {0, -0.35}, 0.3, 4, 0.06, -M_PI, -M_PI * 0.6);
      eyes(cr, l, {-0.16, -0.35}, 0.03, 2, m.glow);
      head = {0, -0.6};
      break;
    }
    case Form::wheel:
    case Form::tumble: {
      const double r = 0.44 * s.breadth;
      const Vec2 c = {0, -r - 0.02};
      const double spin = -m.step - m.reach * 0.8;
      if (s.form == Form::tumble) {
        for (int i = 0; i < 9; ++i) {
          const double a = spin + i * 0.7;
          Ink::brush(cr, c + Vec2::from_angle(a) * r, c + Vec2::from_angle(a + 1.4) * (r * 0.2),
                     c + Vec2::from_angle(a + 2.6) * r, 0.05, Ink::darker(l.body, 0.1 * (i % 3)));
        }
        circle(cr, c, r);
        Ink::set(cr, Ink::INK, 0.0);
        Ink::outline(cr, l.lw * 1.3);
        spikes(cr, l, c, r, 8, 0.06, spin, spin + 2 * M_PI);
        if (l.has(LEAVES)) leaves(cr, l, c, r * 0.5, 4, spin);
        eyes(cr, l, c, 0.03, 2, m.glow);
      } else {
        circle(cr, c, r);
        circle(cr, c, r * 0.72);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Ink::part(cr, stone, c.y - r, c.y + r, l.lw);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 6; ++i) {
          const Vec2 d = Vec2::from_angle(spin + i * M_PI / 3);
          limb(cr, l, c + d * (r * 0.15), c + d * (r * 0.75), 0.02, Ink::darker(stone, 0.2));
        }
        circle(cr, c, r * 0.18);
        Ink::part(cr, l.accent, c.y - 0.1, c.y + 0.1, l.lw);
        Ink::glow(cr, c.x, c.y, r * 0.5, l.glow, 0.2 + 0.4 * m.glow);
        eyes(cr, l, c, 0.03, 1, m.glow);
      }
      head = c;
      break;
    }
    case Form::prism: {
      const double w = 0.22 * s.breadth;
      const double tilt = s.id == "bent_prism" ? 0.25 : 0.0;
      for (int i = 2; i >= 0; --i) {
        const double x = (i - 1) * w * 0.9;
        const double h = 0.95 - 0.25 * (i != 1);
        Ink::poly(cr, {{x - w * 0.5, -0.05}, {x - w * 0.55 + tilt * i * 0.1, -h * 0.75}, {x + tilt * 0.3, -h},
                       {x + w * 0.55, -h * 0.7}, {x + w * 0.5, -0.05}});
        Ink::part(cr, Ink::mix(l.glow, stone, 0.55 - 0.15 * i), -h, -0.05, l.lw);
      }
      Ink::glow(cr, 0, -0.5, 0.35, l.glow, 0.3 + 0.5 * m.glow);
      if (l.has(RINGS)) {
        for (int i = 0; i < 2; ++i) {
          Ink::ellipse(cr, {0, -0.45}, 0.3 + 0.15 * i + 0.1 * m.open, 0.08 + 0.03 * i);
          Ink::set(cr, l.glow, 0.6 * m.glow + 0.1);
          cairo_set_line_width(cr, l.lw);
          cairo_stroke(cr);
        }
      }
      eyes(cr, l, {-0.05, -0.45}, 0.03, 1, m.glow);
      head = {0, -0.9};
      break;
    }
    case Form::stele: {
      Ink::poly(cr, {{-0.24, 0}, {-0.2, -0.85}, {0, -0.97}, {0.2, -0.85}, {0.24, 0}});
      Ink::part(cr, stone, -0.97, 0, l.lw);
      for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -0.1, -0.8 + i * 0.17, 0.2, 0.03);
        Ink::set(cr, l.glow, 0.35 + 0.6 * m.glow);
        cairo_fill(cr);
      }
      Ink::glow(cr, 0, -0.5, 0.3, l.glow, 0.4 * m.glow);
      head = {0, -0.95};
      break;
    }
    case Form::weight: {
      const double drop = 0.2 * std::max(0.0, m.reach) - 0.15 * (m.reach < 0);
      chain(cr, l, {0, -1.0}, {0, -0.62 + drop}, 5);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, -0.62 + drop, 0.07, 0, 2 * M_PI);
      Ink::set(cr, l.detail);
      cairo_set_line_width(cr, l.lw * 1.5);
      cairo_stroke(cr);
      Ink::poly(cr, {{-0.1, -0.55 + drop}, {0.1, -0.55 + drop}, {0.3, -0.05 + drop}, {-0.3, -0.05 + drop}});
      Ink::part(cr, Ink::darker(stone, 0.2), -0.55, -0.05, l.lw);
      eyes(cr, l, {-0.08, -0.25 + drop}, 0.03, 2, m.glow);
      head = {0, -0.55};
      break;
    }
    case Form::cup: {
      const double tip = -0.2 * m.reach;
      cairo_save(cr);
      cairo_translate(cr, 0, -0.4);
      cairo_rotate(cr, tip);
      Ink::poly(cr, {{-0.36, -0.3}, {0.36, -0.3}, {0.22, 0.2}, {-0.22, 0.2}});
      Ink::part(cr, Ink::mix(Ink::PAPER, l.body, 0.5), -0.3, 0.2, l.lw);
      Ink::ellipse(cr, {0, -0.3}, 0.36, 0.07);
      Ink::part(cr, l.glow, -0.37, -0.23, l.lw * 0.8);
      cairo_restore(cr);
      for (int i = 0; i < 3; ++i) {
        const Vec2 d = {-0.12 + i * 0.12, -0.1 + 0.08 * ((i + static_cast<int>(clock * 4)) % 3)};
        Ink::ellipse(cr, d, 0.025, 0.04);
        Ink::set(cr, l.glow, 0.85);
        cairo_fill(cr);
      }
      eyes(cr, l, {-0.1, -0.45}, 0.03, 2, m.glow);
      head = {0, -0.7};
      break;
    }
    case Form::skiff: {
      const double pitch = m.reach * 0.1;
      cairo_save(cr);
      cairo_rotate(cr, -pitch);
      Ink::poly(cr, {{-0.5, -0.42}, {0.45, -0.36}, {0.3, -0.12}, {-0.3, -0.12}});
      Ink::part(cr, Ink::mix(l.body, Ink::palette("courtyard").body, 0.35), -0.42, -0.12, l.lw);
      for (int i = 0; i < 3; ++i) {
        const double x = -0.25 + i * 0.22;
        const double up = (m.walk ? std::sin(m.step + i) * 0.05 : 0.08 * m.open);
        Ink::poly(cr, {{x - 0.06, -0.4}, {x + 0.08, -0.72 - up}, {x + 0.1, -0.4}});
        Ink::part(cr, l.accent, -0.72, -0.4, l.lw * 0.7);
      }
      eyes(cr, l, {-0.38, -0.3}, 0.035, 1, m.glow);
      cairo_restore(cr);
      head = {-0.4, -0.45};
      break;
    }
    case Form::tangle: {
      for (int i = 0; i < 7; ++i) {
        const double a = i * 0.9 + clock * 1.5;
        Ink::brush(cr, Vec2{0, -0.45} + Vec2::from_angle(a) * 0.3, Vec2{0, -0.45} + Vec2::from_angle(a + 2) * 0.1,
                   Vec2{0, -0.45} + Vec2::from_angle(a + 3.2) * (0.32 + 0.08 * m.open), 0.06,
                   Ink::mix(Ink::palette("courtyard").shade, l.body, 0.3 + 0.1 * (i % 3)));
      }
      chain(cr, l, {-0.3, -0.3}, {0.3, -0.6}, 6);
      eyes(cr, l, {-0.1, -0.45}, 0.035, 2, m.glow);
      head = {0, -0.7};
      break;
    }
    case Form::pebble: {
      // Stacked stones that never sit quite square, on two pebble feet.
      for (int i = 0; i < 2; ++i) {
        const double ph = m.step + i * M_PI;
        Ink::ellipse(cr, {-0.12 + 0.24 * i + (m.walk ? std::sin(ph) * 0.06 : 0), -0.05}, 0.09, 0.05);
        Ink::part(cr, Ink::darker(stone, 0.2), -0.1, 0, l.lw);
      }
      const double offs[3] = {0.0, 0.07, -0.05};
      double y = -0.08;
      for (int i = 0; i < 3; ++i) {
        const double rx = 0.3 - 0.06 * i;
        const double ry = 0.15 - 0.02 * i;
        Ink::blob_path(cr, offs[i] + rock * (i + 1), y - ry, rx, ry, 0.06, 4, i * 1.3);
        Ink::part(cr, Ink::mix(stone, l.accent, 0.1 * i), y - 2 * ry, y, l.lw);
        y -= 2 * ry - 0.02;
      }
      eyes(cr, l, {-0.1 + 0.03, y + 0.12}, 0.03, 1, m.glow);
      head = {0, y};
      break;
    }
    case Form::heart: {
      const double beat = 1.0 + 0.08 * m.open;
      const Vec2 c = {0, -0.5};
      for (int i = 0; i < 3; ++i) {
        Ink::ellipse(cr, c, 0.4 + 0.1 * i + 0.05 * m.glow, 0.1 + 0.03 * i);
        Ink::set(cr, l.glow, 0.55 - 0.12 * i);
        cairo_set_line_width(cr, l.lw * 1.2);
        cairo_stroke(cr);
      }
      Ink::glow(cr, c.x, c.y, 0.45, l.glow, 0.4 + 0.4 * m.glow);
      Ink::poly(cr, {c + Vec2{0, -0.34 * beat}, c + Vec2{0.24 * beat, -0.1}, c + Vec2{0.18, 0.22 * beat},
                     c + Vec2{-0.04, 0.32 * beat}, c + Vec2{-0.24 * beat, 0.08}, c + Vec2{-0.18, -0.2}});
      Ink::part(cr, stone, c.y - 0.34, c.y + 0.32, l.lw);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, c.x - 0.1 + i * 0.08, c.y - 0.2);
        cairo_line_to(cr, c.x - 0.05 + i * 0.06, c.y);
        cairo_line_to(cr, c.x - 0.1 + i * 0.07, c.y + 0.2);
        Ink::set(cr, l.glow, 0.8);
        cairo_set_line_width(cr, l.lw);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 5; ++i) {
        const Vec2 p = c + Vec2::from_angle(i * 1.26 + clock * 2) * 0.42;
        Ink::poly(cr, {p + Vec2{0, -0.05}, p + Vec2{0.03, 0}, p + Vec2{0, 0.05}, p + Vec2{-0.03, 0}});
        Ink::part(cr, l.accent, p.y - 0.05, p.y + 0.05, l.lw * 0.5);
      }
      head = c;
      break;
    }
    case Form::quill:
    default: {
      // A floating brush-pen that writes lines of tide.
      cairo_save(cr);
      cairo_translate(cr, 0, -0.5);
      cairo_rotate(cr, 0.6 - 0.5 * m.reach);
      cairo_rectangle(cr, -0.05, -0.4, 0.1, 0.55);
      Ink::part(cr, Ink::mix(l.body, Ink::palette("courtyard").body, 0.4), -0.4, 0.15, l.lw);
      Ink::poly(cr, {{-0.07, 0.15}, {0.07, 0.15}, {0, 0.42}});
      Ink::part(cr, Ink::INK, 0.15, 0.42, l.lw * 0.6);
      cairo_restore(cr);
      Ink::brush(cr, {0.25, -0.25}, {0, -0.12}, {-0.3, -0.18}, 0.05, l.glow, 0.5 + 0.4 * m.glow);
      eyes(cr, l, {0.05, -0.7}, 0.03, 1, m.glow);
      head = {0, -0.8};
      break;
    }
  }
  cairo_restore(cr);
  return {head + Vec2{0, -lift}, 0.12, head};
}

Anchors eel(cairo_t* cr, const Look& l, const Motion& m, double breadth, double clock) {
  const double hover = 0.2 + 0.03 * std::sin(clock * 2 * M_PI);
  const bool fish = l.has(FINS);
  const int n = 12;
  Vec2 pts[n];
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const double wave = std::sin(t * 5.0 - m.step - clock * 6) * 0.06 * t;
    const double lunge = -0.15 * m.reach * (1 - t);
    pts[i] = {(-0.4 + 0.85 * t) * breadth + lunge, -0.45 - hover + wave - 0.1 * t * (m.reach < 0)};
  }
  for (int i = n - 1; i > 0; --i) {
    const double t = static_cast<double>(i) / (n - 1);
    const double w = (fish ? 0.16 : 0.09) * (1 - t * 0.75) * (fish ? std::sin(M_PI * (0.15 + 0.85 * (1 - t))) + 0.3 : 1);
    limb(cr, l, pts[i], pts[i - 1], w, Ink::mix(l.body, l.accent, 0.25 * t));
  }
  if (fish) {
    const Vec2 tail = pts[n - 1];
    Ink::poly(cr, {tail, tail + Vec2{0.14, -0.12}, tail + Vec2{0.1, 0.0}, tail + Vec2{0.14, 0.12}});
    Ink::part(cr, l.accent, tail.y - 0.12, tail.y + 0.12, l.lw * 0.8);
    Ink::poly(cr, {pts[4] + Vec2{0, -0.1}, pts[6] + Vec2{0.05, -0.28 - 0.05 * m.open}, pts[7] + Vec2{0, -0.08}});
    Ink::part(cr, l.accent, pts[6].y - 0.28, pts[6].y - 0.08, l.lw * 0.7);
  }
  if (l.has(CHAIN)) chain(cr, l, pts[n - 1], pts[n - 1] + Vec2{0.1, 0.2 + 0.15 * m.open}, 4);
  const Vec2 head = pts[0];
  const double gape = 0.05 * m.open * (m.reach > 0);
  Ink::poly(cr, {head + Vec2{0.02, -0.06}, head + Vec2{-0.13, -0.01 - gape}, head + Vec2{-0.1, 0.02 + gape},
                 head + Vec2{0.02, 0.06}});
  Ink::part(cr, l.body, head.y - 0.06, head.y + 0.06, l.lw);
  eyes(cr, l, head + Vec2{-0.04, -0.025}, 0.02, 1, m.glow);
  return {head, 0.06, head};
}

Anchors maw(cairo_t* cr, const Look& l, const Motion& m, double breadth, double clock) {
  const double r = 0.45 * breadth;
  const Vec2 c = {0.02 * -m.reach, -r * m.squash - 0.02};
  const double gape = 0.15 + 0.5 * std::max(0.0, m.open) * (m.reach >= 0 ? 1.0 : 0.4);
  // Stubby legs.
  for (int i = 0; i < 3; ++i) {
    const double ph = m.step + i * 2.1;
    limb(cr, l, c + Vec2{-r * 0.5 + i * r * 0.5, r * 0.6}, {-r * 0.55 + i * r * 0.5 + (m.walk ? std::sin(ph) * 0.06 : 0), 0},
         0.06, Ink::darker(l.body, 0.35));
  }
  Ink::blob_path(cr, c.x, c.y, r, r * 0.95, 0.05, 6, 0.4 + clock);
  Ink::part(cr, l.body, c.y - r, c.y + r, l.lw);
  if (l.has(LEAVES)) leaves(cr, l, c + Vec2{r * 0.2, -r * 0.6}, r * 0.45, 6, 0.1);
  // The mouth: a dark gash across the front with teeth, lamplight glowing deep inside.
  const Vec2 mouth = c + Vec2{-r * 0.3, r * 0.05};
  Ink::ellipse(cr, mouth, r * 0.6, r * gape);
  Ink::set(cr, Ink::INK);
  cairo_fill(cr);
  Ink::glow(cr, mouth.x, mouth.y, r * 0.5, l.has(LANTERN) ? Ink::LAMP : l.glow, 0.4 + 0.5 * m.glow);
  for (int i = 0; i < 7; ++i) {
    const double x = mouth.x - r * 0.5 + i * r * 0.165;
    const double top = mouth.y - r * gape * std::sqrt(std::max(0.0, 1 - std::pow((x - mouth.x) / (r * 0.6), 2)));
    Ink::poly(cr, {{x - 0.025, top}, {x, top + 0.07}, {x + 0.025, top}});
    Ink::set(cr, Ink::PAPER);
    cairo_fill(cr);
    Ink::poly(cr, {{x - 0.025, 2 * mouth.y - top}, {x, 2 * mouth.y - top - 0.06}, {x + 0.025, 2 * mouth.y - top}});
    cairo_fill(cr);
  }
  if (l.has(LANTERN)) {
    // A lure on a stalk: the lamp that draws the traveler in.
    const Vec2 top = c + Vec2{-r * 0.2, -r * 0.9};
    const Vec2 lure = top + Vec2{-r * 0.6 - 0.1 * m.reach, -r * 0.05};
    Ink::brush(cr, top, top + Vec2{-r * 0.1, -r * 0.45}, lure, 0.04, Ink::darker(l.body, 0.3));
    lamp(cr, l, lure + Vec2{0, 0.07}, 0.07, m.glow);
  }
  if (l.has(SPIKES)) spikes(cr, l, c, r, 7, 0.1, -M_PI * 0.9, -M_PI * 0.05);
  if (l.has(EYES)) {
    for (int i = 0; i < 5; ++i) {
      const Vec2 p = c + Vec2{-r * 0.55 + i * r * 0.28, -r * (0.45 + 0.15 * (i % 2))};
      Ink::eye(cr, p.x, p.y, 0.025 + 0.008 * (i % 3), l.glow);
    }
  } else {
    eyes(cr, l, c + Vec2{-r * 0.45, -r * 0.45}, 0.035, 2, m.glow);
  }
  if (l.has(SEEDS)) {
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = c + Vec2{r * (0.3 + 0.2 * (i % 2)), r * (-0.1 + 0.25 * i)};
      Ink::ellipse(cr, p, 0.05, 0.06);
      Ink::part(cr, Ink::mix(l.detail, l.glow, 0.5 * m.glow), p.y - 0.06, p.y + 0.06, l.lw * 0.5);
    }
  }
  return {c + Vec2{0, -r}, r * 0.3, mouth};
}

// Bosses carry an aura of their map's light and a second, finer outline of gold.
void boss_aura(cairo_t* cr, const Look& l, const Motion& m) {
  Ink::glow(cr, 0, -0.5, 0.8, l.glow, 0.2 + 0.15 * m.glow);
  Ink::ellipse(cr, {0, -0.02}, 0.5, 0.07);
  Ink::set(cr, l.glow, 0.35 + 0.3 * m.glow);
  cairo_set_line_width(cr, 0.012);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI * (0.1 + 0.8 * Ink::hash(i, 7));
    const Vec2 p = Vec2{0, -0.5} + Vec2::from_angle(a) * (0.55 + 0.1 * Ink::hash(i, 9));
    Ink::glow(cr, p.x, p.y, 0.04, l.glow, 0.5 * m.glow + 0.15);
  }
}

}  // namespace

void FigurePainter::paint(cairo_t* cr, const FigureSpec& spec, const FigurePose& pose) {
  const Look l = look_of(spec);
  const Motion m = motion_of(pose);
  const double clock = pose.kind == FigurePose::Kind::walk ? pose.phase : 0.25 * static_cast<int>(pose.kind);
  cairo_save(cr);
  if (l.rank == 2) boss_aura(cr, l, m);
  // Lean about the foot, squash toward the ground, bob with the step.
  cairo_translate(cr, 0, -m.bob);
  cairo_rotate(cr, -m.lean * 0.6);
  cairo_scale(cr, 1.0 + (1.0 - m.squash) * 0.5, 1.0);
  switch (spec.body) {
    case Body::beast: beast(cr, l, m, spec.breadth); break;
    case Body::biped: biped(cr, l, m, spec.breadth); break;
    case Body::blob: blob(cr, l, m, spec.breadth); break;
    case Body::sprout: sprout(cr, l, m, spec.breadth); break;
    case Body::flyer: flyer(cr, l, m, spec.breadth, clock); break;
    case Body::wisp: wisp(cr, l, m, spec.breadth, clock); break;
    case Body::bug: bug(cr, l, m, spec.breadth); break;
    case Body::shell: shell(cr, l, m, spec.breadth); break;
    case Body::construct: construct(cr, l, m, spec, clock); break;
    case Body::eel: eel(cr, l, m, spec.breadth, clock); break;
    case Body::maw: maw(cr, l, m, spec.breadth, clock); break;
  }
  cairo_restore(cr);
}
