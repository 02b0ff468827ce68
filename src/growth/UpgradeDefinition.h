#pragma once
// One row of the level-up upgrade table: what the card shows, which weapon and route the upgrade belongs to, how
// high it can be taken and what must be owned before it can be offered.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The label on a card's chip. A skill upgrade is never offered at a run's first choice.
enum class UpgradeKind {
  attack,     // 普攻
  coverage,   // 覆盖
  move,       // 招式
  skill,      // 技能
  rhythm,     // 节奏
  general,    // 通用
  survival,   // 生存
  movement,   // 移动
  devour,     // 吞噬
  charge,     // 蓄能
  predator,   // 猎食
  corrosion,  // 蚀域
  servant,    // 役影
  augment,    // 改造
  bridge,     // 联动
};

// The exact chip text of a kind.
std::string_view upgrade_kind_text(UpgradeKind kind);

// Advanced rows are weapon augments or bridges (a weapon with a route, or two routes); base rows have neither.
enum class UpgradeCategory { none, augment, bridge };

// The exact text of a category ("", "augment", "bridge").
std::string_view upgrade_category_text(UpgradeCategory category);

struct UpgradeDefinition {
  std::string id;
  std::string name;
  std::string text;
  int weapon = -1;  // form 0..3, or -1 for every weapon
  UpgradeKind kind = UpgradeKind::general;
  std::optional<std::string> route;       // the devour route of a route row
  std::optional<std::string> requires_;   // the route core that must have rank 2 or more
  int max_rank = 4;
  UpgradeCategory category = UpgradeCategory::none;
  int min_level = 1;
  std::vector<std::pair<std::string, int>> requires_all;  // upgrade id and the effective rank it needs
  std::vector<std::string> routes;                        // bridges: routes that must be unlocked
};
