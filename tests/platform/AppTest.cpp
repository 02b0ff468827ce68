// The application's frame loop on SDL's dummy video driver, fed SDL events as the system would send them: touches
// the system takes are cancelled, a minimised or hidden window is suspended until it is back, and a reset render
// device gets its loaded pictures made again.

#include "platform/App.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Loader.h"
#include "platform/Scene.h"
#include "support/AssetFixture.h"

namespace {

void push_window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

// A finger event at a point given as fractions of the window, as SDL reports them.
void push_finger(Uint32 type, SDL_FingerID finger, float x = 0.5f, float y = 0.5f) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// A scene that runs one step of a script per drawn frame (events pushed in one frame arrive at the next), logs the
// touches and notifications it is given, counts its steps and draws, and quits when the script is done.
class Probe : public Scene {
 public:
  explicit Probe(Host& host) : host_(host) {}

  void physics_step(double) override { ++steps; }
  void frame(double) override {
    if (next_ < script.size()) {
      script[next_++]();
    } else {
      host_.quit();
    }
  }
  void draw(Canvas&) override { ++draws; }
  bool input(const InputEvent& e) override {
    if (e.kind != InputKind::touch) return true;
    log.push_back("touch " + std::to_string(e.touch) + (e.pressed ? " down" : e.canceled ? " cancelled" : " up"));
    if (e.canceled) cancelled_at.push_back(e.position);
    return true;
  }
  void lifecycle(Lifecycle event) override {
    static const char* const names[] = {"focus lost", "paused", "resumed", "back", "close"};
    log.push_back(names[static_cast<int>(event)]);
    if (event == Lifecycle::paused) at_pause = {steps, draws};
    if (event == Lifecycle::resumed) at_resume = {steps, draws};
  }
  void render_targets_reset() override { log.push_back("targets reset"); }

  std::vector<std::function<void()>> script;
  std::vector<std::string> log;
  std::vector<Vec2> cancelled_at;
  int steps = 0;
  int draws = 0;
  std::pair<int, int> at_pause{-1, -1};  // steps and draws when paused, and when resumed
  std::pair<int, int> at_resume{-2, -2};

 private:
  Host& host_;
  size_t next_ = 0;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.width = 400;
    config.height = 200;
    config.asset_root = assets.root();
    std::string error;
    ASSERT_TRUE(app.open(config, error)) << error;
    auto probe = std::make_unique<Probe>(app);
    this->probe = probe.get();
    owned = std::move(probe);
  }
  void run() { ASSERT_EQ(app.run(std::move(owned)), 0); }

  AssetFixture assets;
  AppConfig config;
  App app;
  Probe* probe = nullptr;
  std::unique_ptr<Scene> owned;
};

}  // namespace

TEST_F(AppTest, TouchesTheSystemTakesAreCancelledWhereTheyWere) {
  probe->script = {
      [] {
        push_finger(SDL_FINGERDOWN, 70);
        push_finger(SDL_FINGERDOWN, 90);
        push_finger(SDL_FINGERMOTION, 70, 0.25f, 0.5f);
      },
      [] { push_window(SDL_WINDOWEVENT_FOCUS_LOST); },
      [] {
        push_finger(SDL_FINGERUP, 70);  // the system's own lift, after the cancel: dropped
        push_finger(SDL_FINGERDOWN, 11);
      },
      [] { push_window(SDL_WINDOWEVENT_LEAVE); },
      [] {
        push_finger(SDL_FINGERDOWN, 12);
        push_finger(SDL_FINGERDOWN, 13);
        push_window(SDL_WINDOWEVENT_MINIMIZED);
        push_window(SDL_WINDOWEVENT_RESTORED);
      },
      [] { push_finger(SDL_FINGERDOWN, 14); },
  };
  run();
  const std::vector<std::string> expected = {
      "touch 0 down", "touch 1 down",
      // Focus loss: both fingers end as cancelled before the scene hears of it.
      "touch 0 cancelled", "touch 1 cancelled", "focus lost",
      // The indices start over: the next finger is 0 again.
      "touch 0 down", "touch 0 cancelled",  // the pointer left the window
      "touch 0 down", "touch 1 down", "touch 0 cancelled", "touch 1 cancelled", "paused", "resumed",
      "touch 0 down",  // a suspend resets the indices too
  };
  EXPECT_EQ(probe->log, expected);
  ASSERT_GE(probe->cancelled_at.size(), 2u);
  EXPECT_EQ(probe->cancelled_at[0], Vec2(100, 100)) << "where finger 70 had moved to";
  EXPECT_EQ(probe->cancelled_at[1], Vec2(200, 100)) << "where finger 90 went down";
}

TEST_F(AppTest, AMinimisedOrHiddenWindowNeitherStepsNorDrawsUntilItIsBack) {
  int steps_on_return = -1;
  probe->script = {
      [] {},
      [&] {
        // Restoring a window that is not minimised (leaving a maximised state) is no resume.
        push_window(SDL_WINDOWEVENT_RESTORED);
        push_window(SDL_WINDOWEVENT_MINIMIZED);
        push_window(SDL_WINDOWEVENT_HIDDEN);
        // Timers still run while suspended; this one brings the window back a fifth of a second later.
        app.after(0.2, [] {
          push_window(SDL_WINDOWEVENT_SHOWN);
          push_window(SDL_WINDOWEVENT_RESTORED);
        });
      },
      [&] { steps_on_return = probe->steps - probe->at_resume.first; },
  };
  run();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"paused", "resumed"})) << "told once each way";
  EXPECT_EQ(probe->at_resume, probe->at_pause) << "no step and no draw while minimised";
  EXPECT_GT(probe->at_pause.second, 0);
  EXPECT_LE(steps_on_return, 1) << "no burst of catch-up steps for the time away";
}

TEST_F(AppTest, ADeviceResetMakesTheLoadedPicturesAgain) {
  assets.png("assets/art/logo.png", 8, 4);
  TexturePtr logo;
  SDL_Texture* before = nullptr;
  probe->script = {
      [&] {
        logo = app.loader().load_now("assets/art/logo.png")->texture;
        before = logo->sdl();
        SDL_Event e{};
        e.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&e);
      },
      [] {},
  };
  run();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"targets reset"})) << "offscreen views are remade too";
  EXPECT_NE(logo->sdl(), nullptr);
  EXPECT_NE(logo->sdl(), before) << "a texture made anew inside the same picture";
  EXPECT_EQ(logo->width(), 8);
  logo.reset();  // before the renderer goes with the application
}
