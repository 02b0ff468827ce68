#pragma once
// Icons: a bold glyph on an inked medallion, made to read at 28 pixels. A small vocabulary of glyphs (the four
// weapons, fangs, drops, lamps, bells, seals, ...) composes every icon of the game: weapons and skills, stats and
// growth, relics, advanced builds, devour upgrades and stage events.

#include <cairo.h>

#include <string_view>

#include "base/Color.h"

enum class Glyph {
  claw,
  whip,
  arrow,
  wheel,
  fang,
  heart,
  drop,
  flame,
  eye,
  shield,
  lamp,
  moon,
  leaf,
  chain,
  crown,
  star,
  spiral,
  bell,
  hourglass,
  boot,
  seal,
  spike,
  stone,
  mirror,
  core,
  knot,
  vial,
  bolt,
  plus,
  ring,
  seed,
  needle,
  hand,
  jaws,
  dash,
  candles,
  target,
  bowl
};

struct IconSpec {
  Glyph glyph;
  Color color;
  Glyph badge = Glyph::plus;  // a smaller second glyph in the lower right
  bool has_badge = false;
  Color badge_color = {1, 1, 1, 1};
};

class IconPainter {
 public:
  // Paints an icon centred on (cx, cy) with radius r (user units).
  static void icon(cairo_t* cr, double cx, double cy, double r, const IconSpec& spec, bool medallion = true);
  // Only the glyph, in the square of half-size r around (cx, cy).
  static void glyph(cairo_t* cr, Glyph g, double cx, double cy, double r, const Color& color);

  // The icon of a named concept of the game (a relic id, a build id, an upgrade or stat kind, an event).
  static IconSpec for_relic(std::string_view id);
  static IconSpec for_build(std::string_view id);
  static IconSpec for_weapon(int form);
};
