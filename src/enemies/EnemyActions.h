#pragma once
// The rules of enemy attacks, stateless: which attack profile an enemy uses at an action index, the damage rule
// every enemy hit shares, the headings of the bolts of a volley, and the ground points of an area attack with
// their timing, and how a unit is drawn (its frame, mirroring and windup lean). The crowd and its strikes use them
// while enemies fight; the telegraph painter draws its warnings from the same points and headings; the sprite
// layer and the art catalogue draw every enemy with the pose rules; the codex and the move previews show them.
// All pure: they read only their arguments (and the run-time keys of the profile).

#include <cstdint>

#include "enemies/AttackProfile.h"
#include "enemies/PointList.h"
#include "base/Vec2.h"

struct EnemySpec;
struct EnemyUnit;

// How a winding-up enemy leans before it strikes: a drawing offset already projected onto the ground plane, and
// a scale of its body on x and y.
struct WindupLean {
  Vec2 offset;
  Vec2 scale{1.0, 1.0};

  bool operator==(const WindupLean&) const = default;
};

class EnemyActions {
 public:
  // A fresh profile for an action index: a roster row's templates in turn, else a boss's move for the stage, else
  // the built-in attack of its behaviour.
  static AttackProfile profile(const EnemySpec& spec, int64_t action_index = 0, bool enraged = false,
                               int stage_index = 0);
  // The built-in attack of a behaviour for an entry of a tier (the contact attack for behaviours without one).
  static EnemyAction built_in(const EnemySpec& spec, int64_t action_index, bool enraged);
  // The damage an attack deals from the unit's scaled damage (`base`) and its entry's (`configured`).
  static double damage(const AttackProfile& profile, double base, double configured);
  // The headings of the bolts of one volley around an aim.
  static PointList angles(const AttackProfile& profile, Vec2 aim);
  // The ground points of an area from the attacker's position and the target point.
  static PointList area_centers(const AttackProfile& profile, Vec2 position, Vec2 target);
  // Seconds after the strike at which the area point of an index fires.
  static double point_delay(const AttackProfile& profile, size_t index);
  // The area points that hurt at an age since the strike (all of them unless sequenced).
  static PointList active_centers(const AttackProfile& profile, Vec2 position, Vec2 target, double age);
  // Whether a unit's sprite is drawn mirrored.
  static bool visual_flip(const EnemyUnit& unit);
  // The lean of a unit winding up an attack: none outside a windup.
  static WindupLean anticipation(const EnemyUnit& unit);
  // The frame of a unit's pose look to draw now (walk-cycle looks are chosen by the walk rules of `Motion`).
  static int body_frame(const EnemySpec& spec, const EnemyUnit& unit);
};
