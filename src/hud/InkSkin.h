#pragma once
// The drawn surface behind a panel or a button, by kind and state: cut-corner panels, rounded paper cards, a wash
// with a gold line under a focused button, a gold brush stroke on primary buttons. Its state (`selected`, `focused`,
// `pressed`) is set by the widget that owns it; a skin that follows its owner also takes the focus and the pressed
// look of the nearest button around it at the moment it draws, so it can never show a stale state. It takes no
// pointer and holds no game state. `ring` paints the round markers of the stage rail and the layout editor.

#include "base/Color.h"
#include "platform/Picture.h"
#include "platform/ui/Control.h"

class Canvas;
class Paint;

enum class SkinKind { panel, note, tab, card, popup, chip, selected_row, quiet, row, button, primary };

class InkSkin : public Control {
 public:
  // The skin's own colours, apart from the pages' colours of the same names.
  static constexpr Color BONE = Color::hex("e7dfcf");
  static constexpr Color GOLD = Color::hex("d1aa54");
  static constexpr Color CYAN = Color::hex("80c9c2");
  static constexpr Color EDGE = Color::hex("344b5b");

  // `paint` gives the paper textures of cards and popups (none: those kinds draw without them).
  explicit InkSkin(Paint* paint = nullptr);

  // How far the cut-corner panel cuts each corner of a box: min(5, 22 % of its shorter side).
  static double corner_cut(Vec2 box);
  // The active or idle ring piece in the square of side 2 radius around a centre; while down, a faint disc.
  static void ring(Canvas& canvas, Paint& paint, Vec2 center, double radius, bool active, bool down);

  // The state drawn now: its own flags, and its owner's focus and press when it follows one.
  bool shows_focus() const;
  bool shows_pressed() const;

  void draw(Canvas& canvas) const override;

  SkinKind kind = SkinKind::panel;
  bool selected = false;
  bool focused = false;
  bool pressed = false;
  Picture source;              // the `primary` kind's picture
  bool follows_owner = false;  // takes focus and press from the nearest enclosing button
  bool fills_parent = false;   // covers its parent whatever its size (a button's skin follows resizing)
  bool sinks = false;          // drawn one unit lower while pressed

 private:
  Paint* paint_;

  void paper(Canvas& canvas, const Rect& box, bool lit) const;
  void cut_panel(Canvas& canvas, const Rect& box, bool down) const;
};
