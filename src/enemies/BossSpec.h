#pragma once
// The enemy-table row of one stage boss as `spec` of `Expedition` builds it. It joins the run's enemy table:
// merged over an entry of the same id (its keys replace the entry's, the entry's other keys stay) or appended as
// a new entry.

#include <string>
#include <vector>

#include "run/EnemySpec.h"

struct BossSpec {
  std::string id{};
  std::string name{};
  int family = 0;  // 0 courtyard, 1 corridor, 2 well
  std::string tier = "boss";
  std::string behavior = "boss";
  double hp = 1400.0;  // present as in every spec; a boss's hit points come from the stage's budget
  double speed = 30.0;
  double damage = 14.0;  // present as in every spec; a boss's damage comes from the stage
  double radius = 25.0;
  int essence = 20;
  int xp_reward = 200;
  double height = 84.0;
  int frames = 4;
  std::string appearance{};
  std::vector<std::string> boss_moves{};

  // Writes every key of the boss spec over an entry of the enemy table.
  void merge_into(EnemySpec& entry) const {
    entry.id = id;
    entry.name = name;
    entry.family = family;
    entry.tier = tier;
    entry.behavior = behavior;
    entry.hp = hp;
    entry.speed = speed;
    entry.damage = damage;
    entry.radius = radius;
    entry.essence = essence;
    entry.xp_reward = xp_reward;
    entry.height = height;
    entry.frames = frames;
    entry.appearance = appearance;
    entry.boss_moves = boss_moves;
  }
};
