#pragma once
// The ranks of the advanced upgrades (the weapon augments and bridges of `Builds::EXTRA_IDS`) held in place, by
// the table's order: the attack definitions and skill records carry a copy, which costs no allocation however
// often an action starts. Built from the statistics' `build_ranks`.

#include <array>
#include <map>
#include <string>
#include <string_view>

class BuildRanks {
 public:
  static constexpr size_t CAPACITY = 32;  // the table has 23 advanced rows

  BuildRanks() = default;
  // Takes the rank of every advanced id of the table from a map of upgrade id to rank; other ids are ignored.
  explicit BuildRanks(const std::map<std::string, int>& ranks);

  // The rank of an advanced upgrade (0 for one not taken and for an id that is not advanced).
  int rank(std::string_view id) const;
  bool operator==(const BuildRanks&) const = default;

 private:
  std::array<int, CAPACITY> ranks_{};
};
