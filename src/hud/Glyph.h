#pragma once
// The small line symbols used across the pages (a tick, crossed blades, a bell, a folded map, an eye, chevrons,
// pause bars, a screen, a game pad, a shield, a clock, a refresh arrow, a magnifier, a plus, a note), drawn with
// anti-aliased lines around the box centre at 36 % of its shorter side, in a tint. Pure drawing: takes no pointer
// and holds no game state. `paint` draws one anywhere; the control draws its own over its rectangle.

#include "base/Color.h"
#include "platform/ui/Control.h"

class Canvas;

// The symbols; `ring` is the fallback look (a ring with a centre dot).
enum class GlyphSymbol {
  check,
  battle,
  bell,
  map,
  eye,
  back,
  right,
  up,
  pause,
  screen,
  control,
  shield,
  clock,
  refresh,
  search,
  plus,
  sound,
  ring,
};

class Glyph : public Control {
 public:
  static constexpr Color TINT = Color::hex("e7dfcf");

  Glyph();

  // Draws a symbol centred in a local box.
  static void paint(Canvas& canvas, GlyphSymbol symbol, const Rect& box, Color tint = TINT);
  void draw(Canvas& canvas) const override;

  GlyphSymbol symbol = GlyphSymbol::eye;
  Color tint = TINT;
};
