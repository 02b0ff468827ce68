#pragma once
// The application: SDL, the window and its renderer, the canvas, the loader, and the frame loop that drives the
// current scene. Each frame it turns SDL's events into input and lifecycle callbacks, runs the 60 Hz fixed steps
// (at most four per frame), runs due timers, calls `frame` and `draw`, presents, and waits out the frame cap.
// Touches never pose as the mouse nor the mouse as touches; fingers get small touch indices, and every held touch
// is cancelled when the system takes the touches (focus loss, the pointer leaving the window, a suspend). A
// minimised or hidden window is suspended like a phone sent to the background: nothing steps or draws until it
// is back. A reset render device has its loaded pictures made again. `main` makes one, opens it, and runs the
// first scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/FixedStep.h"
#include "platform/Host.h"
#include "platform/TouchIndex.h"
#include "base/Vec2.h"

struct SDL_Window;
union SDL_Event;
class SdlCanvas;
class SdlDisplay;
class ThreadedLoader;
struct InputEvent;

struct AppConfig {
  std::string title = "影灯";
  int width = 1280;
  int height = 720;
  std::vector<std::string> arguments;
  std::string asset_root;  // the folder holding assets/ (ending in '/'); empty: beside the executable
};

class App : public Host {
 public:
  App();
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts SDL and opens the window; false with a one-line reason when there is no display to open it on.
  bool open(const AppConfig& config, std::string& error);
  // Runs the frame loop with a first scene until quit; the program's exit status.
  int run(std::unique_ptr<Scene> first);

  Display& display() override;
  Clock& clock() override { return clock_; }
  Loader& loader() override;
  SDL_Renderer* renderer() override { return renderer_; }
  void set_frame_cap(int fps) override;
  int frame_cap() const override { return frame_cap_; }
  double step_fraction() const override { return steps_.fraction(); }
  uint64_t frames_drawn() const override { return frames_drawn_; }
  void after(double seconds, std::function<void()> callback) override;
  void quit() override { running_ = false; }
  void replace_scene(std::unique_ptr<Scene> scene) override { next_scene_ = std::move(scene); }
  bool fullscreen() const override;
  void set_fullscreen(bool fullscreen) override;
  void set_text_input(bool active) override;
  std::unique_ptr<Voice> make_voice() override;
  std::string user_data_dir() override;

 private:
  void dispatch(const SDL_Event& event);
  void deliver(const InputEvent& event);
  // Every touch still held ends as cancelled, where it was last seen, and the touch indices start over.
  void cancel_touches();
  // The program is suspended (or back): told once to the scene however many ways the system says it.
  void suspend();
  void resume();
  void run_timers();
  Vec2 to_pixels(double x, double y) const;

  struct Timer {
    double due;
    std::function<void()> callback;
  };

  SteadyClock clock_;
  FixedStep steps_;
  TouchIndex touches_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<ThreadedLoader> loader_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> next_scene_;
  std::vector<Timer> timers_;
  int frame_cap_ = 60;
  uint64_t frames_drawn_ = 0;
  bool running_ = false;
  bool suspended_ = false;  // in the background, minimised or hidden: no steps, no drawing
  bool sdl_started_ = false;
};
