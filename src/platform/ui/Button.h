#pragma once
// A pressable control with a text: it fires `on_pressed` when a press is released over it, or on Enter or Space
// while it has the focus. Its look follows its state (normal, hover, focus, pressed, disabled); `painter` draws it
// in the interface's skin, and without one it draws flat boxes in `fills` with its text centred.

#include <array>
#include <functional>
#include <string>

#include "platform/Font.h"
#include "platform/ui/Control.h"
#include "base/Color.h"

enum class ButtonLook { normal, hover, focus, pressed, disabled };

class Button : public Control {
 public:
  Button();

  // The look of the moment: disabled, else pressed, else focused, else hovered, else normal.
  ButtonLook look() const;
  // Fires the button as a click would (nothing when disabled).
  void activate();

  void draw(Canvas& canvas) const override;
  void pointer_up(Vec2 local, int pointer, bool inside) override;
  bool key(const InputEvent& event) override;

  std::string text;
  FontPtr font;
  double font_size = 17.0;
  Color text_color{0.94, 0.90, 0.82, 1.0};
  std::array<Color, 5> fills;  // by look
  std::function<void()> on_pressed;
  std::function<void(Canvas&, const Button&, ButtonLook)> painter;
};
