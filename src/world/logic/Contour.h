#pragma once
// The outline that cuts the traveler's figure out of the reference portrait `assets/art/ui_traveler_reference.png`:
// the picture's design size, the figure's rectangle in it and one simple polygon in that rectangle's pixels,
// counter-clockwise on screen. The polygon is traced once from the traveler's silhouette (`TravelerShape`), the
// same shape the asset tool paints, so outline and picture match. Also the fitted, textured mesh that paints the
// figure into any rectangle. Pure geometry; `Traveler` draws the mesh.

#include <array>
#include <span>
#include <vector>

#include "base/Vec2.h"
#include "world/logic/SheetRecord.h"

// The figure fitted into a rectangle: screen points, texture coordinates in the whole picture (0..1) and triangles.
struct ContourMesh {
  std::vector<Vec2> points;
  std::vector<Vec2> uv;
  std::vector<std::array<int, 3>> triangles;
};

class Contour {
 public:
  static constexpr SheetSize SOURCE_SIZE = {1774, 887};
  static constexpr Rect REGION = {150, 96, 480, 532};

  // The outlines in `REGION`-local pixels (one).
  static std::span<const std::vector<Vec2>> polygons();
  // The triangles of each outline (index triples into its points), cut once.
  static std::span<const std::vector<std::array<int, 3>>> triangles();
  // The drawn rectangle of the figure fitted into `rect`: aspect kept, centred.
  static Rect fit(const Rect& rect);
  // The figure's mesh fitted into `rect` (all outlines joined).
  static ContourMesh mesh(const Rect& rect);
};
