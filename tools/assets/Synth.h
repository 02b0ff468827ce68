#pragma once
// The sound generator's instruments, all deterministic: a plucked string (Karplus-Strong, the guzheng-like voice
// of the music and many cues), sine and FM bell tones with envelopes, filtered noise for swishes, steps and water,
// pitch-dropping thumps for hits and drums. Each adds into a buffer at a start time, with a gain and a pan.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Rng.h"

struct Stereo {
  std::vector<float> left;
  std::vector<float> right;
  int rate = 44100;

  explicit Stereo(double seconds, int sample_rate = 44100);
  size_t size() const { return left.size(); }
  // Adds a mono signal at `start` seconds, panned (-1 left .. 1 right); `wrap` folds what runs past the end back
  // to the sample `wrap_from` (for seamless loops), otherwise it is cut.
  void add(const std::vector<float>& mono, double start, double gain, double pan, bool wrap = false,
           size_t wrap_from = 0);
  // Scales so the loudest sample is `peak`, with a gentle soft clip.
  void normalise(float peak);
};

class Synth {
 public:
  static constexpr int RATE = 44100;

  // A plucked string of `freq` Hz lasting `seconds`; `bright` 0..1 is the pluck's brightness, `decay` 0..1 how
  // long the string rings.
  static std::vector<float> pluck(double freq, double seconds, double bright, double decay, Rng& rng);
  // A tone gliding from f0 to f1 with attack and exponential release; `shape` 0 sine, 1 triangle-ish.
  static std::vector<float> tone(double f0, double f1, double seconds, double attack, double shape = 0.0);
  // An FM bell: carrier f, modulator ratio and index, decaying over `seconds`.
  static std::vector<float> bell(double freq, double ratio, double index, double seconds);
  // Noise through a band filter swept from c0 to c1 Hz, with attack and decay shape.
  static std::vector<float> noise(double c0, double c1, double q, double seconds, double attack, Rng& rng);
  // A pitch-dropping sine thump (drums, hits).
  static std::vector<float> thump(double f0, double f1, double seconds);
};
