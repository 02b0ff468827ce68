#pragma once
// The first scene: the splash. Its loader fetches the start-up list while the traveler wakes out of the dark; when
// everything is loaded it makes the game's root under itself and hands it the loader; once the root has drawn two
// frames the player may skip (a tap, a click, Enter or Space), otherwise it leaves by itself at 1.55 s, fading out
// over 0.25 s, and hands over once no pointer is held. A failed asset stops the loading and shows retry and exit
// buttons. It takes every pointer and key event while it is up, so nothing reaches the root below it.

#include <memory>
#include <set>
#include <vector>

#include "platform/Picture.h"
#include "platform/Scene.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "shell/StartupContext.h"
#include "shell/UILayout.h"

class Font;
class Host;
class Main;
class Voice;

class Startup : public Scene {
 public:
  // `sheet_keys` are the sprite sheets of the start-up list, in table order.
  Startup(Host& host, std::vector<std::string> sheet_keys);
  ~Startup() override;

  void enter() override;
  void physics_step(double delta) override;
  void frame(double delta) override;
  void draw(Canvas& canvas) override;
  bool input(const InputEvent& event) override;
  void lifecycle(Lifecycle event) override;
  void resized() override;
  void render_targets_reset() override;

  // Seconds after which the splash leaves by itself, and how long it fades.
  static constexpr double kShowFor = 1.55;
  static constexpr double kFade = 0.25;
  static constexpr Color kBackdrop{0x11 / 255.0, 0x19 / 255.0, 0x23 / 255.0, 1.0};

  StartupContext context;
  UILayout layout;
  double age = 0.0;
  double fade = 0.0;
  bool leaving = false;
  bool suspended = false;
  bool creating = false;  // the main screen is being made
  Main* main = nullptr;   // the root made under the splash (owned below until the hand-over)
  std::set<int> touches;  // pointers held down: touch indexes, -1 for the left mouse button
  bool sound_played = false;
  Rect retry_rect;
  Rect exit_rect;
  bool review_mode = false;
  Picture hero;  // the traveler figure cut from its reference picture
  bool finished = false;

 private:
  void refresh_layout();
  void make_main();
  void finish();
  void press(int pointer, Vec2 window_point);
  // The sans-serif font of the captions, once it is there.
  const Font* caption_font();
  // A loaded picture of the list (invalid until it has arrived).
  Picture picture(std::string_view path) const;

  Host& host_;
  std::unique_ptr<Scene> main_scene_;
  Scene* handed_over_ = nullptr;  // the root once given to the host, still drawn until the host swaps the scenes
  std::unique_ptr<Voice> voice_;
  FontPtr fallback_font_;  // the failure screen's face when the list's own sans-serif font is not there
  bool fallback_tried_ = false;
  bool make_pending_ = false;
  uint64_t made_at_frame_ = 0;
};
