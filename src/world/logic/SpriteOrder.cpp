#include "world/logic/SpriteOrder.h"

#include <algorithm>

namespace {

constexpr uint32_t kEnd = UINT32_MAX;
// How far back a body may look for a batch of its picture. Every batch it passes costs an overlap test, and a
// crowd rarely gains from going further.
constexpr size_t kLookBack = 48;

Rect cover(const Rect& a, const Rect& b) {
  const double left = std::min(a.x, b.x);
  const double top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

bool SpriteOrder::before(const SpriteSlot& a, const SpriteSlot& b) {
  if (a.foot_y != b.foot_y) return a.foot_y < b.foot_y;
  if (a.serial != b.serial) return a.serial < b.serial;
  return a.part < b.part;
}

bool SpriteOrder::blocks(const Batch& batch, const Rect& bounds, std::span<const SpriteSlot> slots) const {
  if (!batch.box.overlaps(bounds)) return false;
  for (uint32_t i = batch.first; i != kEnd; i = next_[i]) {
    if (slots[i].bounds.overlaps(bounds)) return true;
  }
  return false;
}

const std::vector<uint32_t>& SpriteOrder::arrange(std::span<const SpriteSlot> slots) {
  const auto n = static_cast<uint32_t>(slots.size());
  sorted_.resize(n);
  for (uint32_t i = 0; i < n; ++i) sorted_[i] = i;
  std::sort(sorted_.begin(), sorted_.end(), [&](uint32_t a, uint32_t b) { return before(slots[a], slots[b]); });

  // Each body, in y order, joins the latest batch of its picture unless a body drawn after that batch overlaps
  // it (then it would be drawn under something it must cover); otherwise it opens a batch of its own. A body
  // only ever moves earlier past bodies it does not touch, so every overlapping pair keeps its y order.
  batches_.clear();
  next_.assign(n, kEnd);
  for (const uint32_t s : sorted_) {
    const SpriteSlot& slot = slots[s];
    Batch* home = nullptr;
    if (slot.picture != 0) {
      const size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
      for (size_t b = batches_.size(); b-- > stop;) {
        if (batches_[b].picture == slot.picture) {
          home = &batches_[b];
          break;
        }
        if (blocks(batches_[b], slot.bounds, slots)) break;
      }
    }
    if (home != nullptr) {
      next_[home->last] = s;
      home->last = s;
      home->box = cover(home->box, slot.bounds);
    } else {
      batches_.push_back({slot.picture, slot.bounds, s, s});
    }
  }
  order_.clear();
  for (const Batch& b : batches_) {
    for (uint32_t i = b.first; i != kEnd; i = next_[i]) order_.push_back(i);
  }
  return order_;
}

int SpriteOrder::changes(std::span<const SpriteSlot> slots, std::span<const uint32_t> order) {
  int count = 0;
  uintptr_t current = 0;
  bool first = true;
  for (const uint32_t i : order) {
    const uintptr_t p = slots[i].picture;
    if (first || p == 0 || p != current) ++count;
    current = p;
    first = false;
  }
  return count;
}
