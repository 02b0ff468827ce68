/*
 * Breaks text into lines and draws them one baseline at a time. `pieces` cuts a paragraph into
 * unbreakable parts, and `wrap_text` packs them greedily into lines using a width function passed
 * in, so it needs no font itself. `measure` and `draw` both take their lines from `lines`, which
 * works them out anew at each call, so the size reported matches what is drawn as long as the
 * text, font and width stay the same.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/ui/Utf8.h"

namespace {

// Characters around which a line may break on its own: the CJK blocks, their punctuation and full-width forms.
bool breaks_alone(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         cp == 0x2026 || cp == 0x2014;
}

// Punctuation that closes and must stay at the end of the line before it.
bool closing(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF01: case 0xFF1F:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x2026: case 0x201D: case 0x2019:
    case ',': case '.': case ':': case ';': case '!': case '?': case ')': case ']': case '%':
      return true;
    default:
      return false;
  }
}

// Splits one paragraph into pieces that never break inside: a Latin word with its trailing spaces, or one CJK
// character with the closing punctuation that follows it.
std::vector<std::string_view> pieces(std::string_view text) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    const uint32_t cp = Utf8::decode(text, at);
    at += Utf8::length_at(text, at);
    // A piece that starts with a space or a CJK character skips this loop and takes only the
    // spaces and closing marks after it.
    if (!breaks_alone(cp) && cp != ' ') {
      while (at < text.size()) {
        const uint32_t next = Utf8::decode(text, at);
        if (next == ' ' || (breaks_alone(next) && !closing(next))) break;
        at += Utf8::length_at(text, at);
      }
    }
    // Trailing spaces stay with the piece, so joining all pieces gives the paragraph back
    // unchanged: "ab cd" becomes "ab " and "cd".
    while (at < text.size() && (Utf8::decode(text, at) == ' ' || closing(Utf8::decode(text, at)))) {
      at += Utf8::length_at(text, at);
    }
    out.push_back(text.substr(start, at - start));
  }
  return out;
}

std::string trimmed_end(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

Label::Label() { mouse_filter = MouseFilter::ignore; }

std::vector<std::string> Label::wrap_text(std::string_view text, double width,
                                          const std::function<double(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Runs once per paragraph, even an empty one, so empty text gives one empty line and a final
  // newline adds another.
  for (;;) {
    const size_t newline = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
    std::string line;
    for (std::string_view piece : pieces(paragraph)) {
      const std::string candidate = line + std::string(piece);
      // Spaces at the end don't count towards the width. At one unit per character and a width of
      // 5, "ab cd ef" gives "ab cd" and "ef", though "ab cd " with its space is 6 wide. An empty
      // line takes its piece unmeasured; the loop below cuts it if needed.
      if (line.empty() || measure(trimmed_end(candidate)) <= width) {
        line = candidate;
      } else {
        lines.push_back(trimmed_end(line));
        line = std::string(piece);
      }
      // A piece wider than a whole line is cut between characters.
      while (Utf8::count(line) > 1 && measure(trimmed_end(line)) > width) {
        size_t cut = 0;
        // The cut starts after the first character, so each pass removes at least one. At one unit
        // per character and a width of 3, "abcdefgh" gives "abc" and "def", and "gh" stays open
        // for the next piece.
        size_t next = Utf8::length_at(line, 0);
        while (next < line.size() && measure(line.substr(0, next + Utf8::length_at(line, next))) <= width) {
          next += Utf8::length_at(line, next);
        }
        cut = next;
        lines.push_back(line.substr(0, cut));
        line = line.substr(cut);
      }
    }
    lines.push_back(trimmed_end(line));
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

std::vector<std::string> Label::lines() const {
  if (font == nullptr) return {};
  const auto measure = [this](std::string_view s) { return font->measure(s, font_size); };
  if (wrap) return wrap_text(text, rect.w, measure);
  // A width no text reaches turns wrapping off while newlines still split.
  return wrap_text(text, 1e300, measure);
}

Vec2 Label::measure() const {
  if (font == nullptr) return {};
  double widest = 0.0;
  const std::vector<std::string> all = lines();
  for (const std::string& line : all) widest = std::max(widest, font->measure(line, font_size));
  return {widest, static_cast<double>(all.size()) * font->line_height(font_size) * line_spacing};
}

void Label::draw(Canvas& canvas) const {
  if (font == nullptr) return;
  const double step = font->line_height(font_size) * line_spacing;
  const std::vector<std::string> all = lines();
  double baseline = font->ascent(font_size);
  // Text taller than the control makes this negative, so it overhangs equally at top and bottom.
  if (center_vertically) baseline += (rect.h - static_cast<double>(all.size()) * step) / 2.0;
  const Transform2D& to_target = canvas.transform();
  // The floor keeps the divisions for snapping away from zero.
  const double sx = std::max(1e-6, to_target.x_scale());
  const double sy = std::max(1e-6, to_target.y_scale());
  for (const std::string& line : all) {
    double x = 0.0;
    if (align != Align::left) {
      const double free = rect.w - font->measure(line, font_size);
      x = align == Align::center ? free / 2.0 : free;
    }
    Vec2 at{x, baseline};
    if (snap) {
      // Moved by the part of a target pixel that the line's start falls short of.
      const Vec2 device = to_target.apply(at);
      // At a scale of 2, a start at device x 10.3 rounds to 10 and moves by -0.3 / 2 = -0.15 local
      // units. Only `at` is moved, not `baseline`, so rounding doesn't add up from line to line.
      at += Vec2{(std::round(device.x) - device.x) / sx, (std::round(device.y) - device.y) / sy};
    }
    canvas.draw_text(*font, line, at, font_size, color);
    baseline += step;
  }
}
