/*
 * Builds shapes by appending vertices and triangle indices to a caller's mesh, so one mesh can
 * gather several shapes. Discs and rings share a helper that joins concentric circles, while
 * polylines lay a row of vertices across each point and join neighbouring rows. Soft edges come
 * from vertices of zero alpha outside the solid part, with the renderer's interpolation making the
 * fade.
 */
#include "platform/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/PolygonMath.h"

namespace {

Color with_alpha(Color c, double alpha) { return {c.r, c.g, c.b, alpha}; }

uint32_t add(Mesh& mesh, Vec2 p, Color c) {
  mesh.vertices.push_back({p, c, {}});
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// The corners must run in order around the outline, since both triangles share the diagonal from a
// to c.
void quad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Concentric circles of (radius, alpha) joined into bands; a first radius of 0 makes a fan from the centre.
void bands(Mesh& mesh, Vec2 center, std::span<const std::pair<double, double>> rings, Color color, int segments) {
  // The mesh may already hold other shapes, so indices count from its current end.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  const auto n = static_cast<uint32_t>(segments);
  for (const auto& [radius, alpha] : rings) {
    for (uint32_t i = 0; i < n; ++i) {
      const double angle = 2.0 * std::numbers::pi * i / n;
      add(mesh, center + Vec2::from_angle(angle) * radius, with_alpha(color, alpha));
    }
  }
  for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (uint32_t i = 0; i < n; ++i) {
      // The last segment wraps to vertex 0 of the same circle, so no duplicate seam vertex is
      // needed.
      const uint32_t j = (i + 1) % n;
      quad(mesh, base + r * n + i, base + r * n + j, base + (r + 1) * n + j, base + (r + 1) * n + i);
    }
  }
}

}  // namespace

// The count grows with the square root of the radius: 25 pixels give 5 * 6 = 30 segments, anything
// up to 4 pixels gets the minimum of 12, and large circles stop at 160. Non-finite radii leave
// early because converting them to int is undefined.
int Tessellator::circle_segments(double device_radius) {
  if (!std::isfinite(device_radius)) return 12;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(0.0, device_radius)) * 6.0)), 12, 160);
}

std::vector<Vec2> Tessellator::arc_points(Vec2 center, double radius, double start, double end, int count) {
  // At least two points keep the divisor below from being zero. Both ends are included: 4 points
  // from 0 to 3 radians fall at 0, 1, 2 and 3.
  count = std::max(2, count);
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = start + (end - start) * i / (count - 1);
    points.push_back(center + Vec2::from_angle(t) * radius);
  }
  return points;
}

void Tessellator::rect(Mesh& mesh, Rect r, Color color) {
  const uint32_t a = add(mesh, r.position(), color);
  const uint32_t b = add(mesh, {r.x + r.w, r.y}, color);
  const uint32_t c = add(mesh, r.end(), color);
  const uint32_t d = add(mesh, {r.x, r.y + r.h}, color);
  quad(mesh, a, b, c, d);
}

void Tessellator::polygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vec2& p : points) add(mesh, p, color);
  // The triangulation numbers points from 0 within this polygon, so its indices are shifted to
  // where the points landed in the mesh.
  for (const auto& triangle : PolygonMath::triangulate(points)) {
    for (int index : triangle) mesh.indices.push_back(base + static_cast<uint32_t>(index));
  }
}

void Tessellator::disc(Mesh& mesh, Vec2 center, double radius, Color color, int segments, double feather) {
  if (!(radius > 0.0)) return;
  // The fade straddles the true edge: radius 10 with feather 1 is solid to 9.5 and transparent at
  // 10.5. A disc smaller than half the feather has a core of 0 and fades from its centre.
  const double core = std::max(0.0, radius - feather / 2.0);
  const uint32_t middle = add(mesh, center, color);
  // Taken after the centre vertex is added, so that it points at the first circle, which the
  // closing fan uses. Without a feather that single circle makes no bands and the fan is the whole
  // disc.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  const std::pair<double, double> rings[] = {{core, color.a}, {radius + feather / 2.0, 0.0}};
  bands(mesh, center, feather > 0.0 ? std::span(rings, 2) : std::span(rings, 1), color, segments);
  const auto n = static_cast<uint32_t>(segments);
  for (uint32_t i = 0; i < n; ++i) mesh.indices.insert(mesh.indices.end(), {middle, base + i, base + (i + 1) % n});
}

