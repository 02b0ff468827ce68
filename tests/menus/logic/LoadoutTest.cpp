// The weapon texts of the departure page against the stated tables.

#include "menus/logic/Loadout.h"

#include <gtest/gtest.h>

#include "combat/Weapons.h"

TEST(Loadout, WeaponTextsAndDifficulties) {
  const std::array<std::pair<const char*, const char*>, 4> summaries = {{
      {"claw", "贴近破阵，第三击震退敌群"},
      {"whip", "保持距离，让敌群进入横扫轨迹"},
      {"arrow", "引敌成线，用影矢贯穿敌群"},
      {"wheel", "沿环带走位，回旋削弱追兵"},
  }};
  const std::array<const char*, 4> names = {"影爪", "影鞭", "影矢", "影轮"};
  for (size_t i = 0; i < 4; ++i) {
    // IDS and TAB_NAMES are matched by index, so reordering one table without the other fails
    // here.
    EXPECT_EQ(Weapons::IDS[i], summaries[i].first);
    EXPECT_EQ(Loadout::short_description(summaries[i].first), summaries[i].second);
    EXPECT_EQ(Loadout::TAB_NAMES[i], names[i]);
  }
  // An unknown id gives an empty text, not another weapon's.
  EXPECT_TRUE(Loadout::short_description("spear").empty());
  // Level 0 has a word of its own; from 1 up the number is appended.
  EXPECT_EQ(Loadout::difficulty_text(0), "普通");
  EXPECT_EQ(Loadout::difficulty_text(1), "侵蚀1");
  EXPECT_EQ(Loadout::difficulty_text(5), "侵蚀5");
}
