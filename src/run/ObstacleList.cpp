#include "run/ObstacleList.h"

void ObstacleList::index() {
  near_.fill(0);
  if (!filtered()) return;
  for (size_t k = 0; k < items_.size(); ++k) {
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
