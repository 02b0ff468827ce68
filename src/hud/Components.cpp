/*
 * Builds styled widgets by adding controls to the given parent, setting their fields and, for
 * panels and buttons, laying an ink skin inside them. `panel`, `capsule` and `button` keep a
 * pointer to that skin in `paint`, and the restyling methods work through it, so a button is made
 * first and restyled after. `chip` and `tab` start from `quiet_button`, while `paper_button` and
 * `disclosure` start from `text_only` and put their own children in place of the hidden skin.
 */
#include "hud/Components.h"

#include <algorithm>
#include <array>

#include "hud/CardFace.h"
#include "hud/Divider.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/Paint.h"
#include "hud/PictureView.h"
#include "hud/Ribbon.h"
#include "platform/Canvas.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Label.h"
#include "world/Art.h"

namespace {

constexpr Color kClear{0.0, 0.0, 0.0, 0.0};
constexpr double kHeadingSize = 20.0;  // button texts this large take the heading font

Color faded(Color c, double a) {
  return {c.r, c.g, c.b, a};
}

}  // namespace

Components::Components(Art& art, Paint& paint) : ComponentsBase(art), paint_(paint) {}

InkSkin& Components::skin(Control& parent, const Rect& rect, SkinKind kind) {
  InkSkin& skin = parent.add<InkSkin>(&paint_);
  skin.rect = rect;
  skin.kind = kind;
  skin.behind = true;
  return skin;
}

InkPanel& Components::panel(Control& parent, const Rect& rect, SkinKind material) {
  InkPanel& panel = parent.add<InkPanel>();
  panel.rect = rect;
  const bool own = material == SkinKind::note || material == SkinKind::popup || material == SkinKind::row;
  InkSkin& s = skin(panel, Rect::from({}, rect.size()), own ? material : SkinKind::panel);
  s.fills_parent = true;
  panel.paint = &s;
  return panel;
}

Glyph& Components::glyph(Control& parent, GlyphSymbol symbol, const Rect& rect, Color color) {
  Glyph& glyph = parent.add<Glyph>();
  glyph.rect = rect;
  glyph.symbol = symbol;
  glyph.tint = color;
  return glyph;
}

Divider& Components::separator(Control& parent, const Rect& rect, bool vertical) {
  Divider& divider = parent.add<Divider>();
  divider.rect = rect;
  divider.vertical = vertical;
  return divider;
}

Divider& Components::title_divider(Control& parent, const Rect& rect) {
  return separator(parent, rect, false);
}

Ribbon& Components::ribbon_selector(Control& parent) {
  Ribbon& ribbon = parent.add<Ribbon>();
  ribbon.picture = paint_.part(0);
  return ribbon;
}

Control& Components::rule(Control& parent, const Rect& rect, Color color) {
  CustomControl& rule = parent.add<CustomControl>();
  rule.rect = rect;
  rule.mouse_filter = MouseFilter::ignore;
  // The colour is captured by value because the parameter is gone when the rule is drawn; the size
  // is read at each draw, so a later resize still fills the box.
  rule.paint = [color](Canvas& canvas, const CustomControl& c) {
    canvas.fill_rect(Rect::from({}, c.rect.size()), color);
  };
  return rule;
}

InkSkin& Components::underline(Control& parent, const Rect& rect) {
  InkSkin& stroke = parent.add<InkSkin>(&paint_);
  stroke.rect = rect;
  stroke.kind = SkinKind::primary;
  stroke.source = paint_.part(0);
  return stroke;
}

InkPanel& Components::capsule(Control& parent, const Rect& rect) {
  InkPanel& panel = parent.add<InkPanel>();
  panel.rect = rect;
  InkSkin& s = skin(panel, Rect::from({}, rect.size()), SkinKind::primary);
  s.source = paint_.part(6);
  s.fills_parent = true;
  panel.paint = &s;
  return panel;
}

