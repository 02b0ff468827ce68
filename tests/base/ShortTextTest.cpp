/*
 * Checks a short text that owns its characters and cuts long input between UTF-8 characters.
 */
#include "base/ShortText.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShortText, HoldsCopiesAndCutsAtAWholeCharacter) {
  ShortText name = std::string("counterfin_skiff");
  EXPECT_EQ(name, "counterfin_skiff");
  const ShortText copy = name;
  name = "接触";
  EXPECT_EQ(copy, std::string("counterfin_skiff")) << "a copy is its own";
  EXPECT_EQ(name.size(), 6U);

  std::string long_text;
  for (int i = 0; i < 30; ++i) long_text += "影";  // 90 bytes
  const ShortText cut = long_text;
  EXPECT_EQ(cut.size(), 63U) << "21 whole characters of 3 bytes";
  // The one-byte letter shifts the boundaries: 1 + 20 * 3 = 61 bytes fit, while one more character
  // would need 64.
  const std::string shorter = "a" + long_text;
  EXPECT_EQ(ShortText(shorter).size(), 61U) << "never half a character";
  EXPECT_EQ(ShortText(shorter).view(), shorter.substr(0, 61));
}
