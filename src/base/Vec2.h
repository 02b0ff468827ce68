#pragma once
// A 2D vector of world or screen quantities. The world's y axis grows downward; a positive rotation turns from
// +x toward +y, and the perpendicular of (x, y) is (y, -x).

#include <cmath>

struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  constexpr Vec2() = default;
  constexpr Vec2(double x_in, double y_in) : x(x_in), y(y_in) {}

  // The unit vector at an angle in radians.
  static Vec2 from_angle(double angle) { return {std::cos(angle), std::sin(angle)}; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(double s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
  // z of the 3D cross product: positive when o lies a positive rotation from this.
  constexpr double cross(Vec2 o) const { return x * o.y - y * o.x; }
  constexpr double length_squared() const { return x * x + y * y; }
  double length() const { return std::sqrt(length_squared()); }
  double distance_to(Vec2 o) const { return (o - *this).length(); }
  constexpr double distance_squared_to(Vec2 o) const { return (o - *this).length_squared(); }
  double angle() const { return std::atan2(y, x); }
  // (y, -x): a quarter turn against the positive rotation.
  constexpr Vec2 perpendicular() const { return {y, -x}; }

  // The same direction with length 1; the zero vector stays zero.
  Vec2 normalized() const {
    const double l = length();
    return l > 0.0 ? Vec2{x / l, y / l} : Vec2{};
  }
  Vec2 rotated(double angle) const { return turned(from_angle(angle)); }
  // Turned by the angle whose cosine and sine `turn` holds: the very numbers `rotated` computes, for a turn whose
  // two trigonometric calls are taken once and kept.
  constexpr Vec2 turned(Vec2 turn) const { return {x * turn.x - y * turn.y, x * turn.y + y * turn.x}; }
  // The vector shortened to at most `max_length`.
  Vec2 limit_length(double max_length) const {
    const double l = length();
    return l > max_length && l > 0.0 ? *this * (max_length / l) : *this;
  }
  constexpr Vec2 lerp(Vec2 to, double t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
  bool is_finite() const { return std::isfinite(x) && std::isfinite(y); }
};

constexpr Vec2 operator*(double s, Vec2 v) { return v * s; }
