/*
 * Paints the pause frame in layers on each draw: the ink wash, the tinted ribbon over it, then the
 * gold strokes and the diamond. The divider's height comes from two shifts that the dialog writes
 * after it creates the frame. Press and focus changes only swap the tint, which the next draw
 * reads.
 */
#include "hud/PauseMenu.h"

#include <array>

#include "hud/Paint.h"
#include "platform/Canvas.h"

namespace {

Color faded(Color c, double a) {
  return {c.r, c.g, c.b, c.a * a};
}

// A stroke of 12 equal segments whose opacity ramps toward its end (`rising`) or away from its start.
void ramp(Canvas& canvas, Vec2 from, Vec2 to, bool rising) {
  for (int i = 0; i < 12; ++i) {
    // Rising runs from 1/12 up to full, falling from full down to 1/12.
    const double opacity = rising ? (i + 1) / 12.0 : 1.0 - i / 12.0;
    const Vec2 a = from + (to - from) * (i / 12.0);
    const Vec2 b = from + (to - from) * ((i + 1) / 12.0);
    canvas.draw_line(a, b, faded(PauseMenu::STROKE, opacity), 1.5);
  }
}

}  // namespace

PauseMenu::PauseMenu(Paint& paint) : paint_(paint) {
  mouse_filter = MouseFilter::ignore;
  rect = Rect::from({}, SIZE);
}

void PauseMenu::set_ribbon_state(bool pressed, bool focused) {
  // A press wins over focus, so a focused entry still darkens while held.
  if (pressed)
    ribbon_tint = {0.88, 0.9, 0.94, 1.0};
  else if (focused)
    ribbon_tint = {1.05, 1.04, 1.02, 1.0};
  else
    ribbon_tint = {};
}

void PauseMenu::draw(Canvas& canvas) const {
  const Picture& ink = paint_.pause_ink(canvas);
  if (ink.valid()) canvas.draw_picture(ink, {-32, -48, 824, 596});
  const Picture& ribbon = paint_.pause_ribbon();
  if (ribbon.valid()) canvas.draw_picture(ribbon, {56, 53, 648, 236}, ribbon_tint);
  ramp(canvas, {220, 63}, {284, 63}, true);
  // The divider sits between the second and third rows, wherever the dialog put them.
  const double d = 350.0 + (row_shift + last_row_shift) / 2.0;
  // With no shifts d is 350; shifts of 40 and 60 put it at 400.
  ramp(canvas, {255, d}, {365, d}, true);
  ramp(canvas, {476, 63}, {540, 63}, false);
  ramp(canvas, {395, d}, {505, d}, false);
  canvas.draw_line({415, 267 + row_shift}, {415, 310 + row_shift}, faded(STROKE, 0.84), 1.1);
  const std::array<Vec2, 4> diamond = {Vec2{380, d - 5}, Vec2{385, d}, Vec2{380, d + 5}, Vec2{375, d}};
  canvas.draw_polyline(diamond, STROKE, 1.6, true, true);
}
