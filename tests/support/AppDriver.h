#pragma once
// Plays the real game in the real application loop as a player would: the platform's `App` opens its window on
// SDL's dummy video driver with the software renderer (and the dummy audio driver), runs the splash and hands over
// to the game's root as the program does, and a script of steps feeds it synthetic key, mouse and finger events
// through SDL's own event queue. Each step waits (drawn frame by drawn frame) until the game shows what the step
// expects, then acts; a step may take a screenshot of the frame just drawn into a folder of the build. The driver
// reads the game (its root and run) to know when a step is due and to check the screenshots' regions, and
// changes it only through those events.
//
// Minutes of play fit in seconds with a time-lapse: each fixed step of the application runs the game's own fixed
// step `time_lapse` times (the same 60 Hz step, the same command path from the events; only more of them per
// drawn frame), so a stage's schedule plays out at that multiple of the wall clock.
//
// It sits between the application and its scenes: the scenes are given a host that is the application in every
// way but one (handing over to the next scene swaps the scene the driver holds), and the driver's own scene runs
// the current scene's callbacks and then the script.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Asset.h"
#include "platform/Canvas.h"
#include "platform/Loader.h"
#include "platform/Scene.h"
#include "platform/SdlCanvas.h"
#include "platform/Voice.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "shell/logic/StartupLoadList.h"

class AppDriver {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;  // shown yet? (checked once per drawn frame)
    std::function<void()> act;    // runs once, the frame it is ready
    int timeout_frames = 600;
  };

  // The window's size; the profile lives in a fresh folder under `data_home` (never the user's own).
  AppDriver(int width, int height, const std::string& asset_root, const std::filesystem::path& data_home,
            std::vector<std::string> arguments = {})
      : host_(*this) {
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    config_.width = width;
    config_.height = height;
    config_.asset_root = asset_root;
    config_.arguments = std::move(arguments);
  }

  // Opens the window; false (with the reason) when no window can be opened here.
  bool open(std::string& error) { return app_.open(config_, error); }

  // Runs the splash and the game through every step; false when a step's moment never came (`failure` says
  // which) or the game ended first.
  bool run(std::vector<Step> steps) {
    steps_ = std::move(steps);
    auto scene = std::make_shared<Asset>();
    scene->kind = AssetKind::scene;
    scene->scene = [this] { return std::make_unique<Main>(host_); };
    app_.loader().add_builtin(std::string(StartupLoadList::MAIN_SCENE), scene);
    current_ = std::make_unique<Startup>(host_, StartupLoadList::sheet_keys());
    app_.run(std::make_unique<Stage>(*this));
    return failure.empty() && next_ >= steps_.size();
  }

  // --- What a step may use -------------------------------------------------------------------------------------
  // The game's root once the splash has handed over, else null.
  Main* game() const { return dynamic_cast<Main*>(current_.get()); }
  // Events into SDL's queue, read by the application at its next frame, in window coordinates.
  static void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void tap_key(SDL_Scancode code) {
    key(code, true);
    key(code, false);
  }
  static void mouse(Vec2 at, bool down) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<int>(at.x);
    motion.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&motion);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
  }
  static void click(Vec2 at) {
    mouse(at, true);
    mouse(at, false);
  }
  // A finger (0..1 of the window each way) going down, moving or lifting.
  static void finger(SDL_FingerID id, Vec2 fraction, uint32_t type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(fraction.x);
    e.tfinger.y = static_cast<float>(fraction.y);
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
  }
  static void close() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  // The frame just drawn, as pixels, and written as a picture.
  SDL_Surface* read_frame() {
    SDL_Renderer* renderer = app_.renderer();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (frame_ == nullptr || frame_->w != w || frame_->h != h) {
      if (frame_ != nullptr) SDL_FreeSurface(frame_);
      frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame_->pixels, frame_->pitch);
    return frame_;
  }
  void screenshot(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    IMG_SavePNG(read_frame(), file.c_str());
  }
  // The pixel at (x, y) of the last `read_frame`, components 0..1.
  Color pixel(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(frame_->pixels) + static_cast<size_t>(y) * frame_->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, 1.0};
  }
  int frame_width() const { return frame_ != nullptr ? frame_->w : 0; }
  int frame_height() const { return frame_ != nullptr ? frame_->h : 0; }

  ~AppDriver() {
    if (frame_ != nullptr) SDL_FreeSurface(frame_);
  }

  std::string failure;
  int frames = 0;
  int time_lapse = 1;  // the game's fixed steps per fixed step of the application

 private:
  // The host the scenes see: the application, except that handing over swaps the driver's current scene.
  class ScenesHost : public Host {
   public:
    explicit ScenesHost(AppDriver& driver) : d_(driver) {}
    Display& display() override { return d_.app_.display(); }
    Clock& clock() override { return d_.app_.clock(); }
    Loader& loader() override { return d_.app_.loader(); }
    SDL_Renderer* renderer() override { return d_.app_.renderer(); }
    void set_frame_cap(int fps) override { d_.app_.set_frame_cap(fps); }
    int frame_cap() const override { return d_.app_.frame_cap(); }
    double step_fraction() const override { return d_.app_.step_fraction(); }
    uint64_t frames_drawn() const override { return d_.app_.frames_drawn(); }
    void after(double seconds, std::function<void()> callback) override { d_.app_.after(seconds, std::move(callback)); }
    void quit() override { d_.app_.quit(); }
    void replace_scene(std::unique_ptr<Scene> scene) override { d_.pending_ = std::move(scene); }
    bool fullscreen() const override { return d_.app_.fullscreen(); }
    void set_fullscreen(bool value) override { d_.app_.set_fullscreen(value); }
    void set_text_input(bool active) override { d_.app_.set_text_input(active); }
    std::unique_ptr<Voice> make_voice() override { return d_.app_.make_voice(); }
    std::string user_data_dir() override { return d_.app_.user_data_dir(); }

   private:
    AppDriver& d_;
  };

  // The application's scene: the current scene's callbacks, then the script after each drawn frame.
  class Stage : public Scene {
   public:
    explicit Stage(AppDriver& driver) : d_(driver) {}
    void enter() override { d_.current_->enter(); }
    void physics_step(double delta) override {
      for (int i = 0; i < d_.time_lapse; ++i) d_.current_->physics_step(delta);
    }
    void frame(double delta) override { d_.current_->frame(delta); }
    void draw(Canvas& canvas) override {
      d_.current_->draw(canvas);
      if (auto* sdl = dynamic_cast<SdlCanvas*>(&canvas)) sdl->flush();
      d_.after_frame();
      if (d_.pending_ != nullptr) d_.current_ = std::move(d_.pending_);
    }
    bool input(const InputEvent& event) override { return d_.current_->input(event); }
    void lifecycle(Lifecycle event) override { d_.current_->lifecycle(event); }
    void resized() override { d_.current_->resized(); }
    void render_targets_reset() override { d_.current_->render_targets_reset(); }

   private:
    AppDriver& d_;
  };

  void after_frame() {
    ++frames;
    if (!failure.empty() || next_ >= steps_.size()) return;
    Step& step = steps_[next_];
    if (step.ready && !step.ready()) {
      if (++waited_ > step.timeout_frames) {
        failure = "never came: " + step.what;
        close();
      }
      return;
    }
    waited_ = 0;
    ++next_;
    if (step.act) step.act();
  }

  AppConfig config_;
  App app_;
  ScenesHost host_;
  std::unique_ptr<Scene> current_;
  std::unique_ptr<Scene> pending_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  SDL_Surface* frame_ = nullptr;
};
