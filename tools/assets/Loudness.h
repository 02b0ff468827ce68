#pragma once
// How loud a sound is, the way the ear judges a short cue: the loudest 100 ms of it, as an RMS level in dB
// below full scale. Cues are balanced by this measure within their category rather than by their peaks, so a
// whip crack and a summoning swell that share a category also share a loudness.

#include <vector>

class Loudness {
 public:
  static constexpr double WINDOW = 0.1;  // seconds

  // The loudest window's RMS level in dBFS (-120 for silence).
  static double of(const std::vector<float>& samples, int rate);
  // Scales the samples so their loudness is `target` dBFS, then rounds off any peak above -1 dBFS with a soft
  // knee (and scales again, since the knee takes a little loudness).
  static void set(std::vector<float>& samples, int rate, double target);
};
