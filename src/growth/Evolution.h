#pragma once
// The devour evolution at run time: what the three devour routes make of devours (blood charges, corrosion
// fields, servant lamps and their shots), the run's devour counts and the damage totals by source that the damage
// report reads. New at every run start. The devour's confirmation calls `on_capture`, each normal attack's commit
// `on_attack_commit`, every hit on an enemy `on_attack_hit`.
//
// Kept so far: the counts and the damage totals. The routes' effects (charges, fields, lamps, pulses, the attack
// bonus at commit) come with their own part; until then the hooks leave the action and the hit as they are.

#include <string_view>

#include "base/Vec2.h"

class Run;
struct AttackDefinition;
struct CaptureResult;
struct HitContext;

// Damage dealt in the run by source, for the damage report.
struct DamageTotals {
  double attack = 0.0;
  double skill = 0.0;
  double predator = 0.0;
  double corrosion = 0.0;
  double servant = 0.0;

  // The total of a bucket ("attack", "skill", "predator", "corrosion", "servant"), or null for a bucket not kept.
  double* bucket(std::string_view name);
};

class Evolution {
 public:
  // Charges, fields, lamps and lamp shots advance.
  void update(double delta, Run& game);
  // Removes the active parts (fields, lamps, shots) at a stage boss's fall and at a run's end.
  void clear_active();
  // The devour-route factor on the walking speed.
  double speed_factor() const { return 1.0; }
  // A devour took something: the counts grow, and the routes answer.
  void on_capture(const CaptureResult& result, Vec2 point, Run& game);
  // A normal attack step starts hitting; its definition may be raised in place.
  void on_attack_commit(AttackDefinition& info, Run& game);
  // The charged skill committed a cast: the routes that answer skills react.
  void on_skill_commit(Run& game);
  // After every hit on an enemy, with the enemy's position.
  void on_attack_hit(const HitContext& context, Vec2 point, Run& game);

  int attempts = 0;       // devour presses in this run
  int captures = 0;       // devours that took anything
  int live_total = 0;     // enemies devoured alive
  int remnant_total = 0;  // enemies taken as remnants
  DamageTotals damage_totals;
  int serial = 2000000;  // hit serials of route pulses, fields, lamps and shots
};
