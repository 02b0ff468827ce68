#pragma once
// A devour pickup left where enemies fell: the essence of one or more defeated enemies of one family, merged
// when they fall close together. Kept in `remnants` of `Combat` until it expires, is devoured or a thief takes it.

#include <map>
#include <optional>
#include <string>

#include "base/Vec2.h"

struct Remnant {
  int id = 0;  // unique within the run
  Vec2 pos;
  int family = 0;
  int value = 0;                    // essence a devour of it yields
  std::optional<int> reward_value;  // the part of `value` that counts toward the run's rewards; absent: all of it
  int count = 1;                    // defeated enemies it holds
  bool elite = false;
  std::map<std::string, int> members;  // enemy id to how many of it
  double life = 12.0;                  // s left
};
