#pragma once
// The root drawing object of the battlefield: it reads the run every frame and draws it, in view units (360 high,
// the camera at the centre), into the offscreen view that the root shows over the window. Made once by the root
// with the run and the art catalogue; it only reads the run, so drawing can never change it or draw from its
// generator. This form draws the plain ground; the layers and painters come with the
// world's own work.

#include <vector>

#include "base/Vec2.h"

class Art;
class Canvas;
class Run;

class World {
 public:
  World(const Run& game, Art& art);

  // The per-frame sync with the run (also called once at every state change and layout).
  void sync_visuals(double delta = 1.0 / 60.0);
  // Draws the view; the canvas is in view units.
  void draw(Canvas& canvas);

  const Run& game;
  Art& art;
  Vec2 view_size{640.0, 360.0};  // the view in drawing units, set by the root at every layout
  Vec2 offset;  // this frame's shake offset, view units
  bool debug_shapes = false;
  std::vector<int> ready_ids;
  double stage_light = 0.0;
};
