#pragma once
// The enemies a wheel field has cut, by hit group (arrival 0, dwell ticks 1..n, return 1000): one flat list of
// (group, enemy id) in the order the cuts landed, with its room taken when the field is made, instead of a tree
// of lists that allocates a node and a list for every group. A group the field has sampled without cutting
// anyone is still listed (the fingerprint sees it). `Manifestations::update_fields` writes it.

#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

class HitGroups {
 public:
  static constexpr size_t ROOM = 96;  // cuts of a full dwell before the list grows

  void reserve(size_t cuts) { cuts_.reserve(cuts); }
  // Forgets every group, keeping the room.
  void clear() { cuts_.clear(); }
  // Lists a group as sampled.
  void touch(int group) {
    for (const auto& [g, id] : cuts_) {
      if (g == group) return;
    }
    cuts_.emplace_back(group, kNone);
  }
  // Enemies cut in a group.
  int count(int group) const {
    int n = 0;
    for (const auto& [g, id] : cuts_) n += g == group && id != kNone ? 1 : 0;
    return n;
  }
  bool contains(int group, int enemy_id) const {
    for (const auto& [g, id] : cuts_) {
      if (g == group && id == enemy_id) return true;
    }
    return false;
  }
  // Records a cut; the group should have been touched first.
  void add(int group, int enemy_id) { cuts_.emplace_back(group, enemy_id); }
  bool empty() const { return cuts_.empty(); }

  // Calls `f(group, ids)` for every listed group in increasing order, with its enemy ids in the order cut (this
  // one allocates: it is for checks and fingerprints, not the step).
  template <typename F>
  void for_each_group(F&& f) const {
    long last = static_cast<long>(INT_MIN) - 1;
    for (;;) {
      long next = static_cast<long>(INT_MAX) + 1;
      for (const auto& [g, id] : cuts_) {
        if (g > last && g < next) next = g;
      }
      if (next > INT_MAX) return;
      std::vector<int> ids;
      for (const auto& [g, id] : cuts_) {
        if (g == next && id != kNone) ids.push_back(id);
      }
      f(static_cast<int>(next), ids);
      last = next;
    }
  }

 private:
  static constexpr int kNone = INT_MIN;  // the mark of a group sampled without a cut
  std::vector<std::pair<int, int>> cuts_;
};
