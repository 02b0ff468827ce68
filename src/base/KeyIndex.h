#pragma once
// The positions of a fixed list of text keys, for the look-ups by name that a step makes many times: one hash of
// the asked text and, nearly always, one comparison of a few words, where a search of the list or of an ordered
// map compares against many keys. Built once from a constant table whose texts outlive it; the answers are exactly
// those of a search of the list from its start.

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
  // A key's length and its first and last eight bytes (overlapping when shorter; zeros past the end of a key
  // shorter than eight): for keys of up to 16 bytes these alone tell two keys apart.
  struct Words {
    uint64_t head = 0;
    uint64_t tail = 0;
    size_t size = 0;
    bool operator==(const Words&) const = default;
  };
  struct Slot {
    Words words;
    int at = -1;  // the position in `keys_`; -1 for an empty slot
  };
  static Words words_of(std::string_view key);
  static uint64_t hash(const Words& w);

  std::vector<std::string_view> keys_;
  std::vector<Slot> slots_;  // open addressing, at most a quarter full
  size_t mask_ = 0;
};
