#pragma once
// The painters of the traveler's shadow weapons: each weapon form in the middle of an attack and the devour's
// claws, the resting weapon of the previews, the traveler's arrows, the wheel skill's blade field, the charged
// skills, the claw skill's textured fan and the travelling waves (the claw finisher's rift and the skill
// repeats' aftershock). They draw the combat records as they are, from the weapon sheets, the shadow effect
// pieces and the stroke painter of the art catalogue; a record whose growth has begun (`weapon_total` or
// `weapon_tier` above 0) shows its grown piece, one that has not may show an accent in its colour.
//
// Stateless. A world point p is drawn at offset + project(p) x scale, `offset` being where the world's origin lies
// on the canvas; weapon pieces ride 12 units above their ground point (times scale). The world view draws with
// scale 1, the move previews with their zoom.

#include <span>

#include "base/Color.h"
#include "base/Vec2.h"

class Art;
class Canvas;
struct AttackDefinition;
struct PlayerBolt;
struct Pose;
struct SkillField;
struct SkillSnapshot;
struct Wave;

class WeaponArt {
 public:
  static constexpr Color ACCENT = Color::hex("79c9ef");  // an accent without a colour of its own

  // The weapon of a running attack at its pose. Layer -1 draws only the wheel's blades behind the traveler, +1
  // only those in front, 0 everything.
  static void weapon(Canvas& canvas, Art& art, const Pose& pose, const AttackDefinition& info, Vec2 offset,
                     double scale = 1.0, int layer = 0);
  // The devour's two claws closing on the hand as the devour runs.
  static void devour(Canvas& canvas, Art& art, const Pose& pose, Vec2 offset, double scale = 1.0);
  // The resting weapon of a form beside the traveler in previews, bobbing with `phase`.
  static void idle_weapon(Canvas& canvas, Art& art, int form, Vec2 offset, double scale, double phase, int tier,
                          int total);
  // One of the traveler's arrows, trailing behind its point.
  static void projectile(Canvas& canvas, Art& art, const PlayerBolt& bolt, Vec2 offset = {}, double scale = 1.0);
  // The wheel skill's blade field at its view position.
  static void field_effect(Canvas& canvas, Art& art, const SkillField& field, Vec2 point, double scale = 1.0);
  // A charged skill of a form at an age: origin and focus in view positions, direction a world heading.
  static void skill_effect(Canvas& canvas, Art& art, int form, double age, Vec2 origin, Vec2 direction,
                           const SkillSnapshot& spec, Vec2 focus, double scale = 1.0);
  // The claw skill's textured fan: a cone of `reach` and `arc` degrees, or the caller's footprint (world offsets
  // from the origin, its origin first) where walls cut it. Nothing when the shape cannot be cut into triangles.
  static void skill_fan(Canvas& canvas, Art& art, Vec2 origin, Vec2 direction, double reach, double arc_degrees,
                        double fade, double scale = 1.0, std::span<const Vec2> footprint = {});
  // An expanding hit front: the rift along its paths, or the aftershock's widening arc.
  static void travelling_wave(Canvas& canvas, Art& art, const Wave& wave, Vec2 offset, double scale = 1.0);

  // The grown piece of a form at a tier: region `form` of the end sheet from tier 3 on, else region tier x 4 +
  // form of the growth sheet.
  static void grown_piece(Canvas& canvas, Art& art, int form, int tier, Vec2 point, Vec2 size, double rotation,
                          Color tint, bool ground);
};
