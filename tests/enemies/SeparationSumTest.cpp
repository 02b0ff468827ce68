#include "enemies/SeparationSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "base/Rng.h"
#include "enemies/EnemyUnit.h"

// The cell found without a division is the grid's own for every coordinate: on and beside every cell border
// (one representable number either side, and within the margin), inside cells, at zero of both signs, below
// zero, at the end of the quick range and past it, and for numbers that are not finite.
TEST(SeparationSum, TheCellIsTheGridsOwn) {
  const CrowdGrid grid{SeparationSum::CELL, {1280.0, 960.0}};
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,   -0.0,         1e-300, -1e-300, -5.0, -24.0, -23.999,     1.0e-6 * 24.0,
                                2.4e7, 2.4e7 - 1e-8, 2.5e7,  1e300,   inf,  -inf,  std::nan("")};
  for (int k = 0; k < 90; ++k) {
    const double border = 24.0 * k;
    for (const double v : {border, std::nextafter(border, -inf), std::nextafter(border, inf), border + 24.0 * 0.9e-6,
                           border - 24.0 * 0.9e-6, border + 24.0 * 1.1e-6, border - 24.0 * 1.1e-6, border + 12.0}) {
      values.push_back(v);
    }
  }
  Rng rng(3);
  for (int i = 0; i < 2000; ++i) values.push_back(rng.randf_range(-50.0, 2200.0));
  for (const double v : values) EXPECT_EQ(SeparationSum::cell(grid, v), grid.cell_of(v)) << "at " << v;
  // Both coordinates at once, each beside every kind of other.
  for (size_t i = 0; i < values.size(); ++i) {
    const Vec2 at{values[i], values[values.size() - 1 - i]};
    const auto [cx, cy] = SeparationSum::cells(grid, at);
    EXPECT_EQ(cx, grid.cell_of(at.x)) << "at " << at.x << ", " << at.y;
    EXPECT_EQ(cy, grid.cell_of(at.y)) << "at " << at.x << ", " << at.y;
  }
}

// The sum four bodies at a time is the plain one to the last bit, for random windows over a dense packing: runs
// of every length and start (so batches end at every lane, beside bodies that would push), bodies on the unit's
// point and a hair from it at every lane, the unit itself among them, large bodies, and a row on y = 0 read from
// y = -0.0, whose pushes in y are all -0.0 (summed from zero, they give +0.0).
TEST(SeparationSum, BatchesSumAsOneByOne) {
  Rng rng(11);
  constexpr size_t kBodies = 64;
  constexpr size_t kRow = 56;  // bodies kRow.. stand on y = 0, 5 px apart
  CrowdBodies bodies;
  const CrowdBodies::Writer put = bodies.start(kBodies);
  const Vec2 centre{300.0, 40.0};
  for (size_t k = 0; k < kBodies; ++k) {
    Vec2 at = centre + Vec2{rng.randf_range(-30.0, 30.0), rng.randf_range(-30.0, 30.0)};
    if (k % 7 == 3) at = centre;
    if (k % 11 == 5) at = centre + Vec2{0.004, 0.0};
    if (k >= kRow) at = {300.0 + 5.0 * static_cast<double>(k - kRow), 0.0};
    put.put(k, k, at, k % 9 == 0 ? 18.0 : rng.randf_range(6.0, 11.0), static_cast<int>(k) + 1);
  }
  int pushed = 0;
  for (int round = 0; round < 500; ++round) {
    EnemyUnit unit;
    SeparationSum::Runs runs;
    size_t self = rng.randi() % kBodies;
    if (round < 100) {
      // The row alone, from one of its bodies standing at -0.0.
      self = kRow + static_cast<size_t>(round) % (kBodies - kRow);
      runs.count = 1;
      runs.run[0] = {kRow + rng.randi() % 3, kRow + 3 + rng.randi() % (kBodies - kRow - 2)};
    } else {
      runs.count = 1 + rng.randi() % 4;
      for (size_t r = 0; r < runs.count; ++r) {
        const size_t first = rng.randi() % kBodies;
        runs.run[r] = {first, std::min(kBodies, first + 1 + rng.randi() % 13)};
      }
    }
    unit.id = static_cast<int>(self) + 1;
    unit.pos = round % 3 == 0 && round >= 100 ? centre : Vec2{bodies.x[self], bodies.y[self]};
    if (round < 100) unit.pos.y = -0.0;
    unit.radius = bodies.radius[self];
    const Vec2 wide = SeparationSum::runs_push(unit, bodies, runs);
    Vec2 plain;
    SeparationSum::add_plain(plain, unit, bodies, runs);
    ASSERT_EQ(std::bit_cast<uint64_t>(wide.x), std::bit_cast<uint64_t>(plain.x)) << "round " << round;
    ASSERT_EQ(std::bit_cast<uint64_t>(wide.y), std::bit_cast<uint64_t>(plain.y)) << "round " << round;
    pushed += wide.x != 0.0 ? 1 : 0;
  }
  EXPECT_GT(pushed, 350);
}

