// The splash against real files: the threaded loader reading a small generated asset folder, and the splash
// drawn by the SDL canvas on the software renderer, checked by its pixels.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/SdlCanvas.h"
#include "platform/ThreadedLoader.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "shell/logic/StartupLoadList.h"
#include "support/AssetFixture.h"
#include "support/FakeHost.h"
#include "support/SoftwareTarget.h"

namespace {

const std::vector<std::string> kSheets = {"title_logo", "hero_v1", "effects_v1"};
constexpr uint32_t kBackdropPicture = 0xffe03030u;  // a red wash, to tell the backdrop from the bare colour
constexpr uint32_t kLogo = 0xff30e050u;

// Writes every file of the start-up list: small pictures, the two fonts, a title tune and one interface cue.
void write_list(const AssetFixture& assets) {
  assets.text("assets/audio/credits.json",
              R"({"sfx": [{"id": "ui", "files": [{"file": "assets/audio/sfx/ui_0.ogg"}]}]})");
  for (const std::string& path : StartupLoadList::build(kSheets, "")) {
    if (path.ends_with(".png")) assets.png(path, 64, 64);
  }
  assets.png(std::string(StartupLoadList::BACKGROUND), 64, 36, kBackdropPicture);
  assets.png(std::string(StartupLoadList::TITLE_LOGO), 400, 80, kLogo);
  assets.png(std::string(StartupLoadList::CONTROLS), 1100, 960, 0xff101010u);
  assets.png(std::string(StartupLoadList::TRAVELER), 887, 444, 0xff202020u);
  assets.font(std::string(StartupLoadList::SANS_FONT), "NotoSansCJK-Regular.ttc");
  assets.font(std::string(StartupLoadList::SERIF_FONT), "NotoSerifCJK-Regular.ttc");
  assets.ogg(std::string(StartupLoadList::TITLE_MUSIC), 0.5);
  assets.ogg("assets/audio/sfx/ui_0.ogg", 0.1);
}

class SplashOnScreen : public ::testing::Test {
 protected:
  SplashOnScreen() {
    write_list(assets);
    auto scene = std::make_shared<Asset>();
    scene->kind = AssetKind::scene;
    scene->scene = [this] { return std::make_unique<Main>(host); };
    loader.add_builtin(std::string(StartupLoadList::MAIN_SCENE), scene);
  }
  ~SplashOnScreen() override {
    // Scenes and the loader hold textures of the renderer: they go first.
    host.next.reset();
    splash.reset();
  }

  void start() {
    splash = std::make_unique<Startup>(host, kSheets);
    splash->enter();
  }
  // A frame of the splash with time on the manual clock; drawn on the software renderer when asked (the frames
  // in between count as drawn all the same).
  void frame(double dt = 1.0 / 60.0, bool draw = false) {
    host.advance(dt);
    splash->frame(dt);
    if (draw) {
      canvas.begin_frame({0, 0, 0, 1});
      splash->draw(canvas);
      canvas.flush();
    }
    ++host.drawn;
  }
  // Frames until a condition holds, letting the workers run in between (at most five seconds).
  template <typename Condition>
  bool frames_until(Condition done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      frame();
      SDL_Delay(1);
    }
    return done();
  }

  SoftwareTarget target{1280, 720};
  AssetFixture assets;
  ThreadedLoader loader{target.renderer(), assets.root()};
  FakeHost host{loader, target.renderer()};
  SdlCanvas canvas{target.renderer()};
  std::unique_ptr<Startup> splash;
};

}  // namespace

TEST_F(SplashOnScreen, LoadsTheWholeListFromDiskAndHandsOver) {
  start();
  ASSERT_TRUE(frames_until([&] { return splash->context.load_finished; })) << splash->context.failure;
  const auto list = StartupLoadList::build(kSheets, R"({"sfx": [{"id": "ui", "files": [{"file": "assets/audio/sfx/ui_0.ogg"}]}]})");
  EXPECT_EQ(splash->context.resources.size(), list.size());
  EXPECT_NE(splash->context.resources.at("assets/audio/sfx/ui_0.ogg")->sound, nullptr);
  ASSERT_TRUE(frames_until([&] { return splash->context.can_skip(); }));
  splash->input(InputEvent::key_event(Key::space, true));
  ASSERT_TRUE(frames_until([&] { return host.replacements == 1; }));
  EXPECT_NE(dynamic_cast<Main*>(host.next.get()), nullptr);
}

