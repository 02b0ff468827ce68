#pragma once
// The marks the world view paints flat on the ground during its ground pass, each step read from the run: the
// build patches, the map's and the enemies' hazard warnings, a burrowing attacker's head under the ground, the
// side-room portal with its caption, every enemy attack warning (all fills, then all outlines), the devour
// remnants, and each visible unit's own marks (its aura, its live area, the streak of its running dash); and, in
// the overlay pass, the arrowhead over every winding-up attacker. Stateless painters; the world view calls them in
// its pass order and they place everything through its `screen`.

#include <vector>

#include "base/Vec2.h"

class Canvas;
class World;
struct EnvironmentHazard;
struct Hazard;

class WorldGround {
 public:
  // The stage events: every pending rift closing in, then the current event's area and progress arc while it
  // runs, its icon, and the "E 开始挑战" prompt while the traveler can start it (never on touch controls).
  static void events(Canvas& canvas, const World& world);
  // Build patches, hazard warnings, burrow heads and the portal.
  static void extras(Canvas& canvas, const World& world);
  // The burrow trails and the ward links of the visible units (part of the extra marks).
  static void links(Canvas& canvas, const World& world);
  // Every attack warning of the visible, arrived units that wind up: the fill sweep, then the edge sweep.
  static void warnings(Canvas& canvas, const World& world);
  // The remnants, blinking in their last two seconds, lit when a devour would take them now.
  static void remnants(Canvas& canvas, const World& world);
  // The auras, live areas and running dashes of the visible units that have arrived.
  static void unit_marks(Canvas& canvas, const World& world);
  // The arrowheads over the visible, arrived units that wind up (overlay pass).
  static void source_cues(Canvas& canvas, const World& world);

  // A map hazard's or an enemy burst's warning: a capsule ("line"), a ring with a gap ("annulus") or a disc.
  static void hazard_warning(Canvas& canvas, const World& world, const EnvironmentHazard& hazard);
  static void hazard_warning(Canvas& canvas, const World& world, const Hazard& hazard);
  // The polygon of a ring between two radii with a gap of `gap_arc` radians centred on `gap_angle`, in view
  // units: the outer points, then the inner points in reverse. Empty when the gap is too small to leave two ends
  // (the ring is then drawn whole).
  static void annulus(std::vector<Vec2>& out, Vec2 centre, double inner, double outer, double gap_angle,
                      double gap_arc);
};
