#include "platform/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

#include "platform/InputEvent.h"
#include "platform/Scene.h"
#include "platform/SdlCanvas.h"
#include "platform/SdlDisplay.h"
#include "platform/SdlVoice.h"
#include "platform/ThreadedLoader.h"

namespace {

// A frame longer than this counts as this long: after a stall the world resumes instead of leaping.
constexpr double kLongestFrame = 0.25;
// While suspended the loop sleeps this long between looks at its events and timers.
constexpr int kSuspendedWaitMs = 20;

Key key_of_scancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::a) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::num1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::f1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_0: return Key::num0;
    case SDL_SCANCODE_SPACE: return Key::space;
    case SDL_SCANCODE_RETURN: return Key::enter;
    case SDL_SCANCODE_KP_ENTER: return Key::keypad_enter;
    case SDL_SCANCODE_ESCAPE: return Key::escape;
    case SDL_SCANCODE_TAB: return Key::tab;
    case SDL_SCANCODE_BACKSPACE: return Key::backspace;
    case SDL_SCANCODE_DELETE: return Key::delete_key;
    case SDL_SCANCODE_UP: return Key::up;
    case SDL_SCANCODE_DOWN: return Key::down;
    case SDL_SCANCODE_LEFT: return Key::left;
    case SDL_SCANCODE_RIGHT: return Key::right;
    case SDL_SCANCODE_HOME: return Key::home;
    case SDL_SCANCODE_END: return Key::end;
    case SDL_SCANCODE_PAGEUP: return Key::page_up;
    case SDL_SCANCODE_PAGEDOWN: return Key::page_down;
    case SDL_SCANCODE_AC_BACK: return Key::back;
    default: return Key::other;
  }
}

// The physical key; when the system gives none, the key's meaning.
Key key_of(const SDL_Keysym& sym) {
  if (sym.scancode != SDL_SCANCODE_UNKNOWN) return key_of_scancode(sym.scancode);
  return key_of_scancode(SDL_GetScancodeFromKey(sym.sym));
}

}  // namespace

App::App() = default;

App::~App() {
  // Everything holding textures goes before the renderer.
  next_scene_.reset();
  scene_.reset();
  loader_.reset();
  canvas_.reset();
  display_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdl_started_) {
    if (TTF_WasInit() != 0) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
}

bool App::open(const AppConfig& config, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#ifdef __linux__
  // With no graphical session there is nothing to probe but the console, which also keeps the Wayland library
  // from printing its own complaint before ours.
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (x11 == nullptr || *x11 == '\0') &&
      (wayland == nullptr || *wayland == '\0')) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  }
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = "没有可用的显示器，无法打开游戏窗口（未找到图形界面）";
    return false;
  }
  sdl_started_ = true;
  // Without a display SDL falls back to its offscreen driver on its own; that is only wanted when asked for by
  // name (headless runs set SDL_VIDEODRIVER).
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (wanted == nullptr || driver != wanted)) {
    error = "没有可用的显示器，无法打开游戏窗口（未找到图形界面）";
    return false;
  }
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("无法打开游戏窗口（") + SDL_GetError() + "）";
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                  SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = std::string("无法创建渲染器（") + SDL_GetError() + "）";
    return false;
  }
  if (TTF_Init() != 0) {
    error = std::string("无法初始化字体（") + TTF_GetError() + "）";
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  // Making the renderer can remake the window (SDL hides and shows it again for each kind of renderer it tries):
  // those window events describe no change the game must answer, least of all a suspend.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  // Text input runs only while a text field has the focus.
  SDL_StopTextInput();
  display_ = std::make_unique<SdlDisplay>(window_, renderer_, config.arguments);
  canvas_ = std::make_unique<SdlCanvas>(renderer_);
  loader_ = std::make_unique<ThreadedLoader>(
      renderer_, config.asset_root.empty() ? ThreadedLoader::executable_root() : config.asset_root);
  return true;
}

Display& App::display() { return *display_; }
Loader& App::loader() { return *loader_; }

void App::set_frame_cap(int fps) { frame_cap_ = fps <= 30 ? 30 : 60; }

void App::after(double seconds, std::function<void()> callback) {
  timers_.push_back({clock_.seconds() + seconds, std::move(callback)});
}

bool App::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void App::set_fullscreen(bool fullscreen) {
  if (window_ != nullptr) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void App::set_text_input(bool active) {
  if (active) SDL_StartTextInput();
  else SDL_StopTextInput();
}

std::unique_ptr<Voice> App::make_voice() { return std::make_unique<SdlVoice>(); }

std::string App::user_data_dir() {
  char* path = SDL_GetPrefPath("", "yingdeng");
  if (path == nullptr) return "";
  std::string dir = path;
  SDL_free(path);
  return dir;
}

int App::run(std::unique_ptr<Scene> first) {
  scene_ = std::move(first);
  if (scene_ == nullptr) return 1;
  running_ = true;
  scene_->enter();
  double last = clock_.seconds();
  while (running_) {
    const double frame_start = clock_.seconds();
    const double delta = std::min(kLongestFrame, frame_start - last);
    last = frame_start;

    SDL_Event event;
    while (running_ && SDL_PollEvent(&event) != 0) dispatch(event);
    if (!running_) break;
    if (suspended_) {
      // Nothing steps and nothing is drawn; timers still run, so a quit asked for meanwhile still happens. The
      // frame clock starts over at the return, so no catch-up steps follow.
      run_timers();
      SDL_WaitEventTimeout(nullptr, kSuspendedWaitMs);
      last = clock_.seconds();
      continue;
    }

    const int steps = steps_.advance(delta);
    for (int i = 0; i < steps && running_; ++i) scene_->physics_step(steps_.step());
    run_timers();
    if (!running_) break;
    scene_->frame(delta);

    canvas_->begin_frame({0.0, 0.0, 0.0, 1.0});
    scene_->draw(*canvas_);
    canvas_->flush();
    SDL_RenderPresent(renderer_);
    ++frames_drawn_;

    if (next_scene_ != nullptr) scene_ = std::move(next_scene_);

    // Wait out the rest of the frame; SDL_Delay is coarse, so it sleeps short and the last moment is let go.
    const double budget = 1.0 / frame_cap_;
    for (;;) {
      const double left = budget - (clock_.seconds() - frame_start);
      if (left <= 0.0005) break;
      SDL_Delay(left > 0.002 ? static_cast<Uint32>((left - 0.001) * 1000.0) : 0);
    }
  }
  return 0;
}

void App::run_timers() {
  const double now = clock_.seconds();
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Timer& t : due) t.callback();
}

