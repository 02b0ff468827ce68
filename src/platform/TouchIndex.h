#pragma once
// Gives each finger on the screen the smallest touch index not in use (0, 1, ...), for as long as it is down, so
// that touch handling deals in small numbers instead of the system's finger ids. It also keeps where each finger
// was last seen, so the application can cancel every held touch at its place when the system takes the touches
// (focus loss, a suspend). SDL-free.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Vec2.h"

class TouchIndex {
 public:
  // A finger held down: its index and where it was last seen.
  struct Held {
    int index = -1;
    Vec2 point;
  };

  // A finger went down at a point: its new index (a finger already down keeps its own).
  int press(int64_t finger, Vec2 point = {});
  // The index of a finger that is down; -1 for an unknown finger.
  int find(int64_t finger) const;
  // A finger that is down moved to a point: its index; -1 for an unknown finger.
  int move(int64_t finger, Vec2 point);
  // A finger went up: its index, now free again; -1 for an unknown finger.
  int release(int64_t finger);
  // The fingers down, by index.
  std::vector<Held> held() const;
  // Forgets every finger.
  void clear() { slots_.clear(); }

 private:
  struct Slot {
    bool used = false;
    int64_t finger = 0;
    Vec2 point;
  };
  std::vector<Slot> slots_;
};
