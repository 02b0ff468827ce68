#pragma once
// The application as its scenes see it: the display, the clock, the loader and the renderer, the frame cap, the
// interpolation fraction, one-shot timers, quitting, handing over to another scene, full screen, text input and
// the user data folder. `App` is the real host; tests drive scenes through a fake one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
class Clock;
class Display;
class Loader;
class Scene;
class Voice;

class Host {
 public:
  virtual ~Host() = default;

  virtual Display& display() = 0;
  virtual Clock& clock() = 0;
  virtual Loader& loader() = 0;
  // The renderer textures and offscreen views are made with; null when nothing is drawn.
  virtual SDL_Renderer* renderer() = 0;

  // Frames per second at most (30 or 60).
  virtual void set_frame_cap(int fps) = 0;
  virtual int frame_cap() const = 0;
  // The fraction of the fixed step elapsed at this frame (0 up to just under 1).
  virtual double step_fraction() const = 0;
  // Frames drawn since the start.
  virtual uint64_t frames_drawn() const = 0;

  // Calls `callback` once, at the first frame at least `seconds` from now.
  virtual void after(double seconds, std::function<void()> callback) = 0;
  // Ends the program after the current frame.
  virtual void quit() = 0;
  // Makes `scene` the current scene after the current frame; the old one is destroyed then.
  virtual void replace_scene(std::unique_ptr<Scene> scene) = 0;

  virtual bool fullscreen() const = 0;
  virtual void set_fullscreen(bool fullscreen) = 0;
  // Starts or stops text input (and the on-screen keyboard): on only while a text field has the focus, so an
  // input method never takes the movement keys.
  virtual void set_text_input(bool active) = 0;
  // A one-voice sound player.
  virtual std::unique_ptr<Voice> make_voice() = 0;
  // The folder the profile lives in (made when missing); empty when the system gives none.
  virtual std::string user_data_dir() = 0;
};
