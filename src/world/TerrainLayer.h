#pragma once
// The floor layer of the world view: the map's floor picture stretched once over the projected arena, shaded by
// the terrain-depth rule. The floor darkens toward the far (upper) edge and toward the arena's rim, a soft lamp
// light follows the traveler (`focus_uv`, the traveler's place as a fraction of the arena), and the ground warms
// as the stages advance (`stage_mix`, the eased stage index 0 to 2). The shading is a vertex-coloured grid over the
// picture, the stand-in for a shader. The world view owns it and sets its parameters at every sync.

#include <string_view>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Vec2.h"
#include "platform/Canvas.h"

class Art;

class TerrainLayer {
 public:
  // Columns and rows of the shading grid.
  static constexpr int COLUMNS = 16;
  static constexpr int ROWS = 12;

  // The colour the floor is multiplied by at a point of the arena (u, v in 0..1), every component at most 1.
  static Color shade(Vec2 uv, Vec2 focus_uv, double stage_mix);
  // Draws the floor of a map into a rectangle of view units.
  void draw(Canvas& canvas, Art& art, std::string_view map_id, const Rect& rect);

  Vec2 focus_uv{0.5, 0.5};
  double stage_mix = 0.0;
  bool visible = false;

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};
