/*
 * Builds short instrument and effect sounds from arithmetic alone and mixes them into a stereo
 * buffer. Each Synth voice renders a fresh mono vector at RATE, shaped by its own envelope, and
 * Stereo::add then places it in time and across the two channels. Biquad is the filter that the
 * breath, bow, noise and knock sounds run through; it carries its history from sample to sample,
 * so a voice makes its own and feeds it in order. Voices that take an Rng advance the caller's
 * generator, so adding or reordering draws changes what later voices sharing it sound like.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TAU = 2 * M_PI;

double rnd(Rng& rng) {
  return rng.randf() * 2.0 - 1.0;
}

// Attack from silence, hold, then a release that falls to nothing: the envelope of a held note.
double held(double t, double attack, double hold, double release) {
  // Both attack and hold count from the start of the note, so the release begins at t = hold, not
  // at attack + hold. With hold 0.5 and release 0.4, t = 0.7 gives r = 0.5 and a level of 0.25.
  if (t < attack) return t / attack;
  if (t < hold) return 1.0;
  const double r = (t - hold) / release;
  return r >= 1.0 ? 0.0 : std::pow(1.0 - r, 2.0);
}

}  // namespace

Stereo::Stereo(double seconds, int sample_rate) : rate(sample_rate) {
  // There is at least one frame, so a zero or negative length gives a single silent sample instead
  // of a huge unsigned size.
  const auto n = static_cast<size_t>(std::max(1.0, seconds * sample_rate));
  left.assign(n, 0.0f);
  right.assign(n, 0.0f);
}

// Mixes on top of what is already there and does no resampling, so the mono data must have been
// rendered at this buffer's rate. With wrap set, a tail running past the end folds back to
// wrap_from, which keeps anything before that point, such as an intro, out of the loop.
void Stereo::add(const std::vector<float>& mono, double start, double gain, double pan, bool wrap, size_t wrap_from) {
  // Equal-power pan.
  const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
  // A centred pan gives an angle of 45 degrees and about 0.707 of the gain on each side, so the
  // summed power stays the same wherever the sound sits.
  const float gl = static_cast<float>(gain * std::cos(a));
  const float gr = static_cast<float>(gain * std::sin(a));
  const auto s0 = static_cast<long>(std::lround(start * rate));
  const long n = static_cast<long>(size());
  const long span = n - static_cast<long>(wrap_from);
  for (size_t i = 0; i < mono.size(); ++i) {
    long k = s0 + static_cast<long>(i);
    if (k >= n) {
      // Later samples would land even further past the end, so the loop can stop here.
      if (!wrap || span <= 0) break;
      // With 1000 frames and wrap_from 200 the span is 800, so frame 1100 lands on 200 + 900 % 800
      // = 300. The remainder also handles tails longer than the whole loop.
      k = static_cast<long>(wrap_from) + (k - static_cast<long>(wrap_from)) % span;
    }
    // A negative start drops only the samples before frame 0; the rest still sound on time.
    if (k < 0) continue;
    left[static_cast<size_t>(k)] += mono[i] * gl;
    right[static_cast<size_t>(k)] += mono[i] * gr;
  }
}

void Stereo::scale(double k) {
  const auto f = static_cast<float>(k);
  for (size_t i = 0; i < size(); ++i) {
    left[i] *= f;
    right[i] *= f;
  }
}

// Takes the larger of both channels, so one factor can level them without shifting the balance.
// Silence gives 0, which a caller must check before dividing by it.
float Stereo::peak() const {
  float top = 0.0f;
  for (size_t i = 0; i < size(); ++i) top = std::max({top, std::fabs(left[i]), std::fabs(right[i])});
  return top;
}

Biquad::Biquad(Kind kind, double freq, double q, int rate) {
  // The clamp keeps the angle at or below 0.9 pi, short of half the sample rate, where the filter
  // would degenerate.
  const double w = TAU * std::clamp(freq, 10.0, rate * 0.45) / rate;
  const double alpha = std::sin(w) / (2 * std::max(0.1, q));
  const double c = std::cos(w);
  double n0 = 1, n1 = 0, n2 = 0;
  switch (kind) {
    case Kind::lowpass:
      n0 = (1 - c) / 2;
      n1 = 1 - c;
      n2 = (1 - c) / 2;
      break;
    case Kind::highpass:
      n0 = (1 + c) / 2;
      n1 = -(1 + c);
      n2 = (1 + c) / 2;
      break;
    case Kind::bandpass:
      n0 = alpha;
      n1 = 0;
      n2 = -alpha;
      break;
  }
  // Dividing through by d0 makes the leading feedback coefficient 1, so step needs no division.
  // The band-pass then passes its centre frequency at unity gain, whatever q is.
  const double d0 = 1 + alpha;
  b0 = n0 / d0;
  b1 = n1 / d0;
  b2 = n2 / d0;
  a1 = -2 * c / d0;
  a2 = (1 - alpha) / d0;
}

double Biquad::step(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older slot must be filled first, or both would hold the newest sample.
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

// Filters in place and continues from the history of earlier calls, so one signal may be fed in
// consecutive blocks.
void Biquad::run(std::vector<float>& v) {
  for (auto& s : v) s = static_cast<float>(step(s));
}

std::vector<float> Synth::pluck(double freq, double seconds, double bright, double decay, Rng& rng) {
  const auto n = static_cast<size_t>(seconds * RATE);
  const double period = RATE / std::max(20.0, freq);
  // The delay line holds whole samples only and the remainder goes to frac. A period of 100.4
  // gives 100 cells and frac 0.4, so the taps below are weighted 0.8 and 0.2.
  const auto len = static_cast<size_t>(std::max(2.0, std::floor(period)));
  const double frac = period - static_cast<double>(len);
  std::vector<double> line(len);
  // The excitation: noise softened by a one-pole filter; brighter plucks keep more of the high end.
  double lp = 0.0;
  for (auto& v : line) {
    lp += (rnd(rng) - lp) * (0.25 + 0.7 * bright);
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
    // The average with the previous output wears away high frequencies on each trip round the
    // line, and loss, from 0.9935 to 0.9997, sets how long the whole string rings.
    const double filtered = loss * (0.5 * y + 0.5 * prev);
    prev = y;
    line[at] = filtered;
    at = next;
    const double attack = std::min(1.0, static_cast<double>(i) / (RATE * 0.002));
    // The string is damped over the last 80 ms rather than cut.
    const double fade = i + RATE * 0.08 > n ? static_cast<double>(n - i) / (RATE * 0.08) : 1.0;
    out[i] = static_cast<float>(y * attack * fade * fade);
  }
  return out;
}

std::vector<float> Synth::flute(double freq, double hold, double release, double breath, double hollow, Rng& rng) {
  const double seconds = hold + release;
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  Biquad air(Biquad::Kind::bandpass, freq * 2.0, 2.5);
  const double harm[4] = {1.0, 0.32 * (1 - hollow), 0.12 * (1 - hollow), 0.05 * (1 - hollow)};
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    // Vibrato waits 0.15 s and reaches its full 0.6 percent depth at 0.45 s, so short notes stay
    // straight.
    const double vib = std::min(1.0, std::max(0.0, (t - 0.15) / 0.3)) * 0.006 * std::sin(TAU * 5.2 * t);
    // Phase is accumulated instead of computed from t, so a changing frequency bends the wave
    // without jumps.
    phase += TAU * freq * (1 + vib) / RATE;
    double v = 0.0;
    for (int h = 0; h < 4; ++h) v += harm[h] * std::sin(phase * (h + 1));
    // The extra burst of air at the onset falls to about 5 percent within 0.1 s, leaving only the
    // steady breath.
    const double chiff = std::exp(-t * 30.0);
    v += air.step(rnd(rng)) * (breath * 3.0 + 4.0 * chiff);
    out[i] = static_cast<float>(v * held(t, 0.05, hold, release) * 0.6);
  }
  return out;
}

std::vector<float> Synth::bowed(double freq, double hold, double release, Rng& rng) {
  const double seconds = hold + release;
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  double amp[12];
  double offset[12];
  for (int h = 0; h < 12; ++h) {
    const double f = freq * (h + 1);
    // A body resonance near 1.1 kHz, and nothing past the top of the string's range.
    const double body = 1.0 + 1.2 * std::exp(-std::pow((f - 1100.0) / 500.0, 2));
    // For a 1000 Hz note the first eight partials sound and the ninth, at exactly 9000 Hz, is
    // already silent.
    amp[h] = f < 9000 ? body / std::pow(h + 1.0, 1.15) : 0.0;
    // Random starting phases keep the partials from all peaking together.
    offset[h] = rng.randf() * TAU;
  }
  Biquad bow(Biquad::Kind::bandpass, 2600, 0.8);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double vib = std::min(1.0, std::max(0.0, (t - 0.2) / 0.25)) * 0.009 * std::sin(TAU * 5.8 * t);
    phase += TAU * freq * (1 + vib) / RATE;
    double v = 0.0;
    for (int h = 0; h < 12; ++h) v += amp[h] * std::sin(phase * (h + 1) + offset[h]);
    v += bow.step(rnd(rng)) * 0.8;
    out[i] = static_cast<float>(v * held(t, 0.09, hold, release) * 0.28);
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
    // The glide is even in pitch: from 400 to 100 Hz it passes 200 Hz halfway. Both frequencies
    // must be above zero.
    const double f = f0 * std::pow(f1 / f0, u);
    phase += TAU * f / RATE;
    double s = std::sin(phase);
    // The arcsine folds the sine into a triangle and 2 / pi scales it back to the range -1 to 1;
    // shape blends between the two.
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
    // The modulation depth fades along with the note, so it starts rich in overtones and ends
    // close to a pure sine.
    const double mod = index * std::exp(-3.0 * u) * std::sin(TAU * freq * ratio * t);
    out[i] = static_cast<float>(env * std::sin(TAU * freq * t + mod));
  }
  return out;
}

std::vector<float> Synth::metal(double freq, double seconds, double bright, Rng& rng) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  const double ratios[8] = {1.0, 1.47, 2.09, 2.56, 3.39, 4.12, 5.31, 6.76};
  double phase[8];
  double decay[8];
  for (int k = 0; k < 8; ++k) {
    phase[k] = rng.randf() * TAU;
    // Higher partials die faster, and less so as bright rises: the top one decays at 27.2 /
    // seconds for bright 0 but 6.2 / seconds for bright 1.
    decay[k] = (2.0 + 3.0 * k * (1.2 - bright)) / seconds;
  }
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    double v = 0.0;
    for (int k = 0; k < 8; ++k) {
      const double f = freq * ratios[k] * (1 + bright);
      if (f > 16000) continue;
      v += std::sin(TAU * f * t + phase[k]) * std::exp(-decay[k] * t) / (1 + 0.3 * k);
    }
    out[i] = static_cast<float>(v * std::min(1.0, t / 0.002) * (1 - u) * 0.45);
  }
  return out;
}

std::vector<float> Synth::noise(double c0, double c1, double q, double seconds, double attack, Rng& rng) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  // A band-pass swept in frequency; its coefficients follow the sweep every 32 samples and keep its state,
  // and a biquad stays stable right up to the top of the band.
  Biquad band(Biquad::Kind::bandpass, c0, std::max(0.5, q));
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    if (i % 32 == 0) {
      const Biquad next(Biquad::Kind::bandpass, c0 * std::pow(c1 / c0, u), std::max(0.5, q));
      // Only the coefficients are copied; replacing the whole filter would lose its history and
      // click at each update.
      band.b0 = next.b0;
      band.b1 = next.b1;
      band.b2 = next.b2;
      band.a1 = next.a1;
      band.a2 = next.a2;
    }
    const double env = std::min(1.0, t / std::max(1e-4, attack)) * std::pow(1.0 - u, 2.0);
    out[i] = static_cast<float>(band.step(rnd(rng)) * env * 3.0);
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
    // The drop in pitch runs in real seconds, whatever the length: from 160 to 40 Hz it is near 60
    // Hz after 0.1 s.
    phase += TAU * (f1 + (f0 - f1) * std::exp(-18.0 * t)) / RATE;
    out[i] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-6.0 * u) * (1 - u));
  }
  return out;
}

std::vector<float> Synth::knock(double freq, double decay, double click, Rng& rng) {
  // By 6 / decay the body is down to about 0.25 percent, so little is lost by ending there. The
  // decay must be above zero.
  const double seconds = std::min(1.5, 6.0 / decay + 0.02);
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  Biquad ping(Biquad::Kind::bandpass, freq, 12.0);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    // Four milliseconds of noise strike the narrow filter, which then rings on at freq by itself.
    const double burst = t < 0.004 ? rnd(rng) : 0.0;
    const double body = ping.step(burst) * 8.0 + std::sin(TAU * freq * t) * 0.6;
    const double snap = rnd(rng) * click * std::exp(-t * 400.0);
    out[i] = static_cast<float>((body * std::exp(-decay * t) + snap) * (1 - t / seconds));
  }
  return out;
}

std::vector<float> Synth::drop(double f0, double f1, double seconds, Rng& rng) {
  const auto n = static_cast<size_t>(seconds * RATE);
  std::vector<float> out(n);
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double u = t / seconds;
    // The glide finishes in the first third and then holds f1; from 400 to 1600 Hz it passes 800
    // Hz at a sixth of the length.
    phase += TAU * (f0 * std::pow(f1 / f0, std::min(1.0, u * 3))) / RATE;
    const double splash = rnd(rng) * 0.15 * std::exp(-t * 200.0);
    out[i] = static_cast<float>((std::sin(phase) * std::exp(-9.0 * u) + splash) * std::min(1.0, t / 0.001) * (1 - u));
  }
  return out;
}
