/*
 * Checks that buying and carrying through Profile either charges cores, raises ranks, fills the
 * ledger and saves, or changes nothing. The fixture gives each test a new profile loaded from a
 * fake file system; a test then sets ranks, blueprints and records directly to reach the state it
 * needs, makes the call, and compares fields, ledger rows and the saved JSON. Save failures come
 * from rules handed to the fake file system, and a rollback is judged against a copy of the whole
 * profile taken before the call. The PurchaseRollback test does without the fixture and builds a
 * file system and profile for each failing step.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "profile/Profile.h"
#include "support/FakeFileSystem.h"

namespace {

using Op = FakeFileSystem::Op;

class PurchaseTest : public testing::Test {
 protected:
  void SetUp() override {
    profile.attach_storage(fs, "/data");
    profile.load_profile();
    // Set after the load, so the loaded data cannot replace the amount the tests count from.
    profile.cores = 5000;
  }
  // The disk is full from now on.
  void fill_disk() {
    // The rule matches writes alone, so opening files and directories still works. The stdout
    // capture started here must be ended by quiet() before the next fill_disk(), because
    // googletest allows one stdout capture at a time.
    fs.fail_if([](const FakeFileSystem::Call& c) { return c.op == Op::write; }, ENOSPC);
    testing::internal::CaptureStdout();
  }
  void quiet() { testing::internal::GetCapturedStdout(); }
  // A missing file or a refused parse ends in a default json value, so the helper itself does not
  // dereference an empty optional.
  nlohmann::json saved() const {
    return ProfileDocument::parse(fs.contents("/data/profile.json").value_or("")).value_or(nlohmann::json());
  }

  // Declared before the profile: members are destroyed in reverse order, so the file system
  // outlives the profile attached to it.
  FakeFileSystem fs;
  Profile profile;
};

}  // namespace

TEST_F(PurchaseTest, PermanentUpgradesArePricedByRankAndLimited) {
  struct Case {
    const char* name;
    int rank;
    int cores;
    bool bought;
    int cores_after;
  };
  // The price depends on the rank already held: at rank 0 it is 20 (100 leaves 80), at rank 5 it
  // is 400, so 399 is refused. At rank 10 even 100000 cores buy nothing, so the limit, not the
  // price, refuses.
  const std::vector<Case> cases = {
      {"first rank", 0, 100, true, 80},
      {"exactly enough", 5, 400, true, 0},
      {"one core short", 5, 399, false, 399},
      {"at the limit", 10, 100000, false, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both rank and cores are overwritten for each row, so a row does not depend on what the one
    // before bought.
    profile.upgrades["agility"] = c.rank;
    profile.cores = c.cores;
    EXPECT_EQ(profile.purchase("agility"), c.bought);
    EXPECT_EQ(profile.cores, c.cores_after);
    EXPECT_EQ(profile.upgrades["agility"], c.rank + (c.bought ? 1 : 0));
  }
  EXPECT_FALSE(profile.purchase("luck")) << "not one of the six";
  EXPECT_EQ(Profile::limit("luck"), 0);
}

TEST_F(PurchaseTest, LedgerRecordsEachPaymentInOrder) {
  ASSERT_TRUE(profile.purchase("power"));
  // A row holds the rank, the total paid and the single payments, one for each rank.
  EXPECT_EQ(profile.investments["meta:power"], (InvestmentRow{1, 20, {20}}));

  profile.upgrades["vitality"] = 3;
  // The row is set to agree with rank 3: 20 + 35 + 55 = 110. The fourth rank costs 80, which is
  // appended and brings the total to 190.
  profile.investments["meta:vitality"] = {3, 110, {20, 35, 55}};
  ASSERT_TRUE(profile.purchase("vitality"));
  EXPECT_EQ(profile.investments["meta:vitality"], (InvestmentRow{4, 190, {20, 35, 55, 80}}));

  // A line whose rank came from elsewhere (no row yet) gets free entries for the ranks before.
  profile.weapon_upgrades["claw"]["edge"] = 2;
  ASSERT_TRUE(profile.purchase_weapon("claw", "edge"));
  EXPECT_EQ(profile.investments["training:claw:edge"], (InvestmentRow{3, 60, {0, 0, 60}}));

  // The saved document carries the ledger, and its copy among the milestones.
  const nlohmann::json doc = saved();
  EXPECT_EQ(doc["investments"]["meta:vitality"]["payments"], (nlohmann::json{20, 35, 55, 80}));
  EXPECT_EQ(doc["milestones"]["growth_r2"]["investments"], doc["investments"]);
}

TEST_F(PurchaseTest, TrainingNeedsAnUnlockedWeaponAndAKnownKey) {
  EXPECT_FALSE(profile.purchase_weapon("whip", "edge")) << "locked";
  EXPECT_FALSE(profile.purchase_weapon("claw", "blade"));
  profile.weapon_upgrades["claw"]["skill"] = 10;
  EXPECT_FALSE(profile.purchase_weapon("claw", "skill"));
  // Rank 10 was refused above although 5000 cores were at hand; from rank 5 the next rank costs
  // 520.
  profile.weapon_upgrades["claw"]["skill"] = 5;
  EXPECT_TRUE(profile.purchase_weapon("claw", "skill"));
  EXPECT_EQ(profile.cores, 5000 - 520);
}

TEST_F(PurchaseTest, RelicRanksCostByRankAndNeedTheBlueprint) {
  EXPECT_FALSE(profile.purchase_relic("knot")) << "no blueprint";
  EXPECT_FALSE(profile.purchase_relic("crown"));
  profile.relic_blueprints = {"knot"};
  // Rank 1 is set by hand and so was not paid for: the ledger opens with 0, then 180 for rank 2
  // and 360 for rank 3, 540 in all.
  profile.relic_ranks["knot"] = 1;
  EXPECT_TRUE(profile.purchase_relic("knot"));
  EXPECT_EQ(profile.cores, 5000 - 180);
  EXPECT_TRUE(profile.purchase_relic("knot"));
  EXPECT_EQ(profile.cores, 5000 - 180 - 360);
  EXPECT_FALSE(profile.purchase_relic("knot")) << "rank 3 is the highest";
  EXPECT_EQ(profile.investments["relic:knot"], (InvestmentRow{3, 540, {0, 180, 360}}));

  // The purchase first grants what goals have earned: a first clear gives the cinder at rank 1 on the spot.
  profile.records.best_stage = 1;
  // No blueprint or rank was set for the cinder. Ending at rank 2 shows both steps: the grant to
  // rank 1, then the paid rank.
  EXPECT_TRUE(profile.purchase_relic("cinder"));
  EXPECT_EQ(profile.relic_ranks["cinder"], 2);
}

// A purchase or equip whose save fails leaves the profile exactly as it was before the call.
TEST_F(PurchaseTest, FailedSaveRollsEveryPurchaseBack) {
  profile.relic_blueprints = {"knot", "fang"};
  profile.relic_ranks["knot"] = 1;
  profile.relic_ranks["fang"] = 1;
  profile.upgrades["reach"] = 2;
  profile.investments["meta:reach"] = {2, 55, {20, 35}};
  // Done while saving still works, so that "put down" has a relic to put down. One of the two
  // places stays free, so "carry" can fail only by its save.
  ASSERT_TRUE(profile.equip_relic("fang"));
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"upgrade", [&] { return profile.purchase("reach"); }},
      {"training", [&] { return profile.purchase_weapon("claw", "edge"); }},
      {"relic", [&] { return profile.purchase_relic("knot"); }},
      {"carry", [&] { return profile.equip_relic("knot"); }},
      {"put down", [&] { return profile.equip_relic("fang"); }},
  };
  for (const auto& [name, buy] : cases) {
    SCOPED_TRACE(name);
    // The serialized text covers the whole document, so a field that a rollback forgets shows up
    // without being named here. It has to be taken before the call.
    const std::string before = profile.serialized().text();
    fill_disk();
    EXPECT_FALSE(buy());
    quiet();
    EXPECT_EQ(profile.serialized().text(), before);
    // The failure is still reported after the data has gone back.
    EXPECT_EQ(profile.error, "收益尚未保存 · 写入失败");
    fs.clear_failures();
  }
}

// Whatever step of its save fails, a purchase leaves the whole profile equal to its copy from before, and the
// profile on disk is that same profile.
TEST(PurchaseRollback, EveryFailingSaveStepPutsTheWholeProfileBack) {
  using Call = FakeFileSystem::Call;
  // The suffix is 8 characters long. The size test comes first because size() - 8 would wrap
  // around for a shorter path and make substr throw.
  const auto writing = [](const Call& c) {
    return c.path.size() > 8 && c.path.substr(c.path.size() - 8) == ".writing";
  };
  // Each rule fails one kind of call. The two renames differ only in their path: the profile
  // itself for the backup, the ".writing" file for the replacement.
  const std::vector<std::pair<const char*, std::function<bool(const Call&)>>> steps = {
      {"directory", [](const Call& c) { return c.op == Op::open_directory; }},
      {"open the stage", [](const Call& c) { return c.op == Op::open && c.mode == FileSystem::Mode::write; }},
      {"write", [](const Call& c) { return c.op == Op::write; }},
      {"flush", [](const Call& c) { return c.op == Op::flush; }},
      {"close", [](const Call& c) { return c.op == Op::close; }},
      {"read back", [](const Call& c) { return c.op == Op::read; }},
      {"backup", [](const Call& c) { return c.op == Op::rename && c.path == "/data/profile.json"; }},
      {"replace", [&](const Call& c) { return c.op == Op::rename && writing(c); }},
      {"directory sync", [](const Call& c) { return c.op == Op::sync_directory; }},
  };
  for (const auto& [name, rule] : steps) {
    SCOPED_TRACE(name);
    // New for each step, so files left by one failed save cannot affect the next.
    FakeFileSystem fs;
    Profile profile;
    profile.attach_storage(fs, "/data");
    profile.load_profile();
    profile.cores = 5000;
    profile.upgrades["power"] = 3;
    profile.investments["meta:power"] = {3, 110, {20, 35, 55}};
    // Puts the state from before the purchase on disk. Without it there would be no such profile
    // to reload at the end, nor an existing file for the backup step to move.
    ASSERT_TRUE(profile.save());
    // Copies only the ProfileData part of the profile, which is why the comparison below casts to
    // that base.
    const ProfileData before = profile;
    fs.fail_if(rule);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(profile.purchase("power"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(static_cast<const ProfileData&>(profile) == before);

    fs.clear_failures();
    // A second profile loads from the same file system, so the check covers what a restart would
    // find, whichever file the failed save left it in. The failures are cleared first, or the load
    // would meet them too.
    Profile disk;
    disk.attach_storage(fs, "/data");
    disk.load_profile();
    EXPECT_EQ(disk.serialized().text(), profile.serialized().text());
  }
}

TEST_F(PurchaseTest, AtMostTwoRelicsAreCarried) {
  for (const char* id : {"fang", "knot", "bell"}) profile.relic_ranks[id] = 1;
  EXPECT_FALSE(profile.equip_relic("wick")) << "rank 0";
  EXPECT_TRUE(profile.equip_relic("fang"));
  EXPECT_TRUE(profile.equip_relic("knot"));
  EXPECT_FALSE(profile.equip_relic("bell"));
  // Equipping a relic that is already carried puts it down, so only the knot is left.
  EXPECT_TRUE(profile.equip_relic("fang"));
  EXPECT_EQ(profile.equipped_relics, std::vector<std::string>{"knot"});
  // The braces build an array with one element, not a plain string.
  EXPECT_EQ(saved()["equipped_relics"], (nlohmann::json{"knot"}));
}

TEST_F(PurchaseTest, BlockedStorageRefusesPurchases) {
  profile.storage_valid = false;
  // With blueprint, rank and 5000 cores in place, blocked storage is the only reason left to
  // refuse the relic.
  profile.relic_blueprints = {"knot"};
  profile.relic_ranks["knot"] = 1;
  EXPECT_FALSE(profile.purchase("power"));
  EXPECT_FALSE(profile.purchase_weapon("claw", "edge"));
  EXPECT_FALSE(profile.purchase_relic("knot"));
  EXPECT_EQ(profile.cores, 5000);
  EXPECT_EQ(profile.investments, ProfileData::new_ledger());
}

TEST_F(PurchaseTest, MetGoalsGrantBlueprintAndFirstRankAnnouncedOnce) {
  // Empties the pending announcements and clears the dirty flag, so that what is seen below comes
  // from this refresh alone.
  profile.take_relic_unlocks();
  profile.dirty = false;
  profile.room_records["catch"].best_grade = 1;
  profile.devour_mastery.live_total = 50;
  profile.refresh_relic_blueprints();
  EXPECT_TRUE(profile.dirty);
  EXPECT_EQ(profile.relic_ranks["fang"], 1);
  EXPECT_EQ(profile.relic_ranks["pendant"], 1);
  EXPECT_EQ(profile.take_relic_unlocks(), (std::vector<std::string>{"fang", "pendant"}));
  profile.refresh_relic_blueprints();
  EXPECT_TRUE(profile.take_relic_unlocks().empty());

  // A rank held without its blueprint gets the blueprint, and no announcement.
  profile.relic_ranks["shard"] = 2;
  profile.refresh_relic_blueprints();
  // The missing blueprint is appended, so it is found at the end of the list.
  EXPECT_EQ(profile.relic_blueprints.back(), "shard");
  EXPECT_TRUE(profile.take_relic_unlocks().empty());

  profile.storage_valid = false;
  // The same record grants the cinder in the relic test above, so rank 0 here is due to the
  // blocked storage.
  profile.records.best_stage = 1;
  profile.refresh_relic_blueprints();
  EXPECT_EQ(profile.relic_ranks["cinder"], 0) << "nothing while storage is blocked";
}
