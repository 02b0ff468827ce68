#pragma once
// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty. The canvas keeps a stack of them; composing
// `outer * inner` applies `inner` first. SDL-free, so layout code can use it too.

#include <algorithm>
#include <cmath>

#include "base/Rect.h"
#include "base/Vec2.h"

struct Transform2D {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double tx = 0.0;
  double ty = 0.0;

  static constexpr Transform2D translation(Vec2 t) { return {1.0, 0.0, 0.0, 1.0, t.x, t.y}; }
  static constexpr Transform2D scaling(Vec2 s) { return {s.x, 0.0, 0.0, s.y, 0.0, 0.0}; }
  static Transform2D rotation(double radians) {
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0.0, 0.0};
  }

  // This transform applied after `inner`.
  constexpr Transform2D operator*(const Transform2D& inner) const {
    return {a * inner.a + c * inner.b,       b * inner.a + d * inner.b,       a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,       a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A direction: the linear part only.
  constexpr Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Length of the image of the unit x vector: the horizontal scale to the screen.
  double x_scale() const { return std::hypot(a, b); }
  double y_scale() const { return std::hypot(c, d); }
  // The factor by which lengths grow on average (square root of the area factor).
  double mean_scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  // The bounding box of a rectangle's image (the rectangle itself when there is no rotation or shear).
  constexpr Rect bounds(const Rect& r) const {
    const Vec2 p[4] = {apply(r.position()), apply({r.x + r.w, r.y}), apply(r.end()), apply({r.x, r.y + r.h})};
    double x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool operator==(const Transform2D&) const = default;
};
