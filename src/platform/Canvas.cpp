/*
 * Keeps the drawing state (transform, colour modulation, clip) and builds the shorthand shapes on
 * the virtual drawing calls. The state calls only change `state_`, which an implementation reads
 * when it draws, so they affect later draws and not earlier ones. Rounded boxes go through
 * `rounded_rect_points`, whose outline is then filled or stroked as a closed polygon.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

void Canvas::save() { stack_.push_back(state_); }

void Canvas::restore() {
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

// The new transform multiplies on the right, so it acts on local points first and the earlier ones
// act on its result. After translate (10, 0) and scale 2, the local point (3, 0) lands at 3 * 2 +
// 10 = 16.
void Canvas::translate(Vec2 offset) { state_.transform = state_.transform * Transform2D::translation(offset); }
void Canvas::scale(Vec2 factor) { state_.transform = state_.transform * Transform2D::scaling(factor); }
void Canvas::rotate(double radians) { state_.transform = state_.transform * Transform2D::rotation(radians); }
void Canvas::transform_by(const Transform2D& transform) { state_.transform = state_.transform * transform; }

void Canvas::modulate_by(Color f) {
  Color& m = state_.modulate;
  m = {m.r * f.r, m.g * f.g, m.b * f.b, m.a * f.a};
}

void Canvas::clip_to(Rect local) {
  // A rotated rectangle clips to its bounding box.
  Rect device = state_.transform.bounds(local);
  // The clip is held in target units, so later transforms do not move it, and intersecting means a
  // nested clip can only shrink it.
  if (state_.clip) device = state_.clip->intersection(device);
  state_.clip = device;
}

Canvas::State Canvas::swap_state(State fresh) { return std::exchange(state_, std::move(fresh)); }

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, double width, bool antialiased) {
  const std::array<Vec2, 2> points = {from, to};
  draw_polyline(points, color, width, false, antialiased);
}

void Canvas::outline_rect(Rect r, Color color, double width) {
  const std::array<Vec2, 4> points = {r.position(), Vec2{r.x + r.w, r.y}, r.end(), Vec2{r.x, r.y + r.h}};
  draw_polyline(points, color, width, true, false);
}

void Canvas::draw_circle(Vec2 center, double radius, Color color, double width, bool antialiased) {
  // 65 points give 64 segments, because the last point falls on the first.
  draw_arc(center, radius, 0.0, 2.0 * std::numbers::pi, 65, color, width, antialiased);
}

std::vector<Vec2> Canvas::rounded_rect_points(Rect r, double radius, int steps) {
  // `std::clamp` needs an upper bound of at least 0, so the sides must not be negative; the
  // callers below check the area first.
  radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2.0);
  steps = std::max(1, steps);
  const std::array<Vec2, 4> centres = {Vec2{r.x + r.w - radius, r.y + radius},
                                       Vec2{r.x + r.w - radius, r.y + r.h - radius},
                                       Vec2{r.x + radius, r.y + r.h - radius}, Vec2{r.x + radius, r.y + radius}};
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(4 * (steps + 1)));
  for (size_t corner = 0; corner < 4; ++corner) {
    // Each corner turns a quarter, starting from straight up (-pi/2) at the top right.
    for (int k = 0; k <= steps; ++k) {
      // Corner 0 at step 3 of 6 gives (0 - 1 + 0.5) * pi/2 = -pi/4, halfway between up and right.
      const double angle = (static_cast<double>(corner) - 1.0 + static_cast<double>(k) / steps) * std::numbers::pi / 2.0;
      points.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
  }
  return points;
}

void Canvas::fill_rounded_rect(Rect rect, double radius, Color color) {
  if (!rect.has_area()) return;
  const std::vector<Vec2> points = rounded_rect_points(rect, radius);
  fill_polygon(points, color);
}

void Canvas::outline_rounded_rect(Rect rect, double radius, Color color, double width) {
  if (!rect.has_area()) return;
  const std::vector<Vec2> points = rounded_rect_points(rect, radius);
  draw_polyline(points, color, width, true, true);
}