InkButton& Components::button(Control& parent, const std::string& text, const Rect& rect, bool primary, bool selected,
                              double font_size) {
  InkButton& b = parent.add<InkButton>();
  b.rect = rect;
  b.text = text;
  b.font_size = font_size;
  b.font = font_size >= kHeadingSize ? art_.title_font() : art_.ui_font();
  b.primary = primary;
  b.selected = selected;
  padding(b);
  InkSkin& s = skin(b, Rect::from({}, rect.size()), primary ? SkinKind::primary : SkinKind::button);
  s.selected = selected;
  s.follows_owner = true;
  s.fills_parent = true;
  s.sinks = true;
  if (primary) s.source = paint_.part(0);
  b.paint = &s;
  b.set_text_color(primary ? PRIMARY_TEXT : PageColors::CREAM);
  // Written after `set_text_color`, which covers every state and would overwrite the dim colour; a
  // later `quiet_button` does just that.
  b.text_colors[static_cast<size_t>(ButtonLook::disabled)] = PageColors::DIM;
  // Matched on the exact caption, so other wording gets no chevron. The box spans 14 to 34 in
  // height, the middle of a button 48 high.
  if (text == "返回") glyph(b, GlyphSymbol::back, {8, 14, 20, 20});
  return b;
}

void Components::padding(InkButton& button, double left, double right) {
  button.fills.fill(kClear);
  button.pad_left = left;
  button.pad_right = right;
  button.pad_top = 6.0;
  button.pad_bottom = 6.0;
}

void Components::text_only(InkButton& button) {
  // `paint` still points at the hidden skin; `quiet_button` clears this flag and shows the skin
  // again.
  button.no_paint = true;
  if (button.paint != nullptr) button.paint->visible = false;
  button.fills.fill(kClear);
  button.pad_left = button.pad_right = button.pad_top = button.pad_bottom = 0.0;
}

void Components::quiet_button(InkButton& button, bool selected, bool row) {
  if (button.paint == nullptr) return;
  InkSkin& s = *button.paint;
  s.kind = row ? (selected ? SkinKind::selected_row : SkinKind::row) : SkinKind::quiet;
  // A selected row is shown by its kind alone, so the flag stays off for rows: selected with row
  // gives `selected_row` and false, selected without row gives `quiet` and true.
  s.selected = selected && !row;
  if (s.kind == SkinKind::selected_row) s.source = {};
  s.visible = true;
  button.no_paint = false;
  padding(button);
  button.set_text_color(PageColors::CREAM);
}

void Components::chip(InkButton& button, bool active) {
  // Gives the margins, text colour and a visible skin first; the kind and selection it sets are
  // then overridden below, so the order matters.
  quiet_button(button);
  if (button.paint == nullptr) return;
  button.paint->kind = active ? SkinKind::chip : SkinKind::quiet;
  button.paint->selected = active;
}

void Components::tab(InkButton& button, bool selected) {
  quiet_button(button);
  if (button.paint != nullptr) button.paint->kind = SkinKind::tab;
  const Rect r = button.rect;
  // The stroke covers the middle 70 percent: on a 200 by 48 tab it runs from x 30 to 170 at y 45.
  // It is a new child, so a second call with `selected` adds a second stroke.
  if (selected) underline(button, {0.15 * r.w, r.h - 3.0, 0.7 * r.w, 2.0});
}

CardFace& Components::paper_button(InkButton& button) {
  text_only(button);
  CardFace& face = button.add<CardFace>();
  face.rect = Rect::from({}, button.rect.size());
  // `button.paint` keeps pointing at the button's hidden skin, so restyling through it does not
  // reach this card.
  InkSkin& card = skin(face, face.rect, SkinKind::card);
  card.selected = button.selected;
  card.follows_owner = true;
  card.fills_parent = true;
  return face;
}

void Components::disclosure(InkButton& button, const std::string& caption, bool expanded, Color color) {
  text_only(button);
  button.text.clear();
  const double natural = art_.ui_font() != nullptr ? art_.ui_font()->measure(caption, BODY) : 0.0;
  // The 28 holds a gap of 4, the chevron of 16 and 8 to spare. On a button 120 wide, a caption
  // measuring 70 puts the chevron at 74, and one measuring 110 is held to 92 with the chevron at
  // 96.
  const double width = std::max(0.0, std::min(natural, button.rect.w - 28.0));
  Label& text = label(button, caption, {0, 0, width, button.rect.h}, BODY, color);
  text.wrap = false;
  glyph(button, expanded ? GlyphSymbol::up : GlyphSymbol::right, {width + 4.0, (button.rect.h - 16.0) / 2.0, 16, 16},
        color);
}

void Components::disable_button(InkButton& button) {
  button.disabled = true;
  button.modulate = {0.68, 0.72, 0.76, 0.8};
  if (button.paint != nullptr) button.paint->modulate = {0.6, 0.67, 0.7, 0.72};
}

