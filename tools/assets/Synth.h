#pragma once
// The sound generator's instruments, all deterministic: a plucked string (Karplus-Strong, the guzheng and pipa
// voices), a breathy flute (dizi) and a vessel flute (xun), a bowed string (erhu), glassy and bronze FM bells,
// an inharmonic metal (gongs, cymbals, chains), filtered noise (swishes, steps, water), knocks (wood blocks,
// stone), pitch-dropping thumps (drums, hits) and water drops. Each returns a mono buffer whose note is held
// for its length and then released, so nothing is cut off; stereo buffers mix them at a time, gain and pan.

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
  // Scales by `k`.
  void scale(double k);
  // The largest absolute sample of either channel.
  float peak() const;
};

// A second-order filter (RBJ biquad), run over a buffer in place.
struct Biquad {
  enum class Kind { lowpass, highpass, bandpass };
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  Biquad(Kind kind, double freq, double q, int rate = 44100);
  double step(double x);
  void run(std::vector<float>& v);
};

class Synth {
 public:
  static constexpr int RATE = 44100;

  // A plucked string of `freq` Hz lasting `seconds`; `bright` 0..1 is the pluck's brightness, `decay` 0..1 how
  // long the string rings.
  static std::vector<float> pluck(double freq, double seconds, double bright, double decay, Rng& rng);
  // A flute note held `hold` seconds and released over `release`: a few harmonics, breath noise around the
  // second harmonic, a vibrato that grows in after the attack. `hollow` > 0 thins it toward a vessel flute.
  static std::vector<float> flute(double freq, double hold, double release, double breath, double hollow, Rng& rng);
  // A bowed string note: rich harmonics with a body resonance, bow noise, vibrato, slow attack and release.
  static std::vector<float> bowed(double freq, double hold, double release, Rng& rng);
  // A tone gliding from f0 to f1 with attack and exponential release; `shape` 0 sine, 1 triangle-ish.
  static std::vector<float> tone(double f0, double f1, double seconds, double attack, double shape = 0.0);
  // An FM bell: carrier f, modulator ratio and index, decaying over `seconds`.
  static std::vector<float> bell(double freq, double ratio, double index, double seconds);
  // An inharmonic metal strike (gong, cymbal, chain link): `bright` 0..1 moves its partials up.
  static std::vector<float> metal(double freq, double seconds, double bright, Rng& rng);
  // Noise through a band filter swept from c0 to c1 Hz, with attack and decay shape.
  static std::vector<float> noise(double c0, double c1, double q, double seconds, double attack, Rng& rng);
  // A pitch-dropping sine thump (drums, hits).
  static std::vector<float> thump(double f0, double f1, double seconds);
  // A knock: a short resonant ping at `freq` with a click of noise (wood block, stone, a bone rattle).
  static std::vector<float> knock(double freq, double decay, double click, Rng& rng);
  // A water drop: a quick rising sine chirp with a tiny splash.
  static std::vector<float> drop(double f0, double f1, double seconds, Rng& rng);
};
