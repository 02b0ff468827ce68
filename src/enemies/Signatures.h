#pragma once
// The bosses' signature variants on top of the shared boss moves. `boss_move` of `Expedition` passes every move
// it builds through `apply`, which stamps the recovery and turns six particular moves into their signature form;
// the crowd readies a boss's move with `prepare` when the boss commits to it (fixing the origin, queuing a
// follow-up, placing burrow points on free ground) and, at difficulty 3 and above, asks `invasion` for the
// low-health variant (repeated rings and, per boss, a follow-up move). Stateless; the variant tables are constant.

#include <optional>
#include <string_view>

#include "enemies/AttackProfile.h"
#include "enemies/EnemyAction.h"

class Arena;
class Run;
struct EnemyUnit;

class Signatures {
 public:
  // Stamps a boss's move with its recovery and, for the six signature moves, its variant, in place; returns it.
  static EnemyAction& apply(std::string_view boss_id, EnemyAction& move, int stage_index);
  // Readies a boss's committed move: its origin, a queued follow-up and the burrow points (reads the run's stage
  // index and arena).
  static void prepare(EnemyUnit& unit, AttackProfile& profile, Run& game);
  // The same on a given arena and stage, for callers without a run.
  static void prepare(EnemyUnit& unit, AttackProfile& profile, const Arena& arena, int stage_index);
  // The low-health variant of a boss's move for a difficulty (0..5) and a health ratio (current over maximum): a
  // changed copy, or empty when none applies. The move given is never changed.
  static std::optional<AttackProfile> invasion(std::string_view boss_id, const AttackProfile& move, int difficulty,
                                               double health_ratio);
};
