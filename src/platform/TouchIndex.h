#pragma once
// Gives each finger on the screen the smallest touch index not in use (0, 1, ...), for as long as it is down, so
// that touch handling deals in small numbers instead of the system's finger ids. SDL-free.

#include <cstddef>
#include <cstdint>
#include <vector>

class TouchIndex {
 public:
  // A finger went down: its new index (a finger already down keeps its own).
  int press(int64_t finger);
  // The index of a finger that is down; -1 for an unknown finger.
  int find(int64_t finger) const;
  // A finger went up: its index, now free again; -1 for an unknown finger.
  int release(int64_t finger);
  // Forgets every finger.
  void clear() { slots_.clear(); }

 private:
  struct Slot {
    bool used = false;
    int64_t finger = 0;
  };
  std::vector<Slot> slots_;
};
