#pragma once
// The obstacle capsules of an arena, read like a list, with tables of which of them lie near each 32 px cell (and
// each 16 px one, for the moves) and which reach across each run of columns and of rows. The arena pushes every moving
// body out of the obstacles and tests many sight lines a step, and a body or a line is almost always far from all of
// them: the tables answer that with one look instead of a box test per obstacle. Replacing or clearing the list (a
// preview, a test) makes the tables again, so they never describe other obstacles than the list holds. Owned by
// `Arena`.

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  size_t size() const { return count_; }
  bool empty() const { return items_.empty(); }
  const Obstacle& front() const { return items_.front(); }
  const Obstacle& operator[](size_t i) const { return items_[i]; }
  operator const std::vector<Obstacle>&() const { return items_; }  // NOLINT: read as the list it is

  // A number that changes every time the list is replaced or cleared and that no other list's making ever gave
  // (a copy carries its list's): a reader that kept something worked out from the list knows it still holds by
  // one comparison.
  uint64_t revision() const { return revision_; }

  // How many obstacles the tables tell apart: the first MOST of the list (those past them are never left out).
  size_t told_apart() const { return told_; }
  // A set of candidate bits with those past the obstacles told apart cleared, to be walked a bit at a time.
  uint32_t told_candidates(uint32_t candidates) const { return candidates & told_mask_; }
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
  // The same for the cell y x COLS + x.
  uint64_t near_both_at(size_t cell) const { return near_[cell]; }
  // The bits of `near_both_at` with their halves swapped (the low half for a body up to SMALL, the high half for
  // the safety boxes) for the 16 px cell y x FINE_COLS + x taken as the closed square [16 x, 16 x + 16] by
  // [16 y, 16 y + 16], when it lies at least BORDER such cells inside the grid's edges, and every bit for a cell of
  // the outer BORDER rings: a caller that must treat the points near the edges apart learns that from the same
  // look (every bit is otherwise only a cell near every obstacle of the list, or a list not filtered). A quarter
  // of a cell, it names fewer obstacles for the points beside their boxes; the shorter table's bits first, as
  // most bodies ask only those.
  static constexpr int FINE = CELL / 2;  // px, a power of two
  static constexpr int FINE_COLS = COLS * 2;
  static constexpr int FINE_ROWS = ROWS * 2;
  static constexpr int BORDER = 3;
  uint64_t near_inside_at(size_t fine_cell) const { return near_inside_[fine_cell]; }
  static constexpr double SMALL = 12.0;  // px, the largest body radius the shorter table answers for
  // The core segment's box of an obstacle told apart, grown by its radius and a slack: a body of radius r (up to
  // `Obstacle::SAFETY`) at a point on the grid outside this box grown by r is farther from the segment than the
  // sum of the radii by the slack, so the push's worked-out distance is at least that sum and it pushes nothing.
  // The slack is the shorter table's (a millionth of a px and a billionth of the obstacle's sizes, far above the
  // rounding of the push's distance and of these sums). An obstacle with an end or a radius not finite, and every
  // obstacle of a list not filtered, has a box without bounds, so that it is never left out.
  struct ReachBox {
    alignas(16) double left = 0.0;  // (left, top) and (right, bottom) side by side, to be read two at a time
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
  };
  const ReachBox* reach_boxes() const { return reach_.data(); }
  // Bit k set for every obstacle k whose `bounds` may touch a box (the closed test of `Rect::touches`): a clear bit
  // proves they do not touch. Every bit for a box that does not lie on the grid or ends before it starts (a line
  // narrowed by more than its box is wide), or for a list not filtered (whose tables have every bit set).
  uint32_t may_touch_bounds(const Rect& box) const {
#if defined(__SSE2__)
    return may_touch_span(_mm_setr_pd(box.x, box.y), _mm_setr_pd(box.w, box.h));
#else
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
#endif
  }
#if defined(__SSE2__)
  // The same for the box whose corner is (x, y) and size (w, h), each pair side by side in one register: the same
  // sums, comparisons and products, both axes at once, for a caller that has them there already.
  uint32_t may_touch_span(__m128d corner, __m128d size) const {
    const __m128d end = _mm_add_pd(corner, size);  // (x + w, y + h)
    // Ordered comparisons: false for not-a-number, as the plain test's are.
    const __m128d on_grid = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(corner, _mm_setzero_pd()), _mm_cmpge_pd(end, corner)),
                                       _mm_cmplt_pd(end, _mm_setr_pd(COLS * CELL, ROWS * CELL)));
    if (_mm_movemask_pd(on_grid) != 3) return ~0u;
    // Positive and on the grid: truncating the exact quotients (products by the inverse of a power of two) is
    // their floor.
    const __m128d per_cell = _mm_set1_pd(1.0 / CELL);
    const __m128i first = _mm_cvttpd_epi32(_mm_mul_pd(corner, per_cell));  // (first column, first row)
    const __m128i last = _mm_cvttpd_epi32(_mm_mul_pd(end, per_cell));      // (last column, last row)
    // first column x COLS + last column, first row x ROWS + last row: cells below 64, so each product fits the
    // low half of its lane and the high half stays zero.
    static_assert(COLS < 64 && ROWS < 64);
    const __m128i spans = _mm_add_epi32(_mm_mullo_epi16(first, _mm_setr_epi16(COLS, 0, ROWS, 0, 0, 0, 0, 0)), last);
    // Read as unsigned (they are not negative), so that no sign extension is needed to index.
    return columns_[static_cast<uint32_t>(_mm_cvtsi128_si32(spans))] &
           rows_[static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(spans, 1)))];
  }
#endif

 private:
  void index();

  std::vector<Obstacle> items_;
  // Settled with the tables, as every walk over the candidates reads them: the list's length (the vector's own is
  // a division of the distance between its ends), the obstacles told apart, and a bit for each.
  size_t count_ = 0;
  size_t told_ = 0;
  uint32_t told_mask_ = 0;
  uint64_t revision_ = 0;                                      // what `revision` answers, given anew by `index`
  std::array<uint64_t, COLS * ROWS> near_{};                   // what `near_both` answers
  std::array<uint64_t, FINE_COLS * FINE_ROWS> near_inside_{};  // what `near_inside_at` answers
  std::array<ReachBox, MOST> reach_{};  // what `reach_boxes` answers, for the obstacles told apart
  // By the first and last column (row) a box spans: the obstacles whose bounds reach across those columns (rows).
  std::array<uint32_t, COLS * COLS> columns_{};
  std::array<uint32_t, ROWS * ROWS> rows_{};
};
