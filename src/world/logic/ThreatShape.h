#pragma once
// The geometry under every enemy attack warning, apart from any canvas: how far a windup has come and how urgent
// it looks, the capsule a dash or a line hazard covers, an attack profile laid around its attacker, the view
// points of an area attack's hit circles, and how far a dash can run before a wall. Points are view units around
// the attacker's drawn position; world offsets go through the depth projection and then the painter's scale (the
// move preview draws smaller). Used by the warning painters of the world view and the preview; pure and stateless.

#include <vector>

#include "base/Vec2.h"
#include "enemies/AttackProfile.h"
#include "enemies/PointList.h"

class Arena;
struct EnemyUnit;

class ThreatShape {
 public:
  // Windup done so far, 0..1 (half way when the countdown is unknown, `remaining` negative).
  static double progress(const AttackProfile& profile, double remaining);
  // How close the strike is, 0..1, rising over the last third of the windup.
  static double urgency(double phase);
  // The outline of a capsule from `origin` (a view point) along a world direction: 9 points round the far cap and
  // 9 round the near cap, then the first point again; a circle of 16 points (and the first again) for a reach
  // below 0.01 or a direction of no length.
  static void capsule(std::vector<Vec2>& out, Vec2 origin, Vec2 direction, double reach, double radius,
                      double scale = 1.0);
  static std::vector<Vec2> capsule(Vec2 origin, Vec2 direction, double reach, double radius, double scale = 1.0);
  // The profile copied with its point lists and points made relative to a world origin (the attacker's place).
  // The copy goes into `out`, so a caller that keeps one profile for the purpose allocates nothing per frame.
  static void local_data(const AttackProfile& profile, Vec2 origin, AttackProfile& out);
  // The view points of an area attack's hit circles, for a local profile whose attacker is drawn at `position`
  // and aims at the view point `target`.
  static PointList area_centers(const AttackProfile& profile, Vec2 position, Vec2 target, double scale = 1.0);
  // How far a dash of the unit's attack can run along its aim before an obstacle, for the unit's radius: the
  // whole reach when the line is clear, else the clear part found by nine halvings. Measured in `arena`, or,
  // without one, in an arena of the default map built once and kept.
  static double dash_reach(const EnemyUnit& unit, const Arena* arena);
};
