#include "TravelerPainter.h"

#include <algorithm>
#include <cmath>

#include "Ink.h"
#include "world/logic/Contour.h"
#include "world/logic/HeroPose.h"
#include "world/logic/TravelerShape.h"

namespace {

constexpr double UNITS = 39.0;  // the drawn height of a hero frame in view units

// The one traveler design, on the splash, the portraits and every sprite: a blue-grey hooded cloak with a
// teal hem, a rust scarf trailing behind, dark boots, and a staff whose hooked top hangs a small lamp. The
// growth stages add to it without changing it.
struct Design {
  Color cloak = {0.36, 0.42, 0.5, 1};
  Color hood = {0.4, 0.46, 0.54, 1};
  Color trim = {0.52, 0.86, 0.82, 1};
  Color scarf = {0.78, 0.42, 0.3, 1};
  Color skin = {0.88, 0.77, 0.65, 1};
  Color boot = {0.2, 0.18, 0.18, 1};
  Color staff = {0.5, 0.36, 0.24, 1};
  Color glow = {0.52, 0.86, 0.82, 1};  // the stage's light
};

Design design(int stage) {
  Design d;
  switch (stage) {
    case 1:
      d.glow = {0.52, 0.86, 0.82, 1};
      break;
    case 2:
      d.cloak = {0.32, 0.34, 0.5, 1};
      d.hood = {0.36, 0.38, 0.54, 1};
      d.glow = {0.72, 0.62, 1.0, 1};
      break;
    case 3:
      d.cloak = {0.26, 0.28, 0.38, 1};
      d.hood = {0.3, 0.32, 0.42, 1};
      d.glow = {0.95, 0.82, 0.5, 1};
      break;
    default:
      break;
  }
  return d;
}

void capsule(cairo_t* cr, Vec2 a, Vec2 b, double w, const Color& c, double lw) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  Ink::set(cr, Ink::INK);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w + lw * 2);
  cairo_stroke(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  Ink::set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// The hand point of a frame in body heights.
Vec2 hand(int frame, int side) {
  return HeroPose::socket(frame, side) / UNITS;
}

// The staff through the lamp hand: from the ground (or from below the hand) up past the head, its hooked top
// bent toward `out`, a lamp on a short chain. `tilt` leans it (radians from upright).
void staff(cairo_t* cr, const Design& d, Vec2 grip, double tilt, double out, double lw, double glow) {
  const Vec2 up = Vec2::from_angle(-M_PI / 2 + tilt);
  const Vec2 foot = grip - up * std::min(0.5, std::max(0.0, -grip.y) / std::max(0.3, -up.y) * 0.98);
  const Vec2 top = grip + up * std::min(0.66, 0.94 + grip.y);
  capsule(cr, foot, top, 0.028, d.staff, lw);
  const Vec2 hook = top + Vec2{out * 0.1, 0.02};
  cairo_move_to(cr, top.x, top.y);
  cairo_curve_to(cr, top.x, top.y - 0.04, hook.x, hook.y - 0.05, hook.x, hook.y);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, 0.028 + lw * 2);
  cairo_stroke_preserve(cr);
  Ink::set(cr, d.staff);
  cairo_set_line_width(cr, 0.02);
  cairo_stroke(cr);
  const Vec2 lamp = hook + Vec2{0, 0.1};
  cairo_move_to(cr, hook.x, hook.y);
  cairo_line_to(cr, lamp.x, lamp.y - 0.05);
  Ink::set(cr, Ink::INK);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  Ink::glow(cr, lamp.x, lamp.y, 0.09 + 0.03 * glow, Ink::LAMP, 0.5 + 0.2 * glow);
  Ink::ellipse(cr, lamp, 0.04, 0.052);
  Ink::fill_lit(cr, {1, 0.96, 0.76, 1}, {1, 0.66, 0.3, 1}, lamp.y - 0.05, lamp.y + 0.05);
  Ink::outline(cr, lw * 0.8);
  cairo_move_to(cr, lamp.x - 0.04, lamp.y - 0.05);
  cairo_line_to(cr, lamp.x + 0.04, lamp.y - 0.05);
  Ink::outline(cr, lw);
}

