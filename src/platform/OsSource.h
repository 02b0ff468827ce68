#pragma once
// The system source of the running game: the steady and the wall clock of the standard library, and random bits
// from the operating system's random device. One serves the whole program (`instance`); the shell hands it to the
// run and the profile. SDL-free.

#include "base/SystemSource.h"

class OsSource : public SystemSource {
 public:
  // The program's one source.
  static OsSource& instance();

  int64_t steady_us() override;
  int64_t wall_ms() override;
  uint64_t random_bits() override;
};
