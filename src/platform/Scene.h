#pragma once
// What the application drives each frame: the current scene (first the splash, then the game's root). The
// application calls `enter` once for the first scene; a scene that makes another enters it itself before handing
// over. Callbacks run on the main thread in this order per frame: input and lifecycle events as they arrive, the
// fixed steps, `frame`, then `draw`.

#include "platform/InputEvent.h"

class Canvas;

// The application's lifecycle notifications.
enum class Lifecycle {
  focus_lost,  // the window lost the keyboard focus
  paused,      // the system suspends the program (a phone's home button)
  resumed,     // back from `paused`
  back,        // a phone's back button
  close,       // the window's close button, or the system asks the program to quit
};

class Scene {
 public:
  virtual ~Scene() = default;

  virtual void enter() {}
  // One fixed simulation step of `delta` seconds.
  virtual void physics_step(double delta) { (void)delta; }
  // One drawn frame, `delta` seconds after the last.
  virtual void frame(double delta) { (void)delta; }
  virtual void draw(Canvas& canvas) { (void)canvas; }
  // An input event; true when it was handled.
  virtual bool input(const InputEvent& event) {
    (void)event;
    return false;
  }
  virtual void lifecycle(Lifecycle event) { (void)event; }
  // The window's size changed.
  virtual void resized() {}
  // The renderer lost the contents of its render targets (offscreen views must be remade).
  virtual void render_targets_reset() {}
};
