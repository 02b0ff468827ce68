#pragma once
// The pseudo-depth of the ground plane: the world is simulated flat but drawn as ground seen at a slant, so every
// world offset is drawn with its vertical part squashed to 0.72. The view is 360 drawing units high (500 world
// pixels of ground) and 360 x aspect wide; the shell measures it at every layout and hands it to the run in every
// step's command, and the run reads the visible half size in world units for its camera clamp and its spawning.
// The projection has no translation: callers project offsets and add the screen centre.

#include <algorithm>
#include <cmath>

#include "base/Vec2.h"

class Depth {
 public:
  static constexpr double GROUND_Y = 0.72;     // factor of vertical world offsets when drawn
  static constexpr double HAND_HEIGHT = 12.0;  // drawing units above the ground of hands, weapon paths, floaters
  static constexpr double BOLT_HEIGHT = 9.0;   // drawing units above the ground of enemy bolts

  // World offset to drawing offset.
  static constexpr Vec2 project(Vec2 p) { return {p.x, p.y * GROUND_Y}; }
  // Drawing offset back to world offset.
  static constexpr Vec2 unproject(Vec2 p) { return {p.x, p.y / GROUND_Y}; }
  // Half of a view of `view_size` drawing units, in world units: (width / 2, height / 2 / 0.72).
  static constexpr Vec2 half_world_view(Vec2 view_size) { return {view_size.x / 2.0, view_size.y / 2.0 / GROUND_Y}; }
  // Segments of a ground ring of a radius: ceiling(0.9 x radius), clamped to 24..64.
  static int ring_segments(double radius) {
    const double n = std::ceil(0.9 * radius);
    return static_cast<int>(std::clamp(std::isfinite(n) ? n : 24.0, 24.0, 64.0));
  }
};
