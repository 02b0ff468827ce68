/*
 * Checks how times and number lists become text, with the edge cases of cut seconds, negative
 * input, rounding and an empty list.
 */
#include "hud/logic/KitText.h"

#include <gtest/gtest.h>

#include <vector>

TEST(KitText, ClockShowsWholeMinutesAndSecondsWithoutACap) {
  EXPECT_EQ(KitText::clock_text(0), "00:00");
  EXPECT_EQ(KitText::clock_text(59.99), "00:59");
  EXPECT_EQ(KitText::clock_text(61), "01:01");
  EXPECT_EQ(KitText::clock_text(100 * 60 + 5), "100:05") << "minutes are not capped at 99";
  EXPECT_EQ(KitText::clock_text(-3), "00:00");
}

TEST(KitText, SequenceKeepsItsDecimals) {
  const std::vector<double> values = {1, 2.25, 10};
  EXPECT_EQ(KitText::sequence(values), "1 / 2 / 10");
  EXPECT_EQ(KitText::sequence(values, 1), "1.0 / 2.3 / 10.0") << "every value keeps the decimals; halves away";
  const std::vector<double> negative = {-0.04, -1.5};
  // Rounding -0.04 to one decimal gives negative zero, which would print as -0.0 without special
  // care.
  EXPECT_EQ(KitText::sequence(negative, 1), "0.0 / -1.5") << "never -0";
  EXPECT_EQ(KitText::sequence({}), "");
}
