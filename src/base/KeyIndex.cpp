#include "base/KeyIndex.h"

#include <utility>

KeyIndex::KeyIndex(std::vector<std::string_view> keys) : keys_(std::move(keys)) {
  // At most a quarter full, so that a missing key meets an empty slot after a probe or two.
  size_t capacity = 8;
  while (capacity < keys_.size() * 4) capacity *= 2;
  slots_.assign(capacity, -1);
  mask_ = capacity - 1;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (find(keys_[i]) >= 0) continue;  // a repeat: the search from the start finds the first
    size_t slot = hash(keys_[i]) & mask_;
    while (slots_[slot] >= 0) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<int>(i);
  }
}

int KeyIndex::find(std::string_view key) const {
  if (slots_.empty()) return -1;
  for (size_t slot = hash(key) & mask_;; slot = (slot + 1) & mask_) {
    const int at = slots_[slot];
    if (at < 0) return -1;
    if (keys_[static_cast<size_t>(at)] == key) return at;
  }
}

// FNV-1a: the keys are short ids, and it reads each byte once.
uint64_t KeyIndex::hash(std::string_view key) {
  uint64_t h = 14695981039346656037ull;
  for (const char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}
