#pragma once
// The weapon unlocked by a first clear of a stage (`loot_result` of `Run`; empty when nothing dropped).

#include <string>

struct StageLoot {
  std::string weapon;
  bool dropped = false;
};
