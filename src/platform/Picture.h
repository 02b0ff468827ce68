#pragma once
// A rectangle of a texture used as a picture of its own (a sheet region, an icon, a cut-out). Drawing samples only
// inside the rectangle's texels, so neighbouring regions of a sheet never bleed in when it is scaled.

#include "base/Rect.h"
#include <utility>

#include "platform/Texture.h"

struct Picture {
  Picture() = default;
  Picture(TexturePtr t, Rect r, Rect c = {}) : texture(std::move(t)), region(r), content(c) {}

  TexturePtr texture;
  Rect region;  // in texture pixels
  // Where the region holds anything, in texture pixels; empty: all of it. Outside it the region is clear, and the
  // texture may hold other pictures there (a packed page keeps only a sheet cell's painted part).
  Rect content;

  // The whole of a texture.
  static Picture whole(TexturePtr texture) {
    const Vec2 size = texture ? texture->size() : Vec2{};
    return {std::move(texture), Rect::from({}, size)};
  }
  bool valid() const { return texture != nullptr && region.has_area(); }
  // The part of the region to sample and where it lands when the whole region fills `dest` (mirrored or not):
  // the region and `dest` themselves when there is no content rectangle; false when nothing of it shows.
  bool visible_part(const Rect& dest, bool mirrored, Rect& from, Rect& to) const {
    from = region;
    to = dest;
    if (!content.has_area()) return true;
    const Rect c = region.intersection(content);
    if (!c.has_area()) return false;
    const double sx = dest.w / region.w;
    const double sy = dest.h / region.h;
    // Mirrored, the content's distance from the region's right edge is its distance from the left on screen.
    const double left = mirrored ? (region.x + region.w) - (c.x + c.w) : c.x - region.x;
    from = c;
    to = {dest.x + left * sx, dest.y + (c.y - region.y) * sy, c.w * sx, c.h * sy};
    return true;
  }
  Vec2 size() const { return region.size(); }
};
