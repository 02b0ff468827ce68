#include "Synth.h"

#include <algorithm>
#include <cmath>

Stereo::Stereo(double seconds, int sample_rate) : rate(sample_rate) {
  const auto n = static_cast<size_t>(std::max(1.0, seconds * sample_rate));
  left.assign(n, 0.0f);
  right.assign(n, 0.0f);
}

void Stereo::add(const std::vector<float>& mono, double start, double gain, double pan, bool wrap, size_t wrap_from) {
  // Equal-power pan.
  const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
  const float gl = static_cast<float>(gain * std::cos(a));
  const float gr = static_cast<float>(gain * std::sin(a));
  const auto s0 = static_cast<long>(std::lround(start * rate));
  const long n = static_cast<long>(size());
  const long span = n - static_cast<long>(wrap_from);
  for (size_t i = 0; i < mono.size(); ++i) {
    long k = s0 + static_cast<long>(i);
    if (k >= n) {
      if (!wrap || span <= 0) break;
      k = static_cast<long>(wrap_from) + (k - static_cast<long>(wrap_from)) % span;
    }
    if (k < 0) continue;
    left[static_cast<size_t>(k)] += mono[i] * gl;
    right[static_cast<size_t>(k)] += mono[i] * gr;
  }
}

void Stereo::normalise(float peak) {
  float top = 1e-6f;
  for (size_t i = 0; i < size(); ++i) top = std::max({top, std::fabs(left[i]), std::fabs(right[i])});
  const float k = peak / top;
  for (size_t i = 0; i < size(); ++i) {
    left[i] = std::tanh(left[i] * k * 1.1f) / std::tanh(1.1f);
    right[i] = std::tanh(right[i] * k * 1.1f) / std::tanh(1.1f);
  }
}

std::vector<float> Synth::pluck(double freq, double seconds, double bright, double decay, Rng& rng) {
  const auto n = static_cast<size_t>(seconds * RATE);
  const double period = RATE / std::max(20.0, freq);
  const auto len = static_cast<size_t>(std::max(2.0, std::floor(period)));
  const double frac = period - static_cast<double>(len);
  std::vector<double> line(len);
  // The excitation: noise softened by a one-pole filter; brighter plucks keep more of the high end.
  double lp = 0.0;
  for (auto& v : line) {
    const double x = rng.randf() * 2.0 - 1.0;
    lp += (x - lp) * (0.25 + 0.7 * bright);
    v = lp;
  }
  std::vector<float> out(n);
  const double loss = 0.9935 + 0.0062 * std::clamp(decay, 0.0, 1.0);
  size_t at = 0;
  double prev = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const size_t next = (at + 1) % len;
    // Averaging two taps is the string's damping; the fractional tap keeps the pitch true.
    const double y = line[at] * (1.0 - frac * 0.5) + line[next] * (frac * 0.5);
    const double filtered = loss * (0.5 * y + 0.5 * prev);
    prev = y;
    line[at] = filtered;
    at = next;
    const double attack = std::min(1.0, static_cast<double>(i) / (RATE * 0.002));
    const double fade = i + RATE * 0.05 > n ? static_cast<double>(n - i) / (RATE * 0.05) : 1.0;
    out[i] = static_cast<float>(y * attack * fade);
  }
  return out;
}

std::vector<float> Synth::tone(double f0, double f1, double seconds, double attack, double shape) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    const double f = f0 * std::pow(f1 / f0, u);
    phase += 2 * M_PI * f / RATE;
    double s = std::sin(phase);
    if (shape > 0) s = (1 - shape) * s + shape * (2.0 / M_PI) * std::asin(std::sin(phase));
    const double env = std::min(1.0, t / std::max(1e-4, attack)) * std::exp(-4.0 * u) * (1.0 - u);
    out[i] = static_cast<float>(s * env);
  }
  return out;
}

std::vector<float> Synth::bell(double freq, double ratio, double index, double seconds) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    const double env = std::min(1.0, t / 0.003) * std::exp(-5.0 * u) * (1 - u);
    const double mod = index * std::exp(-3.0 * u) * std::sin(2 * M_PI * freq * ratio * t);
    out[i] = static_cast<float>(env * std::sin(2 * M_PI * freq * t + mod));
  }
  return out;
}

std::vector<float> Synth::noise(double c0, double c1, double q, double seconds, double attack, Rng& rng) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  // A state-variable band-pass swept in frequency.
  double low = 0.0, band = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    const double c = c0 * std::pow(c1 / c0, u);
    const double f = 2.0 * std::sin(M_PI * std::min(c, RATE * 0.22) / RATE);
    const double x = rng.randf() * 2.0 - 1.0;
    low += f * band;
    const double high = x - low - band / std::max(0.5, q);
    band += f * high;
    const double env = std::min(1.0, t / std::max(1e-4, attack)) * std::pow(1.0 - u, 2.0);
    out[i] = static_cast<float>(band * env);
  }
  return out;
}

std::vector<float> Synth::thump(double f0, double f1, double seconds) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    phase += 2 * M_PI * (f1 + (f0 - f1) * std::exp(-18.0 * t)) / RATE;
    out[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-6.0 * u) * (1 - u));
  }
  return out;
}
