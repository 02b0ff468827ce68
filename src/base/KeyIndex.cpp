#include "base/KeyIndex.h"

#include <cstring>
#include <utility>

KeyIndex::KeyIndex(std::vector<std::string_view> keys) : keys_(std::move(keys)) {
  // At most a quarter full, so that a missing key meets an empty slot after a probe or two.
  size_t capacity = 8;
  while (capacity < keys_.size() * 4) capacity *= 2;
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (find(keys_[i]) >= 0) continue;  // a repeat: the search from the start finds the first
    const Words w = words_of(keys_[i]);
    size_t slot = hash(w) & mask_;
    while (slots_[slot].at >= 0) slot = (slot + 1) & mask_;
    slots_[slot] = {w, static_cast<int>(i)};
  }
}

int KeyIndex::find(std::string_view key) const {
  if (slots_.empty()) return -1;
  const Words w = words_of(key);
  for (size_t slot = hash(w) & mask_;; slot = (slot + 1) & mask_) {
    const Slot& s = slots_[slot];
    if (s.at < 0) return -1;
    if (!(s.words == w)) continue;
    // Keys longer than 16 bytes may differ between their head and their tail.
    if (w.size <= 16 || keys_[static_cast<size_t>(s.at)] == key) return s.at;
  }
}

KeyIndex::Words KeyIndex::words_of(std::string_view key) {
  Words w;
  w.size = key.size();
  if (w.size >= 8) {
    std::memcpy(&w.head, key.data(), 8);
    std::memcpy(&w.tail, key.data() + w.size - 8, 8);
  } else if (w.size > 0) {
    std::memcpy(&w.head, key.data(), w.size);
  }
  return w;
}

// A few multiplications whatever the length of the key.
uint64_t KeyIndex::hash(const Words& w) {
  uint64_t h = (w.head * 0x9E3779B97F4A7C15ull) ^ (w.tail * 0xC2B2AE3D27D4EB4Full) ^ (w.size * 0x165667B19E3779F9ull);
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 29);
}
