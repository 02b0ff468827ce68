#include "base/KeyIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the index stands in for: the first position of a key in the list, or -1.
int searched(const std::vector<std::string_view>& list, std::string_view key) {
  const auto it = std::find(list.begin(), list.end(), key);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

TEST(KeyIndex, AnswersAsASearchFromTheStart) {
  // Enough keys to fill past the first capacity, with repeats, prefixes of one another, the empty text, keys
  // that differ only in their last byte, and long keys alike at both ends that differ only in the middle.
  std::vector<std::string> owned = {"",
                                    "a",
                                    "ab",
                                    "abc",
                                    "wax_trail",
                                    "wax_trail",
                                    "x_drop",
                                    "x_dro",
                                    "x_dropp",
                                    "abcdefgh_X_12345678",
                                    "abcdefgh_Y_12345678",
                                    std::string("a\0", 2)};
  for (int i = 0; i < 40; ++i) owned.push_back("key_" + std::to_string(i));
  owned.push_back("key_7");
  std::vector<std::string_view> list(owned.begin(), owned.end());
  const KeyIndex index(list);

  for (const std::string_view key : list) EXPECT_EQ(index.find(key), searched(list, key)) << key;
  EXPECT_EQ(index.find("wax_trail"), 4) << "a repeated key keeps its first position";
  EXPECT_EQ(index.find("key_7"), searched(list, "key_7"));
  for (const std::string_view missing :
       {"b", "abcd", "x_", "key_40", "key_", "WAX_TRAIL", "wax_trail ", "abcdefgh_Z_12345678", "abcdefgh12345678"}) {
    EXPECT_EQ(index.find(missing), -1) << missing;
  }
  // The asked text need not come from the list.
  EXPECT_EQ(index.find(std::string("x_") + "drop"), 6);
}

TEST(KeyIndex, AnEmptyIndexFindsNothing) {
  EXPECT_EQ(KeyIndex().find(""), -1);
  EXPECT_EQ(KeyIndex(std::vector<std::string_view>{}).find("a"), -1);
}
