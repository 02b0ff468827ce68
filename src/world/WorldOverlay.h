#pragma once
// The overlay pass of the world view, drawn above every figure: the marks over each visible enemy (support
// stripes, the elite's health bar, the devour marker, the stage event's target ring), the devoured enemies being
// pulled into the shadow, the enemies' bolts (with arrowheads at the view's edge for those just outside it), the
// effects above the ground and the devour pulses, the charged skill, the skill aim, the direction of the latest
// hurt and the rising numbers. Each step reads the run's records as they are this frame; nothing is kept.

class Canvas;
class World;

class WorldOverlay {
 public:
  static void unit_marks(Canvas& canvas, World& world);
  static void captures(Canvas& canvas, World& world);
  static void enemy_bolts(Canvas& canvas, World& world);
  static void effects(Canvas& canvas, World& world);
  static void charged_skill(Canvas& canvas, World& world);
  static void skill_aim(Canvas& canvas, World& world);
  static void hurt_direction(Canvas& canvas, World& world);
  static void floaters(Canvas& canvas, World& world);
};
