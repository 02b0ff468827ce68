#pragma once
// The drawing order of the sprite layer's bodies. Whatever stands lower on the screen covers what stands higher:
// bodies are sorted by the y of their foot point (never by the middle of their picture, so a tall figure behind a
// low wall is still behind it), ties by the order in which their sprites were made. That order is then regrouped
// so that bodies drawn from the same picture follow one another wherever no body they would jump over overlaps
// them: the picture on screen is the same, and the renderer changes its texture fewer times. Pure; the sprite
// layer keeps one and reuses its lists every frame.

#include <cstdint>
#include <span>
#include <vector>

#include "base/Rect.h"

// One body to draw: its foot y, the serial of its sprite, a part number for the pieces of one sprite (a body and
// its shield), the rectangle it covers in layer units, and the picture it draws from as an opaque key (equal keys
// batch together; 0 is a body that batches with nothing, such as the traveler with its weapon and glows).
struct SpriteSlot {
  double foot_y = 0.0;
  int serial = 0;
  int part = 0;
  Rect bounds;
  uintptr_t picture = 0;
};

class SpriteOrder {
 public:
  // Whether `a` is drawn before `b` in the y order.
  static bool before(const SpriteSlot& a, const SpriteSlot& b);
  // The y order of the slots, then regrouped by picture (see above): indices into `slots`, each once.
  const std::vector<uint32_t>& arrange(std::span<const SpriteSlot> slots);
  // How many times the picture changes along an order of slots (a slot of key 0 always counts as a change).
  static int changes(std::span<const SpriteSlot> slots, std::span<const uint32_t> order);

 private:
  struct Batch {
    uintptr_t picture;
    Rect box;  // covers every member
    uint32_t first;
    uint32_t last;
  };
  bool blocks(const Batch& batch, const Rect& bounds, std::span<const SpriteSlot> slots) const;

  std::vector<uint32_t> sorted_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> next_;  // the member after each slot in its batch
  std::vector<uint32_t> order_;
};
