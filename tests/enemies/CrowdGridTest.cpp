// The lookup grid against a plain scan of the list: across rebuilds where units walk between cells, leave the
// arena, die and come back, every query finds exactly the units of its cells, in cell order and list order within
// a cell, and no unit left behind by an earlier rebuild.

#include "enemies/CrowdGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "base/Rng.h"

namespace {

TEST(CrowdGrid, EveryRebuildAnswersLikeAScanOfTheList) {
  constexpr double kCell = 24.0;
  CrowdGrid grid(kCell, {1280.0, 960.0});
  CrowdGrid fine(8.0, {1280.0, 960.0});
  std::vector<std::shared_ptr<EnemyUnit>> units;
  Rng rng(5);
  const auto cell = [&](double v, int count) { return std::clamp(grid.cell_of(v), 0, count - 1); };
  for (int round = 0; round < 40; ++round) {
    // Units come and go, walk far or a little, and sometimes stand beyond the edges.
    if (units.size() < 60) units.push_back(std::make_shared<EnemyUnit>());
    if (round % 7 == 3) units.erase(units.begin() + static_cast<std::ptrdiff_t>(rng.randi() % units.size()));
    for (auto& u : units) {
      u->alive = rng.randf() > 0.1;
      u->pos = round % 3 == 0 ? Vec2{rng.randf_range(-40.0, 1320.0), rng.randf_range(-40.0, 1000.0)}
                              : u->pos + Vec2{rng.randf_range(-30.0, 30.0), rng.randf_range(-30.0, 30.0)};
    }
    // Every other round files places of the list instead of holding the units, as the separation grid does.
    const bool places = round % 2 == 1;
    if (places) {
      grid.rebuild_places(units.size(), [&](size_t i, Vec2& at) {
        at = units[i]->pos;
        return units[i]->alive;
      });
    } else {
      grid.rebuild(units, [](const EnemyUnit& u) { return u.alive; });
    }
    const int x0 = static_cast<int>(rng.randi() % 54);
    const int y0 = static_cast<int>(rng.randi() % 40);
    const int x1 = x0 + static_cast<int>(rng.randi() % 6);
    const int y1 = y0 + static_cast<int>(rng.randi() % 6);
    std::vector<const EnemyUnit*> found;
    if (places) {
      grid.visit_places(x0, y0, x1, y1, [&](int i) { found.push_back(units[static_cast<size_t>(i)].get()); });
    } else {
      grid.visit(x0, y0, x1, y1, [&](const std::shared_ptr<EnemyUnit>& u) { found.push_back(u.get()); });
    }
    std::vector<const EnemyUnit*> expected;
    for (int y = std::max(0, y0); y <= std::min(39, y1); ++y) {
      for (int x = std::max(0, x0); x <= std::min(53, x1); ++x) {
        for (const auto& u : units) {
          if (u->alive && cell(u->pos.x, 54) == x && cell(u->pos.y, 40) == y) expected.push_back(u.get());
        }
      }
    }
    ASSERT_EQ(found, expected) << "round " << round;
    // The rows' runs of the filing order hold the same places in the same order, narrow windows and (on a grid
    // of 8 px cells, 160 to a row) ones wider than a word of cell bits alike; the grid of 8 px cells, rebuilt
    // round after round too, answers as one filed afresh.
    fine.rebuild(units, [](const EnemyUnit& u) { return u.alive; });
    CrowdGrid fresh(8.0, {1280.0, 960.0});
    fresh.rebuild(units, [](const EnemyUnit& u) { return u.alive; });
    for (const CrowdGrid* g : {&grid, &fine}) {
      for (const int width : {x1 - x0, 100}) {
        std::vector<int> by_cells;
        g->visit_places(x0, y0, x0 + width, y1, [&](int i) { by_cells.push_back(i); });
        if (g == &fine) {
          std::vector<int> afresh;
          fresh.visit_places(x0, y0, x0 + width, y1, [&](int i) { afresh.push_back(i); });
          ASSERT_EQ(by_cells, afresh) << "round " << round << " width " << width;
        }
        std::vector<int> by_runs;
        for (int y = g->clamp_row(y0); y <= g->clamp_row(y1); ++y) {
          const auto run = g->row_run(y, g->clamp_col(x0), g->clamp_col(x0 + width));
          for (int k = run.first; k < run.second; ++k) by_runs.push_back(g->item(static_cast<size_t>(k)));
        }
        ASSERT_EQ(by_runs, by_cells) << "round " << round << " width " << width;
      }
    }
    size_t alive = 0;
    for (const auto& u : units) alive += u->alive ? 1 : 0;
    ASSERT_EQ(grid.size(), alive);
  }
  grid.clear();
  int left = 0;
  grid.visit(0, 0, 53, 39, [&](const std::shared_ptr<EnemyUnit>&) { ++left; });
  EXPECT_EQ(left, 0);
}

// A cell is the floor of the coordinate over the cell size, held to +-1e6 cells, and 0 for not-a-number.
TEST(CrowdGrid, CellsAreTheFloorOfTheCoordinate) {
  const CrowdGrid grid(24.0, {1280.0, 960.0});
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    int cell;
  };
  const Case cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {23.999, 0},
      {24.0, 1},
      {-0.001, -1},
      {-24.0, -1},
      {-24.001, -2},
      {1279.0, 53},
      {-47.5, -2},
      {24.0e6 - 1.0, 999999},
      {24.0e6, 1000000},
      {-24.0e6, -1000000},
      {-24.0e6 + 12.0, -1000000},
      {-24.0e6 + 24.0, -999999},
      {1.0e300, 1000000},
      {-1.0e300, -1000000},
      {inf, 1000000},
      {-inf, -1000000},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.cell_of(c.v), c.cell) << c.v;
    if (std::isfinite(c.v) && std::fabs(c.v) < 2.0e7) {
      EXPECT_EQ(grid.cell_of(c.v), static_cast<int>(std::floor(c.v / 24.0))) << c.v;
    }
  }
  // The lookup grid's 64 px cells are a power of two, taken by multiplying by their inverse: the same floors,
  // to the last bit below each edge.
  const CrowdGrid lookup(64.0, {1280.0, 960.0});
  for (const double v : {0.0, 63.99999999999999, 64.0, 127.99999999999999, 1279.9999999999998, 1280.0, -1.0e-300, -64.0,
                         -64.00000000000001, 5.0e-324, 6.3e7, -6.4e7, inf, -inf, std::nan("")}) {
    const int expected = std::isnan(v)   ? 0
                         : std::isinf(v) ? (v > 0 ? 1000000 : -1000000)
                                         : static_cast<int>(std::floor(v / 64.0));
    EXPECT_EQ(lookup.cell_of(v), std::clamp(expected, -1000000, 1000000)) << v;
  }
}