// A window's push taken straight from the grid is the sum body by body in the grid's scan order (cells row by row,
// filing order within a cell), then over the large bodies, to the last bit, in wide registers and plain alike: for
// light and large units all over a packed field, at the grid's edges and corners and beyond them, after the bodies
// have moved from where they were filed, with twins on the unit's point.
TEST(SeparationSum, AWindowSumsItsCellsInScanOrder) {
  Rng rng(5);
  CrowdGrid grid{SeparationSum::CELL, {1280.0, 960.0}};
  constexpr size_t kLight = 300;
  constexpr size_t kHeavy = 4;
  // Clusters in the middle, along the edges, in the corners and outside the arena.
  const Vec2 centres[] = {{640.0, 480.0}, {10.0, 480.0}, {1275.0, 300.0}, {600.0, 5.0},
                          {700.0, 955.0}, {3.0, 3.0},    {1279.0, 959.0}, {-40.0, 1000.0}};
  std::vector<Vec2> at(kLight);
  std::vector<double> radius(kLight);
  for (size_t i = 0; i < kLight; ++i) {
    at[i] = centres[i % 8] + Vec2{rng.randf_range(-50.0, 50.0), rng.randf_range(-50.0, 50.0)};
    if (i % 13 == 4) at[i] = at[i - 1];  // twins
    radius[i] = rng.randf_range(6.0, 11.0);
  }
  // Cells (53, 38), (0, 39), (53, 37) and (0, 38), for the bodies carried away below (none of them moves else).
  constexpr size_t kLastColumn = kLight - 1;
  constexpr size_t kCarried = kLight - 2;
  constexpr size_t kCarriedBack = kLight - 4;
  constexpr size_t kFirstColumn = kLight - 5;
  at[kLastColumn] = {1285.0, 924.0};
  at[kCarried] = {5.0, 948.0};
  at[kCarriedBack] = {1285.0, 900.0};
  at[kFirstColumn] = {5.0, 924.0};
  CrowdBodies bodies;
  const CrowdBodies::Writer put = bodies.start(kLight + kHeavy);
  std::vector<size_t> body_of(kLight);
  grid.rebuild_places(
      kLight,
      [&](size_t i, Vec2& where) {
        where = at[i];
        return true;
      },
      [&](size_t place, size_t k) {
        body_of[place] = k;
        put.put(k, place, at[place], radius[place], static_cast<int>(place) + 1);
      });
  for (size_t j = 0; j < kHeavy; ++j) {
    const size_t k = kLight + j;
    put.put(k, k, centres[j] + Vec2{5.0, -5.0}, 18.0 + 7.0 * static_cast<double>(j), static_cast<int>(k) + 1);
  }
  const SeparationSum::Runs::Run heavy{kLight, kLight + kHeavy};
  // Every third body moves up to 6 px after its filing, as units do while the crowd steps.
  for (size_t i = 0; i < kLight; i += 3) {
    bodies.moved(i, at[i] + Vec2{rng.randf_range(-6.0, 6.0), rng.randf_range(-6.0, 6.0)});
  }
  // Two bodies carried far from their cells after the filing: one filed in the first column beside a body of the
  // last column a row above, one filed in the last column beside a body of the first column a row below. Neither
  // is in its new neighbour's window, though the cells' order puts each right beside the window's row.
  for (const auto& [mover, beside] : {std::pair{kCarried, kLastColumn}, std::pair{kCarriedBack, kFirstColumn}}) {
    bodies.moved(mover, at[beside] + Vec2{4.0, 1.0});
  }
  int pushed = 0;
  for (size_t round = 0; round < 400; ++round) {
    EnemyUnit unit;
    const size_t self = round % (kLight + kHeavy);
    const size_t k = self < kLight ? body_of[self] : self;
    unit.id = static_cast<int>(self) + 1;
    unit.pos = {bodies.x[k], bodies.y[k]};
    if (round % 5 == 1) unit.pos = unit.pos + Vec2{3.0, -2.0};  // moved since its body was packed
    unit.radius = bodies.radius[k];
    const int reach = unit.radius > 11.0 ? static_cast<int>(std::ceil((unit.radius + 13.0) / 24.0)) : 1;
    const auto [cx, cy] = SeparationSum::cells(grid, unit.pos);
    Vec2 expected;
    const auto add_one = [&](size_t body) {
      SeparationSum::Runs one;
      one.count = 1;
      one.run[0] = {body, body + 1};
      SeparationSum::add_plain(expected, unit, bodies, one);
    };
    grid.visit_places(cx - reach, cy - reach, cx + reach, cy + reach,
                      [&](int place) { add_one(body_of[static_cast<size_t>(place)]); });
    for (size_t b = heavy.first; b < heavy.last; ++b) add_one(b);
    for (const Vec2& push : {SeparationSum::window_push(unit, grid, bodies, heavy, reach),
                             SeparationSum::window_push_plain(unit, grid, bodies, heavy, reach)}) {
      ASSERT_EQ(std::bit_cast<uint64_t>(push.x), std::bit_cast<uint64_t>(expected.x)) << "round " << round;
      ASSERT_EQ(std::bit_cast<uint64_t>(push.y), std::bit_cast<uint64_t>(expected.y)) << "round " << round;
    }
    pushed += expected.x != 0.0 ? 1 : 0;
  }
  EXPECT_GT(pushed, 250);
}

