#include "run/ObstacleList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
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

// The short table for bodies up to 12 px leaves an obstacle out of a cell only where every point of the cell is at
// least the obstacle's radius plus 12 px from its core: for the maps' walls and pillars (straight along an axis, or
// points) that is the gap between the cell's closed square and the core's box. Pillars just inside and outside
// that reach of a cell edge, on and between cells, find a shortened table.
TEST(ObstacleList, TheShortTableLeavesOutOnlyObstaclesBeyondASmallBodysReach) {
  std::vector<std::pair<const char*, ObstacleList>> lists;
  for (const char* map : {"courtyard", "corridor", "well"})
    lists.emplace_back(map, ObstacleList(Expedition::obstacles(map)));
  std::vector<Obstacle> pillars;
  for (const double x : {159.5, 159.9, 159.9999, 160.0, 160.5, 171.75})
    pillars.push_back(Expedition::obstacle({x, 300.25}, {x, 300.25}, 20.0, true));
  lists.emplace_back("pillars", ObstacleList(pillars));
  lists.emplace_back("wall", ObstacleList({Expedition::obstacle({100.5, 500.0}, {100.5, 611.0}, 13.5)}));
  for (const auto& [label, list] : lists) {
    int shortened = 0;
    for (int y = 0; y < ObstacleList::ROWS; ++y) {
      for (int x = 0; x < ObstacleList::COLS; ++x) {
        const uint64_t near = list.near_both(x, y);
        ASSERT_EQ(static_cast<uint32_t>(near), list.near_safety(x, y));
        for (size_t k = 0; k < list.size(); ++k) {
          if ((near >> (32 + k) & 1u) != 0) continue;
          shortened += (near >> k & 1u) != 0 ? 1 : 0;
          const Obstacle& o = list[k];
          const double gap_x =
              std::max({std::min(o.a.x, o.b.x) - (x + 1) * 32.0, x * 32.0 - std::max(o.a.x, o.b.x), 0.0});
          const double gap_y =
              std::max({std::min(o.a.y, o.b.y) - (y + 1) * 32.0, y * 32.0 - std::max(o.a.y, o.b.y), 0.0});
          ASSERT_GE(std::hypot(gap_x, gap_y), o.radius + ObstacleList::SMALL)
              << label << " obstacle " << k << " cell " << x << ", " << y;
        }
      }
    }
    EXPECT_GT(shortened, 0) << label << ": some cells near a safety box are beyond a small body's reach";
  }
}

// Boxes of every size from a point to most of the arena, with edges on cell edges and between them: where a box
// touches an obstacle's bounds the span tables name it; boxes leaving the grid or ending before they start name
// every obstacle.
TEST(ObstacleList, TheSpanTablesNameEveryObstacleWhoseBoundsTouchABox) {
  for (const char* map : {"courtyard", "corridor", "well"}) {
    const ObstacleList list(Expedition::obstacles(map));
    int empty = 0;
    for (double y = 0.0; y < 960.0; y += 16.0) {
      for (double x = 0.0; x < 1280.0; x += 16.0) {
        // Negative sizes too: a line's box narrowed by more than its width ends before it starts.
        for (const double size : {0.0, 16.0, 64.0, 300.0, 900.0, -20.0, -150.0}) {
          const Rect box{x, y, size, size * 0.75};
          const uint32_t may = list.may_touch_bounds(box);
          if (box.x + box.w >= 1280.0 || box.y + box.h >= 960.0 || size < 0.0) {
            ASSERT_EQ(may, ~0u) << map << " a box off the grid or of negative size";
            continue;
          }
          empty += may == 0 ? 1 : 0;
          for (size_t k = 0; k < list.size(); ++k) {
            if (!list[k].bounds.touches(box)) continue;
            ASSERT_NE(may & (1u << k), 0u) << map << " obstacle " << k << " box (" << x << ", " << y << ") " << size;
          }
        }
      }
    }
    EXPECT_GT(empty, 1000) << map << ": most small boxes are far from every obstacle";
  }
  EXPECT_EQ(ObstacleList(Expedition::obstacles("well")).may_touch_bounds(Rect{-1.0, 10.0, 5.0, 5.0}), ~0u);
  // Bounds ending exactly on a cell edge (x 40 to 64, y 188 to 212) and a box starting on it: they touch.
  ObstacleList edge;
  edge = {Expedition::obstacle({52.0, 200.0}, {52.0, 200.0}, 12.0, true)};
  ASSERT_EQ(edge[0].bounds.x + edge[0].bounds.w, 64.0);
  EXPECT_EQ(edge.may_touch_bounds(Rect{64.0, 195.0, 10.0, 10.0}), 1u);
  EXPECT_EQ(edge.may_touch_bounds(Rect{64.0, 212.0, 10.0, 10.0}), 1u) << "corner to corner";
  EXPECT_EQ(edge.may_touch_bounds(Rect{100.0, 195.0, 10.0, 10.0}), 0u);
}

TEST(ObstacleList, ReplacingOrClearingTheListMakesTheTableAgain) {
  ObstacleList list(Expedition::obstacles("corridor"));
  const Rect beside{330.0, 290.0, 10.0, 10.0};
  ASSERT_NE(list.near_safety(10, 9), 0u) << "beside the first wall at x 350";
  ASSERT_EQ(list.may_touch_bounds(beside), 1u);
  list.clear();
  EXPECT_EQ(list.near_safety(10, 9), 0u);
  EXPECT_EQ(list.may_touch_bounds(beside), 0u);
  std::vector<Obstacle> pillar{Expedition::obstacle({1000.0, 800.0}, {1000.0, 800.0}, 20.0, true)};
  list = pillar;
  EXPECT_EQ(list.near_safety(10, 9), 0u);
  EXPECT_EQ(list.near_safety(31, 25), 1u);
  const std::vector<Obstacle>& held = list;
  EXPECT_EQ(held.size(), 1u);
}
