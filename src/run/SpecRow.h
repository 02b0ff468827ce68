#pragma once
// A row of an enemy content table in constant form (compile-time strings), turned into an `EnemySpec` copy on
// lookup. Shared by the tables that hold enemy rows: the tuning resource's prototype rows, the extra normals and
// the roster. Columns in the order of the tables: identity, base numbers, introduction, then roster columns.

#include <array>
#include <string>
#include <string_view>

#include "run/EnemySpec.h"

struct SpecRow {
  std::string_view id{};
  std::string_view name{};
  int family = 0;
  std::string_view tier{};
  std::string_view behavior{};
  double hp = 0.0;
  double speed = 0.0;
  double damage = 0.0;
  double radius = 0.0;
  int essence = 0;
  int xp_reward = 0;
  double height = 0.0;
  int frames = 4;
  double first_at = 0.0;
  int first_stage = 0;
  int quota = 0;
  std::string_view map{};
  std::string_view movement{};
  std::array<std::string_view, 2> actions{};
  bool key_poses = false;
  bool stutter_on_hit = false;
  double closed_reduction = 0.0;

  // A new entry holding the row's columns; unnamed action slots are left out.
  EnemySpec spec() const {
    EnemySpec s;
    s.id = std::string(id);
    s.name = std::string(name);
    s.family = family;
    s.tier = std::string(tier);
    s.behavior = std::string(behavior);
    s.hp = hp;
    s.speed = speed;
    s.damage = damage;
    s.radius = radius;
    s.essence = essence;
    s.xp_reward = xp_reward;
    s.height = height;
    s.frames = frames;
    s.first_at = first_at;
    s.first_stage = first_stage;
    s.quota = quota;
    s.map = std::string(map);
    s.movement = std::string(movement);
    for (const std::string_view key : actions) {
      if (!key.empty()) s.roster_actions.emplace_back(key);
    }
    s.key_poses = key_poses;
    s.stutter_on_hit = stutter_on_hit;
    s.closed_reduction = closed_reduction;
    return s;
  }
};
