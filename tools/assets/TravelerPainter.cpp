#include "TravelerPainter.h"

#include <algorithm>
#include <cmath>

#include "Ink.h"
#include "world/logic/Contour.h"
#include "world/logic/HeroPose.h"
#include "world/logic/TravelerShape.h"

namespace {

constexpr double UNITS = 39.0;  // the drawn height of a hero frame in view units

struct Stage {
  Color cloak, trim, scarf, glow;
};

Stage stage_look(int stage) {
  switch (stage) {
    case 1: return {{0.2, 0.26, 0.34, 1}, {0.52, 0.86, 0.82, 1}, {0.78, 0.42, 0.3, 1}, {0.52, 0.86, 0.82, 1}};
    case 2: return {{0.16, 0.17, 0.28, 1}, {0.62, 0.5, 0.9, 1}, {0.7, 0.3, 0.34, 1}, {0.7, 0.6, 1.0, 1}};
    case 3: return {{0.1, 0.1, 0.16, 1}, {0.84, 0.71, 0.49, 1}, {0.78, 0.24, 0.26, 1}, {0.62, 0.95, 1.0, 1}};
    default: return {{0.3, 0.33, 0.38, 1}, {0.62, 0.58, 0.5, 1}, {0.72, 0.46, 0.32, 1}, {1.0, 0.78, 0.42, 1}};
  }
}

void limb(cairo_t* cr, Vec2 a, Vec2 b, double w, const Color& c, double lw) {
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
Vec2 hand(int frame, int side) { return HeroPose::socket(frame, side) / UNITS; }

void body(cairo_t* cr, int f, int stage) {
  const Stage s = stage_look(stage);
  const double lw = 0.022;
  const int row = f / 4;
  const bool sideways = row == 2 || f >= 12;
  const bool back = row == 1;
  const double step = (row < 3) ? std::sin((f % 4) * M_PI / 2) : 0.0;
  const bool strike = f == 13 || f == 14;
  const bool dodge = f == 15;
  const double lean = dodge ? 0.45 : (f == 12 ? -0.12 : (strike ? 0.18 + 0.06 * (f == 14) : 0.0));
  const double crouch = dodge ? 0.72 : (f == 14 ? 0.92 : 1.0);

  if (stage >= 2) Ink::glow(cr, 0, -0.5, 0.55, s.glow, 0.1 + 0.05 * stage);
  cairo_save(cr);
  cairo_scale(cr, 1, crouch);
  cairo_rotate(cr, lean);

  // Legs: a stride on the walk rows, planted for strikes, tucked for the dodge.
  const double stride = sideways ? 0.16 * step : 0.05 * step;
  for (int side = 0; side < 2; ++side) {
    const double sign = side == 0 ? -1 : 1;
    Vec2 hip = {sideways ? 0.02 : sign * 0.07, -0.36};
    Vec2 foot = {hip.x + (sideways ? sign * stride : 0), -std::max(0.0, sign * step) * 0.05};
    if (!sideways) foot.y = -(side == (f % 4 == 1 ? 0 : 1) && (f % 2) ? 0.05 : 0.0);
    if (strike || f == 12) foot.x = hip.x + sign * 0.13;
    if (dodge) foot = {hip.x + sign * 0.2 - 0.1, -0.05};
    const Color leg = Ink::darker(s.cloak, side == 0 ? 0.35 : 0.15);
    limb(cr, hip, foot, 0.075, leg, lw);
    Ink::ellipse(cr, foot + Vec2{sideways ? 0.03 : 0, 0}, 0.06, 0.03);
    Ink::part(cr, Ink::darker(s.cloak, 0.5), foot.y - 0.03, foot.y + 0.03, lw * 0.7);
  }

  // The scarf trails behind the direction of travel.
  const double trail = sideways ? -1.0 : 0.0;
  const double flutter = 0.04 * std::sin(f * 1.3);
  if (!back) {
    Ink::brush(cr, {0.02, -0.72}, {0.22 * (trail ? -1 : 1) * (trail ? 1 : 0.6) + 0.18 * trail, -0.66 + flutter},
               {0.36 * trail + (trail ? 0 : 0.16), -0.56 + flutter * 2}, 0.09, s.scarf);
  }

  // Cloak: a bell from the shoulders to the knees, hemmed in the stage's trim.
  const double hem = -0.24;
  const double sway = sideways ? -0.05 * step - 0.04 : 0.02 * step;
  cairo_move_to(cr, -0.15, -0.76);
  cairo_line_to(cr, 0.15, -0.76);
  cairo_curve_to(cr, 0.22, -0.6, 0.25 + sway, -0.4, 0.27 + sway, hem);
  cairo_line_to(cr, 0.1, hem + 0.03);
  cairo_line_to(cr, -0.02, hem - 0.01);
  cairo_line_to(cr, -0.14, hem + 0.03);
  cairo_line_to(cr, -0.27 + sway, hem);
  cairo_curve_to(cr, -0.25 + sway, -0.4, -0.22, -0.6, -0.15, -0.76);
  cairo_close_path(cr);
  Ink::part(cr, s.cloak, -0.76, hem, lw);
  Ink::brush(cr, {-0.27 + sway, hem}, {0.0, hem + 0.02}, {0.27 + sway, hem}, 0.035, s.trim, 0.9);
  if (stage >= 1) {
    // Growth shows in the cloak: a line of shadow light down the front, runes at stage 2, a mantle at stage 3.
    Ink::brush(cr, {0.0, -0.74}, {sideways ? 0.06 : 0.0, -0.5}, {0.0, hem}, 0.03, s.trim, 0.7);
    if (stage >= 2) {
      for (int i = 0; i < 3; ++i) {
        Ink::glow(cr, -0.12 + i * 0.12, -0.38, 0.05, s.glow, 0.5);
      }
    }
    if (stage >= 3) {
      for (int i = 0; i < 4; ++i) {
        const double x = -0.2 + i * 0.13;
        Ink::brush(cr, {x, -0.78}, {x * 1.4 - 0.05, -0.92 - 0.04 * (i % 2)}, {x * 1.8 - 0.1, -1.02}, 0.03, s.glow, 0.55);
      }
    }
  }
  if (back) {
    Ink::brush(cr, {0.0, -0.74}, {0.05, -0.55}, {0.02, -0.4}, 0.1, s.scarf);
  }

  // Arms reach the hand points of the pose rules (undone by the lean so the hands land where the rules say).
  cairo_save(cr);
  cairo_rotate(cr, -lean);
  cairo_scale(cr, 1, 1 / crouch);
  for (int side = 0; side < 2; ++side) {
    const Vec2 h = hand(f, side);
    const Vec2 shoulder = Vec2{side == 0 ? -0.13 : 0.13, -0.72 * crouch}.rotated(lean);
    const Color arm = Ink::darker(s.cloak, side == 0 ? 0.25 : 0.05);
    limb(cr, shoulder, h, 0.065, arm, lw);
    cairo_arc(cr, h.x, h.y, 0.035, 0, 2 * M_PI);
    Ink::part(cr, {0.88, 0.78, 0.66, 1}, h.y - 0.04, h.y + 0.04, lw * 0.6);
    if (strike && side == 1) Ink::glow(cr, h.x, h.y, 0.12, Ink::SHADOW, 0.55);
  }
  cairo_restore(cr);

  // Hood and face.
  const Vec2 head = {sideways ? 0.03 : 0.0, -0.86};
  cairo_move_to(cr, head.x - 0.13, head.y + 0.12);
  cairo_curve_to(cr, head.x - 0.17, head.y - 0.06, head.x - 0.1, head.y - 0.17, head.x + (sideways ? -0.06 : 0.0),
                 head.y - 0.2);
  cairo_curve_to(cr, head.x + 0.1, head.y - 0.17, head.x + 0.17, head.y - 0.06, head.x + 0.13, head.y + 0.12);
  cairo_close_path(cr);
  Ink::part(cr, Ink::mix(s.cloak, s.trim, 0.15), head.y - 0.2, head.y + 0.12, lw);
  if (!back) {
    const double fx = sideways ? 0.05 : 0.0;
    Ink::ellipse(cr, head + Vec2{fx, 0.01}, sideways ? 0.07 : 0.085, 0.085);
    Ink::set(cr, {0.86, 0.76, 0.64, 1});
    cairo_fill_preserve(cr);
    Ink::outline(cr, lw * 0.6);
    // Hair shadow under the hood and the eyes that catch the lamp.
    Ink::ellipse(cr, head + Vec2{fx, -0.06}, 0.09, 0.035);
    Ink::set(cr, Ink::INK, 0.85);
    cairo_fill(cr);
    const int eyes = sideways ? 1 : 2;
    for (int i = 0; i < eyes; ++i) {
      const double ex = sideways ? head.x + 0.08 : head.x - 0.035 + 0.07 * i;
      Ink::ellipse(cr, {ex, head.y + 0.01}, 0.012, 0.016);
      Ink::set(cr, Ink::INK);
      cairo_fill(cr);
    }
  }
  // The small lamp at the belt: the traveler's own light.
  const Vec2 belt = {sideways ? -0.1 : 0.12, -0.42};
  Ink::glow(cr, belt.x, belt.y, 0.12, s.glow, 0.45);
  Ink::ellipse(cr, belt, 0.03, 0.04);
  Ink::set(cr, Ink::lighter(s.glow, 0.4));
  cairo_fill(cr);
  cairo_restore(cr);
  if (dodge) {
    for (int i = 0; i < 3; ++i) {
      Ink::brush(cr, {-0.35 - 0.1 * i, -0.3 - 0.15 * i}, {-0.15, -0.35 - 0.12 * i}, {0.05, -0.32 - 0.1 * i}, 0.03,
                 Ink::SHADOW, 0.5 - 0.12 * i);
    }
  }
}

void part_path(cairo_t* cr, const TravelerPart& p) {
  const auto& q = p.points;
  switch (p.form) {
    case TravelerPart::Form::ellipse: Ink::ellipse(cr, q[0], q[1].x, q[1].y); break;
    case TravelerPart::Form::capsule: {
      const Vec2 d = (q[1] - q[0]).normalized();
      const Vec2 n = Vec2{-d.y, d.x} * q[2].x;
      cairo_move_to(cr, q[0].x + n.x, q[0].y + n.y);
      cairo_line_to(cr, q[1].x + n.x, q[1].y + n.y);
      cairo_line_to(cr, q[1].x - n.x, q[1].y - n.y);
      cairo_line_to(cr, q[0].x - n.x, q[0].y - n.y);
      cairo_close_path(cr);
      break;
    }
    case TravelerPart::Form::polygon:
      for (size_t i = 0; i < q.size(); ++i) {
        if (i == 0) cairo_move_to(cr, q[i].x, q[i].y);
        else cairo_line_to(cr, q[i].x, q[i].y);
      }
      cairo_close_path(cr);
      break;
  }
}

}  // namespace

void TravelerPainter::frame(cairo_t* cr, int frame, int stage) { body(cr, std::clamp(frame, 0, 15), stage); }

void TravelerPainter::portrait(cairo_t* cr) {
  // The backdrop: a dark lamplit wash that the outline cuts away.
  const SheetSize size = Contour::SOURCE_SIZE;
  cairo_rectangle(cr, 0, 0, size.w, size.h);
  Ink::fill_lit(cr, {0.1, 0.13, 0.17, 1}, {0.04, 0.05, 0.07, 1}, 0, size.h);
  cairo_new_path(cr);
  Ink::glow(cr, 600, 220, 520, Ink::LAMP, 0.12);
  for (int i = 0; i < 9; ++i) {
    Ink::brush(cr, {800.0 + i * 100, 100.0 + 60 * (i % 3)}, {900.0 + i * 90, 400}, {850.0 + i * 100, 800}, 30,
               {0.14, 0.18, 0.22, 1}, 0.6);
  }

  const Rect r = Contour::REGION;
  cairo_save(cr);
  cairo_translate(cr, r.x, r.y);
  // Clip to the traced outline so the painted figure is exactly what the game cuts out.
  const auto& outline = Contour::polygons()[0];
  for (size_t i = 0; i < outline.size(); ++i) {
    if (i == 0) cairo_move_to(cr, outline[i].x, outline[i].y);
    else cairo_line_to(cr, outline[i].x, outline[i].y);
  }
  cairo_close_path(cr);
  cairo_clip(cr);
  // A dark ground under the whole cut, so closed gaps read as cloak shadow.
  Ink::set(cr, {0.07, 0.08, 0.11, 1});
  cairo_paint(cr);
  const Stage s = stage_look(1);
  for (const auto& p : TravelerShape::parts()) {
    part_path(cr, p);
    switch (p.kind) {
      case TravelerPart::Kind::scarf: Ink::part(cr, s.scarf, 160, 240, 5); break;
      case TravelerPart::Kind::cloak: {
        Ink::part(cr, s.cloak, 150, 480, 6);
        // Folds of the cloak and the trim of the hem.
        for (int i = 0; i < 5; ++i) {
          const double x = 170 + i * 42;
          Ink::brush(cr, {x + 10, 180}, {x - 5 + i * 4, 320}, {x - 20 + i * 10, 455}, 9, Ink::INK, 0.45);
        }
        Ink::brush(cr, {112, 462}, {260, 470}, {402, 448}, 14, s.trim, 0.9);
        Ink::brush(cr, {236, 170}, {244, 320}, {250, 455}, 8, s.trim, 0.6);
        break;
      }
      case TravelerPart::Kind::hood: {
        Ink::part(cr, Ink::mix(s.cloak, s.trim, 0.12), 20, 180, 6);
        break;
      }
      case TravelerPart::Kind::arm: Ink::part(cr, Ink::darker(s.cloak, 0.1), 190, 276, 5); break;
      case TravelerPart::Kind::staff: Ink::part(cr, {0.42, 0.3, 0.2, 1}, 36, 517, 4); break;
      case TravelerPart::Kind::lamp: {
        Ink::fill_lit(cr, {1, 0.95, 0.72, 1}, {1, 0.62, 0.26, 1}, 80, 160);
        Ink::outline(cr, 4);
        Ink::glow(cr, 430, 122, 70, Ink::LAMP, 0.55);
        break;
      }
      case TravelerPart::Kind::boot: Ink::part(cr, {0.16, 0.14, 0.14, 1}, 450, 517, 5); break;
    }
  }
  // The hood's opening: a deep shadow around the face, which the lamp lights warm.
  Ink::ellipse(cr, {250, 116}, 46, 52);
  Ink::set(cr, {0.05, 0.06, 0.09, 1}, 0.95);
  cairo_fill(cr);
  Ink::ellipse(cr, {252, 122}, 32, 38);
  Ink::fill_lit(cr, {0.95, 0.82, 0.68, 1}, {0.62, 0.48, 0.42, 1}, 80, 160);
  Ink::outline(cr, 4);
  Ink::ellipse(cr, {252, 92}, 33, 13);
  Ink::set(cr, Ink::INK, 0.9);
  cairo_fill(cr);
  // Lamplight catching the hood's rim on the lamp side.
  Ink::brush(cr, {262, 40}, {300, 70}, {298, 150}, 8, Ink::LAMP, 0.45);
  for (int i = 0; i < 2; ++i) {
    Ink::ellipse(cr, {240.0 + 26 * i, 120}, 4, 6);
    Ink::set(cr, Ink::INK);
    cairo_fill(cr);
  }
  Ink::brush(cr, {244, 140}, {254, 144}, {264, 140}, 3, {0.5, 0.3, 0.28, 1});
  // Lamplight on the lamp side of the figure.
  Ink::glow(cr, 400, 150, 220, Ink::LAMP, 0.18);
  // The shadow rising behind the traveler's shoulder: the companion that fights.
  Ink::glow(cr, 150, 200, 90, Ink::SHADOW, 0.2);
  cairo_restore(cr);
}
