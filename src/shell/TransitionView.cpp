#include "shell/TransitionView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "run/Run.h"

namespace {

// The ink's colour: the deep blue-black of the lampless night.
constexpr Color kInk{0.03, 0.045, 0.07, 1.0};
constexpr int kSegments = 96;

}  // namespace

bool TransitionView::visible() const { return game.area_mode == AreaMode::transition; }

void TransitionView::draw(Canvas& canvas, Vec2 size) const {
  if (!visible() || !(size.x > 0.0) || !(size.y > 0.0)) return;
  const double closure = std::clamp(game.transition_amount, 0.0, 1.0);
  if (closure <= 0.0) return;
  if (closure >= 1.0) {
    canvas.fill_rect(Rect::from({}, size), kInk);
    return;
  }
  // The hole's radius runs from past the window's corners (open) to below zero (closed); the soft edge is a
  // tenth of the window's height, so the picture darkens before the hole reaches it.
  const Vec2 center = size / 2.0;
  const double reach = center.length();
  const double soft = 0.1 * size.y;
  const double inner = (1.0 - closure) * (reach + soft) - soft;
  const double outer = reach * 1.5 + soft;
  const double radii[3] = {std::max(0.0, inner), std::max(0.0, inner + soft), outer};
  const double alphas[3] = {inner >= 0.0 ? 0.0 : -inner / soft, 1.0, 1.0};

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  vertices.reserve(3 * kSegments);
  for (int ring = 0; ring < 3; ++ring) {
    for (int i = 0; i < kSegments; ++i) {
      const Vec2 p = center + Vec2::from_angle(2.0 * std::numbers::pi * i / kSegments) * radii[ring];
      vertices.push_back({p, {kInk.r, kInk.g, kInk.b, alphas[ring]}, {}});
    }
  }
  for (uint32_t ring = 0; ring < 2; ++ring) {
    for (uint32_t i = 0; i < kSegments; ++i) {
      const uint32_t j = (i + 1) % kSegments;
      const uint32_t a = ring * kSegments + i, b = ring * kSegments + j;
      const uint32_t c = (ring + 1) * kSegments + j, d = (ring + 1) * kSegments + i;
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
  canvas.save();
  canvas.clip_to(Rect::from({}, size));
  canvas.draw_mesh(vertices, indices);
  canvas.restore();
}
