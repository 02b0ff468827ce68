/*
 * Keeps fingers in a vector whose positions are the touch indices. Lifting a finger only marks its
 * slot unused, since erasing it would renumber the fingers after it.
 */
#include "platform/TouchIndex.h"

int TouchIndex::press(int64_t finger, Vec2 point) {
  const int known = find(finger);
  if (known >= 0) {
    slots_[static_cast<size_t>(known)].point = point;
    return known;
  }
  // The lowest free slot is reused first: with 0, 1 and 2 down, lifting 0 gives the next new
  // finger 0; the vector grows only when all are taken.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) {
      slots_[i] = {true, finger, point};
      return static_cast<int>(i);
    }
  }
  slots_.push_back({true, finger, point});
  return static_cast<int>(slots_.size() - 1);
}

int TouchIndex::find(int64_t finger) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used && slots_[i].finger == finger) return static_cast<int>(i);
  }
  return -1;
}

int TouchIndex::move(int64_t finger, Vec2 point) {
  const int index = find(finger);
  if (index >= 0) slots_[static_cast<size_t>(index)].point = point;
  return index;
}

int TouchIndex::release(int64_t finger) {
  const int index = find(finger);
  if (index >= 0) slots_[static_cast<size_t>(index)].used = false;
  return index;
}

std::vector<TouchIndex::Held> TouchIndex::held() const {
  std::vector<Held> out;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used) out.push_back({static_cast<int>(i), slots_[i].point});
  }
  return out;
}
