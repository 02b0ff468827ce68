#pragma once
// The delayed-effect queue: area effects set off by builds and relics that resolve at a later instant of the
// run clock. The fixed step calls `update` once per step (without a step length: entries are due by the clock).

#include <vector>

#include "base/Vec2.h"

class Run;

// One queued area effect.
struct ProcEntry {
  double at = 0.0;  // instant on the run clock
  Vec2 pos;
  double radius = 0.0;
  double damage = 0.0;
};

class ProcRuntime {
 public:
  // Resolves the entries whose instant has come.
  void update(Run& game);

  std::vector<ProcEntry> pending;
};
