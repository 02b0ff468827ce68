#pragma once
// The named slows on one enemy unit: each `FieldSlow` under the name of what slows it, in name order. A flat list
// with room taken at spawn instead of a tree: a field touching an enemy for the first time adds an entry without
// allocating (names are short enough to live inside their strings), and the crowd's step walks a few entries in
// one block. `Run::apply_slow` writes it; the crowd's step counts the entries down and drops the spent ones.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/FieldSlow.h"

class FieldSlows {
 public:
  using Entry = std::pair<std::string, FieldSlow>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  // Names a unit may carry at once in play: the weapon's entangle, the whip's skill, a relic's slow and the
  // corrosion fields of the top rank, with room to spare. More still fit; the list grows then.
  static constexpr size_t ROOM = 8;

  // Room for this many names before the list grows.
  void reserve(size_t names) { entries_.reserve(names); }

  // The slow of a name, added as a zero slow when absent.
  FieldSlow& operator[](std::string_view name) {
    const auto at = lower_bound(name);
    if (at != entries_.end() && at->first == name) return at->second;
    return entries_.emplace(at, std::string(name), FieldSlow{})->second;
  }
  // The entry of a name, or `end()`.
  iterator find(std::string_view name) {
    const auto at = lower_bound(name);
    return at != entries_.end() && at->first == name ? at : entries_.end();
  }
  const_iterator find(std::string_view name) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                     [](const Entry& e, std::string_view n) { return e.first < n; });
    return at != entries_.end() && at->first == name ? at : entries_.end();
  }
  // Whether a name has an entry.
  bool contains(std::string_view name) const { return find(name) != entries_.end(); }
  // The slow of a name; a zero slow when absent.
  const FieldSlow& at(std::string_view name) const {
    static const FieldSlow none;
    const auto it = find(name);
    return it != entries_.end() ? it->second : none;
  }
  // Removes an entry; the next one, or `end()`.
  iterator erase(iterator it) { return entries_.erase(it); }
  void clear() { entries_.clear(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  iterator lower_bound(std::string_view name) {
    return std::lower_bound(entries_.begin(), entries_.end(), name,
                            [](const Entry& e, std::string_view n) { return e.first < n; });
  }

  std::vector<Entry> entries_;
};
