#pragma once
// A uniform grid of square cells over the arena holding shared references to enemy units, rebuilt whole from the
// unit list. The grid keeps its own copy of the list's handles and files units by their place in it: copying over
// the last copy touches no reference count where a slot still holds the same unit, which is nearly every slot from
// one step to the next, and a unit taken out of the list meanwhile stays readable until the next rebuild. the crowd keeps one of 64 px cells for hits and targeting and one of 24 px cells for separation.
// Cells are visited in a fixed order (rows of increasing y, columns of increasing x) and hold their units in list
// order, so every query answers the same on every platform. Positions beyond the arena fall into its edge cells;
// since that mapping keeps order, a query still finds every unit whose true cell lies in its range.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/Vec2.h"
#include "enemies/EnemyUnit.h"

class CrowdGrid {
 public:
  CrowdGrid(double cell, Vec2 extent)
      : cell_(cell),
        cols_(std::max(1, static_cast<int>(std::ceil(extent.x / cell)))),
        rows_(std::max(1, static_cast<int>(std::ceil(extent.y / cell)))),
        start_(static_cast<size_t>(cols_ * rows_ + 1), 0) {}

  // The unclamped cell coordinate of a world coordinate; non-finite coordinates give cell 0.
  int cell_of(double v) const {
    const double f = std::floor(v / cell_);
    if (!(f > -1.0e6)) return f <= -1.0e6 ? -1000000 : 0;
    return f < 1.0e6 ? static_cast<int>(f) : 1000000;
  }

  // Refills the grid with the units that `include` accepts, in list order.
  template <typename Include>
  void rebuild(const std::vector<std::shared_ptr<EnemyUnit>>& units, Include include) {
    std::fill(start_.begin(), start_.end(), 0);
    slots_.clear();
    held_ = units;
    for (const auto& unit : held_) {
      if (!include(*unit)) {
        slots_.push_back(-1);
        continue;
      }
      const int slot = index(cell_of(unit->pos.x), cell_of(unit->pos.y));
      slots_.push_back(slot);
      start_[static_cast<size_t>(slot) + 1] += 1;
    }
    for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    items_.resize(static_cast<size_t>(start_.back()));
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < held_.size(); ++i) {
      if (slots_[i] < 0) continue;
      items_[static_cast<size_t>(fill_[static_cast<size_t>(slots_[i])]++)] = static_cast<int>(i);
    }
  }

  // Calls `visit` with every unit of the cells x0..x1 by y0..y1 (inclusive, clamped to the grid), in scan order.
  template <typename Visit>
  void visit(int x0, int y0, int x1, int y1, Visit&& visit) const {
    x0 = std::clamp(x0, 0, cols_ - 1);
    x1 = std::clamp(x1, 0, cols_ - 1);
    y0 = std::clamp(y0, 0, rows_ - 1);
    y1 = std::clamp(y1, 0, rows_ - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const size_t c = static_cast<size_t>(y * cols_ + x);
        for (int i = start_[c]; i < start_[c + 1]; ++i) visit(held_[static_cast<size_t>(items_[static_cast<size_t>(i)])]);
      }
    }
  }

  // Room for this many units up front, so that a rebuild never grows the grid's lists in play.
  void reserve(size_t units) {
    items_.reserve(units);
    slots_.reserve(units);
    held_.reserve(units);
  }
  size_t size() const { return items_.size(); }
  void clear() {
    std::fill(start_.begin(), start_.end(), 0);
    items_.clear();
    held_.clear();
  }

 private:
  int index(int x, int y) const { return std::clamp(y, 0, rows_ - 1) * cols_ + std::clamp(x, 0, cols_ - 1); }

  double cell_;
  int cols_;
  int rows_;
  std::vector<int> start_;  // first item of each cell; one more entry than cells
  std::vector<int> fill_;   // rebuild scratch: next free item of each cell
  std::vector<int> slots_;  // rebuild scratch: each unit's cell, -1 when left out
  std::vector<int> items_;                         // places in `held_`, cell by cell
  std::vector<std::shared_ptr<EnemyUnit>> held_;  // the unit list as of the last rebuild
};
