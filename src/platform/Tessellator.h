#pragma once
// Turns the canvas's shapes into triangles in local units: rectangles, polygons, discs and rings with a soft
// edge, and polylines with mitred joins and an optional antialiasing fringe. The fringe is `feather` local units
// wide (one target pixel: the SDL canvas passes 1 / its scale) and fades to transparent. SDL-free.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Canvas.h"

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
};

class Tessellator {
 public:
  // How many segments make a full circle of a radius in target pixels look round.
  static int circle_segments(double device_radius);
  // Points of an arc, `count` of them (at least 2) from `start` to `end`.
  static std::vector<Vec2> arc_points(Vec2 center, double radius, double start, double end, int count);

  static void rect(Mesh& mesh, Rect rect, Color color);
  static void polygon(Mesh& mesh, std::span<const Vec2> points, Color color);
  static void disc(Mesh& mesh, Vec2 center, double radius, Color color, int segments, double feather);
  static void ring(Mesh& mesh, Vec2 center, double inner, double outer, Color color, int segments, double feather);
  // A feather of 0 draws hard edges.
  static void polyline(Mesh& mesh, std::span<const Vec2> points, Color color, double width, bool closed,
                       double feather);
};
