#include "platform/OsSource.h"

#include <chrono>
#include <random>

OsSource& OsSource::instance() {
  static OsSource source;
  return source;
}

int64_t OsSource::steady_us() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

int64_t OsSource::wall_ms() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

uint64_t OsSource::random_bits() {
  // A device per call: it is asked only when a run starts or a file is named, never per step.
  std::random_device device;
  const uint64_t high = device();
  return (high << 32U) | device();
}
