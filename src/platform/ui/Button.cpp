#include "platform/ui/Button.h"

#include "platform/Canvas.h"

Button::Button() {
  mouse_filter = MouseFilter::stop;
  focusable = true;
  fills = {Color::hex("27424b"), Color::hex("31535e"), Color::hex("3a6270"), Color::hex("1d3239"),
           Color::hex("22292e")};
}

ButtonLook Button::look() const {
  if (disabled) return ButtonLook::disabled;
  if (pressed()) return ButtonLook::pressed;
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

void Button::draw(Canvas& canvas) const {
  const ButtonLook state = look();
  if (painter) {
    painter(canvas, *this, state);
    return;
  }
  canvas.fill_rect(Rect::from({}, rect.size()), fills[static_cast<size_t>(state)]);
  if (font == nullptr || text.empty()) return;
  const double width = font->measure(text, font_size);
  const double baseline = rect.h / 2.0 + font->ascent(font_size) / 2.0 - font_size * 0.1;
  Color color = text_color;
  if (state == ButtonLook::disabled) color.a *= 0.45;
  canvas.draw_text(*font, text, {(rect.w - width) / 2.0, baseline}, font_size, color);
}

void Button::pointer_up(Vec2, int, bool inside) {
  if (inside) activate();
}

bool Button::key(const InputEvent& event) {
  if (!event.pressed || event.repeat) return false;
  if (event.key != Key::enter && event.key != Key::keypad_enter && event.key != Key::space) return false;
  activate();
  return true;
}
