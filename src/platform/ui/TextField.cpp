/*
 * Edits one line of UTF-8 text, held as a byte string with a byte offset for the caret. Typed and
 * preset text both pass through `insert`, which filters them and cuts them to the room left, while
 * the editing keys step by whole characters through `Utf8`. Text the input method has not
 * committed is kept apart in `composition` and joined to `value` only for drawing. Edits by the
 * user are reported through `changed`; `set_text` is silent.
 */
#include "platform/ui/TextField.h"

#include "platform/Canvas.h"
#include "platform/Host.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Utf8.h"

namespace {

// Text as it may stand in one line: complete characters, no control characters.
std::string printable(const std::string& text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t n = Utf8::length_at(text, at);
    const uint32_t cp = Utf8::decode(text, at);
    // A malformed byte decodes to U+FFFD and is dropped here, and so is a U+FFFD that really
    // stands in the text.
    if (cp >= 0x20 && cp != 0x7F && cp != 0xFFFD) out.append(text, at, n);
    at += n;
  }
  return out;
}

}  // namespace

TextField::TextField() {
  mouse_filter = MouseFilter::stop;
  focusable = true;
  clips = true;
}

void TextField::changed() {
  if (on_changed) {
    // The handler runs from a copy, so it may replace or clear `on_changed` without destroying the
    // function being executed.
    const std::function<void(const std::string&)> handler = on_changed;
    handler(value);
  }
}

void TextField::set_text(const std::string& text) {
  value.clear();
  // The caret must be reset before `insert`: an old offset past the end of the emptied string
  // would make `std::string::insert` throw.
  caret = 0;
  insert(text);
}

void TextField::insert(const std::string& text) {
  const std::string clean = printable(text);
  // Compared before subtracting because the counts are unsigned: with `max_length` lowered below
  // the present length, the difference would wrap to a huge room.
  size_t room = max_length > Utf8::count(value) ? max_length - Utf8::count(value) : 0;
  size_t take = 0;
  // Room is counted in characters, `take` in bytes: with room for 2, "aéb" gives 1 + 2 = 3 bytes
  // and the "b" is left out.
  while (take < clean.size() && room > 0) {
    take += Utf8::length_at(clean, take);
    --room;
  }
  value.insert(caret, clean, 0, take);
  caret += take;
}

bool TextField::text_input(const InputEvent& event) {
  if (event.kind == InputKind::text_editing) {
    composition = printable(event.text);
    return true;
  }
  composition.clear();
  // Text that is filtered away entirely, or finds no room, leaves `value` equal and so fires
  // nothing.
  const std::string before = value;
  insert(event.text);
  if (value != before) changed();
  return true;
}

bool TextField::key(const InputEvent& event) {
  if (!event.pressed) return false;
  switch (event.key) {
    case Key::backspace:
      if (caret > 0) {
        const size_t start = Utf8::previous(value, caret);
        value.erase(start, caret - start);
        caret = start;
        changed();
      }
      return true;
    case Key::delete_key:
      if (caret < value.size()) {
        value.erase(caret, Utf8::length_at(value, caret));
        changed();
      }
      return true;
    case Key::left: caret = Utf8::previous(value, caret); return true;
    // At the end of the text the length is 0, so the caret stays put.
    case Key::right: caret += Utf8::length_at(value, caret); return true;
    case Key::home: caret = 0; return true;
    case Key::end: caret = value.size(); return true;
    case Key::enter:
    case Key::keypad_enter:
      if (on_submit) {
        const std::function<void(const std::string&)> handler = on_submit;
        handler(value);
      }
      return true;
    case Key::escape:
      return false;
    default:
      // Every other key is typing: it arrives as text, and must not also act on the page.
      return true;
  }
}

void TextField::focus_changed(bool focused) {
  if (!focused) composition.clear();
  if (root() != nullptr && root()->host() != nullptr) root()->host()->set_text_input(focused);
}

void TextField::draw(Canvas& canvas) const {
  if (font == nullptr) return;
  // With a height of 30, a font size of 15 and an ascent of 12, the baseline lies at 15 + 6 - 1.5
  // = 19.5.
  const double baseline = rect.h / 2.0 + font->ascent(font_size) / 2.0 - font_size * 0.1;
  const std::string before = value.substr(0, caret);
  const std::string shown = before + composition + value.substr(caret);
  if (shown.empty()) {
    canvas.draw_text(*font, placeholder, {4.0, baseline}, font_size, placeholder_color);
  } else {
    canvas.draw_text(*font, shown, {4.0, baseline}, font_size, color);
  }
  if (!composition.empty()) {
    // The composition is underlined until the input method commits it.
    const double x0 = 4.0 + font->measure(before, font_size);
    const double x1 = x0 + font->measure(composition, font_size);
    canvas.draw_line({x0, baseline + 2.0}, {x1, baseline + 2.0}, color, 1.0, false);
  }
  if (focused()) {
    const double x = 4.0 + font->measure(before + composition, font_size);
    canvas.draw_line({x, baseline - font_size}, {x, baseline + 3.0}, color, 1.0, false);
  }
}