void body(cairo_t* cr, int f, int stage) {
  const Design d = design(stage);
  const double lw = 0.02;
  const int row = f / 4;
  const bool side = row == 2 || f >= 12;
  const bool back = row == 1;
  const double step = (row < 3) ? std::sin((f % 4) * M_PI / 2) : 0.0;
  const bool windup = f == 12;
  const bool strike = f == 13 || f == 14;
  const bool dodge = f == 15;
  const double lean = dodge ? 0.45 : (windup ? -0.1 : (strike ? 0.16 + 0.06 * (f == 14) : 0.0));
  const double crouch = dodge ? 0.72 : (f == 14 ? 0.92 : 1.0);
  const Vec2 lamp_hand = hand(f, 1);

  if (stage >= 2) Ink::glow(cr, 0, -0.5, 0.5, d.glow, 0.08 + 0.04 * stage);

  // The staff stands behind the body when seen from behind, in front otherwise.
  const double tilt = dodge ? -0.7 : (strike ? 0.2 : (windup ? -0.25 : 0.04 * step));
  const auto the_staff = [&] { staff(cr, d, lamp_hand, tilt, side || !back ? 1.0 : -1.0, lw, strike ? 1.0 : 0.4); };
  if (back) the_staff();

  cairo_save(cr);
  cairo_scale(cr, 1, crouch);
  cairo_rotate(cr, lean);

  // The scarf's long end streams behind: to the left of a front view (as on the portrait), behind the back of
  // a side view, down the back seen from behind.
  const double flutter = 0.04 * std::sin(f * 1.3);
  if (!back) {
    const Vec2 neck = {side ? -0.02 : -0.04, -0.74};
    const Vec2 tip = side ? Vec2{-0.38, -0.62 + flutter} : Vec2{-0.3, -0.58 + flutter};
    Ink::brush(cr, neck, neck.lerp(tip, 0.5) + Vec2{0, -0.06}, tip, 0.1, d.scarf);
  }

  // Legs in boots: striding on the walks, planted for the strikes, tucked for the dodge.
  for (int s = 0; s < 2; ++s) {
    const double sign = s == 0 ? -1 : 1;
    const Vec2 hip = {side ? 0.02 : sign * 0.07, -0.34};
    Vec2 foot = {hip.x + (side ? sign * 0.16 * step : 0), side ? -std::max(0.0, sign * step) * 0.05 : 0.0};
    if (!side && (f % 2) && s == (f % 4 == 1 ? 0 : 1)) foot.y = -0.05;
    if (strike || windup) foot.x = hip.x + sign * 0.13;
    if (dodge) foot = {hip.x + sign * 0.2 - 0.1, -0.05};
    capsule(cr, hip, foot + Vec2{0, -0.04}, 0.08, Ink::darker(d.cloak, s == 0 ? 0.4 : 0.2), lw);
    Ink::ellipse(cr, foot + Vec2{side ? 0.03 : 0.0, -0.02}, 0.065, 0.04);
    Ink::part(cr, d.boot, foot.y - 0.06, foot.y, lw * 0.8);
  }

  // The cloak: a bell from the shoulders to below the knees, hemmed in teal.
  const double hem = -0.2;
  const double sway = side ? -0.05 * step - 0.04 : 0.02 * step;
  cairo_move_to(cr, -0.14, -0.76);
  cairo_line_to(cr, 0.14, -0.76);
  cairo_curve_to(cr, 0.22, -0.6, 0.26 + sway, -0.4, 0.28 + sway, hem);
  cairo_line_to(cr, 0.12, hem + 0.03);
  cairo_line_to(cr, -0.02, hem - 0.01);
  cairo_line_to(cr, -0.14, hem + 0.03);
  cairo_line_to(cr, -0.28 + sway, hem);
  cairo_curve_to(cr, -0.26 + sway, -0.4, -0.22, -0.6, -0.14, -0.76);
  cairo_close_path(cr);
  Ink::part(cr, d.cloak, -0.76, hem, lw);
  Ink::brush(cr, {-0.28 + sway, hem}, {0.0, hem + 0.025}, {0.28 + sway, hem}, 0.045, d.trim, 0.95);
  for (int i = 0; i < 3; ++i) {
    const double x = -0.12 + 0.12 * i;
    Ink::brush(cr, {x * 0.6, -0.7}, {x * 0.9 + sway * 0.5, -0.45}, {x * 1.3 + sway, hem + 0.02}, 0.018, Ink::INK, 0.35);
  }
  if (stage >= 1) Ink::brush(cr, {0.0, -0.74}, {side ? 0.05 : 0.0, -0.5}, {0.0, hem}, 0.03, d.glow, 0.7);
  if (stage >= 2) {
    for (int i = 0; i < 3; ++i) Ink::glow(cr, -0.12 + i * 0.12, -0.36, 0.05, d.glow, 0.5);
  }
  if (stage >= 3) {
    // The mantle of the last stage: a short cape of light over the shoulders.
    cairo_move_to(cr, -0.2, -0.74);
    cairo_curve_to(cr, -0.1, -0.8, 0.1, -0.8, 0.2, -0.74);
    cairo_line_to(cr, 0.24, -0.56);
    cairo_curve_to(cr, 0.1, -0.6, -0.1, -0.6, -0.24, -0.56);
    cairo_close_path(cr);
    Ink::part(cr, Ink::mix(d.cloak, d.glow, 0.45), -0.8, -0.56, lw);
  }
  if (back) Ink::brush(cr, {0.0, -0.74}, {0.05, -0.56}, {0.02, -0.42}, 0.1, d.scarf);

  // Arms reach the hand points of the pose rules (undone by the lean so the hands land where the rules say).
  cairo_save(cr);
  cairo_rotate(cr, -lean);
  cairo_scale(cr, 1, 1 / crouch);
  for (int s = 0; s < 2; ++s) {
    const Vec2 h = hand(f, s);
    const Vec2 shoulder = Vec2{s == 0 ? -0.13 : 0.13, -0.72 * crouch}.rotated(lean);
    capsule(cr, shoulder, h, 0.07, Ink::darker(d.cloak, s == 0 ? 0.25 : 0.05), lw);
    cairo_arc(cr, h.x, h.y, 0.035, 0, 2 * M_PI);
    Ink::part(cr, d.skin, h.y - 0.04, h.y + 0.04, lw * 0.6);
  }
  cairo_restore(cr);

  // The hood, its point falling back, and the face in its shadow.
  const Vec2 head = {side ? 0.03 : 0.0, -0.86};
  const double tip_x = side ? -0.14 : -0.1;
  cairo_move_to(cr, head.x - 0.13, head.y + 0.12);
  cairo_curve_to(cr, head.x - 0.17, head.y - 0.06, head.x - 0.1, head.y - 0.15, head.x + tip_x, head.y - 0.24);
  cairo_curve_to(cr, head.x + 0.0, head.y - 0.2, head.x + 0.17, head.y - 0.08, head.x + 0.13, head.y + 0.12);
  cairo_close_path(cr);
  Ink::part(cr, d.hood, head.y - 0.24, head.y + 0.12, lw);
  if (!back) {
    const double fx = side ? 0.06 : 0.0;
    Ink::ellipse(cr, head + Vec2{fx, 0.0}, side ? 0.075 : 0.095, 0.095);
    Ink::set(cr, Ink::INK, 0.9);
    cairo_fill(cr);
    Ink::ellipse(cr, head + Vec2{fx + (side ? 0.015 : 0.0), 0.02}, side ? 0.05 : 0.066, 0.068);
    Ink::fill_lit(cr, d.skin, Ink::darker(d.skin, 0.25), head.y - 0.05, head.y + 0.09);
    cairo_new_path(cr);
    const int eyes = side ? 1 : 2;
    for (int i = 0; i < eyes; ++i) {
      const double ex = side ? head.x + 0.1 : head.x - 0.03 + 0.06 * i;
      Ink::ellipse(cr, {ex, head.y + 0.015}, 0.011, 0.015);
      Ink::set(cr, Ink::INK);
      cairo_fill(cr);
    }
  } else {
    Ink::brush(cr, head + Vec2{-0.06, -0.12}, head + Vec2{0.0, -0.02}, head + Vec2{0.04, 0.1}, 0.02, Ink::INK, 0.4);
  }
  // Lamplight on the hood's rim on the lamp's side.
  Ink::brush(cr, head + Vec2{0.06, -0.18}, head + Vec2{0.14, -0.1}, head + Vec2{0.13, 0.06}, 0.02, Ink::LAMP,
             back ? 0.2 : 0.45);
  cairo_restore(cr);

  if (!back) the_staff();
  if (dodge) {
    for (int i = 0; i < 3; ++i) {
      Ink::brush(cr, {-0.38 - 0.08 * i, -0.3 - 0.14 * i}, {-0.16, -0.35 - 0.12 * i}, {0.04, -0.32 - 0.1 * i}, 0.03,
                 Ink::SHADOW, 0.5 - 0.12 * i);
    }
  }
}

