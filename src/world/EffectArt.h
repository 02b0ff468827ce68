#pragma once
// The painter of the run's short-lived effects (hit sparks, death puffs, bursts, devour pulses and feeds, the claw
// skill's impact, the skill repeats, dodge afterimages and the delayed effects' shapes), shared by the world
// view's ground pass (the burst kinds) and its overlay pass (every other kind). Each effect is drawn from its own
// record at its age; the camera kicks draw nothing. Stateless.

class Canvas;
class World;
struct Effect;

class EffectArt {
 public:
  // Whether an effect of this kind belongs to the ground pass.
  static bool on_ground(const Effect& effect);
  // Draws one effect in view units.
  static void draw_effect(Canvas& canvas, World& world, const Effect& effect);
};
