#pragma once
// The rule that cuts a stream of draws into renderer batches, kept apart from the renderer so that the canvas and
// the benchmarks that count its batches follow one rule. Two batches are open at a time: the normal (alpha-blended)
// one of a texture and clip, and an additive one holding the bright copies of draws above full colour. A draw joins
// the normal batch while its texture and clip are the batch's and it touches none of the pending bright copies
// (pictures that do not overlap can be drawn in either order, and additive copies add up in any order); plain
// geometry joins a normal batch whose texture has a white texel. Whatever breaks those conditions sends the normal
// batch and then the additive one, in that order, and starts anew.
//
// A texture that holds premultiplied colour is drawn with a blend in which adding light is a draw without alpha:
// there the bright copy of a draw goes into the normal batch right after the draw itself, the order of the list is
// kept exactly, and no draw has to wait for it.

#include <optional>
#include <vector>

#include "base/Rect.h"

struct BatchClip {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const BatchClip&) const = default;
};

// How a draw goes in: which batches to send first (normal before additive), and where it goes.
struct BatchStep {
  bool send_normal = false;
  bool send_additive = false;
  bool additive = false;  // into the additive batch
  bool white = false;     // plain geometry drawn from the normal batch's texture, at its white texel
  bool inlined = false;   // a bright copy drawn in the normal batch, which blends premultiplied colour
};

class BatchOrder {
 public:
  // A draw with its texture (null: plain geometry, also for the bright copy of plain geometry), whether that texture
  // has a white texel, whether it is a bright copy, its clip, its bounding box on the target, and whether the
  // texture holds premultiplied colour.
  BatchStep add(const void* texture, bool has_white, bool additive, const std::optional<BatchClip>& clip,
                const Rect& box, bool premultiplied = false);
  // Both batches were sent (the end of a frame, a change of target).
  void sent();
  // The texture of the open normal batch (the white texel's owner for `white` draws).
  const void* normal_texture() const { return normal_.texture; }
  // Batches begun since the order was made.
  int batches() const { return batches_; }

 private:
  struct Open {
    bool open = false;
    const void* texture = nullptr;
    bool white = false;
    std::optional<BatchClip> clip;
    bool premultiplied = false;
  };
  bool touches_bright(const Rect& box) const;

  Open normal_;
  Open additive_;
  std::vector<Rect> bright_;  // the boxes of the pending additive copies
  int batches_ = 0;
};