void part_path(cairo_t* cr, const TravelerPart& p) {
  const auto& q = p.points;
  switch (p.form) {
    case TravelerPart::Form::ellipse:
      Ink::ellipse(cr, q[0], q[1].x, q[1].y);
      break;
    case TravelerPart::Form::capsule: {
      const Vec2 dir = (q[1] - q[0]).normalized();
      const Vec2 n = Vec2{-dir.y, dir.x} * q[2].x;
      cairo_move_to(cr, q[0].x + n.x, q[0].y + n.y);
      cairo_line_to(cr, q[1].x + n.x, q[1].y + n.y);
      cairo_line_to(cr, q[1].x - n.x, q[1].y - n.y);
      cairo_line_to(cr, q[0].x - n.x, q[0].y - n.y);
      cairo_close_path(cr);
      break;
    }
    case TravelerPart::Form::polygon:
      for (size_t i = 0; i < q.size(); ++i) {
        if (i == 0)
          cairo_move_to(cr, q[i].x, q[i].y);
        else
          cairo_line_to(cr, q[i].x, q[i].y);
      }
      cairo_close_path(cr);
      break;
  }
}

}  // namespace

void TravelerPainter::frame(cairo_t* cr, int frame, int stage) {
  body(cr, std::clamp(frame, 0, 15), stage);
}

