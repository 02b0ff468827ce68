#pragma once
// The root drawing object of the battlefield. The root makes it once with the run and the art catalogue and keeps
// it for the life of the game; it draws the run, in view units (360 high, 360 x aspect wide), into the offscreen
// view that the root shows over the whole window. World points are projected by the depth rule and shifted so
// that the camera sits at the centre of the view, plus this frame's shake.
//
// It owns the floor layer and the sprite layer and draws, bottom to top: the floor; the traveler's faint light and
// the well's puddles; its own ground pass (marks on the ground under every figure); every shadow and proximity
// ring; the y-sorted bodies of enemies, the traveler and the map's props; the overlay pass (marks above every
// figure); and, while the run shows a side room, only that room's board. Each pass is a fixed sequence of steps;
// the painters of fields, effects, warnings, events and marks fill their steps.
//
// It reads the run through `const Run&` every frame and writes nothing into it; any randomness a painter wants
// for looks comes from a generator of its own, never from the run's.

#include <memory>
#include <vector>

#include "base/Vec2.h"
#include "world/ActorHost.h"
#include "world/Actors.h"
#include "world/TerrainLayer.h"

class Art;
class Canvas;
class Run;

class World : public ActorHost {
 public:
  static constexpr Color ORANGE = Color::hex("f9a078");  // edge arrows of bolts, hurt direction, event rifts
  static constexpr Color CYAN = Color::hex("7fe7dc");    // the dodge arc
  static constexpr Color TITLE_FILL = Color::hex("172731");

  World(const Run& game, Art& art);

  // The per-frame callback, run by the root only in "play": the stage light eases toward the stage, then a sync.
  void frame(double delta);
  // Brings the view up to the run: shake, camera kicks, the devour targets, what is shown, the floor's shading
  // and the sprite layer. Also called once at every state change and layout (with 1/60 s).
  void sync_visuals(double delta = 1.0 / 60.0);
  // Draws every layer in order onto a canvas in view units.
  void draw(Canvas& canvas);

  // The view point of a world point: projected from the drawn camera, plus half the view and the shake.
  Vec2 screen(Vec2 point) const;
  // The current view size (`VIEW`).
  Vec2 view() const override { return view_size; }

  // The traveler, drawn by the sprite layer's hero sprite on a canvas whose origin is the traveler's foot.
  void paint_hero(Canvas& canvas) override;
  // One of the traveler's arrows, drawn by the sprite layer's arrow sprite with its point at the canvas's origin.
  void paint_player_bolt(Canvas& canvas, const PlayerBolt& bolt) override;
  // A shadow lamp and a lamp shot, drawn by the sprite layer with their ground point at the canvas's origin.
  void paint_lamp(Canvas& canvas, const Lamp& lamp, int index) override;
  void paint_lamp_bolt(Canvas& canvas, const LampBolt& shot) override;
  // The traveler's weapon and its trails on that canvas.
  void paint_weapon(Canvas& canvas);
  // The ground pass and the overlay pass, in view units.
  void paint_ground(Canvas& canvas);
  void paint_overlay(Canvas& canvas);

  const Run& game;
  Art& art;
  Vec2 view_size{640.0, 360.0};  // set by the root at every layout, together with the offscreen picture
  Vec2 offset;                   // this frame's shake, view units
  bool debug_shapes = false;     // the root's metrics display (F3 in debug builds)
  std::vector<int> ready_ids;    // units a devour would take now
  double stage_light = 0.0;      // eases toward the stage index; lights the floor as stages advance
  // Where a side room's board shows the traveler, in UI units: written with the board, read by the input router
  // (through the root) for pointer aiming.
  Vec2 room_player;

  TerrainLayer terrain;
  Actors actors;
  bool floor_visible = false;
  bool overlay_visible = false;
  bool side_visible = false;

 private:
  // The steps of the ground pass that belong to the world's painters, in their order.
  void ground_marks(Canvas& canvas);
  void stage_glow(Canvas& canvas);
  void traveler_ground(Canvas& canvas);
  void debug_marks(Canvas& canvas);
};
