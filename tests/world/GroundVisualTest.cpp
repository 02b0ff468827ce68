// The courtyard's fixed dressing, row by row as the map's design gives it.

#include "world/GroundVisual.h"

#include <gtest/gtest.h>

// Rows are matched by index, so the order of the table counts too: an entry added in the middle
// shifts all later ones and fails at each index where the values differ.
TEST(GroundVisual, CourtyardDressing) {
  struct Row {
    int part;
    Vec2 pos;
    double height;
    Color tint;
  };
  const Color lamp{0.96, 0.98, 1.0, 1.0};
  const Color candle{0.92, 0.95, 0.98, 1.0};
  const Color stone{0.92, 0.96, 0.95, 1.0};
  const Color far{0.82, 0.88, 0.93, 1.0};
  const Color near{0.95, 0.97, 0.95, 1.0};
  const Color small{0.89, 0.94, 0.95, 1.0};
  const Color bright{0.96, 0.99, 0.95, 1.0};
  const Color side{0.91, 0.96, 0.95, 1.0};
  // The last four rows stand at x 10 and 1270, near the side edges. The first of them has the only
  // tint with alpha below one, 0.9.
  const Row rows[] = {
      {3, {620, 350}, 76, lamp},
      {4, {343, 302}, 15, candle},
      {5, {392, 302}, 20, stone},
      {4, {918, 682}, 16, candle},
      {5, {970, 683}, 22, stone},
      {5, {680, 386}, 18, stone},
      {5, {180, 185}, 12, far},
      {5, {1040, 190}, 13, far},
      {5, {240, 730}, 19, near},
      {5, {1070, 760}, 20, near},
      {5, {430, 510}, 18, stone},
      {5, {416, 518}, 12, small},
      {5, {443, 519}, 11, small},
      {5, {840, 280}, 13, far},
      {5, {380, 810}, 22, near},
      {5, {450, 700}, 26, bright},
      {5, {469, 710}, 16, side},
      {5, {920, 720}, 28, bright},
      {5, {941, 730}, 17, side},
      {3, {10, 70}, 46, {0.8, 0.87, 0.94, 0.9}},
      {3, {1270, 260}, 54, {0.88, 0.93, 0.98, 1.0}},
      {3, {10, 800}, 72, lamp},
      {3, {1270, 900}, 78, lamp},
  };
  const auto table = GroundVisual::dressing();
  // A fatal check, because the loop runs to the table's size and a longer table would read past
  // the end of rows.
  ASSERT_EQ(table.size(), std::size(rows));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].part, rows[i].part) << i;
    EXPECT_EQ(table[i].pos, rows[i].pos) << i;
    // Compared exactly, with no tolerance, so a height that is off by a rounding error fails.
    EXPECT_EQ(table[i].height, rows[i].height) << i;
    EXPECT_EQ(table[i].tint, rows[i].tint) << i;
  }
}
