#pragma once
// The only way the simulation reaches the world outside its inputs: the time, and fresh random bits for the
// seeds and ids that must differ from run to run. The shell hands the run and the profile the system's own
// source; tests hand them a fixed one, so a run, its id and a save's file names depend only on what they are given
// and every rule replays from its seed and commands.

#include <cstdint>

class SystemSource {
 public:
  virtual ~SystemSource() = default;

  // Microseconds on a clock that never runs backwards, from an arbitrary start.
  virtual int64_t steady_us() = 0;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual int64_t wall_ms() = 0;
  // 64 fresh random bits, never from a run's generator.
  virtual uint64_t random_bits() = 0;
};
