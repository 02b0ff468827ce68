#pragma once
// A pressable control with a text: it fires `on_pressed` when a press is released over it, or on Enter or Space
// while it has the focus. Its look follows its state (normal, hover, focus, pressed, disabled): flat boxes in
// `fills` and the text in `text_colors` by look, inside its padding, placed along the width by `align`; or a
// `painter` draws it whole. An owner that follows a touch itself (the interface root on a phone) shows the
// pressed look with `set_held`. Owners hear of focus, hover and press changes through the `on_*` functions.

#include <array>
#include <functional>
#include <string>

#include "base/Color.h"
#include "platform/Font.h"
#include "platform/ui/Control.h"

enum class ButtonLook { normal, hover, focus, pressed, disabled };

class Button : public Control {
 public:
  Button();

  // The look of the moment: disabled, else pressed (or held), else focused, else hovered, else normal.
  ButtonLook look() const;
  // Fires the button as a click would (nothing when disabled).
  void activate();
  // Shows (or stops showing) the pressed look for a press followed from outside the tree.
  void set_held(bool held);
  bool held() const { return held_; }
  // The same text colour in every look.
  void set_text_color(Color color) { text_colors.fill(color); }

  void draw(Canvas& canvas) const override;
  void pointer_down(Vec2 local, int pointer) override;
  void pointer_up(Vec2 local, int pointer, bool inside) override;
  void pointer_cancel(int pointer) override;
  bool key(const InputEvent& event) override;
  void focus_changed(bool focused) override;
  void hover_changed(bool hovered) override;

  std::string text;
  FontPtr font;
  double font_size = 17.0;
  std::array<Color, 5> text_colors;  // by look
  std::array<Color, 5> fills;        // by look; a clear fill draws nothing
  double pad_left = 0.0;             // the text's box inside the rectangle
  double pad_top = 0.0;
  double pad_right = 0.0;
  double pad_bottom = 0.0;
  double align = 0.5;  // where the text sits in its box: 0 left, 0.5 centred, 1 right
  std::function<void()> on_pressed;
  std::function<void(bool)> on_focus_changed;
  std::function<void(bool)> on_hover_changed;
  std::function<void(bool)> on_press_changed;
  std::function<void(Canvas&, const Button&, ButtonLook)> painter;

 private:
  void press_changed(bool down);

  bool held_ = false;
};
