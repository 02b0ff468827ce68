#pragma once
// A short list of points held in place: the hit points of an area attack (at most 52) or the headings of a
// volley. The crowd asks for these on every step that an area is live, so they never touch the heap. Appending
// past the capacity is ignored; no table comes near it.

#include <array>
#include <cstddef>

#include "base/Vec2.h"

class PointList {
 public:
  static constexpr size_t CAPACITY = 64;

  void push_back(Vec2 p) {
    if (count_ < CAPACITY) items_[count_++] = p;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Vec2 operator[](size_t i) const { return items_[i]; }
  Vec2& operator[](size_t i) { return items_[i]; }
  const Vec2* begin() const { return items_.data(); }
  const Vec2* end() const { return items_.data() + count_; }
  Vec2* begin() { return items_.data(); }
  Vec2* end() { return items_.data() + count_; }

 private:
  std::array<Vec2, CAPACITY> items_{};
  size_t count_ = 0;
};
