/*
 * Holds the random generator to repeatable output, since the same seed or restored state must give
 * the same sequence. Some tests run two generators and compare their draws or states; others check
 * pinned numbers, bounds, and seeds taken from a source of random bits.
 */
#include "base/Rng.h"

#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "base/FixedSource.h"

namespace {

std::vector<uint32_t> first_outputs(uint64_t seed, int n) {
  Rng rng(seed);
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(rng.randi());
  return out;
}

}  // namespace

// Saved runs and the profile's bags replay these exact numbers: a change here breaks every save.
TEST(Rng, FirstOutputsArePinned) {
  struct Case {
    uint64_t seed;
    std::vector<uint32_t> expected;
  };
  // The last seed is 2^53 + 1, which a double cannot hold, so a seed that passed through a double
  // on its way would arrive changed.
  const std::vector<Case> cases = {
      {0, {3894649422u, 2055130073u, 2315086854u, 2925816488u}},
      {1, {1412771199u, 1791099446u, 124312908u, 1968572995u}},
      {120019, {3913975803u, 1828295379u, 2573845093u, 2034398530u}},
      {9007199254740993ULL, {58709950u, 3290117646u, 62292693u, 1586102613u}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(first_outputs(c.seed, 4), c.expected) << "seed " << c.seed;
  }
}

TEST(Rng, StateRoundTripContinuesTheSameDraws) {
  Rng a(77);
  a.randi();
  a.randf();
  // Taken after two draws, the state marks a place in the sequence and not just its seed. The
  // second generator starts from another seed, so only set_state can bring the two together.
  const uint64_t saved = a.state();
  std::vector<uint32_t> expected;
  for (int i = 0; i < 8; ++i) expected.push_back(a.randi());

  Rng b(5);
  b.set_state(saved);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.randi(), expected[static_cast<size_t>(i)]);
}

TEST(Rng, SeedIsRememberedAndReseedingRestarts) {
  Rng rng(0);
  EXPECT_EQ(rng.seed_value(), 0U);
  const uint32_t first = rng.randi();
  // Seeding with the value already in use must still go back to the first draw, not be skipped as
  // no change.
  rng.seed(0);
  EXPECT_EQ(rng.randi(), first);
  rng.seed(123);
  EXPECT_EQ(rng.seed_value(), 123U);
}

TEST(Rng, RangesStayInsideTheirBounds) {
  Rng rng(2024);
  std::set<int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const double f = rng.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    // Real ranges leave out their upper bound, while the whole-number ranges below include both
    // ends.
    const double r = rng.randf_range(95.0, 145.0);
    ASSERT_GE(r, 95.0);
    ASSERT_LT(r, 145.0);
    const int64_t k = rng.randi_range(0, 2);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 2);
    seen.insert(k);
    // Bounds given high end first are accepted and cover -3 to 3.
    const int64_t reversed = rng.randi_range(3, -3);
    ASSERT_GE(reversed, -3);
    ASSERT_LE(reversed, 3);
  }
  EXPECT_EQ(seen.size(), 3U) << "both ends of an inclusive range are reachable";
}

TEST(Rng, EveryPrimitiveTakesExactlyOneDraw) {
  Rng a(9);
  Rng b(9);
  a.randf();
  a.randf_range(1, 2);
  a.randi_range(0, 10);
  for (int i = 0; i < 3; ++i) b.randi();
  // Equal states show that the three mixed calls used as many draws as three randi() calls. A
  // primitive that drew twice, or redrew until a value fitted, would shift all later numbers of a
  // replayed sequence.
  EXPECT_EQ(a.state(), b.state());
}

TEST(Rng, RandomSeedsComeFromTheSourceAndAreNonNegative) {
  // Every bit set: the sign bit is dropped, the rest kept.
  struct AllOnes : FixedSource {
    uint64_t random_bits() override { return ~0ULL; }
  } ones;
  EXPECT_EQ(Rng::random_seed(ones), INT64_MAX);
  FixedSource a(5);
  FixedSource b(5);
  for (int i = 0; i < 64; ++i) {
    const int64_t seed = Rng::random_seed(a);
    EXPECT_GE(seed, 0);
    EXPECT_EQ(seed, Rng::random_seed(b)) << "the same source gives the same seeds";
  }
}
