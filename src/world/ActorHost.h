#pragma once
// What the sprite layer asks of the view it stands in: the view's size, for culling, and the painter of the
// traveler, which the layer's hero sprite calls on a canvas whose origin is the traveler's foot. The world view is
// the one host; tests may give another.

#include "base/Vec2.h"

class Canvas;
struct Lamp;
struct LampBolt;
struct PlayerBolt;

class ActorHost {
 public:
  virtual ~ActorHost() = default;
  // The view's size in view units.
  virtual Vec2 view() const = 0;
  // Draws the traveler with its foot at the canvas's origin.
  virtual void paint_hero(Canvas& canvas) = 0;
  // Draws one of the traveler's arrows with its point at the canvas's origin (a host without arrows draws none).
  virtual void paint_player_bolt(Canvas& canvas, const PlayerBolt& bolt) {
    (void)canvas;
    (void)bolt;
  }
  // Draws the `index`th shadow lamp, and one lamp shot, with their ground point at the canvas's origin.
  virtual void paint_lamp(Canvas& canvas, const Lamp& lamp, int index) {
    (void)canvas;
    (void)lamp;
    (void)index;
  }
  virtual void paint_lamp_bolt(Canvas& canvas, const LampBolt& shot) {
    (void)canvas;
    (void)shot;
  }
};
