/*
 * Maps a pointer position or an arrow key to a number between two bounds. Both go through
 * `set_value`, which clamps, snaps and reports a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

Slider::Slider() {
  mouse_filter = MouseFilter::stop;
  focusable = true;
}

double Slider::ratio() const {
  const double span = maximum - minimum;
  return span > 0.0 ? (value - minimum) / span : 0.0;
}

void Slider::set_value(double next) {
  if (!std::isfinite(next)) return;
  next = std::clamp(next, minimum, maximum);
  // Steps count from the minimum. From 0 to 10 in steps of 4, 9 snaps to 8, while 10 rounds to 12
  // and is clamped back to 10, so the maximum stays reachable.
  if (step > 0.0) next = std::clamp(minimum + std::round((next - minimum) / step) * step, minimum, maximum);
  if (next == value) return;
  value = next;
  if (on_changed) {
    const std::function<void(double)> handler = on_changed;
    handler(value);
  }
}

void Slider::pointer_down(Vec2 local, int) {
  if (rect.w > 0.0) set_value(minimum + (maximum - minimum) * std::clamp(local.x / rect.w, 0.0, 1.0));
}

void Slider::pointer_move(Vec2 local, int pointer) { pointer_down(local, pointer); }

bool Slider::key(const InputEvent& event) {
  if (!event.pressed || (event.key != Key::left && event.key != Key::right)) return false;
  // At least one full step, since a smaller move could round back to the same value. Repeats are
  // accepted, so a held arrow keeps moving.
  const double amount = step > 0.0 ? std::max(step, key_step * (maximum - minimum)) : key_step * (maximum - minimum);
  set_value(value + (event.key == Key::left ? -amount : amount));
  return true;
}

void Slider::draw(Canvas& canvas) const {
  if (painter) {
    painter(canvas, *this);
    return;
  }
  const double mid = rect.h / 2.0;
  canvas.fill_rect({0.0, mid - 2.0, rect.w, 4.0}, Color::hex("31535e"));
  canvas.fill_rect({0.0, mid - 2.0, rect.w * ratio(), 4.0}, Color::hex("84dbd0"));
  canvas.fill_circle({rect.w * ratio(), mid}, std::min(rect.h / 2.0, 10.0),
                     focused() ? Color::hex("d6b57c") : Color::hex("efe6d1"));
}
