#pragma once
// Turns a map's obstacle capsules into the ruin props that dress it: wall pieces along each wall (tall pieces of
// their own sheet along mostly vertical walls), a cap at each end, a pillar for each round centre piece, three
// corner pieces outside the arena's edges, and the well's puddles, which lie under the ground marks. Each map has
// its own row of the prop sheet; a map without a row of its own uses the courtyard's. Stateless and pure.

#include <span>
#include <string_view>
#include <vector>

#include "world/logic/MapArtItem.h"

struct Obstacle;

class MapArtLayout {
 public:
  // Every prop of a map, in order: per obstacle its pillar, or its wall pieces and then its two end caps; then
  // the corner pieces; then (on the well) the puddles.
  static std::vector<MapArtItem> items(std::string_view map_id, std::span<const Obstacle> obstacles);
  // One upright prop at depth 0.
  static MapArtItem prop(int index, Vec2 point, Vec2 dimensions, std::string_view key = MapArtItem::PROPS);
  // The sheet row of a map: courtyard 0, corridor 1, well 2, any other 0.
  static int row(std::string_view map_id);
};
