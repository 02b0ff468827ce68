#pragma once
// The current relic engine (runs of growth revision 2): makes the two carried relics act on devours, hits given
// and taken, dodges, skill commits, energy, speed and lamps. Built by the run at every start from the profile's
// carried relics and ranks; the run and the gameplay objects call its hooks at fixed points of the step and its
// `update` once per step. It owns the relics' timers (instants on the run clock `elapsed`, so the checkpoint saves
// them as plain numbers), the per-cast memories, and the three things relics put on the field: the cinder field
// and the decoy (`fields` and `decoy` of the base) and the mirror lamp, which the painters read as they stand. Area
// effects are not resolved here: they go into the delayed-effect queue with a "relic:" source, so they hit as relic
// damage and set off no further hooks.

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "growth/NodeSpare.h"
#include "growth/RelicEngine.h"

class Profile;

// The mirror lantern's lamp at a skill's aim point: a few shots at its own rhythm. Drawn with the lamps.
struct MirrorLamp {
  Vec2 pos;
  double ends = 0.0;    // run-clock instant
  double next = 0.0;    // run-clock instant of the next shot
  int shots = 0;        // shots left
  double damage = 0.0;  // per shot
  int priority = -1;    // id of the enemy to prefer, -1 for none
};

// A devour field the drift stone slides toward the skill's aim point.
struct FieldMove {
  int id = 0;  // the devour field's id
  Vec2 from;
  Vec2 to;
  double start = 0.0;
  double ends = 0.0;
  bool done = false;  // its pulse has gone out
};

class RelicRuntime : public RelicEngine {
 public:
  // Entries of `hits_by_skill` past which the memories of old casts are forgotten, and the casts kept.
  static constexpr size_t MEMORY_LIMIT = 1024;
  static constexpr int CASTS_KEPT = 32;
  // The most a saved count or amount (hits, dodges, health restored) is taken back as: far above any real run,
  // far enough below an int's limit that the run's own increments never overflow.
  static constexpr double COUNT_LIMIT = 1e9;

  // The first two carried relics of the profile at their ranks; none without a profile.
  explicit RelicRuntime(const Profile* profile = nullptr);

  // Cinder pulses, field moves, mirror shots, the decoy's end, the lamp counters and memory pruning.
  void update(double delta, Run& game) override;
  // Armor, then vow seal; never takes off more than half of the hit. Every hit restarts the vow seal's wait.
  double mitigate(double damage, Run& game) override;
  // Boots, decoy, and the dodge statistics.
  void on_dodge(Run& game) override;
  // 100, less the embryo's discount while its chance lasts.
  double skill_cost(const Run& game) const override;
  // The boots' haste factor on walking.
  double speed(const Run& game) const override;
  // Energy up to 100; the pendant keeps what goes above, up to its cap.
  void gain_energy(double amount, Run& game) override;
  // The devour statistics, then fang, embryo, stitch and cinder.
  void on_capture(const CaptureResult& result, Vec2 point, Run& game) override;
  // Knot, echo, kill counts and shard bursts for native skill hits; the skill statistics.
  void on_hit(EnemyUnit& unit, const HitContext& context, Run& game) override;
  // The fang's boost on a committing normal attack.
  void apply_attack(AttackDefinition& info, Run& game) override;
  void expire_lamp(Run& game) override;
  // Embryo's end, pendant refund, bell, drift stone and mirror lantern.
  void on_skill_commit(Run& game) override;
  nlohmann::json snapshot() const override;
  // The saved keys (the older engine's short ones win), each timer then held between the run's start and the
  // furthest its relic sets it past `now`, the counts and amounts to 0..their limit, the pendant's store to its cap.
  void restore(const nlohmann::json& data, double now) override;

