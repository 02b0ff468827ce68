/*
 * Runs the loader against files written by a fixture, with a software renderer behind it, covering
 * background loads, failures, path checks, built-in scenes and picture recovery. After request()
 * on a file the tests poll with settle(), because the result comes from worker threads, and read
 * it through cached(); load_now() answers directly. The last two tests hold a texture pointer
 * across a reload and draw through it, which shows that pictures are refilled in place.
 */
#include "platform/ThreadedLoader.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/AssetPath.h"
#include "platform/Scene.h"
#include "platform/SdlCanvas.h"
#include "support/AssetFixture.h"
#include "support/SoftwareTarget.h"

namespace {

// Polls until the path leaves "loading" (the workers are real threads).
LoadStatus settle(Loader& loader, const std::string& path) {
  // At most 5000 tries with a delay of about 1 ms each, so a load that never ends fails the test
  // after some seconds instead of hanging it. A failed load ends the wait too.
  for (int i = 0; i < 5000; ++i) {
    const LoadStatus s = loader.status(path);
    if (s != LoadStatus::loading) return s;
    SDL_Delay(1);
  }
  return LoadStatus::loading;
}

// Each test gets a new target and fixture. The loader is a local variable of the test body, so it
// is destroyed before these members and the renderer outlives it.
class ThreadedLoaderTest : public ::testing::Test {
 protected:
  SoftwareTarget target{16, 16};
  AssetFixture assets;
};

}  // namespace

