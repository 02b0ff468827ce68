#include "run/ObstacleList.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// The last revision given to a list, across every list (runs may be made on several threads).
std::atomic<uint64_t> last_revision{0};

// Sets bit k in `spans[first * count + last]` for every run of cells first..last whose closed extent
// [32 first, 32 last + 32] meets the closed interval from `low` to `high`. Two boxes touch exactly when their
// extents along both axes meet, and a box's extent lies within the cells it spans.
template <size_t N>
void mark_spans(std::array<uint32_t, N>& spans, int count, double low, double high, size_t k) {
  for (int first = 0; first < count; ++first) {
    for (int last = first; last < count; ++last) {
      const double start = static_cast<double>(first) * ObstacleList::CELL;
      const double end = static_cast<double>(last + 1) * ObstacleList::CELL;
      if (low <= end && high >= start) spans[static_cast<size_t>(first * count + last)] |= 1u << k;
    }
  }
}

// Sets bit k in a cell table of `Cols` x `Rows` cells of `Size` px for every cell whose closed square
// [Size x, Size x + Size] by [Size y, Size y + Size] meets the closed box from (left, top) to (right, bottom).
template <int Size, int Cols, int Rows>
void mark_cells(std::array<uint64_t, static_cast<size_t>(Cols* Rows)>& cells, double left, double top, double right,
                double bottom, size_t k) {
  for (int y = 0; y < Rows; ++y) {
    const double top_edge = static_cast<double>(y) * Size;
    if (!(top <= top_edge + Size && bottom >= top_edge)) continue;
    for (int x = 0; x < Cols; ++x) {
      const double left_edge = static_cast<double>(x) * Size;
      if (left <= left_edge + Size && right >= left_edge) cells[static_cast<size_t>(y * Cols + x)] |= uint64_t{1} << k;
    }
  }
}

// The list's two cell tables, marked together: the 32 px one and the 16 px one.
struct CellTables {
  std::array<uint64_t, static_cast<size_t>(ObstacleList::COLS* ObstacleList::ROWS)>& coarse;
  std::array<uint64_t, static_cast<size_t>(ObstacleList::FINE_COLS* ObstacleList::FINE_ROWS)>& fine;
};
void mark_cells(CellTables tables, double left, double top, double right, double bottom, size_t k) {
  mark_cells<ObstacleList::CELL, ObstacleList::COLS, ObstacleList::ROWS>(tables.coarse, left, top, right, bottom, k);
  mark_cells<ObstacleList::FINE, ObstacleList::FINE_COLS, ObstacleList::FINE_ROWS>(tables.fine, left, top, right,
                                                                                   bottom, k);
}

}  // namespace

void ObstacleList::index() {
  count_ = items_.size();
  told_ = std::min(count_, static_cast<size_t>(MOST));
  told_mask_ = told_ < 32 ? (1u << told_) - 1u : ~0u;
  revision_ = last_revision.fetch_add(1, std::memory_order_relaxed) + 1;
  // A list too long to tell apart may have any of its obstacles near any cell or box.
  const uint32_t unknown = filtered() ? 0u : ~0u;
  columns_.fill(unknown);
  rows_.fill(unknown);
  near_.fill(filtered() ? 0u : ~uint64_t{0});
  near_inside_.fill(filtered() ? 0u : ~uint64_t{0});
  const CellTables tables{near_, near_inside_};
  const double inf = std::numeric_limits<double>::infinity();
  reach_.fill(ReachBox{-inf, -inf, inf, inf});
  for (size_t k = 0; filtered() && k < items_.size(); ++k) {
    const Rect& b = items_[k].bounds;
    mark_spans(columns_, COLS, b.x, b.x + b.w, k);
    mark_spans(rows_, ROWS, b.y, b.y + b.h, k);
    const Rect& s = items_[k].safety;
    // The same sums the closed containment test takes (x + w, y + h), compared with the cell's closed square:
    // a point of the cell inside the box makes both overlaps hold, so the bit is never missing where it counts.
    mark_cells(tables, s.x, s.y, s.x + s.w, s.y + s.h, k);
    // The core segment's box grown by the obstacle's radius, SMALL and a slack: a body up to SMALL at a point
    // outside it is farther than its reach from the segment by that slack. The push works out the distance from
    // the ends to within a few units in the last place of the largest coordinate (the point is on the grid): a
    // millionth of a px and a billionth of those sizes is far above that. An obstacle with an end or a radius not
    // finite marks its safety box too: its distance may come out not a number (a push to not-a-number) anywhere
    // that box holds, where the minimum and maximum of a not-a-number end may still make a box of finite ends.
    const Obstacle& o = items_[k];
    const double size = std::max(
        {std::fabs(o.a.x), std::fabs(o.a.y), std::fabs(o.b.x), std::fabs(o.b.y), static_cast<double>(COLS * CELL)});
    const double grow = o.radius + SMALL + (1e-6 + 1e-9 * (size + std::fabs(o.radius)));
    mark_cells(tables, std::min(o.a.x, o.b.x) - grow, std::min(o.a.y, o.b.y) - grow, std::max(o.a.x, o.b.x) + grow,
               std::max(o.a.y, o.b.y) + grow, k + 32);
    const bool finite = std::isfinite(o.a.x) && std::isfinite(o.a.y) && std::isfinite(o.b.x) && std::isfinite(o.b.y) &&
                        std::isfinite(o.radius);
    if (!finite) mark_cells(tables, s.x, s.y, s.x + s.w, s.y + s.h, k + 32);
    const double reach = o.radius + (1e-6 + 1e-9 * (size + std::fabs(o.radius)));
    reach_[k] = finite ? ReachBox{std::min(o.a.x, o.b.x) - reach, std::min(o.a.y, o.b.y) - reach,
                                  std::max(o.a.x, o.b.x) + reach, std::max(o.a.y, o.b.y) + reach}
                       : ReachBox{-inf, -inf, inf, inf};
  }
  // The fine table holds its halves the other way round (see `near_inside_at`).
  for (uint64_t& bits : near_inside_) bits = std::rotl(bits, MOST);
  for (int y = 0; y < FINE_ROWS; ++y) {
    for (int x = 0; x < FINE_COLS; ++x) {
      if (x < BORDER || y < BORDER || x >= FINE_COLS - BORDER || y >= FINE_ROWS - BORDER) {
        near_inside_[static_cast<size_t>(y * FINE_COLS + x)] = ~uint64_t{0};
      }
    }
  }
}