  bool has_record() const override { return true; }
  void record(Run& game, std::string_view key, double amount = 1.0, bool maximum = false) override;
  bool has_clear_active() const override { return true; }
  void clear_active(Run& game) override;
  bool has_avoided_move() const override { return true; }
  void avoided_move(const DamageSource& source, Run& game) override;
  bool has_offense() const override { return true; }
  // The breach spike's factor on a native hit on an elite or boss in an opening.
  double offense(EnemyUnit& unit, const HitContext& context, Run& game) override;
  Vec2 decoy_target(const EnemyUnit& unit, const Run& game) const override;
  bool has_lamp_lifetime() const override { return true; }
  double lamp_lifetime() const override;
  bool has_lamp_interval() const override { return true; }
  double lamp_interval() const override;
  void obtained_lamp(Run& game) override;
  void lamp_hit(const LampBolt& bolt, Run& game) override;
  // The most energy the pendant keeps above 100: 5 + 5 x its rank, 0 without it.
  double overflow_cap() const;
  // Queues one cinder pulse: a circle at a point, 4 targets, damage over time.
  void pulse(Vec2 point, double radius, double damage, Run& game);

  // --- Saved in the checkpoint (instants on the run clock unless said otherwise) ---------------------------------
  double fang_until = 0.0;   // end of the window opened by a live devour (0 once used)
  double fang_active = 0.0;  // end of the fang boost
  double fang_next = 0.0;
  double embryo_until = 0.0;
  bool embryo_elite = false;  // the discount was earned with an elite
  double embryo_next = 0.0;
  double boots_until = 0.0;
  double heal_next = 0.0;
  double cinder_next = 0.0;
  double armor_next = 0.0;
  double overflow = 0.0;  // energy held above 100 by the pendant
  double breach_next = 0.0;
  double breach_until = 0.0;
  int breach_target = -1;  // unit id of the marked enemy
  double drift_next = 0.0;
  double mirror_next = 0.0;
  double hourglass_next = 0.0;
  double wax_last_hurt = 0.0;  // the last hit taken, whatever the relics
  double wax_tail = 0.0;       // end of the vow seal's after-guard
  double decoy_next = 0.0;
  double natural_hits = 0.0;  // natural lamp hits toward the return core's refund
  double return_next = 0.0;
  double capture_heal = 0.0;      // health restored by devours this run
  int move_dodges = 0;            // elite or boss moves avoided by dodging this run
  std::map<int, int> lamp_shots;  // lamp id -> its natural shots that hit (lamps still out or shooting)

  // --- Not saved ---------------------------------------------------------------------------------------------------
  double three_lamps = 0.0;    // s of the current stretch with three or more lamps
  bool dodge_counted = false;  // the current dodge already counted as an avoided move
  std::optional<MirrorLamp> mirror;
  std::vector<FieldMove> migrations;
  // Per-cast memories keyed by the cast's serial: (cast, unit) pairs hit and killed, kills, casts that made their
  // echo, and each salvo's lamps that hit.
  std::set<std::pair<int, int>> hits_by_skill;
  std::set<std::pair<int, int>> dead_by_skill;
  std::map<int, int> kills_by_skill;
  std::set<int> echoes_by_skill;
  std::map<int, std::vector<int>> salvo_hits;

 private:
  // Whether the run records goal counters in the profile (a main-area run with a profile of its own).
  static bool recording(const Run& game);
  // The one table of the saved keys: `row(key, field)` for each, writing and reading the same walk.
  template <typename Self, typename Row>
  static void saved_rows(Self& self, Row&& row);

  // After a restore: every saved value held to what a run can reach at the run clock `now`.
  void hold_saved(double now);
  void cinder_pulses(Run& game);
  void move_fields(Run& game);
  void mirror_shot(Run& game);
  void drift(Run& game);
  void light_mirror(Run& game);
  void echo(EnemyUnit& unit, const HitContext& context, int cast, Run& game);
  void prune(Run& game);

  std::vector<std::shared_ptr<EnemyUnit>> scratch_;  // target lists, kept for their room
  // Nodes of the per-cast memories, made up front for a full memory and a step's hits beyond it, so that skill
  // hits and kills learned and forgotten in play allocate nothing.
  NodeSpare<std::set<std::pair<int, int>>> hit_nodes_;
  NodeSpare<std::set<std::pair<int, int>>> death_nodes_;
  NodeSpare<std::map<int, int>> kill_nodes_;
  NodeSpare<std::map<int, int>> shot_nodes_;  // of `lamp_shots`
};
