#pragma once
// The pictures the devour evolution adds to the traveler: the predator route's blood glow in both hands, brighter
// while a blood-charged attack strikes. Drawn by the traveler's painter on the hero sprite (origin at the foot),
// after the figure. Stateless.
//
// It also paints the evolution's other records: the corrosion fields and the lamps' shadows in the world's ground
// pass, and each shadow lamp and each lamp shot as a sprite of the sprite layer (origin at its projected foot
// point), the lamp by the rules of `LampLook`.

class Art;
class Canvas;
class Run;
class World;
struct HeroPoseRecord;
struct Lamp;
struct LampBolt;

class EvolutionArt {
 public:
  // The hand glows for a pose: nothing without a rank of "bloodthirst".
  static void hero(Canvas& canvas, const Run& game, Art& art, const HeroPoseRecord& pose);
  // The corrosion fields (the newest a little stronger, pulsing every half second) and a flat shadow under every
  // lamp of the sprite layer (the mirror lantern's lamp too), in the ground pass.
  static void ground(Canvas& canvas, const World& world);
  // One lamp, the `index`th of the evolution's, floating 20 units over the canvas's origin.
  static void servant(Canvas& canvas, const Run& game, Art& art, const Lamp& lamp, int index);
  // One lamp shot, 20 units over the canvas's origin, with its glow trailing behind.
  static void bolt(Canvas& canvas, Art& art, const LampBolt& shot);
};
