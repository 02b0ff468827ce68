#pragma once
// The growth flash: a pale glow that swells over the traveler and fades for 0.6 s when its growth stage or its
// weapon's tier rises. Stateless; the traveler's painter draws it on the hero sprite, whose origin is the
// traveler's foot.

class Art;
class Canvas;
class Run;

class GrowthVisual {
 public:
  static void flash(Canvas& canvas, const Run& game, Art& art);
};
