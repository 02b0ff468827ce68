#pragma once
// Made-up sounds for mixer and audio-service tests, and offline rendering: a mixer is fed and rendered in device-
// sized buffers by the test's own thread, so what it plays is exact and repeatable without an audio device.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Rng.h"
#include "platform/Asset.h"
#include "platform/Mixer.h"
#include "platform/SoundData.h"

namespace audio_signals {

// A sound of `seconds` whose frame i has the value `value(i)` (-1..1) in every channel.
inline SoundDataPtr sound(double seconds, const std::function<double(int64_t)>& value, int rate = 44100,
                          int channels = 1) {
  auto s = std::make_shared<SoundData>();
  s->rate = rate;
  s->channels = channels;
  const auto frames = static_cast<int64_t>(std::llround(seconds * rate));
  s->samples.resize(static_cast<size_t>(frames * channels));
  for (int64_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(std::clamp(value(i), -1.0, 1.0) * 32767.0));
    for (int c = 0; c < channels; ++c) s->samples[static_cast<size_t>(i * channels + c)] = v;
  }
  return s;
}

inline SoundDataPtr constant(double seconds, double level, int rate = 44100) {
  return sound(
      seconds, [level](int64_t) { return level; }, rate);
}

inline SoundDataPtr sine(double seconds, double hz, double level, int rate = 44100, int channels = 1) {
  return sound(
      seconds, [=](int64_t i) { return level * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate); }, rate,
      channels);
}

// Stereo white noise of a level (the same seed gives the same noise).
inline SoundDataPtr noise(double seconds, double level, uint64_t seed, int rate = 44100) {
  auto s = std::make_shared<SoundData>();
  s->rate = rate;
  s->channels = 2;
  Rng rng(seed);
  s->samples.resize(static_cast<size_t>(std::llround(seconds * rate)) * 2);
  for (int16_t& v : s->samples) v = static_cast<int16_t>(std::lround((rng.randf() * 2.0 - 1.0) * level * 32767.0));
  return s;
}

// A loaded sound asset, as the splash's loader hands it over.
inline AssetPtr asset(SoundDataPtr data) {
  auto a = std::make_shared<Asset>();
  a->kind = AssetKind::sound;
  a->sound = std::move(data);
  return a;
}

inline AssetPtr text_asset(const std::string& text) {
  auto a = std::make_shared<Asset>();
  a->kind = AssetKind::data;
  a->bytes = std::make_shared<const std::string>(text);
  return a;
}

// Renders `frames` stereo frames in buffers of 512, decoding streams ahead before each, as the device would.
inline std::vector<float> render(Mixer& mixer, int64_t frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int64_t done = 0; done < frames; done += 512) {
    mixer.feed();
    mixer.render(out.data() + done * 2, static_cast<int>(std::min<int64_t>(512, frames - done)));
  }
  return out;
}

// The root mean square of the left channel over frames [from, to).
inline double rms(const std::vector<float>& out, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(out[i * 2]) * out[i * 2];
  return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, to - from)));
}

inline float peak(const std::vector<float>& out) {
  float p = 0.0f;
  for (const float v : out) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace audio_signals
