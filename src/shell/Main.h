#pragma once
// The root of the running game. When it enters the scene it creates once, and owns for as long as the game runs,
// the art catalogue, the profile (handed over by the splash's loader, or loaded here), the audio service, the run,
// the world view inside an offscreen view shown over the whole window, the interface root, the input router, the
// UI layout context and the area-transition overlay. It lays the screen out for any window, applies the player's
// settings, routes input, and handles focus loss, suspend, resume, the back button and the close request with the
// save before quitting. The splash makes it (under itself) and hands over to it; nothing else does.

#include <cstdint>
#include <memory>

#include "platform/Asset.h"
#include "platform/Scene.h"
#include "platform/Viewport.h"
#include "base/Rect.h"
#include "shell/logic/InputHost.h"
#include "shell/MouseTouch.h"
#include "shell/UILayout.h"

class Art;
struct ArtResources;
class Host;
class Hud;
class InputRouter;
class MixerSound;
class Profile;
class Run;
class StartupContext;
class TransitionView;
class World;

class Main : public Scene, public InputHost {
 public:
  explicit Main(Host& host);
  ~Main() override;

  // Builds everything (once), in drawing order, and lays the screen out.
  void enter() override;
  void physics_step(double delta) override;
  void frame(double delta) override;
  void draw(Canvas& canvas) override;
  bool input(const InputEvent& event) override;
  void lifecycle(Lifecycle event) override;
  void resized() override { layout(); }
  void render_targets_reset() override;

  // Redoes the screen layout: the world's view size and offscreen picture, the UI context, the HUD.
  void layout();
  // Applies the settings; runs after every save attempt of the profile.
  void apply_settings();
  // Draws the world every frame in "play", once after each change otherwise.
  void update_world_rendering();
  // A window point in the world view's canvas units (360 high).
  Vec2 window_to_canvas(Vec2 point) const override;
  // The back action (Escape in play, a phone's back button).
  void go_back();
  // Leaves the game: pauses, banks and saves first unless `discard_unsaved`; a failed save keeps it running.
  void request_quit(bool discard_unsaved = false);
  // The window lost the focus (also the first step of a suspend).
  void focus_lost();

  StartupContext* startup_context = nullptr;  // set by the splash before `enter`, taken away at hand-off
  UILayout layout_context;
  double layout_poll = 0.0;
  std::shared_ptr<Art> art;
  std::shared_ptr<Profile> profile;  // may be given before `enter` (tests, previews): it is kept
  std::unique_ptr<MixerSound> sound;
  std::unique_ptr<InputRouter> controls;
  std::unique_ptr<Run> game;
  Viewport world_viewport;
  std::unique_ptr<World> world;
  std::unique_ptr<Hud> hud;
  std::unique_ptr<TransitionView> transition;
  Rect game_rect{0.0, 0.0, 1280.0, 720.0};
  double world_scale = 2.0;  // world view units to offscreen pixels
  int64_t back_clock = -1000;
  bool quitting = false;
  bool stepping = true;  // the run's fixed step; stopped once quitting begins
  bool review_mode = false;
  bool touch_preview = false;  // touch controls on a desktop (`--touch-preview`): the left mouse button is a finger

 private:
  // The catalogue's pictures and fonts: the preloaded ones, and the loader for the rest.
  ArtResources art_resources(const PreloadedResources& preloaded);
  int render_height() const;
  void suspend();
  void resume();

  Host& host_;
  MouseTouch mouse_touch_;
  int laid_out_height_ = 0;  // the render height of the last layout (the picture may be smaller on odd windows)
  bool built_ = false;
};