// A filing puts each point in the cell of its clamped column and row, also just inside and outside the grid's
// edges, within a cell before the first one (whose quotient truncates to 0), far beyond them (past what a whole
// number holds, too) and for coordinates that are not numbers: both grids (a quotient, an exact inverse).
TEST(CrowdGrid, AFilingPutsEdgePointsInTheirClampedCells) {
  const double inf = std::numeric_limits<double>::infinity();
  // The first cells, the last ones, and beyond.
  std::vector<double> values = {0.0, -0.0, -1.0e-300, 5.0e-324, 23.999999999999996, 24.0, 63.99999999999999, 64.0};
  values.insert(values.end(), {1272.0, 1279.9999999999998, 1280.0, 1296.0, 959.9999999999999, 960.0});
  values.insert(values.end(), {-0.5, -23.999999999999996, -24.0, -63.99999999999999, -64.0, 5.0e10, -5.0e10});
  values.insert(values.end(), {1.0e300, -1.0e300, inf, -inf, std::nan("")});
  for (const double size : {24.0, 64.0}) {
    CrowdGrid grid(size, {1280.0, 960.0});
    std::vector<Vec2> points;
    for (const double v : values) {
      points.push_back({v, 100.0});
      points.push_back({100.0, v});
    }
    grid.rebuild_places(points.size(), [&](size_t i, Vec2& at) {
      at = points[i];
      return true;
    });
    const int cols = grid.clamp_col(1 << 30) + 1;
    const int rows = grid.clamp_row(1 << 30) + 1;
    std::vector<std::pair<int, int>> filed(points.size(), {-1, -1});
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < cols; ++x) {
        grid.visit_places(x, y, x, y, [&](int i) { filed[static_cast<size_t>(i)] = {x, y}; });
      }
    }
    for (size_t i = 0; i < points.size(); ++i) {
      const std::pair<int, int> expected{grid.clamp_col(grid.cell_of(points[i].x)),
                                         grid.clamp_row(grid.cell_of(points[i].y))};
      EXPECT_EQ(filed[i], expected) << size << " px: (" << points[i].x << ", " << points[i].y << ")";
    }
  }
}

