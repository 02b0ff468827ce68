#pragma once
// The pages' text colours: body text, secondary text, headings with warnings and selections, values with notices.
// Shared by the interface root, the widget kit and every page. They are not the skin's colours of the same names
// (`InkSkin`), nor the battle overlay's: each set is tuned for what it is drawn over.

#include "base/Color.h"

struct PageColors {
  static constexpr Color CREAM = Color::hex("efe6d1");
  static constexpr Color DIM = Color::hex("a9b8bc");
  static constexpr Color GOLD = Color::hex("d6b57c");
  static constexpr Color CYAN = Color::hex("84dbd0");
};