Control& Components::toggle(Control& parent, const Rect& rect, bool on, const std::string& caption) {
  Control& box = parent.add<Control>();
  box.rect = rect;
  box.mouse_filter = MouseFilter::ignore;
  InkSkin& s = skin(box, Rect::from({}, rect.size()), SkinKind::chip);
  s.selected = on;
  CustomControl& knob = box.add<CustomControl>();
  // The knob is 18 wide and sits 5 from the left when off, 7 from the right when on; at a width of
  // 100 that is 5 to 23 or 75 to 93, clear of the caption at 30 to 72.
  knob.rect = {on ? rect.w - 25.0 : 5.0, 6.0, 18.0, 18.0};
  const Color knob_color = on ? PageColors::CYAN : PageColors::CREAM;
  knob.paint = [knob_color](Canvas& canvas, const CustomControl& c) {
    canvas.fill_circle(Rect::from({}, c.rect.size()).center(), c.rect.h / 2.0, knob_color);
  };
  if (!caption.empty()) {
    Label& text = label(box, caption, {30, 0, rect.w - 58, rect.h}, 13, on ? PageColors::CYAN : PageColors::CREAM);
    text.align = Label::Align::center;
  }
  return box;
}

Control& Components::stage_rail(Control& parent, const Rect& rect, int cleared) {
  Control& box = parent.add<Control>();
  box.rect = rect;
  box.mouse_filter = MouseFilter::ignore;
  const double segment = rect.w / 3.0;
  const std::array<const char*, 3> numerals = {"I", "II", "III"};
  for (int i = 0; i < 3; ++i) {
    const bool lit = i < cleared;
    const Vec2 c{segment * (i + 0.5), 16.0};
    if (i < 2) {
      // At a width of 300 the centres lie at 50, 150 and 250, and the first line runs from 67 to
      // 133, one unit clear of the 32-wide markers. It takes the state of the marker before it.
      rule(box, {c.x + 17.0, c.y - 1.0, segment - 34.0, 2.0}, lit ? PageColors::GOLD : faded(PageColors::CREAM, 0.25));
    }
    picture(box, paint_.part(4), {c.x - 16.0, c.y - 16.0, 32, 32},
            lit ? PageColors::GOLD : Color{0.55, 0.64, 0.66, 0.75});
    Label& numeral = label(box, numerals[static_cast<size_t>(i)], {c.x - 24.0, c.y - 14.0, 48, 28}, 14,
                           lit ? PageColors::GOLD : PageColors::DIM, true);
    numeral.align = Label::Align::center;
    if (lit) glyph(box, GlyphSymbol::check, {c.x + 16.0 - 6.0, c.y - 6.0 - 6.0, 12, 12}, PageColors::CYAN);
  }
  return box;
}

Control& Components::currency(Control& parent, int amount, const Rect& rect, double font_size,
                              const std::string& prefix, bool show_name, Color color,
                              const std::string& number_prefix) {
  Control& box = parent.add<Control>();
  box.rect = rect;
  box.mouse_filter = MouseFilter::ignore;
  const FontPtr& font = art_.ui_font();
  const auto measure = [&font](const std::string& text, double size) {
    return font != nullptr ? font->measure(text, size) : 0.0;
  };
  double x = 0.0;
  if (!prefix.empty()) {
    const double width = measure(prefix, BODY) + 8.0;
    Label& lead = label(box, prefix, {0, 0, width, rect.h}, BODY, PageColors::CREAM);
    lead.wrap = false;
    x = width;
  }
  // Leaves 2 units above and below the icon up to its cap of 26: a box 24 high gives 20, one 40
  // high gives 26, and one under 4 gives 0.
  const double side = std::max(0.0, std::min(26.0, rect.h - 4.0));
  picture(box, art_.core_icon(), {x, (rect.h - side) / 2.0, side, side});
  x += side + 6.0;
  const std::string text = number_prefix + std::to_string(amount) + (show_name ? " 影核" : "");
  // The text shrinks a point at a time to fit what is left, but never below 13: a long amount may overflow then.
  const double room = rect.w - x;
  // A starting size of 13 or less is used as given, and without a font every text measures 0, so
  // nothing shrinks.
  double size = font_size;
  while (size > 13.0 && measure(text, size) > room) size -= 1.0;
  Label& value = label(box, text, {x, 0, std::max(room, measure(text, size)), rect.h}, size, color);
  value.wrap = false;
  // The tooltip names the cores even when the text does not, and leaves out `number_prefix`.
  box.tooltip = (prefix.empty() ? "" : prefix + " ") + std::to_string(amount) + " 影核";
  return box;
}
