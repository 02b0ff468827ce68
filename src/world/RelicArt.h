#pragma once
// The things the carried relics put on the field, drawn as they stand in the run's relic engine: the cinder's
// field lying flat on the ground (either engine keeps it), painted by the ground pass among the extra ground
// marks; and the mirror lantern's lamp, which only the current engine makes and which stands with the shadow
// lamps in the sprite layer (origin at its projected foot point), its ground shadow drawn with theirs. The decoy draws
// nothing of its own: its afterimage is a visual effect of the combat lists. Stateless.

class Art;
class Canvas;
class Run;
class World;
struct MirrorLamp;

class RelicArt {
 public:
  // The mirror lantern's lamp when the run's engine is the current one and a lamp is lit, else none.
  static const MirrorLamp* mirror_lamp(const Run& game);
  // Every cinder field of the relic engine, flat on the ground, a square of twice its radius.
  static void fields(Canvas& canvas, const World& world);
  // The mirror lamp's lantern over the canvas's origin.
  static void mirror(Canvas& canvas, Art& art);
};
