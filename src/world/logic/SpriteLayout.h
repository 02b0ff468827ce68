#pragma once
// How one frame of a look sits at a height: which sheet and region, the crop in picture pixels, the drawn size in
// view units and the drawn rectangle's top-left corner relative to the foot point (unmirrored). Produced by
// `SheetCatalog::place`; the art catalogue adds the sheet's texture and the sprite layer draws it.

#include <string_view>

#include "base/Vec2.h"
#include "world/logic/SheetRecord.h"

struct SpriteLayout {
  std::string_view key;  // sheet key
  int index = 0;         // region index in the sheet
  Rect region;      // crop rectangle in picture pixels
  Vec2 size;             // drawn width and height
  Vec2 offset;           // top-left corner from the foot point

  // The offset of the frame mirrored left to right about the vertical line through the foot point.
  constexpr Vec2 mirrored_offset() const { return {-offset.x - size.x, offset.y}; }
  constexpr Vec2 offset_for(bool flip) const { return flip ? mirrored_offset() : offset; }
};
