#pragma once
// The bosses' signature variants on top of the shared boss moves. `boss_move` of `Expedition` passes every move
// it builds through `apply`; the crowd readies a boss's attack with `prepare` as its windup starts and asks
// `invasion` for the low-health variant at high difficulty. Stateless.
//
// The variants are not written yet: every move stands as the shared tables give it.

#include <string_view>

#include "enemies/EnemyAction.h"

class Run;
struct AttackProfile;
struct EnemyUnit;

class Signatures {
 public:
  // Stamps a boss's move with its signature variant for the stage, in place, and returns it.
  static EnemyAction& apply(std::string_view boss_id, EnemyAction& move, int stage_index);
  // Readies a boss's move as its windup starts.
  static void prepare(EnemyUnit& unit, AttackProfile& profile, Run& game);
  // Applies the low-health variant of a move for a difficulty and a health ratio (0..1), in place.
  static void invasion(AttackProfile& profile, int difficulty, double health_ratio);
};