TEST_F(SplashOnScreen, TheHandOffFrameShowsTheGameLikeTheFrameAfterIt) {
  start();
  ASSERT_TRUE(frames_until([&] { return splash->context.can_skip(); })) << splash->context.failure;
  splash->input(InputEvent::key_event(Key::space, true));
  // Every frame drawn up to and including the one in which the splash hands over.
  for (int i = 0; i < 60 && host.replacements == 0; ++i) frame(1.0 / 60.0, true);
  ASSERT_EQ(host.replacements, 1);
  target.read();
  const Color handed_over = target.pixel(640, 360);

  // The next frame is the root's own, as the application draws it once the scenes are swapped.
  Scene& root = *host.next;
  root.frame(1.0 / 60.0);
  canvas.begin_frame({0, 0, 0, 1});
  root.draw(canvas);
  canvas.flush();
  target.read();
  const Color after = target.pixel(640, 360);
  EXPECT_GT(after.r + after.g + after.b, 0.0) << "the game's screen is not black";
  EXPECT_TRUE(target.near(640, 360, handed_over, 0.01))
      << "the hand-off frame shows " << handed_over.r << ", " << handed_over.g << ", " << handed_over.b;
}

TEST_F(SplashOnScreen, AMissingPictureStopsLoadingUntilItIsThereAndRetried) {
  const std::string missing = StartupLoadList::sheet_path("hero_v1");
  assets.remove(missing);
  start();
  ASSERT_TRUE(frames_until([&] { return !splash->context.failure.empty(); }));
  EXPECT_EQ(splash->context.failure, missing);
  frame(1.0 / 60.0, true);
  frame(1.0 / 60.0, true);
  EXPECT_EQ(splash->context.failure, missing) << "a failure stands until the player retries";

  assets.png(missing, 64, 64);
  splash->input(InputEvent::mouse_event(1, true, splash->retry_rect.center()));
  splash->input(InputEvent::mouse_event(1, false, splash->retry_rect.center()));
  ASSERT_TRUE(frames_until([&] { return splash->context.load_finished; })) << splash->context.failure;
  EXPECT_EQ(splash->context.resources.count(missing), 1u);
}

TEST_F(SplashOnScreen, ShowsTheBackdropAndTheLogoOnScreen) {
  start();
  ASSERT_TRUE(frames_until([&] { return splash->context.can_skip(); }));
  // Let the logo fade in fully (it starts at 1.1 s and takes 0.45 s), keeping the splash from leaving.
  while (splash->age < 1.56) frame();
  splash->leaving = false;
  splash->fade = 0.0;
  frame(0.0, true);
  target.read();
  // The backdrop colour with the red wash at 0.45 over it, away from everything else.
  const Color bare = Startup::kBackdrop;
  const Color wash = Color::hex("e03030");
  const Color backdrop{0.55 * bare.r + 0.45 * wash.r, 0.55 * bare.g + 0.45 * wash.g, 0.55 * bare.b + 0.45 * wash.b, 1};
  EXPECT_TRUE(target.near(20, 20, backdrop, 0.03)) << target.pixel(20, 20).r;
  EXPECT_TRUE(target.near(1260, 700, backdrop, 0.03));
  // The logo fills its 320 x 64 box above the traveler, centred.
  const Color logo = Color::hex("30e050");
  EXPECT_TRUE(target.near(640, 272, logo, 0.03)) << target.pixel(640, 272).g;
  EXPECT_TRUE(target.near(490, 250, logo, 0.03));
  EXPECT_TRUE(target.near(790, 295, logo, 0.03));
  EXPECT_FALSE(target.near(640, 230, logo, 0.2)) << "nothing of the logo above its box";
  // The bottom line tells the player they may skip.
  bool lit = false;
  for (int x = 1200; x < 1260 && !lit; ++x) {
    for (int y = 680; y < 700 && !lit; ++y) lit = target.pixel(x, y).g > 0.5;
  }
  EXPECT_TRUE(lit) << "the skip hint is drawn at the bottom right";
}
