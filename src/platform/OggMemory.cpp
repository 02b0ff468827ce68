/*
 * Serves vorbisfile from a string in memory: the callbacks share the record's position, which
 * stays between zero and the size of the bytes, and no close callback is given, as the record owns
 * nothing.
 */
#include "platform/OggMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

size_t memory_read(void* out, size_t size, size_t count, void* source) {
  auto* s = static_cast<OggMemory*>(source);
  if (size == 0) return 0;
  const size_t left = s->bytes->size() - s->position;
  // Counts whole items only, so a tail shorter than one item stays unread: 10 bytes left at size 4
  // give 2 items and move the position by 8.
  const size_t items = std::min(count, left / size);
  std::memcpy(out, s->bytes->data() + s->position, items * size);
  s->position += items * size;
  return items;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<OggMemory*>(source);
  const auto size = static_cast<ogg_int64_t>(s->bytes->size());
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to = static_cast<ogg_int64_t>(s->position) + offset;
  if (whence == SEEK_END) to = size + offset;
  if (to < 0 || to > size) return -1;
  s->position = static_cast<size_t>(to);
  return 0;
}

long memory_tell(void* source) {
  return static_cast<long>(static_cast<OggMemory*>(source)->position);
}

}  // namespace

bool OggMemory::open(OggVorbis_File& file) {
  if (bytes == nullptr) return false;
  position = 0;
  const ov_callbacks callbacks{memory_read, memory_seek, nullptr, memory_tell};
  return ov_open_callbacks(this, &file, nullptr, 0, callbacks) == 0;
}
