#pragma once
// The devour evolution at run time: what the three devour routes make of devours (blood charges and their bite,
// the feast shock, corrosion fields with their slow and end burst, shadow lamps and their shots), the run's devour
// counts and the damage totals by source that the damage report reads, and `nearby_targets`, the enemy query the
// relics, the builds and the delayed effects share. New at every run start and at the return to the title. The
// devour's confirmation calls `on_capture`, each normal attack's commit `on_attack_commit`, every hit on an enemy
// `on_attack_hit`, the skill's commit `on_skill_commit`; the fixed step calls `update` once, after the builds'
// fields and before the relics.
//
// Every time here is on the evolution's own `clock`, which only `update` advances. Its records are plain data:
// the world view draws the fields, lamps and shots from them as they stand.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Vec2.h"
#include "growth/HitMemory.h"

class Run;
struct AttackDefinition;
struct CaptureResult;
struct EnemyUnit;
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

// One corrosion field on the ground. Damages are per tick and already multiplied by the power.
struct DevourField {
  int id = 0;
  Vec2 pos;            // a relic may drift it
  int rank = 0;        // the `corrosion` rank that made it
  double start = 0.0;  // clock time made
  double ends = 0.0;
  double next = 0.0;  // clock time of its next tick
  double radius = 0.0;
  double damage = 0.0;
  int targets = 0;     // enemies per tick
  double slow = 0.0;   // 0..0.25, from `surge`
  double burst = 0.0;  // end-burst damage, 0 without `surge`
  bool pull = false;   // `surge` rank 4: the end burst pulls normal enemies in
};

// One shadow lamp following the traveler. Times are clock times.
struct Lamp {
  int id = 0;
  int rank = 0;  // the `servitude` rank that made or renewed it
  double ends = 0.0;
  double duration = 0.0;  // its full lifetime
  double damage = 0.0;    // per shot, already multiplied by the power
  double next = 0.0;      // its next own shot
  Vec2 pos;
  double born = 0.0;
  double last_shot = -1000.0;
  Vec2 shot_dir{1.0, 0.0};
  // Set by the relics: a bell's bonus until a time, a one-shot bonus.
  double bell_until = 0.0;
  double bell_bonus = 0.0;
  double relic_shot = 0.0;
  // Set by the wheel-and-lamp build: the lamp circles a point while the orbit lasts.
  double orbit_until = 0.0;
  Vec2 orbit_point;
  double orbit_angle = 0.0;
  double orbit_bonus = 0.0;
};

// One lamp shot in flight.
struct LampBolt {
  Vec2 pos;
  Vec2 previous;  // position before the last move
  Vec2 dir;       // unit vector
  double left = 200.0;
  double relic_bonus = 0.0;
  bool natural = false;  // a lamp's own timed shot (not a co-shot or a salvo)
  int salvo = -1;        // the skill cast's serial of a salvo shot
  int lamp_id = 0;
  double damage = 0.0;
  int serial = 0;
  double age = 0.0;
};

// A route pulse due later, on the clock.
struct EvolutionPulse {
  double at = 0.0;
  Vec2 pos;
  double radius = 0.0;
  double damage = 0.0;
  int targets = 0;
  bool corrosion = false;  // the corrosion route's (else the predator route's)
};

// What the attributes page shows of the evolution.
struct EvolutionSummary {
  int live = 0;
  int remnants = 0;
  int captures = 0;
  int attempts = 0;
  DamageTotals damage;
  int charges = 0;
  int fields = 0;
  int servants = 0;
};

class Evolution {
 public:
  static constexpr int BOLT_LIMIT = 12;
  static constexpr double BOLT_RANGE = 200.0;
  static constexpr double BOLT_SPEED = 420.0;
  static constexpr double TICK = 0.5;  // s between a field's ticks

  Evolution();

