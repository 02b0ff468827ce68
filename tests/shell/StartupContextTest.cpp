/*
 * Drives StartupContext by hand against a scripted loader, with no splash and no clock. A test
 * calls begin(), which picks the profile and fills the pending paths, then alternates poll() with
 * settling or failing loads in the loader. Progress is read from the context's pending, loading,
 * resources and failure, and compared with the loader's own record of requests.
 */
#include "shell/StartupContext.h"

#include <gtest/gtest.h>

#include "profile/Profile.h"
#include "shell/logic/StartupLoadList.h"
#include "support/ScriptedLoader.h"

namespace {

const std::vector<std::string> kSheets = {"hero_v1", "effects_v1", "boss"};

class StartupContextTest : public ::testing::Test {
 protected:
  // The profile source counts its calls, so a test can tell a profile loaded by begin() from one
  // handed to it.
  StartupContextTest() : context(loader, [this] { ++profiles_loaded; return std::make_shared<Profile>(); }, kSheets) {}

  // Built with an empty sound catalogue, so it holds no interface cues.
  std::vector<std::string> list() const { return StartupLoadList::build(kSheets, ""); }

  // Members are built in this order: the loader must exist before context's constructor receives
  // it.
  ScriptedLoader loader;
  int profiles_loaded = 0;
  StartupContext context;
};

}  // namespace

TEST_F(StartupContextTest, LoadsTheListInOrderWithAtMostTwoInFlight) {
  context.begin();
  EXPECT_EQ(profiles_loaded, 1);
  ASSERT_NE(context.profile, nullptr);
  int polls = 0;
  // The limit of 100 polls ends the loop if loading stalls, and the check after it then fails.
  while (!context.load_finished && polls < 100) {
    context.poll();
    ++polls;
    EXPECT_LE(context.loading.size(), 2u) << "poll " << polls;
    EXPECT_EQ(context.loading, loader.in_flight);
    // One load settles between two polls; the second in flight waits a poll longer.
    if (!loader.in_flight.empty()) loader.finish();
  }
  EXPECT_TRUE(context.load_finished);
  EXPECT_EQ(loader.requests, list()) << "every path requested once, in the list's order";
  EXPECT_EQ(context.resources.size(), list().size());
  EXPECT_FALSE(context.can_skip()) << "not before the main screen has drawn";
  context.report_first_frame();
  EXPECT_TRUE(context.can_skip());
}

TEST_F(StartupContextTest, TakesCachedAssetsAtOnceAndUsesAGivenProfile) {
  for (const std::string& path : list()) loader.cache[path] = ScriptedLoader::stand_in();
  auto given = std::make_shared<Profile>();
  context.begin(given);
  EXPECT_EQ(profiles_loaded, 0);
  EXPECT_EQ(context.profile, given);
  context.poll();
  EXPECT_TRUE(context.load_finished) << "with everything cached, loading finishes on the first poll";
  EXPECT_TRUE(loader.requests.empty());
}

TEST_F(StartupContextTest, AFailureStopsLoadingAndARetryRequestsThatPathFirst) {
  context.begin();
  context.poll();  // the scene and the sans font are in flight
  ASSERT_EQ(context.loading.size(), 2u);
  // The second of the two is broken, so that the first can still settle while the failure stands.
  const std::string broken = context.loading[1];
  loader.fail(broken);
  context.poll();
  EXPECT_EQ(context.failure, broken);
  const size_t requested = loader.requests.size();
  loader.finish();  // the path still in flight goes on loading
  context.poll();
  EXPECT_EQ(loader.requests.size(), requested) << "nothing new is requested while the failure stands";
  EXPECT_FALSE(context.can_skip());

  // Two paths were requested so far, so requested is 2. After the retry the broken path goes out
  // as request 2, and list()[2], the first path not yet asked for, as request 3.
  context.retry();
  EXPECT_TRUE(context.failure.empty());
  EXPECT_EQ(context.pending.front(), broken);
  context.poll();
  ASSERT_EQ(loader.requests.size(), requested + 2);
  EXPECT_EQ(loader.requests[requested], broken) << "the retried path is requested before every other";
  EXPECT_EQ(loader.requests[requested + 1], list()[requested]);
  context.retry();  // without a failure: nothing
  EXPECT_EQ(context.loading, (std::vector<std::string>{broken, list()[requested]}));
}

TEST_F(StartupContextTest, ARefusedRequestOrAnInvalidAssetIsAFailure) {
  context.begin();
  // A refusal shows up as a failure within the same poll, and no second path is left in flight.
  loader.refuse["scenes/main/main"] = true;
  context.poll();
  EXPECT_EQ(context.failure, "scenes/main/main");
  EXPECT_TRUE(context.loading.empty());
  loader.refuse.clear();
  context.retry();
  context.poll();
  auto empty = std::make_shared<Asset>();
  empty->kind = AssetKind::picture;  // a picture without a texture
  loader.disk["scenes/main/main"] = empty;
  // The loader reports this load as done, so the failure comes from the context's own check of the
  // asset.
  loader.finish("scenes/main/main");
  context.poll();
  EXPECT_EQ(context.failure, "scenes/main/main");
}

TEST_F(StartupContextTest, ResourceFallsBackToLoadingAtOnce) {
  context.begin();
  EXPECT_EQ(context.resource("assets/art/elsewhere.png"), nullptr);
  // The null answer above is not remembered: the same path is found once the disk has it.
  loader.disk["assets/art/elsewhere.png"] = ScriptedLoader::stand_in();
  EXPECT_NE(context.resource("assets/art/elsewhere.png"), nullptr);
}

TEST_F(StartupContextTest, TheSoundCatalogueAddsTheInterfaceCues) {
  auto credits = std::make_shared<Asset>();
  credits->kind = AssetKind::data;
  credits->bytes = std::make_shared<const std::string>(
      R"({"sfx": [{"id": "skill_prepare", "files": [{"file": "assets/audio/sfx/skill_prepare_0.ogg"}]}]})");
  loader.disk[std::string(StartupLoadList::CREDITS)] = credits;
  context.begin();
  // No poll has run yet: begin() itself reads the catalogue and puts its cue behind the rest of
  // the list.
  EXPECT_EQ(context.pending.back(), "assets/audio/sfx/skill_prepare_0.ogg");
}
