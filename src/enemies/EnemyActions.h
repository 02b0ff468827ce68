#pragma once
// The rules of enemy attacks, stateless: which attack profile an enemy uses at an action index, the damage rule
// every enemy hit shares, the headings and timing of the bolts of a volley, and the ground points of an area
// attack with their timing; and the presentation rules that turn a unit's state into what is drawn (the windup
// lean, the mirroring, the sprite frame) and stage an attack without a run (the move demonstrations). The crowd
// and its strikes use the attack rules while enemies fight; the telegraph painter draws its warnings from the
// same points and headings; the sprite layer asks for frames, mirroring and leans each frame; the codex and the
// move previews play the demonstrations. All pure: they read only their arguments (and the run-time keys of the
// profile). The attack rules live in EnemyActions.cpp, the pose rules in EnemyActionsPoses.cpp, the
// demonstrations in EnemyActionsDemo.cpp.

#include <cstdint>

#include "base/Vec2.h"
#include "enemies/AttackProfile.h"
#include "enemies/EnemyDemoFrame.h"
#include "enemies/PointList.h"
#include "enemies/WindupLean.h"

struct EnemySpec;
struct EnemyUnit;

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
  // How many volleys an attack fires: its `repeats`, at most 3 and at least 1.
  static int volley_count(const AttackProfile& profile);
  // Seconds after the first volley at which a volley (0 for the first) leaves.
  static double volley_delay(const AttackProfile& profile, int volley);
  // The ground points of an area from the attacker's position and the target point.
  static PointList area_centers(const AttackProfile& profile, Vec2 position, Vec2 target);
  // Seconds after the strike at which the area point of an index fires.
  static double point_delay(const AttackProfile& profile, size_t index);
  // The area points that hurt at an age since the strike (all of them unless sequenced).
  static PointList active_centers(const AttackProfile& profile, Vec2 position, Vec2 target, double age);

  // --- Poses ----------------------------------------------------------------------------------------------------
  // The lean of a unit's windup (none outside one).
  static WindupLean anticipation(const EnemyUnit& unit);
  // Whether a unit's sprite is drawn mirrored.
  static bool visual_flip(const EnemyUnit& unit);
  // The sprite frame of a unit of an entry for what it is doing.
  static int body_frame(const EnemySpec& spec, const EnemyUnit& unit);

  // --- Demonstrations -----------------------------------------------------------------------------------------
  // The profile of an action index at a stage (not enraged), an exclusive one laid out around (0, 0).
  static AttackProfile preview_profile(const EnemySpec& spec, int64_t variant = 0, int stage = 0);
  // Seconds of one loop of a demonstration of a profile (at least 1.7).
  static double preview_duration(const AttackProfile& profile);
  // The demonstration at a time in seconds since its loop began; a negative time gives the idle unit.
  static EnemyDemoFrame preview(const EnemySpec& spec, double time, int64_t variant = 0, int stage = 0);
};
