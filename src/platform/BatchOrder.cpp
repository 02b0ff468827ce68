#include "platform/BatchOrder.h"

bool BatchOrder::touches_bright(const Rect& box) const {
  // A pixel of margin on each side: edges that share a pixel row count as touching.
  const Rect grown{box.x - 1.0, box.y - 1.0, box.w + 2.0, box.h + 2.0};
  for (const Rect& b : bright_) {
    if (grown.x < b.x + b.w && b.x < grown.x + grown.w && grown.y < b.y + b.h && b.y < grown.y + grown.h) return true;
  }
  return false;
}

BatchStep BatchOrder::add(const void* texture, bool has_white, bool additive, const std::optional<BatchClip>& clip,
                          const Rect& box, bool premultiplied) {
  BatchStep step;
  const bool plain = texture == nullptr;
  if (additive && normal_.open && normal_.premultiplied && normal_.clip == clip &&
      (texture == normal_.texture || (plain && normal_.white))) {
    // Added light in a premultiplied batch, right after the draw it brightens.
    step.inlined = true;
    step.white = plain;
    return step;
  }
  step.additive = additive;
  if (additive) {
    if (additive_.open && additive_.texture == texture && additive_.clip == clip) {
      bright_.push_back(box);
      return step;
    }
    if (additive_.open) {
      // Another texture or clip: everything pending goes, in order.
      step.send_normal = normal_.open;
      step.send_additive = true;
      normal_ = {};
      bright_.clear();
    }
    additive_ = {true, texture, false, clip, false};
    bright_.push_back(box);
    ++batches_;
    return step;
  }
  const bool joins = normal_.open && normal_.clip == clip && (texture == normal_.texture || (plain && normal_.white)) &&
                     !touches_bright(box);
  if (joins) {
    step.white = plain && normal_.texture != nullptr;
    return step;
  }
  step.send_normal = normal_.open;
  step.send_additive = additive_.open;
  additive_ = {};
  bright_.clear();
  normal_ = {true, texture, has_white, clip, premultiplied && !plain};
  ++batches_;
  return step;
}

void BatchOrder::sent() {
  normal_ = {};
  additive_ = {};
  bright_.clear();
}
