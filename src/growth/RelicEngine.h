#pragma once
// The run's relic engine as the rest of the run sees it (`relics` of `Run`). Two engines implement it: the current
// one for runs of growth revision 2 and the older one for runs resumed from revision-1 checkpoints. Operations that
// only the current engine offers are virtual with the fallback their callers use when an engine lacks them, and
// each has a `has_` query for callers whose fallback differs from doing nothing.

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Vec2.h"
#include "run/DamageEvent.h"

class Run;
struct AttackDefinition;
struct CaptureResult;
struct LampBolt;
struct EnemyUnit;
struct HitContext;

// The cinder's field on the ground after a devour: it pulses until it ends. Drawn by the world view.
struct CinderField {
  Vec2 pos;
  double radius = 0.0;  // px
  double ends = 0.0;    // run-clock instant
  double next = 0.0;    // run-clock instant of the next pulse
  double damage = 0.0;  // per pulse, the run's power already applied
};

// The decoy seal's lure at a dodge's starting point and the idle normal enemies it draws.
struct RelicDecoy {
  Vec2 pos;
  double ends = 0.0;
  std::vector<int> ids;  // at most 3
};

class RelicEngine {
 public:
  virtual ~RelicEngine() = default;

  // Relic timers and relic-made objects advance.
  virtual void update(double delta, Run& game) = 0;
  // A hurt after relic protection.
  virtual double mitigate(double damage, Run& game) = 0;
  // The traveler dodged.
  virtual void on_dodge(Run& game) = 0;
  // Energy the weapon skill costs now (100 unless a relic lowers it).
  virtual double skill_cost(const Run& game) const = 0;
  // Relic factor on the walking speed.
  virtual double speed(const Run& game) const = 0;
  // Adds shadow energy (capped at 100, a relic may keep the overflow).
  virtual void gain_energy(double amount, Run& game) = 0;
  // A devour took something (after the devour evolution's answer).
  virtual void on_capture(const CaptureResult& result, Vec2 point, Run& game) {
    (void)result;
    (void)point;
    (void)game;
  }
  // The last hook of every hit on an enemy, after the damage.
  virtual void on_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
    (void)unit;
    (void)context;
    (void)game;
  }
  // A normal attack commits: the relics' own bonus on its definition (its damage, outer damage and bonus shares).
  virtual void apply_attack(AttackDefinition& info, Run& game) {
    (void)info;
    (void)game;
  }
  // A shadow lamp went out.
  virtual void expire_lamp(Run& game) { (void)game; }
  // The charged skill committed, after paying its energy and before the devour evolution's hook.
  virtual void on_skill_commit(Run& game) { (void)game; }
  // The relic run state the checkpoint keeps under "relic_runtime".
  virtual nlohmann::json snapshot() const { return nlohmann::json::object(); }
  // Takes back a saved snapshot after the ranks were restored, `now` being the resumed run clock: type-checked
  // key by key, bad values skipped, and every timer, counter and store held to what a run can reach by then.
  virtual void restore(const nlohmann::json& data, double now) {
    (void)data;
    (void)now;
  }
  // Rank of a carried relic (0 when not carried).
  int rank(const std::string& id) const {
    const auto it = ranks.find(id);
    return it == ranks.end() ? 0 : it->second;
  }

  // Only on the current engine: records a goal counter in the profile (added, or kept as the larger value).
  virtual bool has_record() const { return false; }
  virtual void record(Run& game, std::string_view key, double amount = 1.0, bool maximum = false) {
    (void)game;
    (void)key;
    (void)amount;
    (void)maximum;
  }

  // Only on the current engine: clears relic-made objects at a stage boss's fall (fallback: they carry on).
  virtual bool has_clear_active() const { return false; }
  virtual void clear_active(Run& game) { (void)game; }
  // Only on the current engine: a hurt avoided by a dodge (fallback: not counted).
  virtual bool has_avoided_move() const { return false; }
  virtual void avoided_move(const DamageSource& source, Run& game) {
    (void)source;
    (void)game;
  }

  // Only on the current engine: the relics' factor on a hit, before every other factor (fallback: none).
  virtual bool has_offense() const { return false; }
  virtual double offense(EnemyUnit& unit, const HitContext& context, Run& game) {
    (void)unit;
    (void)context;
    (void)game;
    return 1.0;
  }

  // Only on the current engine: where a lured enemy walks instead of toward the traveler; a non-finite point
  // when it is not lured (fallback: never lured). Never lured while no `decoy` stands, so the crowd's step asks
  // only then.
  virtual Vec2 decoy_target(const EnemyUnit& unit, const Run& game) const {
    (void)unit;
    (void)game;
    return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  }

  // Only on the current engine: seconds added to a lamp's life (fallback: the older wick rule of the evolution).
  virtual bool has_lamp_lifetime() const { return false; }
  virtual double lamp_lifetime() const { return 0.0; }
  // Only on the current engine: seconds between a lamp's own shots (fallback: 0.9).
  virtual bool has_lamp_interval() const { return false; }
  virtual double lamp_interval() const { return 0.9; }
  // Only on the current engine: a lamp was made or renewed; a lamp shot hit (fallback: nothing).
  virtual void obtained_lamp(Run& game) { (void)game; }
  virtual void lamp_hit(const LampBolt& bolt, Run& game) {
    (void)bolt;
    (void)game;
  }

  std::map<std::string, int> ranks;
  double damage_total = 0.0;
  std::vector<CinderField> fields;  // at most one
  // The current engine's lure (drawn by the world view); the older engine never sets one.
  std::optional<RelicDecoy> decoy;
};
