#include "growth/ProcRuntime.h"

#include <algorithm>

#include "run/Run.h"

void ProcRuntime::update(Run& game) {
  // Resolving an area effect arrives with hit resolution; due entries leave the queue.
  const double now = game.elapsed;
  pending.erase(std::remove_if(pending.begin(), pending.end(), [now](const ProcEntry& e) { return e.at <= now; }),
                pending.end());
}