TEST_F(ThreadedLoaderTest, DecodesEachKindInTheBackground) {
  assets.png("assets/art/a.png", 40, 20);
  assets.ogg("assets/audio/tone.ogg", 0.25);
  assets.text("assets/audio/credits.json", "{\"sfx\": []}");
  assets.font("assets/fonts/sans.ttc", "NotoSansCJK-Regular.ttc");
  ThreadedLoader loader(target.renderer(), assets.root());
  for (const char* path : {"assets/art/a.png", "assets/audio/tone.ogg", "assets/audio/credits.json",
                           "assets/fonts/sans.ttc"}) {
    ASSERT_TRUE(loader.request(path)) << path;
  }
  for (const char* path : {"assets/art/a.png", "assets/audio/tone.ogg", "assets/audio/credits.json",
                           "assets/fonts/sans.ttc"}) {
    EXPECT_EQ(settle(loader, path), LoadStatus::loaded) << path << ": " << loader.error(path);
  }
  const AssetPtr picture = loader.cached("assets/art/a.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->texture->width(), 40);
  EXPECT_EQ(picture->texture->height(), 20);
  const AssetPtr tone = loader.cached("assets/audio/tone.ogg");
  EXPECT_EQ(tone->sound->channels, 1);
  EXPECT_NEAR(tone->sound->seconds(), 0.25, 0.01);
  EXPECT_EQ(*loader.cached("assets/audio/credits.json")->bytes, "{\"sfx\": []}");
  EXPECT_EQ(loader.cached("assets/fonts/sans.ttc")->font->family(), "Noto Sans CJK SC");
}

TEST_F(ThreadedLoaderTest, FailuresAreReportedAndARetryLoadsTheFileOnceItIsThere) {
  // This file exists but holds no image, so it fails at decoding, while missing.png fails because
  // there is nothing to read.
  assets.text("assets/art/broken.png", "not a picture");
  ThreadedLoader loader(target.renderer(), assets.root());
  ASSERT_TRUE(loader.request("assets/art/missing.png"));
  ASSERT_TRUE(loader.request("assets/art/broken.png"));
  EXPECT_EQ(settle(loader, "assets/art/missing.png"), LoadStatus::failed);
  EXPECT_EQ(settle(loader, "assets/art/broken.png"), LoadStatus::failed);
  EXPECT_EQ(loader.error("assets/art/missing.png"), "missing file");
  EXPECT_EQ(loader.cached("assets/art/missing.png"), nullptr);

  // A failure is not final: once the file exists, a second request() starts over, and success also
  // clears the old error text.
  assets.png("assets/art/missing.png", 4, 4);
  ASSERT_TRUE(loader.request("assets/art/missing.png"));
  EXPECT_EQ(settle(loader, "assets/art/missing.png"), LoadStatus::loaded);
  EXPECT_EQ(loader.error("assets/art/missing.png"), "");
}

TEST_F(ThreadedLoaderTest, RefusesPathsThatLeaveTheAssetRoot) {
  ThreadedLoader loader(target.renderer(), assets.root());
  for (const char* path : {"../secret.png", "assets/../../x.png", "/etc/passwd", "assets//a.png", "assets/./a.png",
                           "assets\\a.png", "", "assets/a b.png"}) {
    // The check and both ways of loading must agree on each path. Staying under the root is not
    // enough: an empty segment, a lone dot, a backslash or a space is refused as well.
    EXPECT_FALSE(AssetPath::valid(path)) << path;
    EXPECT_FALSE(loader.request(path)) << path;
    EXPECT_EQ(loader.load_now(path), nullptr) << path;
  }
  EXPECT_TRUE(AssetPath::valid("assets/audio/sfx/skill_prepare_0.ogg"));
}

TEST_F(ThreadedLoaderTest, LoadsAtOnceFromTheCacheOrTheDiskAndKnowsBuiltInScenes) {
  assets.png("assets/art/b.png", 8, 8);
  ThreadedLoader loader(target.renderer(), assets.root());
  const AssetPtr first = loader.load_now("assets/art/b.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(loader.load_now("assets/art/b.png"), first) << "the second answer comes from the cache";
  EXPECT_EQ(loader.status("assets/art/b.png"), LoadStatus::loaded);

  auto scene = std::make_shared<Asset>();
  scene->kind = AssetKind::scene;
  scene->scene = [] { return std::make_unique<Scene>(); };
  loader.add_builtin("scenes/main/main", scene);
  EXPECT_EQ(loader.cached("scenes/main/main"), nullptr) << "not loaded before it is asked for";
  // A built-in has no file to wait for, so the status is already loaded right after request() and
  // settle() is not needed.
  ASSERT_TRUE(loader.request("scenes/main/main"));
  EXPECT_EQ(loader.status("scenes/main/main"), LoadStatus::loaded);
  EXPECT_EQ(loader.cached("scenes/main/main"), scene);
}

TEST_F(ThreadedLoaderTest, ADeviceResetMakesEveryLoadedPictureAgainInPlace) {
  assets.png("assets/art/red.png", 8, 8, 0xffe02020u);
  assets.png("assets/art/gone.png", 8, 8);
  ThreadedLoader loader(target.renderer(), assets.root());
  ASSERT_TRUE(loader.request("assets/art/red.png"));
  ASSERT_EQ(settle(loader, "assets/art/red.png"), LoadStatus::loaded);
  ASSERT_NE(loader.load_now("assets/art/gone.png"), nullptr);
  const TexturePtr red = loader.cached("assets/art/red.png")->texture;
  // Draws through the pointer taken before the reset. The 8 x 8 picture is stretched over the
  // whole 16 x 16 target on opaque black, so a blank picture reads as 000000 at the centre.
  const auto draw_red = [&] {
    SdlCanvas canvas(target.renderer());
    canvas.begin_frame({0, 0, 0, 1});
    canvas.draw_picture(Picture::whole(red), {0, 0, 16, 16});
    canvas.flush();
    target.read();
  };
  draw_red();
  ASSERT_TRUE(target.near(8, 8, Color::hex("e02020")));

  // The reset, forced: every texture's pixels are lost, and one file has gone from the disk since.
  for (const char* path : {"assets/art/red.png", "assets/art/gone.png"}) {
    const TexturePtr& texture = loader.cached(path)->texture;
    const std::vector<uint32_t> blank(static_cast<size_t>(texture->width() * texture->height()), 0);
    ASSERT_EQ(SDL_UpdateTexture(texture->sdl(), nullptr, blank.data(), texture->width() * 4), 0);
  }
  // Removed only after it was loaded, so the reload knows two pictures but can read one file: the
  // count below is 1, not 2.
  assets.remove("assets/art/gone.png");
  draw_red();
  ASSERT_TRUE(target.near(8, 8, Color::hex("000000"))) << "the picture is blank until it is made again";

  EXPECT_EQ(loader.reload_pictures(), 1) << "the picture whose file is gone could not be made again";
  EXPECT_EQ(loader.cached("assets/art/red.png")->texture, red) << "the same picture, so its holders keep it";
  draw_red();
  EXPECT_TRUE(target.near(8, 8, Color::hex("e02020")));
}

TEST_F(ThreadedLoaderTest, APictureLetGoStaysSoThroughAResetUntilAskedForAgain) {
  assets.png("assets/art/red.png", 8, 8, 0xffe02020u);
  ThreadedLoader loader(target.renderer(), assets.root());
  const TexturePtr red = loader.load_now("assets/art/red.png")->texture;
  red->release();
  EXPECT_EQ(red->sdl(), nullptr);
  EXPECT_EQ(red->width(), 8) << "its size stays";
  // The only loaded picture is released, and released pictures are passed over, so the count is 0.
  EXPECT_EQ(loader.reload_pictures(), 0);
  EXPECT_TRUE(red->released()) << "a reset does not bring it back";
  EXPECT_FALSE(loader.reload_picture("assets/art/blue.png")) << "never loaded";
  // Asking by path is what undoes release(). The same texture object is filled again, so the
  // pointer taken before the release can be drawn without another lookup.
  ASSERT_TRUE(loader.reload_picture("assets/art/red.png"));
  EXPECT_FALSE(red->released());
  SdlCanvas canvas(target.renderer());
  canvas.begin_frame({0, 0, 0, 1});
  canvas.draw_picture(Picture::whole(red), {0, 0, 16, 16});
  canvas.flush();
  target.read();
  EXPECT_TRUE(target.near(8, 8, Color::hex("e02020")));
}
