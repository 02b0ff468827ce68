#pragma once
// An axis-aligned rectangle of world pixels: its top-left corner and its size. Used for the quick pre-tests of
// obstacle queries (a box test before the exact capsule distance).

#include "run/Vec2.h"

struct Rect {
  Vec2 position{};
  Vec2 size{};

  // The box spanned by two corner points, in any order.
  static constexpr Rect spanning(Vec2 a, Vec2 b) {
    const Vec2 lo{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    const Vec2 hi{a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
    return {lo, hi - lo};
  }

  constexpr Vec2 end() const { return position + size; }
  // The same rectangle grown by `by` on every side.
  constexpr Rect grown(double by) const { return {position - Vec2{by, by}, size + Vec2{2.0 * by, 2.0 * by}}; }
  // Whether a point lies inside or on the edge.
  constexpr bool contains(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x <= end().x && p.y <= end().y;
  }
  // Whether two rectangles overlap; touching edges count.
  constexpr bool intersects(const Rect& o) const {
    return position.x <= o.end().x && o.position.x <= end().x && position.y <= o.end().y && o.position.y <= end().y;
  }
  constexpr bool operator==(const Rect&) const = default;
};
