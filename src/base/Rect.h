#pragma once
// An axis-aligned rectangle of screen or world quantities: its top-left corner (x, y) and its size (w, h), y down.
// Used for interface layout (UI units and window pixels), texture regions (picture pixels), hit areas and the
// quick pre-tests of obstacle queries (world pixels).

#include <algorithm>

#include "base/Vec2.h"

struct Rect {
  double x = 0.0;
  double y = 0.0;
  double w = 0.0;
  double h = 0.0;

  constexpr Rect() = default;
  constexpr Rect(double x_in, double y_in, double w_in, double h_in) : x(x_in), y(y_in), w(w_in), h(h_in) {}
  static constexpr Rect from(Vec2 position, Vec2 size) { return {position.x, position.y, size.x, size.y}; }
  // The box spanned by two corner points, in any order.
  static constexpr Rect spanning(Vec2 a, Vec2 b) {
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    return {left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top};
  }

  constexpr Vec2 position() const { return {x, y}; }
  constexpr Vec2 size() const { return {w, h}; }
  // The corner opposite the position.
  constexpr Vec2 end() const { return {x + w, y + h}; }
  constexpr Vec2 center() const { return {x + w / 2.0, y + h / 2.0}; }
  constexpr bool has_area() const { return w > 0.0 && h > 0.0; }
  // Half-open: the left and top edges are inside, the right and bottom edges are not.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  // Closed: every edge is inside. The quick pre-tests of geometric queries, where a point on the edge still
  // needs the exact test.
  constexpr bool contains_closed(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  // Whether two rectangles overlap or touch along an edge.
  constexpr bool touches(const Rect& o) const {
    return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
  }
  // Whether two rectangles share some area; rectangles that only touch along an edge do not overlap.
  constexpr bool overlaps(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  // Whether another rectangle lies wholly inside this one; shared edges count as inside.
  constexpr bool encloses(const Rect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
  }
  constexpr bool operator==(const Rect&) const = default;

  // The common part of two rectangles; zero size at the nearer corner when they do not overlap.
  constexpr Rect intersection(const Rect& o) const {
    const double left = std::max(x, o.x);
    const double top = std::max(y, o.y);
    const double right = std::min(x + w, o.x + o.w);
    const double bottom = std::min(y + h, o.y + o.h);
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
  }
  // Grown outward by the same margin on every side.
  constexpr Rect grown(double by) const { return inset(-by, -by, -by, -by); }
  // Moved inward by the four margins (negative margins grow it).
  constexpr Rect inset(double left, double top, double right, double bottom) const {
    return {x + left, y + top, w - left - right, h - top - bottom};
  }
  // Every quantity multiplied by a factor (a change of units).
  constexpr Rect scaled(double factor) const { return {x * factor, y * factor, w * factor, h * factor}; }
  constexpr Rect translated(Vec2 offset) const { return {x + offset.x, y + offset.y, w, h}; }
};
