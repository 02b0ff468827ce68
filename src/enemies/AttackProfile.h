#pragma once
// The attack an enemy is about to make or is making: a copy of an attack record (a roster template, a boss move
// or a behaviour's built-in attack, all `EnemyAction`s) plus the keys filled in while the attack is readied and
// runs. A unit holds its current one as `attack` and a pending follow-up as `queued_attack`. Copies are deep; a
// follow-up is shared only as an immutable record, so taking it means copying it. The crowd copies new profiles
// over a unit's `attack` (rather than moving them in) so that its lists keep their room from one attack to the
// next.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/Vec2.h"
#include "enemies/EnemyAction.h"

struct AttackProfile : EnemyAction {
  AttackProfile() = default;
  explicit AttackProfile(const EnemyAction& action) : EnemyAction(action) {}

  std::optional<Vec2> direction;  // the heading; absent: toward the target point
  // Area points kept after clipping, in force while `clipped` is set (then even none at all); with their indices
  // in the unclipped list (empty: in order).
  bool clipped = false;
  std::vector<Vec2> clipped_centers;
  std::vector<int> point_indices;
  std::optional<Vec2> frozen_origin;                   // where the attacker stood when its area was fixed
  std::optional<Vec2> cast_origin;                     // where a route was readied from
  std::optional<double> planned_reach;                 // px a route was asked for before a wall cut it
  std::vector<Vec2> route;                             // a dash, hop or reflected bolt's path
  std::vector<Vec2> full_route;                        // both legs of a two-leg dash, for drawing
  std::optional<Vec2> landing;                         // where a hop comes down
  std::optional<Vec2> hop_origin;                      // where a hop left the ground
  std::shared_ptr<const AttackProfile> queued_attack;  // the follow-up this attack leads into
  bool continuation = false;                           // this attack is itself a follow-up
  std::optional<Vec2> locked_direction;                // a follow-up's fixed heading
  std::optional<Vec2> locked_point;                    // a follow-up's fixed target point
  double sweep_phase = 0.0;                            // 0..1 through a sweeping beam
  double drift_age = 0.0;                              // s a drifting pair has drifted
  double drift_speed = 8.0;                            // px/s of that drift
  double gap_angle = 0.0;                              // radians the opening of a ring is turned from the aim
  bool local_preview = false;                          // laid out around (0, 0) for a demonstration
  std::optional<std::pair<Vec2, Vec2>> demo_wall;      // the wall a demonstrated reflection bounces off
};
