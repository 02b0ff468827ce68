#pragma once
// A system source that depends on nothing outside: its wall clock stands where it is set, its steady clock moves
// one microsecond at every reading (so two readings never tie) plus whatever it is advanced by, and its random
// bits come from a generator of a fixed seed. The source of a run or profile that was given none, and of tests.

#include <cstdint>

#include "base/Rng.h"
#include "base/SystemSource.h"

class FixedSource : public SystemSource {
 public:
  explicit FixedSource(uint64_t seed = 0, int64_t wall_ms = 0) : bits_(seed), wall_ms_(wall_ms) {}

  int64_t steady_us() override { return ++steady_us_; }
  int64_t wall_ms() override { return wall_ms_; }
  uint64_t random_bits() override {
    const uint64_t high = bits_.randi();
    return (high << 32U) | bits_.randi();
  }

  // Moves the steady clock on.
  void advance_us(int64_t us) { steady_us_ += us; }
  void set_wall_ms(int64_t ms) { wall_ms_ = ms; }

 private:
  Rng bits_;
  int64_t steady_us_ = 0;
  int64_t wall_ms_ = 0;
};