// Grids one to three cells wide or high: the quick form of a light unit's window must hold only cells that exist,
// so units inside, along the edges and far outside such a grid sum as the plain form does, to the last bit.
TEST(SeparationSum, SmallGridsSumAsThePlainForm) {
  Rng rng(17);
  const Vec2 extents[] = {{24.0, 24.0}, {24.0, 120.0}, {120.0, 24.0}, {48.0, 48.0}, {72.0, 72.0}, {72.0, 24.0}};
  int pushed = 0;
  for (const Vec2 extent : extents) {
    CrowdGrid grid{SeparationSum::CELL, extent};
    constexpr size_t kBodies = 40;
    std::vector<Vec2> at(kBodies);
    for (Vec2& p : at) p = {rng.randf_range(-60.0, extent.x + 100.0), rng.randf_range(-60.0, extent.y + 100.0)};
    CrowdBodies bodies;
    const CrowdBodies::Writer put = bodies.start(kBodies);
    grid.rebuild_places(
        kBodies,
        [&](size_t i, Vec2& where) {
          where = at[i];
          return true;
        },
        [&](size_t place, size_t k) {
          put.put(k, place, at[place], rng.randf_range(6.0, 11.0), static_cast<int>(place) + 1);
        });
    for (int round = 0; round < 200; ++round) {
      EnemyUnit unit;
      unit.id = 1000 + round;
      unit.pos = {rng.randf_range(-60.0, extent.x + 100.0), rng.randf_range(-60.0, extent.y + 100.0)};
      unit.radius = rng.randf_range(6.0, 11.0);
      const Vec2 push = SeparationSum::window_push(unit, grid, bodies, {kBodies, kBodies}, 1);
      const Vec2 plain = SeparationSum::window_push_plain(unit, grid, bodies, {kBodies, kBodies}, 1);
      ASSERT_EQ(std::bit_cast<uint64_t>(push.x), std::bit_cast<uint64_t>(plain.x)) << extent.x << "x" << extent.y;
      ASSERT_EQ(std::bit_cast<uint64_t>(push.y), std::bit_cast<uint64_t>(plain.y)) << extent.x << "x" << extent.y;
      pushed += push.x != 0.0 ? 1 : 0;
    }
  }
  EXPECT_GT(pushed, 100);
}
