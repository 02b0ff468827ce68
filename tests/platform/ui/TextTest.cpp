/*
 * Checks line wrapping, UTF-8 walking and text entry with mixed Latin and Chinese text. Wrapping
 * uses an invented width function, so the expected lines can be counted by hand; only the last
 * test measures with a real font. The text field gets its events through UiRoot on a fake host,
 * whose text_input flag shows when typing is switched on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Utf8.h"
#include "support/FakeHost.h"
#include "support/ScriptedLoader.h"

namespace {

// One unit per byte of ASCII, two per CJK character: easy widths to reason about.
double width_of(std::string_view s) {
  double w = 0;
  for (size_t at = 0; at < s.size(); at += Utf8::length_at(s, at)) w += Utf8::decode(s, at) < 0x80 ? 1.0 : 2.0;
  return w;
}

}  // namespace

TEST(Label, WrapsChineseAnywhereAndLatinAtWords) {
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  // At width 8 four CJK characters fit, but the fifth is the comma, so 足 moves down with it: "影核不"
  // takes 6 units and "足，无法" all 8. A space at a break belongs to neither line, and empty text
  // still gives one line.
  const std::vector<Case> cases = {
      {"正在唤醒影子", 6, {"正在唤", "醒影子"}},
      {"影核不足，无法购买。", 10, {"影核不足，", "无法购买。"}},
      {"影核不足，无法购买。", 8, {"影核不", "足，无法", "购买。"}},  // a comma never starts a line
      {"the shadow wakes", 10, {"the shadow", "wakes"}},
      {"影子wakes up", 9, {"影子wakes", "up"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // a word wider than the line is cut
      {"第一行\n第二行", 20, {"第一行", "第二行"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Label::wrap_text(c.text, c.width, width_of), c.lines) << c.text;
}

TEST(Utf8, WalksWholeCharactersAndSurvivesDamage) {
  // The bytes are a at 0, 影 at 1..3, the stray byte at 4 and 子 at 5..7.
  const std::string text = "a影\xff子";
  EXPECT_EQ(Utf8::count(text), 4u);
  EXPECT_EQ(Utf8::length_at(text, 1), 3u);
  EXPECT_EQ(Utf8::decode(text, 1), 0x5F71u);
  EXPECT_EQ(Utf8::length_at(text, 4), 1u) << "a stray byte is one character";
  EXPECT_EQ(Utf8::previous(text, text.size()), 5u);
  EXPECT_EQ(Utf8::previous(text, 5), 4u);
  EXPECT_EQ(Utf8::previous(text, 4), 1u);
  // The first byte announces three bytes but only two are there; counting one keeps a walk inside
  // the string.
  EXPECT_EQ(Utf8::length_at("\xe5\xbd", 0), 1u) << "a cut-off character";
}

TEST(TextField, TypesWithTheInputMethodOnlyWhileFocused) {
  ScriptedLoader loader;
  FakeHost host(loader);
  UiRoot ui(&host);
  ui.set_size({400, 300});
  TextField& field = ui.top().add<TextField>();
  field.rect = {0, 0, 200, 30};
  field.max_length = 4;
  std::vector<std::string> changes;
  field.on_changed = [&](const std::string& v) { changes.push_back(v); };

  EXPECT_FALSE(host.text_input);
  ui.input(InputEvent::mouse_event(1, true, {10, 10}));
  ui.input(InputEvent::mouse_event(1, false, {10, 10}));
  EXPECT_TRUE(host.text_input) << "focus starts text input";

  InputEvent editing;
  editing.kind = InputKind::text_editing;
  editing.text = "ying";
  ui.input(editing);
  EXPECT_EQ(field.composition, "ying");
  EXPECT_EQ(field.value, "") << "a composition is not text until committed";
  InputEvent typed;
  typed.kind = InputKind::text;
  typed.text = "影灯";
  ui.input(typed);
  EXPECT_EQ(field.value, "影灯");
  EXPECT_TRUE(field.composition.empty());
  // The literal is split because \x01 would otherwise take b, c and d as further hex digits. Two
  // of the four places are free, so only a and b go in.
  typed.text = "a\x01" "bcd";  // control characters are dropped; the rest is cut at four characters
  ui.input(typed);
  EXPECT_EQ(field.value, "影灯ab");

  // Two steps left from the end put the caret between 灯 and a.
  EXPECT_TRUE(ui.input(InputEvent::key_event(Key::left, true)));
  EXPECT_TRUE(ui.input(InputEvent::key_event(Key::left, true)));
  EXPECT_TRUE(ui.input(InputEvent::key_event(Key::backspace, true)));
  EXPECT_EQ(field.value, "影ab") << "backspace removes a whole character";
  EXPECT_TRUE(ui.input(InputEvent::key_event(Key::w, true))) << "a movement key is typing here";
  EXPECT_FALSE(ui.input(InputEvent::key_event(Key::escape, true))) << "Escape is left to the page";
  EXPECT_EQ(changes, (std::vector<std::string>{"影灯", "影灯ab", "影ab"}));

  ui.input(InputEvent::mouse_event(1, true, {300, 200}));
  EXPECT_FALSE(host.text_input) << "a press elsewhere ends the typing";
}

TEST(Label, MeasuresWithItsFont) {
  // The test needs this font installed at this path.
  std::ifstream in("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", std::ios::binary);
  auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  Label label;
  label.font = Font::open(bytes);
  label.font_size = 20;
  label.text = "正在唤醒影子";
  const Vec2 one_line = label.measure();
  EXPECT_NEAR(one_line.x, 120.0, 2.0) << "CJK glyphs are one em wide";
  label.wrap = true;
  // At 20 units a glyph three make 60 and a fourth would make 80, so six glyphs need two lines.
  label.rect.w = 70;
  EXPECT_EQ(label.lines().size(), 2u);
  EXPECT_NEAR(label.measure().y, 2 * one_line.y, 1e-9);
}
