#pragma once
// The ranks taken of the level-up upgrades in one run: upgrade id to rank, read and written as an ordered map
// (the checkpoint and the attributes page take it as one), holding every id of the `Builds` table from the start.
// The ranks of the table's rows are also reachable by row position without a look-up by name, because a step asks
// for them many times: each position points at the map's own entry, so there is one copy of every rank and a
// write through any path is seen at once. Entries are never removed, which keeps those pointers valid; a copy
// points at its own entries.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class UpgradeRanks {
 public:
  using Map = std::map<std::string, int>;
  using value_type = Map::value_type;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  // Every id of the table at rank 0.
  UpgradeRanks();
  UpgradeRanks(const UpgradeRanks& other);
  UpgradeRanks& operator=(const UpgradeRanks& other);

  // The rank of an id, added at 0 when the map lacks it, as a map's operator[].
  int& operator[](const std::string& id) { return map_[id]; }
  // The rank of an id the map holds (the map's `at`).
  int at(const std::string& id) const { return map_.at(id); }
  size_t count(const std::string& id) const { return map_.count(id); }
  const_iterator find(const std::string& id) const { return map_.find(id); }
  size_t size() const { return map_.size(); }
  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  // The whole map, for records that keep it as one.
  operator const Map&() const { return map_; }
  bool operator==(const UpgradeRanks& other) const { return map_ == other.map_; }

  // The rank of the table row at a position.
  int row_rank(size_t row) const { return *rows_[row]; }

 private:
  // Points each table row at its entry.
  void bind();

  Map map_;
  std::vector<int*> rows_;
};
