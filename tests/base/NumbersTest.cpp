/*
 * Pins the numeric helpers down to details that an ordinary comparison hides, such as the sign of
 * zero and the exact bits of a result. Rounding is tried on ties, on products that land just
 * beside a tie and on non-finite input. The paired countdown is measured against the scalar one,
 * and angle wrapping is checked within a small tolerance.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

TEST(RoundHalfAway, TableOfCases) {
  struct Case {
    double in;
    double out;
  };
  // In doubles 50 * 1.15 is 57.49999999999999, yet 58 is expected: a value a hair below a tie
  // counts as the tie. 2.4999999 is too far below and gives 2.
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
  // The sign bit is tested because -0.0 == 0.0 holds, so EXPECT_EQ would let a negative zero pass.
  EXPECT_FALSE(std::signbit(round_half_away(-0.3)));
  EXPECT_TRUE(std::isinf(round_half_away(kInfinity)));
  // NaN must become 0 and 1e300 must stop at INT64_MAX; converting either straight to an integer
  // is undefined behaviour in C++.
  EXPECT_EQ(round_to_int(std::nan("")), 0);
  EXPECT_EQ(round_to_int(1e300), INT64_MAX);
  EXPECT_EQ(round_to_int(57.49999999999999), 58);
}

TEST(CountDown, StopsAtZero) {
  EXPECT_DOUBLE_EQ(count_down(0.3, 0.1), 0.19999999999999998);
  EXPECT_EQ(count_down(0.05, 0.1), 0.0);
  EXPECT_EQ(count_down(0.0, 0.1), 0.0);
}

// The paired countdown must give count_down's bits in both places, whatever the timer: spent, crossing zero
// exactly, negative, -0, denormal, infinite or not a number, and a step of any of those.
TEST(CountDown, PairGivesTheScalarBitsInBothPlaces) {
  const double nan = std::nan("");
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double values[] = {0.0,  -0.0,  1.0 / 60.0, 0.05,      0.1,        0.3, -0.2,  1e-320,
                           tiny, -tiny, 2.0 * tiny, kInfinity, -kInfinity, nan, 1e300, 0.1 + 1.0 / 60.0};
  const double steps[] = {1.0 / 60.0, 0.1, 0.0, -0.0, tiny, -0.05, kInfinity, nan};
  // Comparing as integers lets a NaN match itself and tells -0.0 from 0.0, neither of which == on
  // doubles does.
  const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  for (const double step : steps) {
    for (const double a : values) {
      for (const double b : values) {
        // The call overwrites both timers, so each pair starts from new copies and a and b stay
        // available for the scalar results.
        double first = a;
        double second = b;
        count_down_pair(first, second, step);
        EXPECT_EQ(bits(first), bits(count_down(a, step))) << a << " - " << step;
        EXPECT_EQ(bits(second), bits(count_down(b, step))) << b << " - " << step;
      }
    }
  }
  // Side by side in one record, as the unit timers are, the neighbours stay untouched.
  struct Timers {
    double before = 7.0;
    double first = 0.25;
    double second = 0.01;
    double after = 9.0;
  } t;
  // One timer keeps about 0.15 while the other would drop below zero, so both outcomes occur in a
  // single call.
  count_down_pair(t.first, t.second, 0.1);
  EXPECT_EQ(t.before, 7.0);
  EXPECT_EQ(t.first, count_down(0.25, 0.1));
  EXPECT_EQ(t.second, 0.0);
  EXPECT_EQ(t.after, 9.0);
}

TEST(Numbers, WrapAngleBringsAnyTurnIntoMinusPiToPi) {
  const double pi = 3.14159265358979323846;
  const std::pair<double, double> cases[] = {{0.0, 0.0},           {pi / 2, pi / 2},    {-3 * pi / 2, pi / 2},
                                             {5 * pi / 2, pi / 2}, {7.0, 7.0 - 2 * pi}, {-7.0, 2 * pi - 7.0}};
  for (const auto& [angle, wrapped] : cases) EXPECT_NEAR(wrap_angle(angle), wrapped, 1e-12) << angle;
  // A half turn may come back as either end of the range, so only its size is checked.
  EXPECT_LE(std::fabs(wrap_angle(pi)), pi);
}
