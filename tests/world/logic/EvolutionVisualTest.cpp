/*
 * Pins the exact order of the new upgrade ids and the icon region of those that have one.
 */
#include "world/logic/EvolutionVisual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(EvolutionVisual, TheDevourUpgradesWithTheirOwnIconsAndWhereSixOfThemLie) {
  const std::vector<std::string> ids(EvolutionVisual::new_ids().begin(), EvolutionVisual::new_ids().end());
  EXPECT_EQ(ids, (std::vector<std::string>{"bloodthirst", "feast", "corrosion", "surge", "servitude", "hunt",
                                           "soul_reach", "devour_mark"}));
  // An empty region does not tell whether an id is new: hunt is new and has none, while power has
  // none and is not new.
  const std::pair<const char*, std::optional<int>> regions[] = {
      {"bloodthirst", 0},
      {"feast", 1},
      {"corrosion", 2},
      {"surge", 3},
      {"soul_reach", 6},
      {"devour_mark", 7},
      {"servitude", std::nullopt},
      {"hunt", std::nullopt},
      {"power", std::nullopt},
  };
  for (const auto& [id, region] : regions) EXPECT_EQ(EvolutionVisual::icon(id), region) << id;
  EXPECT_TRUE(EvolutionVisual::is_new("hunt"));
  EXPECT_FALSE(EvolutionVisual::is_new("power"));
}
