#pragma once
// The monotonic time that the frame loop, timers and input delays are measured on. The application uses the steady
// clock; tests hand a manual clock to whatever they drive, so that time passes only when they say. SDL-free.

#include <chrono>
#include <cmath>
#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary start.
  virtual double seconds() const = 0;
  int64_t ms() const { return static_cast<int64_t>(std::floor(seconds() * 1000.0)); }
};

class SteadyClock : public Clock {
 public:
  double seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock : public Clock {
 public:
  double seconds() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }
  void set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0.0;
};
