#pragma once
// The one random generator of the game's simulation. PCG32: 64 bits of state, a fixed odd increment, 32-bit
// outputs. A run owns one (`rng` of `Run`); the elite order, the portal plan and the profile's bags use their
// own instances seeded from the run seed. Its whole state is one 64-bit integer that can be read and set, so a
// saved run resumes with exactly the draws it would have taken. Only the primitives below draw; callers never
// use the standard library's distributions or shuffles, which differ between standard libraries.

#include <cstdint>

class SystemSource;

class Rng {
 public:
  Rng();
  explicit Rng(uint64_t seed);

  // Restarts the generator from a seed (0 is a valid seed).
  void seed(uint64_t seed);
  // The seed it was last started from.
  uint64_t seed_value() const { return seed_; }
  // The full state, for checkpoints; `set_state` continues from a saved state.
  uint64_t state() const { return state_; }
  void set_state(uint64_t state) { state_ = state; }

  // Next unsigned 32-bit number.
  uint32_t randi();
  // A real in [0, 1): randi / 2^32.
  double randf();
  // A real in [a, b).
  double randf_range(double a, double b);
  // A whole number in [a, b], both ends included (the ends may come in either order).
  int64_t randi_range(int64_t a, int64_t b);

  // A fresh non-negative seed from the source's random bits, for runs started without one. Never a run's draw.
  static int64_t random_seed(SystemSource& source);

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
};
