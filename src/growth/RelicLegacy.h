#pragma once
// The older relic engine, kept for runs resumed from revision-1 checkpoints: the twelve older relics with their
// simpler numbers (the six newer ids may sit in `ranks`, but nothing reads them). The run builds it instead of the
// current engine when its growth revision is below 2 and calls the same hooks at the same points of the step. Its
// cinder pulses and shard bursts hit at once, without the delayed-effect queue, and its goal counters go straight
// to the profile (in memory: the fixed step never saves). It owns its timers, the cinder field, the bursts waiting
// for the next update and the per-cast memories of hits, kills and bursts.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "growth/NodeSpare.h"
#include "growth/RelicEngine.h"

class Profile;

class RelicLegacy : public RelicEngine {
 public:
  // A shard burst waiting for the next `update`.
  struct Burst {
    Vec2 pos;
    double damage = 0.0;
    double radius = 0.0;
  };

  // The ranks of the profile's first two carried relics (none without a profile).
  explicit RelicLegacy(const Profile* profile = nullptr);

  // Pending bursts go off, the cinder field pulses, the three-lamp stretch and the lamp counters are kept, and the
  // per-cast memories are pruned.
  void update(double delta, Run& game) override;
  // The armor takes 2/3/4 off a hit, at most 20 % of it, once every 6 s.
  double mitigate(double damage, Run& game) override;
  // The boots' haste, and the dodge counted.
  void on_dodge(Run& game) override;
  // 100, or 95/90/85 while the embryo's discount lasts.
  double skill_cost(const Run& game) const override;
  // 1.06/1.09/1.12 while the boots' haste lasts, else 1.
  double speed(const Run& game) const override;
  // Energy capped at 100; the pendant keeps what goes over, up to 5 per rank.
  void gain_energy(double amount, Run& game) override;
  // Fang, embryo, stitch and cinder answer a devour; the elites devoured are counted.
  void on_capture(const CaptureResult& result, Vec2 point, Run& game) override;
  // A native skill hit: counted, snared by the knot, and a kill counted toward the triple and the shard bursts.
  void on_hit(EnemyUnit& unit, const HitContext& context, Run& game) override;
  // The fang's bonus on the first attack group inside its window.
  void apply_attack(AttackDefinition& info, Run& game) override;
  // Counted; the return core gives energy.
  void expire_lamp(Run& game) override;
  // The embryo's discount ends, the pendant gives its overflow back, the bell loads every lamp's next shot.
  void on_skill_commit(Run& game) override;
  // The ten short keys, the cinder field with "pos" as [x, y].
  nlohmann::json snapshot() const override;
  // The short keys, each a number or 0; overflow held to the pendant's cap, each timer to what its relic can set
  // by the run clock `now`, the lamp stretch to `now`; the first whole field row, held alike.
  void restore(const nlohmann::json& data, double now) override;

  // Hits up to 4 living enemies around a point, in clear line from it, as relic damage over time, and shows the
  // burst.
  void pulse(Vec2 point, double radius, double damage, Run& game);

  // Instants on the run clock.
  double fang_until = 0.0;
  double embryo_until = 0.0;
  double boots_until = 0.0;
  double heal_next = 0.0;
  double cinder_next = 0.0;
  double armor_next = 0.0;
  double overflow = 0.0;     // energy kept above 100
  double three_lamps = 0.0;  // s of the current stretch with three or more lamps
  std::vector<Burst> pending;

  // Per cast serial: the enemies it hit and killed, its kills and its shard bursts.
  std::set<std::pair<int, int>> hits_by_skill;  // (cast, unit id)
  std::set<std::pair<int, int>> dead_by_skill;
  std::map<int, int> kills_by_skill;
  std::map<int, int> explosions_by_skill;

 private:
  // Adds to a goal counter of the profile (or keeps the larger value); nothing without a profile or in a preview.
  static void count(Run& game, const std::string& key, double amount = 1.0, bool maximum = false);
  void prune(int casts);

  // Nodes of the memories above, kept for reuse.
  NodeSpare<std::set<std::pair<int, int>>> hit_nodes_;
  NodeSpare<std::set<std::pair<int, int>>> death_nodes_;
  NodeSpare<std::map<int, int>> kill_nodes_;
  NodeSpare<std::map<int, int>> burst_nodes_;
};
