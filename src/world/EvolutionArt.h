#pragma once
// The pictures the devour evolution adds to the traveler: the predator route's blood glow in both hands, brighter
// while a blood-charged attack strikes. Drawn by the traveler's painter on the hero sprite (origin at the foot),
// after the figure. Stateless.
//
// The corrosion fields, the shadow lamps and their shots are drawn from the evolution's records of them; the
// evolution keeps none yet, so those painters are still to come, on the lamp rules of `LampLook`.

class Art;
class Canvas;
class Run;
struct HeroPoseRecord;

class EvolutionArt {
 public:
  // The hand glows for a pose: nothing without a rank of "bloodthirst".
  static void hero(Canvas& canvas, const Run& game, Art& art, const HeroPoseRecord& pose);
};
