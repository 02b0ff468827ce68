#include "world/TerrainLayer.h"

#include <algorithm>
#include <cmath>

#include "world/Art.h"

Color TerrainLayer::shade(Vec2 uv, Vec2 focus_uv, double stage_mix) {
  // Far ground (the top of the picture) lies in the dusk; the rim of the arena fades into it too.
  const double depth = 0.8 + 0.14 * std::clamp(uv.y, 0.0, 1.0);
  const Vec2 from_middle = {uv.x - 0.5, uv.y - 0.5};
  const double rim = 1.0 - 0.16 * std::clamp(from_middle.length_squared() * 2.0, 0.0, 1.0);
  // The traveler's lamp: a soft pool about a sixth of the arena wide. Measured in arena units, squashed like the
  // ground (the arena is 4:3).
  const Vec2 d = {(uv.x - focus_uv.x) * 4.0 / 3.0, (uv.y - focus_uv.y)};
  const double lamp = 0.12 * std::exp(-d.length_squared() / 0.018);
  const double light = std::min(1.0, depth * rim + lamp);
  // Later stages burn warmer: a little more red, a little less blue.
  const double warm = std::clamp(stage_mix, 0.0, 2.0) * 0.035;
  return {std::min(1.0, light * (1.0 + warm)), light, std::max(0.0, light * (1.0 - warm * 1.4)), 1.0};
}

void TerrainLayer::draw(Canvas& canvas, Art& art, std::string_view map_id, const Rect& rect) {
  const Picture floor = art.map_floor(map_id);
  if (!floor.valid()) return;
  const Vec2 texture = floor.texture->size();
  vertices_.clear();
  indices_.clear();
  for (int row = 0; row <= ROWS; ++row) {
    for (int column = 0; column <= COLUMNS; ++column) {
      const Vec2 uv = {static_cast<double>(column) / COLUMNS, static_cast<double>(row) / ROWS};
      const Vec2 at = {rect.x + rect.w * uv.x, rect.y + rect.h * uv.y};
      const Vec2 source = {(floor.region.x + floor.region.w * uv.x) / texture.x,
                           (floor.region.y + floor.region.h * uv.y) / texture.y};
      vertices_.push_back({at, shade(uv, focus_uv, stage_mix), source});
    }
  }
  const auto corner = [](int column, int row) { return static_cast<uint32_t>(row * (COLUMNS + 1) + column); };
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      const uint32_t a = corner(column, row);
      const uint32_t b = corner(column + 1, row);
      const uint32_t c = corner(column + 1, row + 1);
      const uint32_t d = corner(column, row + 1);
      indices_.insert(indices_.end(), {a, b, c, a, c, d});
    }
  }
  canvas.draw_mesh(vertices_, indices_, floor.texture);
}
