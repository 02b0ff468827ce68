/*
 * Plays the splash frame by frame on a hand-driven clock, with a scripted loader, a fake host and
 * a canvas that records its draw commands. Tests prepare the loader's disk or cache, call start(),
 * then alternate input with frame() and read the outcome from the splash, the host and the
 * recorded commands. Loads settle at the end of a frame, so the splash first sees them in the next
 * one; tests that need a load to fail turn settle_loads off first.
 */
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/RecordingCanvas.h"
#include "profile/Profile.h"
#include "shell/Main.h"
#include "shell/logic/StartupLoadList.h"
#include "support/FakeHost.h"
#include "support/ScriptedLoader.h"

namespace {

const std::vector<std::string> kSheets = {"title_logo", "hero_v1"};

AssetPtr font_asset(const std::string& file) {
  auto asset = std::make_shared<Asset>();
  asset->kind = AssetKind::font;
  asset->font = Font::open_file(file);
  return asset;
}

// Opened once and shared, so that tests can compare the pointer of a drawn font with this one.
AssetPtr system_font() {
  static const AssetPtr font = font_asset("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  return font;
}

AssetPtr serif_font() {
  static const AssetPtr font = font_asset("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc");
  return font;
}

class StartupTest : public ::testing::Test {
 protected:
  // The scene asset is a factory: it makes the Main on the same host that the splash runs in.
  StartupTest() {
    auto scene = std::make_shared<Asset>();
    scene->kind = AssetKind::scene;
    scene->scene = [this] { return std::make_unique<Main>(host); };
    loader.add_builtin(std::string(StartupLoadList::MAIN_SCENE), scene);
    loader.disk[std::string(StartupLoadList::SANS_FONT)] = system_font();
    loader.disk[std::string(StartupLoadList::SERIF_FONT)] = serif_font();
  }

  // Everything of the list is in the loader's cache before the splash starts.
  void cache_everything() {
    for (const std::string& path : StartupLoadList::build(kSheets, "")) loader.load_now(path);
    for (const std::string& path : StartupLoadList::build(kSheets, "")) {
      if (loader.cache.count(path) == 0) loader.cache[path] = ScriptedLoader::stand_in();
    }
  }

  void start() {
    splash = std::make_unique<Startup>(host, kSheets);
    splash->enter();
  }

  // One frame of `dt` seconds: timers, the splash's frame, a draw; loads in flight settle unless held back.
  void frame(double dt = 1.0 / 60.0) {
    // The clock moves before the splash runs, so timers due within dt have fired by then.
    host.advance(dt);
    splash->frame(dt);
    // Cleared before drawing, so that the recorded commands belong to the latest frame alone.
    canvas.clear();
    splash->draw(canvas);
    // Counts the frame as drawn, which skipping depends on.
    ++host.drawn;
    if (settle_loads) {
      while (!loader.in_flight.empty()) loader.finish();
    }
  }

  // A left click (press, then release) at a UI point.
  void click(Vec2 point) {
    splash->input(InputEvent::mouse_event(1, true, point));
    splash->input(InputEvent::mouse_event(1, false, point));
  }
  void key(Key k, bool repeat = false) {
    splash->input(InputEvent::key_event(k, true, repeat));
  }

  ScriptedLoader loader;
  FakeHost host{loader};
  RecordingCanvas canvas;
  // Declared after the host, the loader and the canvas, and so destroyed before them.
  std::unique_ptr<Startup> splash;
  bool settle_loads = true;
};

}  // namespace

TEST_F(StartupTest, SkippingWaitsForTwoDrawnFramesOfTheMainScreen) {
  cache_everything();
  start();
  EXPECT_EQ(host.cap, 60);
  frame();
  EXPECT_TRUE(splash->context.load_finished) << "with everything cached, loading finishes on the first frame";
  ASSERT_NE(splash->main, nullptr) << "the main screen is made at the end of that frame";
  click({640, 360});
  key(Key::enter);
  EXPECT_FALSE(splash->leaving) << "neither a click nor Enter before two frames were drawn";
  frame();
  frame();
  frame();
  ASSERT_TRUE(splash->context.can_skip());
  key(Key::enter, true);
  EXPECT_FALSE(splash->leaving) << "a held key's repeat is no skip";
  key(Key::space);
  EXPECT_TRUE(splash->leaving);
}

TEST_F(StartupTest, ATapSkipsOnceSkippingIsAllowed) {
  cache_everything();
  start();
  // Four frames are about 0.07 s, far short of kShowFor, so only the tap can have started the
  // leaving.
  for (int i = 0; i < 4; ++i) frame();
  splash->input(InputEvent::touch_event(0, true, {10, 10}));
  EXPECT_TRUE(splash->leaving);
  EXPECT_LT(splash->age, Startup::kShowFor);
}

TEST_F(StartupTest, LeavesByItselfAt155SecondsFadesAQuarterSecondAndWaitsForTheLift) {
  cache_everything();
  start();
  while (!splash->leaving) {
    frame();
    // Ends the test, and with it the loop, if the splash never leaves by itself.
    ASSERT_LT(splash->age, 2.0);
  }
  // Age grows in steps of 1/60 s, so the limit can be noticed up to one frame late.
  EXPECT_NEAR(splash->age, Startup::kShowFor, 1.0 / 60.0);
  const double left_at = splash->age;
  // This finger goes down after leaving has begun, so it holds up the hand-over rather than
  // causing a skip.
  splash->input(InputEvent::touch_event(2, true, {5, 5}));
  while (splash->fade < 1.0) frame();
  EXPECT_NEAR(splash->age - left_at, Startup::kFade, 1.5 / 60.0);
  frame();
  frame();
  EXPECT_EQ(host.replacements, 0) << "a touch still held delays the hand-over";
  splash->input(InputEvent::touch_event(2, false, {5, 5}));
  frame();
  EXPECT_EQ(host.replacements, 1);
  EXPECT_NE(dynamic_cast<Main*>(host.next.get()), nullptr) << "the root becomes the current scene";
  EXPECT_EQ(dynamic_cast<Main*>(host.next.get())->startup_context, nullptr) << "the loader is taken away";
  frame();
  EXPECT_EQ(host.replacements, 1) << "handed over once";
}

TEST_F(StartupTest, AFailedAssetOffersRetryAndExitAndRetryLoadsIt) {
  start();
  // Must be off before the first frame, or the loads would settle within it and none would be left
  // to fail.
  settle_loads = false;
  frame();
  frame();
  const std::string broken = loader.in_flight.front();
  loader.fail(broken);
  loader.finish();
  frame();
  ASSERT_EQ(splash->context.failure, broken);
  frame();
  EXPECT_EQ(canvas.texts("旅程准备失败，请重试").size(), 1u);
  ASSERT_EQ(canvas.texts("重试").size(), 1u);
  ASSERT_EQ(canvas.texts("退出").size(), 1u);
  const auto boxes = canvas.of_kind(DrawCommand::Kind::rect);
  const bool retry_box = std::any_of(boxes.begin(), boxes.end(), [&](const DrawCommand* c) {
    return c->rect == splash->retry_rect && c->color == Color::hex("27424b");
  });
  EXPECT_TRUE(retry_box);
  EXPECT_TRUE(canvas.texts("点击跳过").empty());

  // Retry puts the broken file first again; once it is there, loading runs to the end.
  const size_t requested = loader.requests.size();
  click(splash->retry_rect.center());
  EXPECT_TRUE(splash->context.failure.empty());
  settle_loads = true;
  frame();
  EXPECT_EQ(loader.requests[requested], broken);
  for (int i = 0; i < 20 && !splash->context.load_finished; ++i) frame();
  EXPECT_TRUE(splash->context.load_finished);
  EXPECT_NE(splash->main, nullptr);
  EXPECT_FALSE(host.quit_requested);
}

TEST_F(StartupTest, TheFailureScreenFindsAFaceForItsWordsWhateverFontIsMissing) {
  const std::string sans(StartupLoadList::SANS_FONT);
  const std::string serif(StartupLoadList::SERIF_FONT);
  const std::string scene(StartupLoadList::MAIN_SCENE);
  struct Case {
    std::vector<std::string> missing;  // font files that are not there
    std::string failed;                // the request that fails
    const Font* expected;              // null: a face of the system's own
  };
  // In the first case the sans-serif font has been requested but has not settled, and yet the
  // words must already be drawn in it.
  const Case cases[] = {
      {{}, scene, system_font()->font.get()},    // the list stopped before its font arrived
      {{sans}, sans, serif_font()->font.get()},  // the sans-serif font itself failed
      {{sans, serif}, sans, nullptr},            // neither of the game's fonts can be read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failed + " failed, " + std::to_string(c.missing.size()) + " fonts missing");
    // The cases share one loader. Without this a font cached by an earlier case would still be
    // found after its file is erased, so the disk is also refilled before the case's own files are
    // taken out.
    loader.cache.clear();
    loader.in_flight.clear();
    loader.state.clear();
    loader.disk[sans] = system_font();
    loader.disk[serif] = serif_font();
    for (const std::string& path : c.missing) loader.disk.erase(path);
    start();
    settle_loads = false;
    frame();
    ASSERT_NE(std::find(loader.in_flight.begin(), loader.in_flight.end(), c.failed), loader.in_flight.end());
    loader.fail(c.failed);
    frame();
    ASSERT_EQ(splash->context.failure, c.failed);
    frame();
    for (const char* words : {"旅程准备失败，请重试", "重试", "退出"}) {
      const auto drawn = canvas.texts(words);
      ASSERT_EQ(drawn.size(), 1u) << words;
      if (c.expected != nullptr) {
        EXPECT_EQ(drawn[0]->font, c.expected) << words;
      } else {
        // Pointers are compared, not files: a face of the system's own passes even if it was
        // opened from the same file. The family's ending SC marks a simplified Chinese face, which
        // suits these words.
        EXPECT_NE(drawn[0]->font, system_font()->font.get());
        EXPECT_NE(drawn[0]->font, serif_font()->font.get());
        EXPECT_TRUE(drawn[0]->font->family().ends_with(" SC")) << drawn[0]->font->family();
      }
    }
  }
}

TEST_F(StartupTest, ExitQuitsFromTheFailureScreenAndCloseQuitsAtOnce) {
  start();
  settle_loads = false;
  frame();
  loader.fail(loader.in_flight.front());
  frame();
  click(splash->exit_rect.center());
  EXPECT_TRUE(host.quit_requested);

  // Cleared so that the second check can only be met by the close event, which needs no frame to
  // take effect.
  host.quit_requested = false;
  splash->lifecycle(Lifecycle::close);
  EXPECT_TRUE(host.quit_requested);
}

TEST_F(StartupTest, AMissingMainSceneIsAFailure) {
  loader.disk.erase(std::string(StartupLoadList::MAIN_SCENE));
  cache_everything();  // the scene's path then holds a picture, not a scene
  start();
  frame();
  EXPECT_EQ(splash->context.failure, StartupLoadList::MAIN_SCENE);
  EXPECT_FALSE(splash->creating);
  EXPECT_EQ(splash->main, nullptr);
}

TEST_F(StartupTest, TheStartSoundFollowsTheEffectsVolume) {
  auto sound = std::make_shared<Asset>();
  sound->kind = AssetKind::sound;
  // A hundred silent samples are enough, since only the sound's identity and its gain are checked.
  auto data = std::make_shared<SoundData>();
  data->rate = 22050;
  data->channels = 1;
  data->samples.assign(100, 0);
  sound->sound = data;
  auto credits = std::make_shared<Asset>();
  credits->kind = AssetKind::data;
  credits->bytes = std::make_shared<const std::string>(
      R"({"sfx": [{"id": "skill_prepare", "files": [{"file": "assets/audio/sfx/skill_prepare_0.ogg"}]}]})");
  loader.disk[std::string(StartupLoadList::START_SOUND)] = sound;
  loader.disk[std::string(StartupLoadList::CREDITS)] = credits;

  struct Case {
    bool muted;
    double sfx;
    bool plays;
  };
  for (const Case c : {Case{false, 0.8, true}, Case{true, 0.8, false}, Case{false, 0.0, false}}) {
    host.plays.clear();
    loader.cache.clear();
    loader.in_flight.clear();
    start();
    // Set after start(), because the profile exists only once the splash has been entered, and
    // before the frames that reach the sound's moment.
    splash->context.profile->settings.muted = c.muted;
    splash->context.profile->settings.sfx = c.sfx;
    for (int i = 0; i < 40 && !splash->sound_played; ++i) frame();
    // Holds in the silent cases too: the flag says that the moment has passed, not that anything
    // was heard.
    EXPECT_TRUE(splash->sound_played);
    ASSERT_EQ(host.plays.size(), c.plays ? 1u : 0u) << "muted " << c.muted << ", sfx " << c.sfx;
    if (c.plays) {
      // A volume of 0.8 adds 20 · log10(0.8), about -1.94 dB, to the base of -24, giving about
      // -25.94 dB. At volume 0 the logarithm has no finite value, and that case expects no play at
      // all.
      EXPECT_NEAR(host.plays[0].gain_db, -24.0 + 20.0 * std::log10(0.8), 1e-9);
      EXPECT_EQ(host.plays[0].sound, data);
    }
  }
}

TEST_F(StartupTest, WhileSuspendedTheSplashNeitherAgesNorLoads) {
  start();
  frame();
  const double age = splash->age;
  // The first frame's loads have settled by now, so an unpaused frame would be free to request
  // more; an unchanged count therefore shows that loading stood still.
  const size_t requested = loader.requests.size();
  splash->lifecycle(Lifecycle::paused);
  splash->input(InputEvent::touch_event(0, true, {1, 1}));
  // A second pause, after a touch that arrived during the first, must still leave no pointer held.
  splash->lifecycle(Lifecycle::paused);
  EXPECT_TRUE(splash->touches.empty()) << "held pointers are forgotten";
  frame();
  frame();
  EXPECT_EQ(splash->age, age);
  EXPECT_EQ(loader.requests.size(), requested);
  splash->lifecycle(Lifecycle::resumed);
  frame();
  EXPECT_GT(splash->age, age);
}
