#pragma once
// One row of the run's enemy table: what a kind of enemy is (its name, tier, owner map, family) and its base
// numbers before the stage, difficulty and endless-wave factors. The crowd spawns units from these.

#include <string>

struct EnemySpec {
  std::string id;
  std::string name;
  std::string tier = "normal";  // "normal", "elite", "boss" or "object"
  std::string map;
  int family = 0;
  double hp = 20.0;
  double speed = 40.0;
  double damage = 8.0;
  double radius = 8.0;
  double height = 30.0;
  int source_facing = 1;  // the side the art faces (-1 left)
  std::string appearance;
};
