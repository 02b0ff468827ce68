#pragma once
// A rectangle of a texture used as a picture of its own (a sheet region, an icon, a cut-out). Drawing samples only
// inside the rectangle's texels, so neighbouring regions of a sheet never bleed in when it is scaled.

#include "platform/Texture.h"
#include "base/Rect.h"

struct Picture {
  TexturePtr texture;
  Rect region;  // in texture pixels

  // The whole of a texture.
  static Picture whole(TexturePtr texture) {
    const Vec2 size = texture ? texture->size() : Vec2{};
    return {std::move(texture), Rect::from({}, size)};
  }
  bool valid() const { return texture != nullptr && region.has_area(); }
  Vec2 size() const { return region.size(); }
};