Rect TravelerPainter::extent(int frame, int stage) {
  constexpr double M = 100.0;
  constexpr int W = 400;
  constexpr int H = 300;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, W / 2.0, H * 0.8);
  cairo_scale(cr, M, M);
  body(cr, std::clamp(frame, 0, 15), stage);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int x0 = W, y0 = H, x1 = -1, y1 = -1;
  for (int y = 0; y < H; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < W; ++x) {
      if ((row[x] >> 24) < 3) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  cairo_surface_destroy(s);
  if (x1 < 0) return {};
  return {(x0 - W / 2.0) / M, (y0 - H * 0.8) / M, (x1 + 1 - x0) / M, (y1 + 1 - y0) / M};
}

void TravelerPainter::portrait(cairo_t* cr) {
  // The backdrop: a dark lamplit wash that the outline cuts away.
  const SheetSize size = Contour::SOURCE_SIZE;
  cairo_rectangle(cr, 0, 0, size.w, size.h);
  Ink::fill_lit(cr, {0.1, 0.13, 0.17, 1}, {0.04, 0.05, 0.07, 1}, 0, size.h);
  cairo_new_path(cr);
  Ink::glow(cr, 600, 220, 520, Ink::LAMP, 0.12);

  const Design d = design(0);
  const Rect r = Contour::REGION;
  cairo_save(cr);
  cairo_translate(cr, r.x, r.y);
  // Clip to the traced outline so the painted figure is exactly what the game cuts out.
  const auto& outline = Contour::polygons()[0];
  for (size_t i = 0; i < outline.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, outline[i].x, outline[i].y);
    else
      cairo_line_to(cr, outline[i].x, outline[i].y);
  }
  cairo_close_path(cr);
  cairo_clip(cr);
  Ink::set(cr, Ink::darker(d.cloak, 0.5));
  cairo_paint(cr);
  for (const auto& p : TravelerShape::parts()) {
    part_path(cr, p);
    switch (p.kind) {
      case TravelerPart::Kind::scarf: {
        Ink::part(cr, d.scarf, 160, 240, 5);
        for (int i = 0; i < 3; ++i)
          Ink::brush(cr, {180.0 - 10 * i, 172.0 + 10 * i}, {120.0, 190.0 + 8 * i}, {50.0 + 10 * i, 218.0}, 4, Ink::INK,
                     0.3);
        break;
      }
      case TravelerPart::Kind::cloak: {
        // Lit like the sprites: only a touch lighter at the shoulders, the colour held down to the hem.
        Ink::fill_lit(cr, Ink::lighter(d.cloak, 0.1), Ink::darker(d.cloak, 0.35), 150, 480);
        Ink::outline(cr, 6);
        // Folds of the cloak, its teal hem and a seam of the stage's light down the front.
        for (int i = 0; i < 5; ++i) {
          const double x = 170 + i * 42;
          Ink::brush(cr, {x + 10, 180}, {x - 5 + i * 4, 320}, {x - 20 + i * 10, 455}, 9, Ink::INK, 0.35);
        }
        Ink::brush(cr, {112, 462}, {260, 474}, {402, 448}, 18, d.trim, 0.95);
        Ink::brush(cr, {290, 170}, {320, 300}, {360, 420}, 26, Ink::LAMP, 0.12);
        break;
      }
      case TravelerPart::Kind::hood:
        Ink::fill_lit(cr, Ink::lighter(d.hood, 0.12), Ink::darker(d.hood, 0.25), 20, 180);
        Ink::outline(cr, 6);
        break;
      case TravelerPart::Kind::arm:
        Ink::part(cr, Ink::darker(d.cloak, 0.05), 190, 276, 5);
        break;
      case TravelerPart::Kind::staff:
        Ink::part(cr, d.staff, 36, 517, 4);
        break;
      case TravelerPart::Kind::lamp: {
        Ink::fill_lit(cr, {1, 0.96, 0.76, 1}, {1, 0.66, 0.3, 1}, 80, 160);
        Ink::outline(cr, 4);
        Ink::glow(cr, 430, 122, 70, Ink::LAMP, 0.55);
        break;
      }
      case TravelerPart::Kind::boot:
        Ink::part(cr, d.boot, 450, 517, 5);
        break;
    }
  }
  // The hand on the staff.
  Ink::ellipse(cr, {368, 262}, 18, 16);
  Ink::part(cr, d.skin, 246, 278, 4);
  // The hood's opening: a deep shadow around the face, which the lamp lights warm.
  Ink::ellipse(cr, {250, 116}, 46, 52);
  Ink::set(cr, {0.05, 0.06, 0.09, 1}, 0.95);
  cairo_fill(cr);
  Ink::ellipse(cr, {254, 122}, 32, 38);
  Ink::fill_lit(cr, d.skin, Ink::darker(d.skin, 0.3), 84, 160);
  Ink::outline(cr, 4);
  Ink::ellipse(cr, {254, 92}, 33, 13);
  Ink::set(cr, Ink::INK, 0.9);
  cairo_fill(cr);
  Ink::brush(cr, {262, 40}, {300, 70}, {298, 150}, 8, Ink::LAMP, 0.45);
  for (int i = 0; i < 2; ++i) {
    Ink::ellipse(cr, {242.0 + 26 * i, 120}, 4, 6);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
  }
  Ink::brush(cr, {246, 140}, {256, 144}, {266, 140}, 3, {0.5, 0.3, 0.28, 1});
  Ink::glow(cr, 400, 150, 220, Ink::LAMP, 0.18);
  // The shadow rising behind the traveler's shoulder: the companion that fights.
  Ink::glow(cr, 150, 200, 90, Ink::SHADOW, 0.2);
  cairo_restore(cr);
}
