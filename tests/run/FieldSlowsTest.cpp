// The named slows of a unit: one entry per name in name order, a name written again replaces its slow, more names
// than the room taken at spawn are all kept, and erasing while walking goes on with the next entry.

#include "run/FieldSlows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FieldSlows, KeepsOneEntryPerNameInNameOrder) {
  FieldSlows slows;
  slows.reserve(FieldSlows::ROOM);
  const std::vector<std::string> names = {"weapon_entangle",
                                          "formal:2000003",
                                          "whip_skill",
                                          "formal:2000001",
                                          "relic_knot",
                                          "formal:2000010",
                                          "a",
                                          "formal:2000002",
                                          "z",
                                          "formal:2000004",
                                          "m"};
  ASSERT_GT(names.size(), FieldSlows::ROOM);
  for (size_t i = 0; i < names.size(); ++i) slows[names[i]] = FieldSlow{0.1, static_cast<double>(i)};
  slows["whip_skill"] = FieldSlow{0.35, 0.5};
  ASSERT_EQ(slows.size(), names.size());
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> order;
  for (const auto& [name, slow] : slows) order.push_back(name);
  EXPECT_EQ(order, sorted);
  EXPECT_DOUBLE_EQ(slows.at("whip_skill").strength, 0.35);
  EXPECT_DOUBLE_EQ(slows.at("formal:2000010").left, 5.0);
  EXPECT_EQ(slows.find("formal:9"), slows.end());
  EXPECT_DOUBLE_EQ(slows.at("formal:9").strength, 0.0) << "an absent name slows nothing";

  // Dropping every other entry while walking keeps the rest in order.
  size_t k = 0;
  for (auto it = slows.begin(); it != slows.end();) it = k++ % 2 == 0 ? slows.erase(it) : std::next(it);
  ASSERT_EQ(slows.size(), names.size() / 2);
  for (size_t i = 0; i < slows.size(); ++i)
    EXPECT_EQ((slows.begin() + static_cast<std::ptrdiff_t>(i))->first, sorted[2 * i + 1]);
}

}  // namespace