void Tessellator::ring(Mesh& mesh, Vec2 center, double inner, double outer, Color color, int segments,
                       double feather) {
  inner = std::max(0.0, inner);
  if (!(outer > inner)) return;
  // Caps the inset so the two solid circles meet in the middle instead of crossing: inner 10,
  // outer 10.4 and feather 1 give 0.2, putting both at 10.2.
  const double half = std::min(feather / 2.0, (outer - inner) / 2.0);
  if (feather > 0.0) {
    const std::pair<double, double> rings[] = {{std::max(0.0, inner - feather / 2.0), 0.0},
                                               {inner + half, color.a},
                                               {outer - half, color.a},
                                               {outer + feather / 2.0, 0.0}};
    bands(mesh, center, rings, color, segments);
  } else {
    const std::pair<double, double> rings[] = {{inner, color.a}, {outer, color.a}};
    bands(mesh, center, rings, color, segments);
  }
}

void Tessellator::polyline(Mesh& mesh, std::span<const Vec2> input, Color color, double width, bool closed,
                           double feather) {
  // Consecutive repeats carry no direction.
  std::vector<Vec2> points;
  points.reserve(input.size());
  for (const Vec2& p : input) {
    if (points.empty() || p.distance_squared_to(points.back()) > 1e-18) points.push_back(p);
  }
  // A closed outline that repeats its first point at the end would otherwise get a closing segment
  // of no length, and so no normal.
  if (closed && points.size() > 2 && points.front().distance_squared_to(points.back()) <= 1e-18) points.pop_back();
  if (points.size() < 2 || !(width > 0.0)) return;
  // Two distinct points cannot enclose anything, so they are drawn as an open line.
  closed = closed && points.size() > 2;
  const size_t n = points.size();
  const size_t segments = closed ? n : n - 1;

  std::vector<Vec2> normals(segments);
  for (size_t i = 0; i < segments; ++i) normals[i] = (points[(i + 1) % n] - points[i]).normalized().perpendicular();

  // Offsets across the line, inside to outside on each side, with their alphas. A line thinner than the fringe
  // keeps the fringe's width and fades in proportion instead.
  double alpha = color.a;
  double core = width / 2.0;
  double edge = core;
  if (feather > 0.0) {
    // With width 0.25 and feather 1, the alpha drops to a quarter and the line fades from its
    // centre to nothing at 1 on either side.
    if (width < feather) {
      alpha *= width / feather;
      core = 0.0;
      edge = feather;
    } else {
      core = width / 2.0 - feather / 2.0;
      edge = width / 2.0 + feather / 2.0;
    }
  }
  // Each point gets one vertex per entry. Width 3 with feather 1 gives offsets 2, 1, -1 and -2: a
  // solid middle between two fading strips.
  std::vector<std::pair<double, double>> across;
  if (feather > 0.0) across = {{edge, 0.0}, {core, alpha}, {-core, alpha}, {-edge, 0.0}};
  else across = {{core, alpha}, {-core, alpha}};
  const auto columns = static_cast<uint32_t>(across.size());

  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    Vec2 normal;
    double stretch = 1.0;
    const bool has_before = closed || i > 0;
    const bool has_after = closed || i + 1 < n;
    if (has_before && has_after) {
      const Vec2 before = normals[(i + segments - 1) % segments];
      const Vec2 after = normals[i % segments];
      // The join lies along the bisector of both normals, lengthened so the sides keep their
      // distance from the line. At a right angle the dot product is about 0.707, so the stretch is
      // about 1.414.
      normal = (before + after).normalized();
      // Where the line doubles straight back the two normals cancel, so the outgoing one is used,
      // with a stretch of 1.
      if (normal.length_squared() == 0.0) normal = after;
      // A mitre grows as the corner sharpens; past four widths it is cut short.
      stretch = 1.0 / std::max(0.25, normal.dot(after));
    } else {
      // An open end has one segment to follow: the first point takes the one after it, the last
      // the one before.
      normal = normals[has_after ? i : i - 1];
    }
    for (const auto& [offset, a] : across) add(mesh, points[i] + normal * (offset * stretch), with_alpha(color, a));
  }
  for (size_t s = 0; s < segments; ++s) {
    const uint32_t from = base + static_cast<uint32_t>(s) * columns;
    // The modulo matters for a closed line, whose last segment joins back to the first row.
    const uint32_t to = base + static_cast<uint32_t>((s + 1) % n) * columns;
    for (uint32_t k = 0; k + 1 < columns; ++k) quad(mesh, from + k, to + k, to + k + 1, from + k + 1);
  }
}
