#include "base/Rect.h"

#include <gtest/gtest.h>

TEST(Rect, OverlapNeedsSharedAreaAndEnclosingAllowsSharedEdges) {
  const Rect box{10, 10, 20, 20};
  struct Case {
    Rect other;
    bool overlaps;
    bool enclosed;
  };
  const Case cases[] = {
      {{10, 10, 20, 20}, true, true},    // the same box
      {{15, 15, 5, 5}, true, true},      // inside
      {{10, 20, 20, 10}, true, true},    // inside, on two edges
      {{30, 10, 10, 10}, false, false},  // touching the right edge
      {{10, 0, 20, 10}, false, false},   // touching the top edge
      {{29, 29, 5, 5}, true, false},     // over a corner
      {{0, 0, 40, 40}, true, false},     // around it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
    EXPECT_EQ(c.other.overlaps(box), c.overlaps) << c.other.x << "," << c.other.y;
    EXPECT_EQ(box.encloses(c.other), c.enclosed) << c.other.x << "," << c.other.y;
  }
}
