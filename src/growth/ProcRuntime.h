#pragma once
// The delayed-effect queue: small area effects set off by advanced builds and relics (bursts, short lines and
// fans), optionally after a delay and optionally following an enemy. The run makes a fresh one at every run start;
// its `update` runs once per step, last of the growth objects. Resolved effects hit as terminal relic or linked
// damage, so they never set off build or relic hooks again. Not saved in the checkpoint.

#include <optional>
#include <string>
#include <vector>

#include "base/Vec2.h"
#include "combat/Effect.h"

class Run;

// One queued area effect; the queue keeps its own copy and fills the unset defaults.
struct ProcEntry {
  std::string source = "bridge";  // an advanced upgrade's id, or "relic:" and a relic id
  std::optional<Vec2> pos;        // absent: the traveler's position when queued
  double delay = 0.0;             // seconds before it resolves
  double at = 0.0;                // run-clock instant it is due; set by `enqueue`
  ProcShape shape = ProcShape::circle;
  double radius = 40.0;           // circle radius, or half-width of a line
  std::optional<double> reach;    // length of a line or fan; absent: the radius
  double arc = 2.44;              // width of a fan, radians
  Vec2 direction{1.0, 0.0};       // heading of a line or fan, and of each hit
  int targets = 4;                // most enemies hit
  double damage = 0.0;            // per enemy
  bool dot = false;
  bool skill = false;
  double pull = 0.0;              // px a normal enemy is drawn toward the point before its hit
  int priority = -1;              // id of an enemy taken first, -1 for none
  std::vector<int> exclude;       // ids never hit
  std::optional<int> track;       // id of an enemy whose movement the point follows
  std::optional<Vec2> track_point;  // that enemy's position when queued; absent: the point
  double correction = 96.0;       // farthest the point moves by following
  std::optional<std::string> echo_tag;  // the skill cast serial of a relic echo
  bool priority_enemy = false;    // the echo already turned onto an elite or boss
};

class ProcRuntime {
 public:
  static constexpr size_t LIMIT = 48;

  // Queues a copy of the effect, due at now + its delay; false, and nothing queued, when LIMIT are waiting.
  bool enqueue(const ProcEntry& effect, Run& game);
  // Resolves the entries whose instant has come, in queue order.
  void update(Run& game);

  std::vector<ProcEntry> pending;
};
