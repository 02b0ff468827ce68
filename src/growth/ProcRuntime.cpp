#include "growth/ProcRuntime.h"

#include <algorithm>

#include "run/Run.h"

bool ProcRuntime::enqueue(const ProcEntry& effect, Run& game) {
  if (pending.size() >= LIMIT) return false;
  ProcEntry entry = effect;
  if (!entry.pos) entry.pos = game.player_pos;
  if (!entry.track_point) entry.track_point = entry.pos;
  entry.at = game.elapsed + entry.delay;
  pending.push_back(std::move(entry));
  return true;
}

void ProcRuntime::update(Run& game) {
  // Resolving an area effect arrives with hit resolution; due entries leave the queue.
  const double now = game.elapsed;
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [now](const ProcEntry& e) { return e.at <= now + 0.000001; }),
                pending.end());
}
