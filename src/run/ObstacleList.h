#pragma once
// The obstacle capsules of an arena, read like a list, with tables of which of them lie near each 32 px cell and
// which reach across each run of columns and of rows. The arena pushes every moving body out of the obstacles and
// tests many sight lines a step, and a body or a line is almost always far from all of them: the tables answer
// that with one look instead of a box test per obstacle. Replacing or clearing the list (a preview, a test) makes
// the tables again, so they never describe other obstacles than the list holds. Owned by `Arena`.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/Rect.h"
#include "enemies/Obstacle.h"

class ObstacleList {
 public:
  static constexpr int CELL = 32;  // px, a power of two: its inverse is exact
  static_assert((CELL & (CELL - 1)) == 0);
  static constexpr int COLS = 40;
  static constexpr int ROWS = 30;
  static constexpr int MOST = 32;  // obstacles the table can tell apart; a longer list is never filtered

  ObstacleList() { index(); }
  explicit ObstacleList(std::vector<Obstacle> items) : items_(std::move(items)) { index(); }
  ObstacleList& operator=(std::vector<Obstacle> items) {
    items_ = std::move(items);
    index();
    return *this;
  }
  ObstacleList& operator=(std::initializer_list<Obstacle> items) {
    items_.assign(items);
    index();
    return *this;
  }
  void clear() {
    items_.clear();
    index();
  }

  const Obstacle* begin() const { return items_.data(); }
  const Obstacle* end() const { return items_.data() + items_.size(); }
  const Obstacle* data() const { return items_.data(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const Obstacle& front() const { return items_.front(); }
  const Obstacle& operator[](size_t i) const { return items_[i]; }
  operator const std::vector<Obstacle>&() const { return items_; }  // NOLINT: read as the list it is

  // A number that changes every time the list is replaced or cleared and that no other list's making ever gave
  // (a copy carries its list's): a reader that kept something worked out from the list knows it still holds by
  // one comparison.
  uint64_t revision() const { return revision_; }

  // How many obstacles the tables tell apart: the first MOST of the list (those past them are never left out).
  size_t told_apart() const { return std::min(items_.size(), static_cast<size_t>(MOST)); }
  // A set of candidate bits with those past the obstacles told apart cleared, to be walked a bit at a time.
  uint32_t told_candidates(uint32_t candidates) const {
    const size_t told = told_apart();
    return told < 32 ? candidates & ((1u << told) - 1u) : candidates;
  }
  // Whether the tables tell the obstacles apart (at most MOST obstacles).
  bool filtered() const { return items_.size() <= static_cast<size_t>(MOST); }
  // Bit k set for every obstacle k whose `safety` box (closed) may hold a point of the cell (x, y) taken as the
  // closed square [32 x, 32 x + 32] by [32 y, 32 y + 32]: a clear bit proves the box holds no point of the cell.
  // Every bit for a list not filtered.
  uint32_t near_safety(int x, int y) const { return static_cast<uint32_t>(near_[static_cast<size_t>(y * COLS + x)]); }
  // `near_safety` in the low 32 bits, and in the high 32 the same for a body up to SMALL (most units), but with bit
  // k set only for an obstacle whose core segment may come within its radius plus SMALL of a point of the cell, a
  // far shorter reach than the safety box's. A clear high bit proves the obstacle pushes no such body at any point
  // of the cell: the body is beyond its reach by more than the rounding of the distance the push works out. One
  // look for both, so the common answer (no bit at all) costs no more than the first alone.
  uint64_t near_both(int x, int y) const { return near_[static_cast<size_t>(y * COLS + x)]; }
  static constexpr double SMALL = 12.0;  // px, the largest body radius the shorter table answers for
  // Bit k set for every obstacle k whose `bounds` may touch a box (the closed test of `Rect::touches`): a clear bit
  // proves they do not touch. Every bit for a box that does not lie on the grid or ends before it starts (a line
  // narrowed by more than its box is wide), or for a list not filtered (whose tables have every bit set).
  uint32_t may_touch_bounds(const Rect& box) const {
    const double right = box.x + box.w;
    const double bottom = box.y + box.h;
    if (!(box.x >= 0.0 && box.y >= 0.0 && right >= box.x && bottom >= box.y && right < COLS * CELL &&
          bottom < ROWS * CELL)) {
      return ~0u;
    }
    // Positive and on the grid: truncating the exact quotients (products by the inverse of a power of two) is
    // their floor.
    const auto column = [](double v) { return static_cast<int>(v * (1.0 / CELL)); };
    return columns_[static_cast<size_t>(column(box.x) * COLS + column(right))] &
           rows_[static_cast<size_t>(column(box.y) * ROWS + column(bottom))];
  }

 private:
  void index();

  std::vector<Obstacle> items_;
  uint64_t revision_ = 0;                     // what `revision` answers, given anew by `index`
  std::array<uint64_t, COLS * ROWS> near_{};  // what `near_both` answers
  // By the first and last column (row) a box spans: the obstacles whose bounds reach across those columns (rows).
  std::array<uint32_t, COLS * COLS> columns_{};
  std::array<uint32_t, ROWS * ROWS> rows_{};
};
