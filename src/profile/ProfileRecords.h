#pragma once
// The small records the profile keeps: what the player has seen of each enemy, lifetime records, the lifetime
// devour record, one side-room kind's record, and one settled run's economy sample.

#include <string>
#include <vector>

struct BestiaryEntry {
  bool encountered = false;
  bool defeated = false;
  bool absorbed = false;
};

struct LifetimeRecords {
  int best_stage = 0;
  double best_time = 0.0;
  int best_wave = 0;
  int boss_clears = 0;
  int runs = 0;
};

struct DevourMastery {
  std::vector<std::string> unlocked_routes{"predator"};
  int live_total = 0;
  int remnant_total = 0;
  bool elite_absorbed = false;
};

struct RoomRecord {
  int attempts = 0;
  int clears = 0;
  int best_score = 0;
  int best_grade = 0;
};

struct EconomySample {
  int cores = 0;
  double seconds = 0.0;
  double combat_seconds = 0.0;
  std::string map;
  std::string weapon;
  int difficulty = 0;
  int stages = 0;
  int level = 1;
  int side_cores = 0;
  bool dead = false;
};
