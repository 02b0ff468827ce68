#pragma once
// The delayed-effect queue: small area effects set off by advanced builds and relics (bursts, short lines and
// fans), optionally after a delay and optionally following an enemy. The run makes a fresh one at every run start;
// its `update` runs once per step, last of the growth objects. Resolved effects hit as terminal relic or linked
// damage, so they never set off build or relic hooks again. Not saved in the checkpoint.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Vec2.h"
#include "combat/Effect.h"

class Run;
struct EnemyUnit;

// One queued area effect; the queue keeps its own copy and fills the unset defaults.
struct ProcEntry {
  std::string source = "bridge";  // an advanced upgrade's id, or "relic:" and a relic id
  std::optional<Vec2> pos;        // absent: the traveler's position when queued
  double delay = 0.0;             // seconds before it resolves
  double at = 0.0;                // run-clock instant it is due; set by `enqueue`
  ProcShape shape = ProcShape::circle;
  double radius = 40.0;         // circle radius, or half-width of a line
  std::optional<double> reach;  // length of a line or fan; absent: the radius
  double arc = 2.44;            // width of a fan, radians
  Vec2 direction{1.0, 0.0};     // heading of a line or fan, and of each hit
  int targets = 4;              // most enemies hit
  double damage = 0.0;          // per enemy
  bool dot = false;
  bool skill = false;
  double pull = 0.0;                    // px a normal enemy is drawn toward the point before its hit
  int priority = -1;                    // id of an enemy taken first, -1 for none
  std::vector<int> exclude;             // ids never hit
  std::optional<int> track;             // id of an enemy whose movement the point follows
  std::optional<Vec2> track_point;      // that enemy's position when queued; absent: the point
  double correction = 96.0;             // farthest the point moves by following
  std::optional<std::string> echo_tag;  // the skill cast serial of a relic echo
  bool priority_enemy = false;          // the echo already turned onto an elite or boss
};

class ProcRuntime {
 public:
  static constexpr size_t LIMIT = 48;
  static constexpr int SEARCH_LIMIT = 240;  // most candidates one resolution looks at (the crowd's limit)

  ProcRuntime();

  // Queues a copy of the effect, due at now + its delay; false, and nothing queued, when LIMIT are waiting.
  bool enqueue(const ProcEntry& effect, Run& game);
  // Takes the entries whose instant has come out of the queue, in queue order, then resolves each in that order;
  // what their hits queue waits for a later step. Most steps nothing waits: that is told here, at no call's cost.
  void update(Run& game) {
    if (!pending.empty()) resolve_due(game);
  }
  // One effect's hits: the point (following its tracked enemy), the candidates around it, the shape, the pull and
  // the terminal hit of each, then the burst drawn where it struck.
  void resolve(const ProcEntry& entry, Run& game);
  // Where an entry strikes now: its point, moved after its tracked enemy by at most `correction`, stopped by walls.
  static Vec2 point_of(const ProcEntry& entry, const Run& game);

  std::vector<ProcEntry> pending;

 private:
  // `update` with something waiting.
  void resolve_due(Run& game);

  std::vector<ProcEntry> due_;                          // the entries of this step, reused between steps
  std::vector<std::shared_ptr<EnemyUnit>> candidates_;  // reused between resolutions
};
