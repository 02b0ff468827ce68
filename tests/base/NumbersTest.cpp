#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RoundHalfAway, TableOfCases) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {0.0, 0.0},        {0.4999, 0.0},       {0.5, 1.0},           {1.5, 2.0},        {2.5, 3.0},
      {-0.5, -1.0},      {-2.5, -3.0},        {-0.4, 0.0},          {50 * 1.15, 58.0}, {3 * 1.15, 3.0},
      {20 * 1.15, 23.0}, {30 * 1.3, 39.0},    {10 * 1.45, 15.0},    {0.1 + 0.2, 0.0},  {1e15 + 0.5, 1e15 + 1},
      {2.4999999, 2.0},  {-50 * 1.15, -58.0}, {123456.5, 123457.0}, {999999950.3, 999999950.0},
      {600000000.2, 600000000.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_half_away(c.in), c.out) << c.in;
  }
}

TEST(RoundHalfAway, NeverNegativeZeroAndPassesNonFinite) {
  EXPECT_FALSE(std::signbit(round_half_away(-0.3)));
  EXPECT_TRUE(std::isinf(round_half_away(kInfinity)));
  EXPECT_EQ(round_to_int(std::nan("")), 0);
  EXPECT_EQ(round_to_int(1e300), INT64_MAX);
  EXPECT_EQ(round_to_int(57.49999999999999), 58);
}

TEST(CountDown, StopsAtZero) {
  EXPECT_DOUBLE_EQ(count_down(0.3, 0.1), 0.19999999999999998);
  EXPECT_EQ(count_down(0.05, 0.1), 0.0);
  EXPECT_EQ(count_down(0.0, 0.1), 0.0);
}

TEST(Numbers, WrapAngleBringsAnyTurnIntoMinusPiToPi) {
  const double pi = 3.14159265358979323846;
  const std::pair<double, double> cases[] = {{0.0, 0.0},           {pi / 2, pi / 2},    {-3 * pi / 2, pi / 2},
                                             {5 * pi / 2, pi / 2}, {7.0, 7.0 - 2 * pi}, {-7.0, 2 * pi - 7.0}};
  for (const auto& [angle, wrapped] : cases) EXPECT_NEAR(wrap_angle(angle), wrapped, 1e-12) << angle;
  EXPECT_LE(std::fabs(wrap_angle(pi)), pi);
}
