#pragma once
// The pseudo-depth of the ground plane: the world is seen from above at a slant, so world y is squashed by 0.72
// when drawn. The view is 360 drawing units high (500 world pixels of ground) and 360 x aspect wide; the shell
// sets `view_size` at every layout, and the run and the drawing read the visible half size in world units.

#include "run/Vec2.h"

class Depth {
 public:
  static constexpr double SQUASH = 0.72;

  // The view in drawing units: (360 x the window's width / height, 360). Set by the shell at every layout.
  static inline Vec2 view_size{640.0, 360.0};

  // World offset to drawing offset.
  static constexpr Vec2 project(Vec2 p) { return {p.x, p.y * SQUASH}; }
  // Drawing offset back to world offset.
  static constexpr Vec2 unproject(Vec2 p) { return {p.x, p.y / SQUASH}; }
  // Half of the visible view in world units: (width / 2, height / 2 / 0.72).
  static Vec2 half_world_view() { return {view_size.x / 2.0, view_size.y / 2.0 / SQUASH}; }
};
