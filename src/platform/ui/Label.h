#pragma once
// A text that measures itself and, when asked, wraps to its width: Chinese text may break between any two
// characters, Latin words stay whole unless one alone is wider than the line, and closing punctuation never starts
// a line. Explicit newlines always break. The lines start at the top or are centred in the height; with `snap`
// each line's start lands on a whole pixel of the target at any scale, so text never sits on half pixels. Takes no
// pointer.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Font.h"
#include "platform/ui/Control.h"
#include "base/Color.h"

class Label : public Control {
 public:
  enum class Align { left, center, right };

  Label();

  // The lines as drawn: wrapped to the width when `wrap` is set.
  std::vector<std::string> lines() const;
  // The size the text needs: its widest line and its lines' height.
  Vec2 measure() const;
  void draw(Canvas& canvas) const override;

  // Breaks text into lines no wider than `width` by a measure of a line's width.
  static std::vector<std::string> wrap_text(std::string_view text, double width,
                                            const std::function<double(std::string_view)>& measure);

  std::string text;
  FontPtr font;
  double font_size = 15.0;
  Color color{0.94, 0.90, 0.82, 1.0};
  bool wrap = false;
  Align align = Align::left;
  bool center_vertically = false;
  bool snap = false;
  double line_spacing = 1.0;  // times the font's line height
};
