#include "run/ObstacleList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/Expedition.h"

namespace {

// Every point of a box's edges and of the cell edges it crosses, 2 px apart, and the box's exact corners: where a
// box holds a point, the table of that point's cell names the box.
void expect_table_covers(const ObstacleList& list, const char* label) {
  for (size_t k = 0; k < list.size(); ++k) {
    const Rect& s = list[k].safety;
    std::vector<double> xs{s.x, s.x + s.w};
    std::vector<double> ys{s.y, s.y + s.h};
    for (double v = std::floor(s.x / 2.0) * 2.0; v <= s.x + s.w + 2.0; v += 2.0) xs.push_back(v);
    for (double v = std::floor(s.y / 2.0) * 2.0; v <= s.y + s.h + 2.0; v += 2.0) ys.push_back(v);
    for (const double x : xs) {
      for (const double y : ys) {
        if (!s.contains_closed({x, y}) || x < 0.0 || y < 0.0 || x >= 1280.0 || y >= 960.0) continue;
        const uint32_t near = list.near_safety(static_cast<int>(x / 32.0), static_cast<int>(y / 32.0));
        ASSERT_NE(near & (1u << k), 0u) << label << " obstacle " << k << " at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace

TEST(ObstacleList, TheCellTableNamesEveryObstacleWhoseBoxReachesTheCell) {
  for (const char* map : {"courtyard", "corridor", "well"}) {
    const ObstacleList list(Expedition::obstacles(map));
    expect_table_covers(list, map);
    // Far from every obstacle the table is empty: the top-left corner cell of every map.
    EXPECT_EQ(list.near_safety(0, 0), 0u) << map;
  }
  // A box whose edges fall exactly on cell edges (x 64 to 160): the cells on both sides of each edge are named.
  ObstacleList edges;
  edges = {Expedition::obstacle({104.0, 200.0}, {120.0, 200.0}, 12.0)};
  ASSERT_EQ(edges[0].safety.x, 64.0);
  ASSERT_EQ(edges[0].safety.x + edges[0].safety.w, 160.0);
  expect_table_covers(edges, "edges");
  EXPECT_NE(edges.near_safety(1, 6), 0u) << "the cell left of the box's left edge touches it";
  EXPECT_NE(edges.near_safety(5, 6), 0u) << "the cell right of the box's right edge touches it";
  EXPECT_EQ(edges.near_safety(0, 6), 0u);
  EXPECT_EQ(edges.near_safety(6, 6), 0u);
}

TEST(ObstacleList, ReplacingOrClearingTheListMakesTheTableAgain) {
  ObstacleList list(Expedition::obstacles("corridor"));
  ASSERT_NE(list.near_safety(10, 9), 0u) << "beside the first wall at x 350";
  list.clear();
  EXPECT_EQ(list.near_safety(10, 9), 0u);
  std::vector<Obstacle> pillar{Expedition::obstacle({1000.0, 800.0}, {1000.0, 800.0}, 20.0, true)};
  list = pillar;
  EXPECT_EQ(list.near_safety(10, 9), 0u);
  EXPECT_EQ(list.near_safety(31, 25), 1u);
  const std::vector<Obstacle>& held = list;
  EXPECT_EQ(held.size(), 1u);
}
