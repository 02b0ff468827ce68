#include "growth/UpgradeRanks.h"

#include "growth/Builds.h"

UpgradeRanks::UpgradeRanks() {
  bind();
}

UpgradeRanks::UpgradeRanks(const UpgradeRanks& other) : map_(other.map_) {
  bind();
}

UpgradeRanks& UpgradeRanks::operator=(const UpgradeRanks& other) {
  if (this != &other) {
    map_ = other.map_;
    bind();
  }
  return *this;
}

void UpgradeRanks::bind() {
  // Adding an id the map lacks never happens for a map made here (every id is added at the start and none is
  // removed); it keeps the pointers whole even so.
  rows_.clear();
  rows_.reserve(Builds::UPGRADES.size());
  for (const auto& row : Builds::UPGRADES) rows_.push_back(&map_[row.id]);
}
