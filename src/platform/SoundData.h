#pragma once
// A decoded sound held in memory: interleaved 16-bit samples at a rate. The loader decodes Ogg Vorbis files into
// it on a worker thread; players and the mixer read it. SDL-free.

#include <cstdint>
#include <memory>
#include <vector>

struct SoundData {
  int rate = 0;      // frames per second
  int channels = 0;  // 1 or 2
  std::vector<int16_t> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

using SoundDataPtr = std::shared_ptr<const SoundData>;
