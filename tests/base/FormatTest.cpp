/*
 * Checks printf-style formatting into a string of any needed length, and the shortening of
 * decimals for display.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

TEST(Format, FillsPlaceholdersInChineseText) {
  EXPECT_EQ(format("已发现 %d/%d", 3, 12), "已发现 3/12");
  EXPECT_EQ(format("%s · 第%d阶段", "残灯庭院", 2), "残灯庭院 · 第2阶段");
  // 2.25 is exact in binary, so this is a true tie and goes to the even digit, unlike the halves
  // in decimal_text.
  EXPECT_EQ(format("%.1f", 2.25), "2.2");
  EXPECT_EQ(format("%s", ""), "");
  const std::string long_text(5000, 'x');
  EXPECT_EQ(format("%s!", long_text.c_str()).size(), 5001U);
}

TEST(Format, DecimalTextDropsTrailingZeros) {
  EXPECT_EQ(decimal_text(2.345, 2), "2.35");
  EXPECT_EQ(decimal_text(60.0, 1), "60");
  EXPECT_EQ(decimal_text(57.6, 1), "57.6");
  EXPECT_EQ(decimal_text(0.925, 2), "0.93") << "halves away from zero";
  EXPECT_EQ(decimal_text(-0.04, 1), "0");
  EXPECT_EQ(decimal_text(16.80, 2), "16.8");
}
