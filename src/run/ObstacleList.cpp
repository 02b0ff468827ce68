#include "run/ObstacleList.h"

namespace {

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

}  // namespace

void ObstacleList::index() {
  // A list too long to tell apart may have any of its obstacles near any cell or box.
  const uint32_t unknown = filtered() ? 0u : ~0u;
  columns_.fill(unknown);
  rows_.fill(unknown);
  near_.fill(unknown);
  if (!filtered()) return;
  for (size_t k = 0; k < items_.size(); ++k) {
    const Rect& b = items_[k].bounds;
    mark_spans(columns_, COLS, b.x, b.x + b.w, k);
    mark_spans(rows_, ROWS, b.y, b.y + b.h, k);
    const Rect& s = items_[k].safety;
    // The same sums the closed containment test takes (x + w, y + h), compared with the cell's closed square:
    // a point of the cell inside the box makes both overlaps hold, so the bit is never missing where it counts.
    const double right = s.x + s.w;
    const double bottom = s.y + s.h;
    for (int y = 0; y < ROWS; ++y) {
      const double top_edge = static_cast<double>(y) * CELL;
      if (!(s.y <= top_edge + CELL && bottom >= top_edge)) continue;
      for (int x = 0; x < COLS; ++x) {
        const double left_edge = static_cast<double>(x) * CELL;
        if (s.x <= left_edge + CELL && right >= left_edge) near_[static_cast<size_t>(y * COLS + x)] |= 1u << k;
      }
    }
  }
}
