#pragma once
// A memory of when each key (an enemy id, an attack serial) was last hit by something, kept as a sorted flat list
// with room set aside up front, so that remembering a new key in a step of play allocates nothing. The devour
// evolution keeps two: the field ticks per enemy and the blood bites per attack. Iterates in key order.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class HitMemory {
 public:
  using Entry = std::pair<int, double>;  // key, clock time

  explicit HitMemory(size_t room = 512) { entries_.reserve(room); }

  // The time remembered for a key, or null.
  const double* find(int key) const {
    const auto it = at(entries_, key);
    return it != entries_.end() && it->first == key ? &it->second : nullptr;
  }
  bool contains(int key) const { return find(key) != nullptr; }
  // Remembers a key at a time, replacing what it held.
  void set(int key, double time) {
    const auto it = at(entries_, key);
    if (it != entries_.end() && it->first == key) {
      it->second = time;
    } else {
      entries_.insert(it, {key, time});
    }
  }
  void erase(int key) {
    const auto it = at(entries_, key);
    if (it != entries_.end() && it->first == key) entries_.erase(it);
  }
  // Forgets every entry older than a time.
  void forget_before(double time) {
    std::erase_if(entries_, [&](const Entry& e) { return e.second < time; });
  }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  // Where a key stands or would stand in the sorted list.
  template <typename List>
  static auto at(List& list, int key) -> decltype(list.begin()) {
    return std::lower_bound(list.begin(), list.end(), key, [](const Entry& e, int k) { return e.first < k; });
  }

  std::vector<Entry> entries_;
};
