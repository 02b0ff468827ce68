#pragma once
// The run's live enemies: spawning from the run's enemy table, the unit list, lookups by position, and the
// crowd's step. Units are `shared_ptr`s so that a unit removed in the middle of a step stays readable to whoever
// still holds it. The run builds a new crowd at every start and at the return to the title; the fixed step calls
// `rebuild_grid` after the spawning director and `update` for the crowd's own step.

#include <memory>
#include <string_view>
#include <vector>

#include "enemies/EnemyUnit.h"
#include "run/Vec2.h"

class Run;

class Crowd {
 public:
  // A unit of that id at a position, or null when refused (unknown id, enemy limit, no free point).
  std::shared_ptr<EnemyUnit> spawn_id(std::string_view enemy_id, Vec2 position, Run& game);
  // The same from an index of the run's enemy table.
  std::shared_ptr<EnemyUnit> spawn(int kind, Vec2 position, Run& game);
  // Rebuilds the position lookup after units were added, moved or removed.
  void rebuild_grid();
  // Living units whose body circle touches the query circle.
  std::vector<std::shared_ptr<EnemyUnit>> nearby(Vec2 position, double radius) const;
  // One step of the whole crowd.
  void update(double delta, Run& game);
  // Removes a unit from play; it stays readable to holders.
  void retire(const std::shared_ptr<EnemyUnit>& unit);
  // Retires every unit and empties the list.
  void retire_all();

  std::vector<std::shared_ptr<EnemyUnit>> units;

 private:
  int next_id_ = 1;
};
