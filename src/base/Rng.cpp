#include "base/Rng.h"

#include "base/SystemSource.h"

namespace {
// PCG's default multiplier and increment. Changing either changes every saved run and every bag draw.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

Rng::Rng() { seed(0); }

Rng::Rng(uint64_t seed_in) { seed(seed_in); }

void Rng::seed(uint64_t seed_in) {
  // The reference PCG32 seeding: advance once from zero, add the seed, advance again.
  seed_ = seed_in;
  state_ = 0;
  randi();
  state_ += seed_in;
  randi();
}

uint32_t Rng::randi() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rot = static_cast<uint32_t>(old >> 59U);
  return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

double Rng::randf() { return static_cast<double>(randi()) / 4294967296.0; }

double Rng::randf_range(double a, double b) { return a + (b - a) * randf(); }

int64_t Rng::randi_range(int64_t a, int64_t b) {
  if (a > b) {
    const int64_t t = a;
    a = b;
    b = t;
  }
  // Ranges here are small; the modulo's bias is far below anything a player could notice, and it keeps the
  // draw count at exactly one.
  const uint64_t span = static_cast<uint64_t>(b - a) + 1U;
  const uint64_t r = span == 0 ? randi() : static_cast<uint64_t>(randi()) % span;
  return a + static_cast<int64_t>(r);
}

int64_t Rng::random_seed(SystemSource& source) {
  // 63 bits: a chosen seed is never negative, so a saved seed always replays.
  return static_cast<int64_t>(source.random_bits() & 0x7FFFFFFFFFFFFFFFULL);
}
