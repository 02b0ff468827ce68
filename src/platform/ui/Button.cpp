/*
 * Turns pointer, key and owner-driven presses into callbacks and paints the matching look. Hover,
 * press and focus are asked for at draw time; only the held flag is stored here. A release inside
 * and an accepted key both end in `activate`, where `on_pressed` runs.
 */
#include "platform/ui/Button.h"

#include "platform/Canvas.h"

Button::Button() {
  mouse_filter = MouseFilter::stop;
  focusable = true;
  // Listed in the order of `ButtonLook`, whose values index both arrays: reordering the enum would
  // swap colours.
  fills = {Color::hex("27424b"), Color::hex("31535e"), Color::hex("3a6270"), Color::hex("1d3239"),
           Color::hex("22292e")};
  const Color text = {0.94, 0.90, 0.82, 1.0};
  text_colors = {text, text, text, text, {text.r, text.g, text.b, 0.45}};
}

ButtonLook Button::look() const {
  if (disabled) return ButtonLook::disabled;
  if (pressed() || held_) return ButtonLook::pressed;
  if (focused()) return ButtonLook::focus;
  if (hovered()) return ButtonLook::hover;
  return ButtonLook::normal;
}

void Button::activate() {
  if (disabled || !on_pressed) return;
  // A copy runs, so the handler may drop this button (through a deferred rebuild) without pulling the function
  // out from under itself.
  const std::function<void()> handler = on_pressed;
  handler();
}

void Button::press_changed(bool down) {
  if (on_press_changed) {
    const std::function<void(bool)> handler = on_press_changed;
    handler(down);
  }
}

void Button::set_held(bool held) {
  if (held == held_) return;
  // Stored before the report, so a handler that asks for `look` already sees the new state.
  held_ = held;
  press_changed(held);
}

void Button::draw(Canvas& canvas) const {
  const ButtonLook state = look();
  if (painter) {
    painter(canvas, *this, state);
    return;
  }
  const Color fill = fills[static_cast<size_t>(state)];
  if (fill.a > 0.0) canvas.fill_rect(Rect::from({}, rect.size()), fill);
  if (font == nullptr || text.empty()) return;
  const double width = font->measure(text, font_size);
  const double box_w = rect.w - pad_left - pad_right;
  const double box_h = rect.h - pad_top - pad_bottom;
  // With no padding, a height of 40, an ascent of 16 and a font size of 17, the baseline is 20 + 8
  // - 1.7 = 26.3.
  const double baseline = pad_top + box_h / 2.0 + font->ascent(font_size) / 2.0 - font_size * 0.1;
  canvas.draw_text(*font, text, {pad_left + (box_w - width) * align, baseline}, font_size,
                   text_colors[static_cast<size_t>(state)]);
}

void Button::pointer_down(Vec2, int) {
  press_changed(true);
}

void Button::pointer_up(Vec2, int, bool inside) {
  // The end of the press is reported before the action, and also when the release falls outside
  // and nothing fires.
  press_changed(false);
  if (inside) activate();
}

void Button::pointer_cancel(int) {
  press_changed(false);
}

bool Button::key(const InputEvent& event) {
  // Repeats are refused, so holding Enter fires once.
  if (!event.pressed || event.repeat) return false;
  if (event.key != Key::enter && event.key != Key::keypad_enter && event.key != Key::space) return false;
  activate();
  return true;
}

void Button::focus_changed(bool focused) {
  if (on_focus_changed) {
    const std::function<void(bool)> handler = on_focus_changed;
    handler(focused);
  }
}

void Button::hover_changed(bool hovered) {
  if (on_hover_changed) {
    const std::function<void(bool)> handler = on_hover_changed;
    handler(hovered);
  }
}