  // Charges, pending pulses, fields, lamps and lamp shots advance by one fixed step. Without a pulse, a field, a
  // lamp or a shot (most steps) only the hit memories have anything to do, and the step costs no call.
  void update(double delta, Run& game) {
    // 1.
    clock += delta;
    charge_left = std::max(0.0, charge_left - delta);
    haste_left = std::max(0.0, haste_left - delta);
    if (charge_left <= 0.0) charges = 0;
    // 2-9.
    if (bursts.empty() && fields.empty() && servants.empty() && bolts.empty()) {
      forget_hits();
      return;
    }
    update_active(delta, game);
  }
  // Drops charges, haste, fields, lamps, shots, pending pulses and both hit memories, at a stage boss's fall and at
  // a run's end; the counts, totals, serial and clock stay.
  void clear_active();
  // 1.1 while the post-devour haste lasts, else 1: the factor on the walking speed.
  double speed_multiplier() const { return haste_left > 0.0 ? 1.1 : 1.0; }
  // A devour took something: the counts grow, and the routes answer at the devour's main point.
  void on_capture(const CaptureResult& result, Vec2 point, Run& game);
  // A normal attack step starts hitting: a blood charge and the relics may raise its definition in place, and its
  // attack group carries the raise to every hit of the action.
  void on_attack_commit(AttackDefinition& info, Run& game);
  // After every hit on an enemy, with the enemy's position: the blood bite of an attack that spent the last charge.
  void on_attack_hit(const HitContext& context, Vec2 point, Run& game);
  // A charged skill commits: the hunt lengthens the lamps' lives and, at rank 4, fires every lamp.
  void on_skill_commit(Run& game);
  // The living, arrived enemies within `radius` (plus their own radius) of a point and in clear line from it,
  // nearest first (equal distances in the grid's order), at most `limit`, into `out` (cleared first).
  void nearby_targets(Vec2 point, double radius, int limit, const Run& game,
                      std::vector<std::shared_ptr<EnemyUnit>>& out);
  // The same without a limit of its own: at most the run's enemy limit, that is every target there is.
  void nearby_targets(Vec2 point, double radius, const Run& game, std::vector<std::shared_ptr<EnemyUnit>>& out);
  // The counts and live parts for the attributes page.
  EvolutionSummary snapshot() const;

  // Hits every enemy of `nearby_targets` as a route effect ("corrosion" or "predator"), pulling normal enemies
  // up to 12 px in first when asked, and shows the burst.
  void pulse(Vec2 point, double radius, double damage, int limit, bool corrosion, Run& game, bool pull = false);
  // A corrosion field at a point at a `corrosion` rank: it replaces a field within 32 px, else the oldest at the
  // limit.
  void make_field(Vec2 point, int rank, Run& game);
  // A lamp at a `servitude` rank: at the limit the lamp closest to going out is renewed instead.
  void make_servant(int rank, Run& game);
  // A shot of the lamp at `index` toward its nearest target; false when none left (the shot limit, lamps not
  // allowed to fire now, no target).
  bool fire_servant(size_t index, double damage, Run& game, bool natural = false, int salvo = -1);

  double clock = 0.0;
  int charges = 0;                     // blood charges left
  double charge_left = 0.0;            // s before the charges lapse
  double haste_left = 0.0;             // s left of the post-devour haste
  double hunt_next = 0.0;              // earliest clock time of the next hunt co-shot
  std::vector<DevourField> fields;     // oldest first
  std::vector<Lamp> servants;          // the order gives each lamp its place around the traveler
  std::vector<LampBolt> bolts;         // at most BOLT_LIMIT
  std::vector<EvolutionPulse> bursts;  // pending pulses
  HitMemory field_hits;                // enemy id -> clock time of its last field tick
  HitMemory bite_hits;                 // attack serial -> clock time its blood bite was spent

  int attempts = 0;       // devour presses in this run
  int captures = 0;       // devours that took anything
  int live_total = 0;     // enemies devoured alive
  int remnant_total = 0;  // enemies taken as remnants
  DamageTotals damage_totals;
  int serial = 2000000;  // ids of fields and lamps, hit serials of pulses and shots; the first taken is 2000000

 private:
  // One due field tick.
  struct Tick {
    double time = 0.0;
    double damage = 0.0;
    size_t field = 0;
  };
  // A candidate of `nearby_targets` with its sort key.
  struct Candidate {
    double distance = 0.0;
    size_t order = 0;
    std::shared_ptr<EnemyUnit> unit;
  };
  using Targets = std::vector<std::shared_ptr<EnemyUnit>>;

  void fire_pending(Run& game);
  void tick_fields(Run& game);
  void tick_field(const Tick& tick, Run& game);
  void end_fields(Run& game);
  void move_servants(double delta, Run& game);
  void servants_fire(Run& game);
  void update_bolts(double delta, Run& game);
  // Steps 2-9 of `update`, kept apart so that a quiet step (nothing out) sets up nothing for them.
  void update_active(double delta, Run& game);
  // Entries a hit memory holds before its old ones are dropped.
  static constexpr size_t MEMORY_LIMIT = 256;
  void forget_hits() {
    if (field_hits.size() > MEMORY_LIMIT) field_hits.forget_before(clock - 0.6);
    if (bite_hits.size() > MEMORY_LIMIT) bite_hits.forget_before(clock - 3.0);
  }
  // A target list nothing else is using (the hits of one list may set off another query).
  Targets take_targets();
  void give_back(Targets&& targets);

  std::vector<Tick> ticks_;
  std::vector<Candidate> candidates_;
  std::vector<Targets> spare_;
};
