#include "hud/Paint.h"

#include <algorithm>

#include "hud/logic/InkWash.h"
#include "platform/Canvas.h"
#include "world/Art.h"

Paint::Paint(Art& art) : art_(art) {}

const Picture& Paint::part(int index) {
  const size_t i = static_cast<size_t>(std::clamp(index, 0, 7));
  if (!parts_[i]) {
    Picture piece;
    if (TexturePtr sheet = art_.shared(SHEET)) {
      // The rectangles bind whatever sheet is supplied; one that is too small is cut to what it has.
      piece = {sheet, PIECES[i].intersection(Rect::from({}, sheet->size()))};
    }
    parts_[i] = piece;
  }
  return *parts_[i];
}

const Picture& Paint::pause_ribbon() {
  if (!ribbon_) ribbon_ = Picture::whole(art_.shared(PAUSE_RIBBON));
  return *ribbon_;
}

const Picture& Paint::pause_ink(Canvas& canvas) {
  if (!ink_) {
    const Picture source = Picture::whole(art_.shared(PAUSE_INK));
    ink_ = source.valid() ? canvas.recolored(source, InkWash::press) : source;
  }
  return *ink_;
}
