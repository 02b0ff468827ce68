#include "world/logic/MapArtLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/Obstacle.h"

namespace {

// One map's regions and heights: its wall piece, its tall piece (of the vertical sheet), its pillar, end cap and
// corner piece, and the heights that differ between maps.
struct PropRow {
  int wall;
  int tall;
  int pillar;
  int cap;
  int corner;
  double wall_height;
  double pillar_height;
  double cap_height;
};

constexpr std::array<PropRow, 3> ROWS = {{
    {0, 0, 5, 3, 2, 42.0, 66.0, 45.0},      // courtyard
    {6, 1, 11, 9, 10, 52.0, 66.0, 57.0},    // corridor
    {12, 2, 15, 14, 14, 42.0, 55.0, 45.0},  // well
}};

constexpr std::array<Vec2, 3> CORNERS = {Vec2{-20.0, 180.0}, Vec2{1300.0, 755.0}, Vec2{-20.0, 850.0}};
constexpr Vec2 CORNER_SIZE{78.0, 96.0};
constexpr std::array<Vec2, 3> PUDDLES = {Vec2{565.0, 510.0}, Vec2{715.0, 445.0}, Vec2{450.0, 560.0}};
constexpr int PUDDLE = 16;
constexpr Vec2 PUDDLE_SIZE{72.0, 21.0};
// Props stand a little below their wall's line, where its foot shows.
constexpr Vec2 FOOT_DROP{0.0, 8.0};

}  // namespace

int MapArtLayout::row(std::string_view map_id) {
  if (map_id == "corridor") return 1;
  if (map_id == "well") return 2;
  return 0;
}

MapArtItem MapArtLayout::prop(int index, Vec2 point, Vec2 dimensions, std::string_view key) {
  return {index, point, dimensions, key, 0};
}

std::vector<MapArtItem> MapArtLayout::items(std::string_view map_id, std::span<const Obstacle> obstacles) {
  const PropRow& r = ROWS[static_cast<size_t>(row(map_id))];
  std::vector<MapArtItem> out;
  for (const Obstacle& o : obstacles) {
    const double length = o.a.distance_to(o.b);
    if (length < 1.0) {
      out.push_back(prop(r.pillar, o.pos, {2.15 * o.radius, r.pillar_height}));
      continue;
    }
    const bool vertical = std::fabs(o.b.y - o.a.y) > std::fabs(o.b.x - o.a.x);
    if (vertical) {
      // Tall pieces end at the segment's far end, so the last one stands on `b`.
      const int n = std::max(1, static_cast<int>(std::ceil(length / 70.0)));
      for (int i = 0; i < n; ++i) {
        const Vec2 at = o.a.lerp(o.b, (i + 1.0) / n) + FOOT_DROP;
        out.push_back(prop(r.tall, at, {2.0 * o.radius + 5.0, length / n * 0.72 + 40.0}, MapArtItem::VERTICAL));
      }
    } else {
      // Horizontal pieces are centred in their share of the wall.
      const int n = std::max(1, static_cast<int>(std::ceil(length / 72.0)));
      for (int i = 0; i < n; ++i) {
        const Vec2 at = o.a.lerp(o.b, (i + 0.5) / n) + FOOT_DROP;
        out.push_back(prop(r.wall, at, {length / n + 5.0, r.wall_height}));
      }
    }
    out.push_back(prop(r.cap, o.a + FOOT_DROP, {2.2 * o.radius, r.cap_height}));
    out.push_back(prop(r.cap, o.b + FOOT_DROP, {2.2 * o.radius, r.cap_height}));
  }
  for (const Vec2 corner : CORNERS) out.push_back(prop(r.corner, corner, CORNER_SIZE));
  if (map_id == "well") {
    for (const Vec2 puddle : PUDDLES) {
      MapArtItem item = prop(PUDDLE, puddle, PUDDLE_SIZE);
      item.z = -2;
      out.push_back(item);
    }
  }
  return out;
}