Vec2 App::to_pixels(double x, double y) const {
  // Mouse positions come in window coordinates; drawing is in pixels (they differ on high-density screens).
  int ww = 1;
  int wh = 1;
  int pw = 1;
  int ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return {x * pw / std::max(1, ww), y * ph / std::max(1, wh)};
}

void App::deliver(const InputEvent& event) { scene_->input(event); }

void App::cancel_touches() {
  for (const TouchIndex::Held& held : touches_.held()) {
    InputEvent in;
    in.kind = InputKind::touch;
    in.touch = held.index;
    in.canceled = true;
    in.position = held.point;
    deliver(in);
  }
  // The system's own lift of those fingers, if it ever comes, finds no index and is dropped.
  touches_.clear();
}

void App::suspend() {
  if (suspended_) return;
  suspended_ = true;
  cancel_touches();
  scene_->lifecycle(Lifecycle::paused);
}

void App::resume() {
  if (!suspended_) return;
  suspended_ = false;
  scene_->lifecycle(Lifecycle::resumed);
}

void App::dispatch(const SDL_Event& e) {
  InputEvent in;
  switch (e.type) {
    case SDL_QUIT:  // the window's close button, or a termination signal
      scene_->lifecycle(Lifecycle::close);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      suspend();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      resume();
      return;
    case SDL_RENDER_TARGETS_RESET:
      canvas_->text_cache().clear();
      scene_->render_targets_reset();
      return;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone, not only the render targets: the canvas's own, the rendered lines, and the loaded
      // pictures, which the loader reads again into the same picture objects.
      canvas_->device_reset();
      loader_->reload_pictures();
      scene_->render_targets_reset();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          scene_->resized();
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A touch taken by the system (a notification shade, a gesture) must not end as a lift.
          cancel_touches();
          scene_->lifecycle(Lifecycle::focus_lost);
          return;
        case SDL_WINDOWEVENT_LEAVE:
          cancel_touches();
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          suspend();
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // Also sent when a maximised window is restored or a window first shows: only a suspend ends here.
          resume();
          return;
        default:
          // Closing the only window also sends SDL_QUIT, which is the one close request passed on.
          return;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      in.kind = InputKind::key;
      in.key = key_of(e.key.keysym);
      in.pressed = e.type == SDL_KEYDOWN;
      in.repeat = e.key.repeat != 0;
      if (in.key == Key::back) {
        if (in.pressed && !in.repeat) scene_->lifecycle(Lifecycle::back);
        return;
      }
      deliver(in);
      return;
    case SDL_TEXTINPUT:
      in.kind = InputKind::text;
      in.text = e.text.text;
      deliver(in);
      return;
    case SDL_TEXTEDITING:
      in.kind = InputKind::text_editing;
      in.text = e.edit.text;
      deliver(in);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      in.kind = InputKind::mouse_button;
      in.button = e.button.button;
      in.pressed = e.type == SDL_MOUSEBUTTONDOWN;
      in.position = to_pixels(e.button.x, e.button.y);
      deliver(in);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      in.kind = InputKind::mouse_motion;
      in.position = to_pixels(e.motion.x, e.motion.y);
      in.motion = to_pixels(e.motion.xrel, e.motion.yrel);
      deliver(in);
      return;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      in.kind = InputKind::mouse_wheel;
      in.motion = {e.wheel.preciseX, e.wheel.preciseY};
      deliver(in);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch positions come as fractions of the window.
      int pw = 1;
      int ph = 1;
      SDL_GetRendererOutputSize(renderer_, &pw, &ph);
      in.position = {e.tfinger.x * pw, e.tfinger.y * ph};
      in.motion = {e.tfinger.dx * pw, e.tfinger.dy * ph};
      // SDL 2 reports no cancelled finger of its own (a phone's cancel arrives as a lift); the cancels the game
      // sees are made above, when the system takes the touches.
      if (e.type == SDL_FINGERMOTION) {
        in.kind = InputKind::touch_motion;
        in.touch = touches_.move(e.tfinger.fingerId, in.position);
        if (in.touch < 0) return;
      } else {
        in.kind = InputKind::touch;
        in.pressed = e.type == SDL_FINGERDOWN;
        in.touch = in.pressed ? touches_.press(e.tfinger.fingerId, in.position) : touches_.release(e.tfinger.fingerId);
        if (in.touch < 0) return;
      }
      deliver(in);
      return;
    }
    default:
      return;
  }
}
