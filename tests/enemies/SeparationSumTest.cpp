#include "enemies/SeparationSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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
}

// The sum four bodies at a time is the plain one to the last bit, for random windows over a dense packing: runs
// of every length and start (so batches end at every lane, beside bodies that would push), bodies on the unit's
// point and a hair from it at every lane, the unit itself among them, large bodies, and a row on y = 0 read from
// y = -0.0, whose pushes in y are all -0.0 (a sum of -0.0 must stay -0.0).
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
    Vec2 wide{1.5, -0.0};
    Vec2 plain = wide;
    SeparationSum::add(wide, unit, bodies, runs);
    SeparationSum::add_plain(plain, unit, bodies, runs);
    ASSERT_EQ(std::bit_cast<uint64_t>(wide.x), std::bit_cast<uint64_t>(plain.x)) << "round " << round;
    ASSERT_EQ(std::bit_cast<uint64_t>(wide.y), std::bit_cast<uint64_t>(plain.y)) << "round " << round;
    pushed += wide.x != 1.5 ? 1 : 0;
  }
  EXPECT_GT(pushed, 350);
}
