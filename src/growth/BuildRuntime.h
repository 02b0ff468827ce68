#pragma once
// The run-time effects of advanced builds: trails and patches on the ground, marks on enemies, their cooldowns,
// and the damage they dealt. The fixed step asks `prepare_fields` (who stands on a trail this step) before the
// devour evolution and the relics, and `update` after them; hit resolution calls `on_native_hit` after every hit.
// New at every run start. The builds' effects come with their own part; until then a hit sets off nothing here.

#include <map>
#include <string>
#include <vector>

#include "base/Vec2.h"

class Run;
struct EnemyUnit;
struct HitContext;
struct LampBolt;

// A patch of a build's trail on the ground.
struct BuildPatch {
  Vec2 pos;
  double radius = 0.0;
  double left = 0.0;
};

// The strongest live corrosion trail touching an enemy in this step: the source of its hits, where it lies, and
// its damage per tick. The devour fields deal a trail's tick instead of their own when it is stronger.
struct ScarCandidate {
  std::string id;
  Vec2 pos;
  double damage = 0.0;
};

// A build's mark on an enemy.
struct BuildMark {
  int unit_id = -1;
  double left = 0.0;
};

class BuildRuntime {
 public:
  // Finds which enemies stand on the build's trails this step.
  void prepare_fields(Run& game);
  // Build cooldowns, marks and trails advance.
  void update(double delta, Run& game);
  // The first hook of every hit on an enemy, after the damage: the builds answer the traveler's own hits.
  void on_native_hit(EnemyUnit& unit, const HitContext& context, Run& game);

  // After a lamp shot's damage: the builds answer natural shots.
  void natural_shot_hit(EnemyUnit& unit, const LampBolt& bolt, Run& game);

  std::vector<BuildPatch> patches;
  std::map<int, ScarCandidate> scar_candidates;  // enemy id -> trail, rebuilt by `prepare_fields`
  std::vector<BuildMark> marks;
  double damage_total = 0.0;
};
