#pragma once
// The widget factory of the game's look, made anew by the interface root at every rebuild and reached by page
// builders as `ui`: panels, buttons, chips, tabs, toggles, cards and the rest, each carrying an ink skin whose
// state follows the widget's focus, press and selection; dividers, rules, glyphs, the stage rail and the core
// amount. Every operation adds the widget to the given parent; the restyling operations change a button made by
// `button`. Rectangles are in the parent's units.

#include <string>

#include "hud/ComponentsBase.h"
#include "hud/Glyph.h"
#include "hud/InkSkin.h"

class CardFace;
class Divider;
class InkButton;
class InkPanel;
class Paint;
class Ribbon;

class Components : public ComponentsBase {
 public:
  static constexpr Color PRIMARY_TEXT = Color::hex("21303a");  // dark text on the gold stroke
  static constexpr Color RULE{0.72, 0.75, 0.7, 0.24};

  Components(Art& art, Paint& paint);

  // --- Surfaces ---
  // A skin of a kind at the rectangle, drawn behind the parent's own content.
  InkSkin& skin(Control& parent, const Rect& rect, SkinKind kind = SkinKind::panel);
  // An empty panel skinned as `note`, `popup` or `row` when the material is one of those, else as `panel`.
  InkPanel& panel(Control& parent, const Rect& rect, SkinKind material = SkinKind::panel);
  Glyph& glyph(Control& parent, GlyphSymbol symbol, const Rect& rect, Color color = PageColors::CREAM);
  Divider& separator(Control& parent, const Rect& rect, bool vertical = false);
  Divider& title_divider(Control& parent, const Rect& rect);
  // The brush stroke that moves onto a chosen control (the title menu's selection).
  Ribbon& ribbon_selector(Control& parent);
  // A plain coloured rectangle.
  Control& rule(Control& parent, const Rect& rect, Color color = RULE);
  // A gold brush stroke.
  InkSkin& underline(Control& parent, const Rect& rect);
  // An empty panel on a brush capsule.
  InkPanel& capsule(Control& parent, const Rect& rect);

  // --- Buttons ---
  // A skinned button: a gold stroke with dark text when primary, else a wash with a gold line on focus.
  InkButton& button(Control& parent, const std::string& text, const Rect& rect, bool primary = false,
                    bool selected = false, double font_size = BUTTON);
  // Invisible backgrounds with these side margins and 6 above and below.
  void padding(InkButton& button, double left = 12.0, double right = 12.0);
  // Hides the skin for good and drops every background and margin: only the text or the children show.
  void text_only(InkButton& button);
  // A quiet button (a cut-corner panel only while focused or pressed), or a list row; a selected row shows as
  // the selected row. Cream text in every state.
  void quiet_button(InkButton& button, bool selected = false, bool row = false);
  void chip(InkButton& button, bool active = false);
  // A tab: no surface; the selected tab is underlined.
  void tab(InkButton& button, bool selected);
  // A text-only button carrying a paper card as its content box (selected when the button was made selected);
  // the card shows the button's focus and press and sinks while pressed. Returns the content box.
  CardFace& paper_button(InkButton& button);
  // A caption with a chevron after it: up when expanded, right when not.
  void disclosure(InkButton& button, const std::string& caption, bool expanded, Color color = PageColors::CREAM);
  // Disabled and greyed, its skin greyed more.
  void disable_button(InkButton& button);

  // --- Composite pieces ---
  // An on/off switch: a chip with a round knob at the right (cyan) when on, at the left (cream) when off, and an
  // optional caption between. Returns its box.
  Control& toggle(Control& parent, const Rect& rect, bool on, const std::string& caption = "");
  // The three-stage rail with the first `cleared` markers lit gold and ticked.
  Control& stage_rail(Control& parent, const Rect& rect, int cleared);
  // An amount of cores with the core icon, the text shrinking (never below size 13) to fit the box.
  Control& currency(Control& parent, int amount, const Rect& rect, double font_size = 20.0,
                    const std::string& prefix = "", bool show_name = false, Color color = PageColors::GOLD,
                    const std::string& number_prefix = "");

  Paint& paint() const { return paint_; }

 private:
  Paint& paint_;
};
