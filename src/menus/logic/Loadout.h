#pragma once
// The weapon texts of the pages outside a run: each weapon's one-line summary on the departure page, the weapon
// names of its tab row in weapon order, and the text of a difficulty level. Constant data and static operations,
// read by the departure page and the result and milestone pages.

#include <array>
#include <string>
#include <string_view>

class Loadout {
 public:
  // Weapon id and its summary, in weapon order.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> SHORT_DESCRIPTION = {{
      {"claw", "贴近破阵，第三击震退敌群"},
      {"whip", "保持距离，让敌群进入横扫轨迹"},
      {"arrow", "引敌成线，用影矢贯穿敌群"},
      {"wheel", "沿环带走位，回旋削弱追兵"},
  }};
  // The tab row's names of the weapons claw, whip, arrow and wheel.
  static constexpr std::array<std::string_view, 4> TAB_NAMES = {"影爪", "影鞭", "影矢", "影轮"};

  // The summary of a weapon id; empty for an unknown id.
  static std::string_view short_description(std::string_view weapon_id);
  // "普通" for level 0, else "侵蚀" and the level ("侵蚀1" to "侵蚀5").
  static std::string difficulty_text(int level);
};
