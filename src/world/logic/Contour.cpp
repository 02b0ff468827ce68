/*
 * Turns the traveler's silhouette into a pixel mask, walks the mask's border into one polygon and
 * cuts that into triangles. The result is built on first use and kept for the rest of the program,
 * so the costly sampling of every pixel happens once. The polygon and triangle views read that
 * stored result, and the mesh maps the same points twice, into the target rectangle and into
 * texture coordinates.
 */
#include "world/logic/Contour.h"

#include <algorithm>
#include <deque>
#include <map>

#include "base/PolygonMath.h"
#include "world/logic/TravelerShape.h"

namespace {

// Must stay equal to the width and height of REGION, since the mesh divides the traced points by
// REGION's size.
constexpr int W = 480;
constexpr int H = 532;

// The silhouette sampled at pixel centres, cleaned into one region without holes and without pixels that meet
// only at a corner, so that its boundary is one simple staircase.
std::vector<char> silhouette_mask() {
  std::vector<char> mask(static_cast<size_t>(W * H), 0);
  // Row by row storage: pixel (3, 2) is entry 2 * 480 + 3 = 963.
  const auto at = [&](int x, int y) -> char& { return mask[static_cast<size_t>(y * W + x)]; };
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) at(x, y) = TravelerShape::inside({x + 0.5, y + 0.5}) ? 1 : 0;
  }
  for (bool changed = true; changed;) {
    changed = false;
    // Fill holes: whatever the outside cannot reach through empty pixels belongs to the figure.
    std::vector<char> outside(mask.size(), 0);
    std::deque<int> queue;
    // Marks a pixel at the moment it is queued, so none is queued twice, and passes over filled
    // pixels, so the flood stops at the figure.
    const auto seed = [&](int x, int y) {
      const auto i = static_cast<size_t>(y * W + x);
      if (!mask[i] && !outside[i]) {
        outside[i] = 1;
        queue.push_back(y * W + x);
      }
    };
    for (int x = 0; x < W; ++x) { seed(x, 0); seed(x, H - 1); }
    for (int y = 0; y < H; ++y) { seed(0, y); seed(W - 1, y); }
    while (!queue.empty()) {
      const int i = queue.front();
      queue.pop_front();
      const int x = i % W;
      const int y = i / W;
      // Only the four side neighbours are tried: an empty pixel that touches the outside just by a
      // corner counts as a hole.
      if (x > 0) seed(x - 1, y);
      if (x < W - 1) seed(x + 1, y);
      if (y > 0) seed(x, y - 1);
      if (y < H - 1) seed(x, y + 1);
    }
    for (size_t i = 0; i < mask.size(); ++i) {
      if (!mask[i] && !outside[i]) { mask[i] = 1; changed = true; }
    }
    // Corner-only contacts would pinch the outline into a repeated point: join them.
    for (int y = 0; y + 1 < H; ++y) {
      for (int x = 0; x + 1 < W; ++x) {
        const bool a = at(x, y), b = at(x + 1, y), c = at(x, y + 1), d = at(x + 1, y + 1);
        if ((a && d && !b && !c) || (b && c && !a && !d)) {
          at(x + 1, y) = 1;
          changed = true;
        }
      }
    }
  }
  return mask;
}

// The boundary of the mask along pixel edges, counter-clockwise on screen, without collinear points.
std::vector<Vec2> trace(const std::vector<char>& mask) {
  // Pixels beyond the picture count as empty, so a figure that touches the picture's edge still
  // gets a border there.
  const auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < W && y < H && mask[static_cast<size_t>(y * W + x)] != 0;
  };
  // Directed edges keyed by their start corner: interior on the left when walking with y downward.
  std::map<std::pair<int, int>, std::pair<int, int>> edges;
  // A lone pixel (2, 3) gives (3,3) to (2,3), (2,3) to (2,4), (2,4) to (3,4) and (3,4) to (3,3), a
  // closed loop. Each corner may start one edge only; at a corner-only contact two edges would
  // share a key and the later would replace the earlier.
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (!in(x, y)) continue;
      if (!in(x, y - 1)) edges[{x + 1, y}] = {x, y};
      if (!in(x - 1, y)) edges[{x, y}] = {x, y + 1};
      if (!in(x, y + 1)) edges[{x, y + 1}] = {x + 1, y + 1};
      if (!in(x + 1, y)) edges[{x + 1, y + 1}] = {x + 1, y};
    }
  }
  std::vector<Vec2> corners;
  if (edges.empty()) return corners;
  // The map's order makes this the leftmost corner, the topmost of those. Only the loop through it
  // is followed, so the mask has to be one piece.
  const auto start = edges.begin()->first;
  auto at = start;
  std::vector<std::pair<int, int>> walk;
  // The size test ends the walk even if it never comes back to its start.
  do {
    walk.push_back(at);
    at = edges[at];
  } while (at != start && walk.size() <= edges.size());
  const size_t n = walk.size();
  for (size_t i = 0; i < n; ++i) {
    const auto p = walk[(i + n - 1) % n];
    const auto c = walk[i];
    const auto q = walk[(i + 1) % n];
    // Zero means the three points lie on one line: (0,0), (1,0), (2,0) gives 0 and the middle
    // point is dropped, while (0,0), (1,0), (1,1) gives 1 and it stays.
    const int cross = (c.first - p.first) * (q.second - c.second) - (c.second - p.second) * (q.first - c.first);
    if (cross != 0) corners.push_back({static_cast<double>(c.first), static_cast<double>(c.second)});
  }
  return corners;
}

struct Outline {
  std::vector<std::vector<Vec2>> polygons;
  std::vector<std::vector<std::array<int, 3>>> triangles;
};

const Outline& outline() {
  static const Outline built = [] {
    Outline o;
    o.polygons.push_back(trace(silhouette_mask()));
    o.triangles.push_back(PolygonMath::triangulate(o.polygons.back()));
    return o;
  }();
  return built;
}

}  // namespace

std::span<const std::vector<Vec2>> Contour::polygons() { return outline().polygons; }
std::span<const std::vector<std::array<int, 3>>> Contour::triangles() { return outline().triangles; }

// The smaller scale wins so that nothing sticks out: a 960 by 532 rectangle at the origin gives
// min(2, 1) = 1, thus 480 by 532 starting at x = 240.
Rect Contour::fit(const Rect& rect) {
  const double scale = std::min(rect.w / REGION.w, rect.h / REGION.h);
  const double w = REGION.w * scale;
  const double h = REGION.h * scale;
  return {rect.x + (rect.w - w) / 2.0, rect.y + (rect.h - h) / 2.0, w, h};
}

ContourMesh Contour::mesh(const Rect& rect) {
  const Rect drawn = fit(rect);
  ContourMesh mesh;
  const auto polys = polygons();
  const auto tris = triangles();
  for (size_t k = 0; k < polys.size(); ++k) {
    // Triangle indices count from their own outline's first point, so they are shifted by the
    // points already in the joined mesh.
    const int base = static_cast<int>(mesh.points.size());
    for (const Vec2 p : polys[k]) {
      mesh.points.push_back({drawn.x + p.x / REGION.w * drawn.w, drawn.y + p.y / REGION.h * drawn.h});
      // Outline points are local to REGION, while texture coordinates span the whole picture,
      // hence the added origin: local (0, 0) becomes (150 / 1774, 96 / 887).
      mesh.uv.push_back({(p.x + REGION.x) / SOURCE_SIZE.w, (p.y + REGION.y) / SOURCE_SIZE.h});
    }
    for (const auto& t : tris[k]) mesh.triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
  }
  return mesh;
}
