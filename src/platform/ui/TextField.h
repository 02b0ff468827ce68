#pragma once
// A one-line text field. While it has the focus the host's text input runs (so an input method and the on-screen
// keyboard serve it, and never the movement keys otherwise): typed text goes in at the caret, the input method's
// composition shows at the caret until it is committed, Backspace and Delete remove whole characters, the arrows,
// Home and End move the caret, Enter submits. Escape is left to the page.

#include <functional>
#include <string>

#include "platform/Font.h"
#include "platform/ui/Control.h"
#include "base/Color.h"

class TextField : public Control {
 public:
  TextField();

  // Replaces the text (cut to `max_length` characters, control characters dropped); the caret goes to the end.
  void set_text(const std::string& text);

  void draw(Canvas& canvas) const override;
  bool key(const InputEvent& event) override;
  bool text_input(const InputEvent& event);
  bool text(const InputEvent& event) override { return text_input(event); }
  void focus_changed(bool focused) override;

  std::string value;        // the committed text
  std::string composition;  // the input method's text in progress
  size_t caret = 0;         // a byte offset at a character boundary
  size_t max_length = 64;   // characters
  std::string placeholder;
  FontPtr font;
  double font_size = 15.0;
  Color color{0.94, 0.90, 0.82, 1.0};
  Color placeholder_color{0.66, 0.72, 0.74, 1.0};
  std::function<void(const std::string&)> on_changed;
  std::function<void(const std::string&)> on_submit;

 private:
  void insert(const std::string& text);
  void changed();
};
