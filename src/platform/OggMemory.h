#pragma once
// Ogg Vorbis data held in memory, opened with vorbisfile through read, seek and tell callbacks over the bytes. The
// loader decodes whole sounds with it; the mixer's streams decode as they play. The bytes and this record must
// outlive the opened file (until `ov_clear`). SDL-free.

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <string>

struct OggMemory {
  const std::string* bytes = nullptr;
  size_t position = 0;

  // Opens `file` over the bytes from their start; false when they are not Ogg Vorbis (nothing to clear then).
  bool open(OggVorbis_File& file);
};
