#pragma once
// Writes 16-bit-range float PCM (-1..1) as an Ogg Vorbis file with the library's variable-bitrate encoder. The
// stream serial number comes from the file's name, so the same samples give the same bytes on every run.

#include <string>
#include <vector>

class OggWriter {
 public:
  // Mono when `right` is empty. Quality is the encoder's -0.1..1 scale.
  static bool write(const std::string& path, const std::vector<float>& left, const std::vector<float>& right, int rate,
                    float quality);
};
