// When a prop turns see-through, judged by foot points, and how fast it gets there.

#include "world/logic/PropFade.h"

#include <gtest/gtest.h>

TEST(PropFade, InFrontOfAFigureByFootPoints) {
  const Rect prop{100, 60, 40, 40};  // foot at y 100
  struct Case {
    const char* what;
    FadeMark mark;
    double alpha;
  };
  const Case cases[] = {
      {"behind: foot higher on the screen", {{110, 70, 20, 30}, 90}, PropFade::FADED},
      // A tall figure far behind whose rectangle reaches below the prop's foot is still behind it.
      {"tall figure behind", {{110, 30, 20, 90}, 60}, PropFade::FADED},
      {"a hair in front still counts as behind", {{110, 70, 20, 30}, 100.9}, PropFade::FADED},
      {"in front", {{110, 75, 20, 30}, 101.1}, 1.0},
      {"beside, not overlapping", {{141, 70, 20, 30}, 90}, 1.0},
      {"touching an edge only", {{140, 70, 20, 30}, 90}, 1.0},
  };
  for (const Case& c : cases) {
    const FadeMark marks[] = {c.mark};
    EXPECT_EQ(PropFade::target(100, prop, marks), c.alpha) << c.what;
  }
  EXPECT_EQ(PropFade::target(100, prop, {}), 1.0);
}

TEST(PropFade, EasesWithinAFifthOfASecond) {
  Color c{1, 1, 1, 1};
  const Color faded{1, 1, 1, PropFade::FADED};
  for (int i = 0; i < 12; ++i) c = PropFade::ease(c, faded, 1.0 / 60.0);
  EXPECT_NEAR(c.a, PropFade::FADED + 0.72 * std::exp(-14.0 * 0.2), 1e-9);
  EXPECT_LT(c.a, 0.33);
  // A long stall moves it no more than a tenth of a second would.
  const Color once = PropFade::ease({1, 1, 1, 1}, faded, 5.0);
  EXPECT_NEAR(once.a, 1 - 0.72 * (1 - std::exp(-1.4)), 1e-9);
  EXPECT_EQ(PropFade::ease({1, 1, 1, 1}, faded, -1.0), (Color{1, 1, 1, 1}));
}
