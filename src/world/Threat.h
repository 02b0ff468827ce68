#pragma once
// The enemy attack warnings painted on the ground: what each attack kind will hit, drawn from the moment the
// attacker commits until it strikes, in two sweeps (every fill first, then every edge, so that no fill covers an
// outline); the small arrowhead over a winding-up attacker; the live ground hazards of a running area attack; the
// streak behind a running dash; and a support enemy's aura. Everything is in view units around the attacker's
// drawn position, and every size and offset is multiplied by a scale, so the world view (scale 1) and the move
// preview (smaller) share these painters. Stateless: each call reads its profile and draws at once.

#include "base/Color.h"
#include "base/Vec2.h"

class Art;
class Canvas;
struct AttackProfile;

class Threat {
 public:
  static constexpr Color WARM = Color::hex("f9a078");
  static constexpr Color HOT = Color::hex("ffd18a");
  static constexpr Color INK = Color::hex("382b2d");       // the dark stroke under every outline
  static constexpr Color GOLD = Color::hex("c9b47a");      // support auras
  static constexpr Color ROUTE = Color::hex("b54b35");     // dash and route bodies
  static constexpr Color SURGE = Color::hex("e7793f");     // a dash's growing core
  static constexpr Color AREA = Color::hex("b14b37");      // area bodies
  static constexpr Color CORE = Color::hex("d46c3f");      // an area's growing core
  static constexpr Color LIVE = Color::hex("a94732");      // a live hazard
  static constexpr Color HARMLESS = Color::hex("88c5af");  // the outline of an attack that deals no damage

  // One sweep (`edges` false: fills, true: outlines) of an attack's warning. `position` is the attacker's view
  // point, `target` the view point it aims at and `direction` its world aim; `remaining` is the windup left (-1:
  // unknown); `reach_limit`, when not negative, cuts a dash short (at a wall). Without art the sprites are left
  // out; with `shapes` false only the sprites are drawn, so that a caller warning many attackers can draw all
  // their shapes and then all their sprites in one run of the sheet. Contact, guard, aura and rouse attacks draw
  // nothing.
  static void warning(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 direction, Vec2 target,
                      double radius, bool edges, double scale = 1.0, double remaining = -1.0, Art* art = nullptr,
                      double reach_limit = -1.0, bool shapes = true);
  // The arrowhead over a winding-up attacker, pointing back along its aim, brighter as the strike nears.
  static void source_cue(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 direction, double radius,
                         double remaining, Art& art, double scale = 1.0);
  // A live area attack `age` seconds after it struck: each hit circle burning and pulsing; a sequenced one rings
  // each point until its turn, burns it for 0.18 s, then lets it go. Its burning mark is a sprite, drawn under
  // the shapes; `shapes` false draws only the sprites (as for the warnings).
  static void hazard(Canvas& canvas, const AttackProfile& profile, Vec2 position, Vec2 target, double scale = 1.0,
                     Art* art = nullptr, double age = 0.0, bool shapes = true);
  // The streak behind a dash under way.
  static void dash_active(Canvas& canvas, Vec2 position, Vec2 direction, double radius, Art& art);
  // A support enemy's aura: twelve short arcs round it, turning slowly with `phase` (its age).
  static void aura(Canvas& canvas, Vec2 position, double phase, double scale = 1.0);
  // The outline colour of a warning at an urgency.
  static Color line_color(const AttackProfile& profile, double urgency);
};