// A rebuild from a list that did not change keeps the grid; any change a rebuild would see (a unit moved within
// its cell or across one, died or came back, another unit in its place, a unit more or less, a filing of places
// in between) files again. After every rebuild the grid answers as a fresh grid built from the same list.
TEST(CrowdGrid, AKeptGridAnswersLikeAFreshOne) {
  const auto include = [](const EnemyUnit& u) { return u.alive; };
  const auto everything = [](const CrowdGrid& g) {
    std::vector<const EnemyUnit*> found;
    g.visit(0, 0, 19, 14, [&](const std::shared_ptr<EnemyUnit>& u) { found.push_back(u.get()); });
    return found;
  };
  CrowdGrid kept(64.0, {1280.0, 960.0});
  std::vector<std::shared_ptr<EnemyUnit>> units;
  Rng rng(11);
  for (int i = 0; i < 30; ++i) {
    units.push_back(std::make_shared<EnemyUnit>());
    units.back()->pos = {rng.randf_range(0.0, 1280.0), rng.randf_range(0.0, 960.0)};
  }
  for (int round = 0; round < 200; ++round) {
    auto& u = units[rng.randi() % units.size()];
    // By turns: a step within the cell (nearly always), a step into another cell, a death or return, another
    // unit at the same point, a unit more, a unit less, a jump beyond the top edge, a filing of places, a filing
    // afresh (which the rebuild then keeps).
    const int change = round % 9;
    if (change == 0) u->pos.x += 0.5;
    if (change == 1) u->pos = u->pos + Vec2{70.0, -70.0};
    if (change == 2) u->alive = !u->alive;
    if (change == 3) u = std::make_shared<EnemyUnit>(*u);
    if (change == 6) u->pos.y = -u->pos.y;
    if (change == 4) units.push_back(std::make_shared<EnemyUnit>());
    if (change == 5) units.pop_back();
    if (change == 7) {
      kept.rebuild_places(units.size(), [](size_t, Vec2& at) {
        at = {};
        return true;
      });
    }
    if (change == 8) {
      std::vector<const EnemyUnit*> handed;
      kept.refile(units, include, [&](EnemyUnit& unit) { handed.push_back(&unit); });
      std::vector<const EnemyUnit*> listed;
      for (const auto& unit : units) listed.push_back(unit.get());
      ASSERT_EQ(handed, listed) << "every unit, in list order";
    }
    kept.rebuild(units, include);
    CrowdGrid fresh(64.0, {1280.0, 960.0});
    fresh.rebuild(units, include);
    ASSERT_EQ(everything(kept), everything(fresh)) << "round " << round;
    ASSERT_EQ(kept.size(), fresh.size()) << "round " << round;
  }
}

// Erasing the fallen within a filing leaves the list as std::erase_if leaves it, hands each unit that stays to
// `each` once, in list order, and files them at their new places: the grid answers as a fresh one built from the
// erased list. Fallen units first, last, side by side, all of them or none.
TEST(CrowdGrid, AnErasingFilingLeavesTheListAsEraseIfDoes) {
  const auto include = [](const EnemyUnit& u) { return u.alive && u.arrival <= 0.0; };
  const auto fallen = [](const EnemyUnit& u) { return !u.alive; };
  const auto everything = [](const CrowdGrid& g) {
    std::vector<const EnemyUnit*> found;
    g.visit(0, 0, 19, 14, [&](const std::shared_ptr<EnemyUnit>& u) { found.push_back(u.get()); });
    return found;
  };
  const char* const patterns[] = {"......", "x.....", ".....x", "..xx.x", "xxxxxx", ".x.x.x", "x..xx."};
  Rng rng(3);
  for (const char* pattern : patterns) {
    std::vector<std::shared_ptr<EnemyUnit>> units;
    for (const char* c = pattern; *c != 0; ++c) {
      units.push_back(std::make_shared<EnemyUnit>());
      units.back()->alive = *c != 'x';
      units.back()->arrival = units.size() == 3 ? 1.0 : 0.0;  // one not yet arrived: kept, not filed
      units.back()->pos = {rng.randf_range(0.0, 300.0), rng.randf_range(0.0, 200.0)};
    }
    CrowdGrid grid(64.0, {1280.0, 960.0});
    grid.rebuild(units, include);  // a copy of the list before, as the step's grid holds one
    std::vector<std::shared_ptr<EnemyUnit>> expected = units;
    std::erase_if(expected, [](const std::shared_ptr<EnemyUnit>& u) { return !u->alive; });
    std::vector<const EnemyUnit*> handed;
    grid.refile_erasing(units, fallen, include, [&](EnemyUnit& u) { handed.push_back(&u); });
    ASSERT_EQ(units, expected) << pattern;
    std::vector<const EnemyUnit*> staying;
    for (const auto& u : expected) staying.push_back(u.get());
    EXPECT_EQ(handed, staying) << pattern;
    CrowdGrid fresh(64.0, {1280.0, 960.0});
    fresh.rebuild(units, include);
    EXPECT_EQ(everything(grid), everything(fresh)) << pattern;
    for (size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(grid.filed_as(i, units[i].get(), units[i]->pos), include(*units[i])) << pattern << " place " << i;
    }
  }
}

}  // namespace
