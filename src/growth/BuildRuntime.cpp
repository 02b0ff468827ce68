#include "growth/BuildRuntime.h"

#include <algorithm>

void BuildRuntime::prepare_fields(Run& game) {
  (void)game;
  scar_candidates.clear();
}

void BuildRuntime::update(double delta, Run& game) {
  (void)game;
  for (auto& p : patches) p.left -= delta;
  for (auto& m : marks) m.left -= delta;
  patches.erase(std::remove_if(patches.begin(), patches.end(), [](const BuildPatch& p) { return p.left <= 0.0; }),
                patches.end());
  marks.erase(std::remove_if(marks.begin(), marks.end(), [](const BuildMark& m) { return m.left <= 0.0; }),
              marks.end());
}

void BuildRuntime::on_native_hit(EnemyUnit& unit, const HitContext& context, Run& game) {
  (void)unit;
  (void)context;
  (void)game;
}

void BuildRuntime::natural_shot_hit(EnemyUnit& unit, const LampBolt& bolt, Run& game) {
  (void)unit;
  (void)bolt;
  (void)game;
}
