#include "AmbienceComposer.h"

#include <cmath>
#include <functional>

namespace {

constexpr int RATE = Synth::RATE;

uint64_t seed_of(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// A bed of noise through a filter, periodic with the circle: the filter runs over the noise twice and its
// second turn is kept. `swell` cycles of a gentle rise and fall, `depth` deep, ride over it.
std::vector<float> bed(size_t n, Biquad::Kind kind, double freq, double q, int swell, double depth, Rng& rng) {
  std::vector<float> white(n);
  for (auto& v : white) v = static_cast<float>(rng.randf() * 2.0 - 1.0);
  Biquad f(kind, freq, q);
  Biquad g(kind, freq, q);
  std::vector<float> out(n);
  for (int turn = 0; turn < 2; ++turn) {
    for (size_t i = 0; i < n; ++i) {
      const double y = g.step(f.step(white[i]));
      if (turn == 1) out[i] = static_cast<float>(y);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    out[i] = static_cast<float>(out[i] * (1.0 + depth * std::sin(2 * M_PI * swell * u)));
  }
  return out;
}

// `n` sounds at places drawn round the circle.
void scatter(Rng& rng, int n, const std::function<void(double at, double pan)>& place) {
  for (int i = 0; i < n; ++i) {
    const double at = rng.randf() * AmbienceComposer::SECONDS;
    place(at, rng.randf() * 1.6 - 0.8);
  }
}

}  // namespace

Stereo AmbienceComposer::render(const std::string& map) {
  Stereo out(SECONDS);
  const size_t n = out.size();
  Rng rng(seed_of("ambience_" + map));
  const auto add = [&](const std::vector<float>& v, double at, double gain, double pan) {
    out.add(v, at, gain, pan, true, 0);
  };
  if (map == "courtyard") {
    // Wind in the leaves, a rustle now and then, crickets, and far off a wind chime.
    add(bed(n, Biquad::Kind::bandpass, 550, 0.7, 3, 0.12, rng), 0, 0.5, -0.5);
    add(bed(n, Biquad::Kind::bandpass, 700, 0.7, 2, 0.12, rng), 0, 0.5, 0.5);
    scatter(rng, 14, [&](double at, double pan) { add(Synth::noise(3000, 1800, 1.0, 0.4, 0.1, rng), at, 0.06, pan); });
    scatter(rng, 36, [&](double at, double pan) {
      for (int k = 0; k < 3; ++k) add(Synth::tone(4300, 4250, 0.03, 0.004), at + k * 0.05, 0.045, pan);
    });
    scatter(rng, 3, [&](double at, double pan) {
      for (int k = 0; k < 3; ++k) add(Synth::bell(1760 + 220 * k, 3.1, 1.0, 1.6), at + 0.18 * k, 0.035, pan);
    });
  } else if (map == "corridor") {
    // The corridor's draught: a low rumble of moving air, a thin whistle through a crack, drips far away and
    // the creak of settling stone.
    add(bed(n, Biquad::Kind::lowpass, 140, 0.7, 2, 0.2, rng), 0, 1.6, -0.2);
    add(bed(n, Biquad::Kind::lowpass, 110, 0.7, 3, 0.2, rng), 0, 1.6, 0.2);
    add(bed(n, Biquad::Kind::bandpass, 1500, 8.0, 4, 0.4, rng), 0, 0.35, 0.3);
    scatter(rng, 16, [&](double at, double pan) {
      add(Synth::drop(900 + 500 * rng.randf(), 1600 + 600 * rng.randf(), 0.1, rng), at, 0.09, pan);
    });
    scatter(rng, 5,
            [&](double at, double pan) { add(Synth::knock(160 + 80 * rng.randf(), 18, 0.4, rng), at, 0.12, pan); });
  } else {
    // The well's water lapping at the stones, drips that echo up the shaft, bubbles, a deep hum.
    add(bed(n, Biquad::Kind::bandpass, 420, 0.8, 8, 0.3, rng), 0, 0.6, -0.4);
    add(bed(n, Biquad::Kind::bandpass, 320, 0.8, 6, 0.3, rng), 0, 0.6, 0.4);
    std::vector<float> hum(n);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / RATE;
      // 65 Hz makes whole cycles over the circle only when rounded to them.
      const double f = std::round(65.0 * SECONDS) / SECONDS;
      hum[i] = static_cast<float>(std::sin(2 * M_PI * f * t) * 0.03);
    }
    add(hum, 0, 1.0, 0.0);
    scatter(rng, 22, [&](double at, double pan) {
      const double f = 900 + 700 * rng.randf();
      for (int k = 0; k < 3; ++k)
        add(Synth::drop(f, f * 1.6, 0.08, rng), at + 0.23 * k, 0.1 / (1 + 1.5 * k), k % 2 ? -pan : pan);
    });
    scatter(rng, 8, [&](double at, double pan) {
      for (int k = 0; k < 4; ++k) add(Synth::drop(200 + 120 * k, 500 + 150 * k, 0.06, rng), at + 0.05 * k, 0.06, pan);
    });
  }
  // A steady level: the whole circle to -28 dBFS of mean power.
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += 0.5 * (out.left[i] * out.left[i] + out.right[i] * out.right[i]);
  out.scale(std::pow(10.0, -28.0 / 20.0) / std::max(1e-9, std::sqrt(sum / n)));
  return out;
}
