#pragma once
// A short list of values held in place, for the small lists that play builds many times a step (the hit capsules
// of a pose, the points of a weapon's path), so they never touch the heap. Appending past the capacity is
// ignored; every user states a capacity that its largest list fits.

#include <array>
#include <cstddef>

template <typename T, size_t N>
class InlineList {
 public:
  static constexpr size_t CAPACITY = N;

  void push_back(const T& item) {
    if (count_ < N) items_[count_++] = item;
  }
  void clear() { count_ = 0; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const T& operator[](size_t i) const { return items_[i]; }
  T& operator[](size_t i) { return items_[i]; }
  const T& back() const { return items_[count_ - 1]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + count_; }

 private:
  std::array<T, N> items_{};
  size_t count_ = 0;
};
