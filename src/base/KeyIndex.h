#pragma once
// The positions of a fixed list of text keys, for the look-ups by name that a step makes many times: one hash of
// the asked text and, nearly always, one comparison, where a search of the list or of an ordered map compares
// against many keys. Built once from a constant table whose texts outlive it; the answers are exactly those of a
// search of the list from its start.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class KeyIndex {
 public:
  KeyIndex() = default;
  // Indexes the keys of a list in order; a key listed twice keeps its first position.
  explicit KeyIndex(std::vector<std::string_view> keys);
  // The position of a key in the list (its first), or -1 when the list lacks it.
  int find(std::string_view key) const;

 private:
  static uint64_t hash(std::string_view key);

  std::vector<std::string_view> keys_;
  std::vector<int> slots_;  // open addressing: a position in `keys_`, or -1 for an empty slot
  size_t mask_ = 0;
};
