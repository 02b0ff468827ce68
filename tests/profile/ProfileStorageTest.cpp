/*
 * Checks how a profile survives trouble on disk, using a fake file system whose operations can be
 * made to fail. A test puts files in place, loads, optionally sets a failure rule, saves, and then
 * compares the files, the log line and the profile's state. A save writes a stage file, reads it
 * back, renames the current file to the last-good copy, renames the stage file into place and
 * syncs the directory; a load falls back to the last-good copy. Documents are told apart by their
 * number of cores, so a wrong number shows which file was taken.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "profile/Profile.h"
#include "support/FakeFileSystem.h"
#include "support/SampleProfile.h"

namespace {

using Op = FakeFileSystem::Op;
using Call = FakeFileSystem::Call;

const std::string kFile = "/data/profile.json";
const std::string kLastGood = "/data/profile.json.last-good";

// The sample profile as file text; the number of cores serves as a label for the file.
std::string good_document(int cores) {
  Profile p;
  fill_sample_profile(p);
  p.cores = cores;
  return p.serialized().text();
}

// Gives -1 when the file is missing, does not parse or has no cores, a value that no test stores.
int cores_in(const std::optional<std::string>& text) {
  const auto doc = ProfileDocument::parse(text.value_or(""));
  return doc ? doc->value("cores", -1) : -1;
}

bool ends_with(const std::string& s, const std::string& tail) {
  // The size check comes first because the subtraction is unsigned and would wrap around for a
  // string shorter than the tail. An empty tail matches any string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each `load` builds a new Profile over the same disk, as a restart would, while `save` works on
// the profile already loaded. The disk is declared before the profile and is therefore destroyed
// after it, so it outlives the profile that uses it.
class ProfileStorageTest : public testing::Test {
 protected:
  // Loads a fresh profile from the disk and returns what it logged.
  std::string load(bool allow_create = true) {
    profile = std::make_unique<Profile>();
    // The trailing slash is deliberate input: the path must still come out as
    // "/data/profile.json", which the first test checks.
    profile->attach_storage(fs, "/data/");
    testing::internal::CaptureStdout();
    profile->load_profile(allow_create);
    return testing::internal::GetCapturedStdout();
  }
  std::string save() {
    testing::internal::CaptureStdout();
    // The result goes into `saved`, because the return value is taken up by the captured log.
    saved = profile->save();
    return testing::internal::GetCapturedStdout();
  }
  std::vector<std::string> files_ending(const std::string& tail) const {
    std::vector<std::string> out;
    for (const auto& f : fs.files()) {
      if (ends_with(f, tail)) out.push_back(f);
    }
    return out;
  }

  FakeFileSystem fs;
  std::unique_ptr<Profile> profile;
  bool saved = false;
};

}  // namespace

TEST_F(ProfileStorageTest, FirstStartWritesANewProfileQuietly) {
  EXPECT_EQ(load(), "");
  EXPECT_TRUE(profile->storage_valid);
  EXPECT_FALSE(profile->dirty);
  EXPECT_EQ(profile->path(), kFile);
  EXPECT_EQ(cores_in(fs.contents(kFile)), 0);
  // A single file: there was no earlier profile to keep as a copy, and the stage file is gone.
  EXPECT_EQ(fs.files(), std::vector<std::string>{kFile});
}

TEST_F(ProfileStorageTest, BrokenProfileRecoversFromTheLastGoodCopy) {
  const std::string good = good_document(50);
  // Text that breaks off in the middle, as a half-written file would.
  fs.put(kFile, "{\"version\":5,\"cores\":");
  fs.put(kLastGood, good);
  EXPECT_EQ(load(), "PROFILE_RECOVERED source=last_good\n");
  EXPECT_TRUE(profile->storage_valid);
  EXPECT_EQ(profile->cores, 50);
  EXPECT_FALSE(profile->restoring()) << "cleared by the save right after the recovery";
  EXPECT_EQ(cores_in(fs.contents(kFile)), 50);
  EXPECT_EQ(fs.contents(kLastGood), good) << "the good copy is kept, not replaced by the broken file";
  // The name of the damaged copy ends in a part the test does not know, so the copy is found by
  // its beginning; `rfind` with position 0 matches only there.
  std::vector<std::string> damaged_names;
  for (const auto& f : fs.files()) {
    if (f.rfind("/data/profile.json.damaged-", 0) == 0) damaged_names.push_back(f);
  }
  ASSERT_EQ(damaged_names.size(), 1u);
  EXPECT_EQ(fs.contents(damaged_names[0]), "{\"version\":5,\"cores\":");

  // The next save is an ordinary one again: the previous file becomes the last-good copy.
  profile->cores = 60;
  save();
  EXPECT_TRUE(saved);
  EXPECT_EQ(cores_in(fs.contents(kLastGood)), 50);
}

TEST_F(ProfileStorageTest, BrokenProfileWithoutCopyBlocksUntilARetryLoads) {
  fs.put(kFile, "{broken");
  EXPECT_EQ(load(), "PROFILE_LOAD_FAILED code=74\n");
  EXPECT_FALSE(profile->storage_valid);
  EXPECT_EQ(profile->error, Profile::LOAD_FAILED);
  EXPECT_EQ(profile->cores, 0);

  int changes = 0;
  profile->changed.connect([&] { ++changes; });
  // A change in memory that must not reach the disk: while the load has failed, writing would
  // replace a file that could still be repaired by hand.
  profile->cores = 99;
  save();
  EXPECT_FALSE(saved);
  EXPECT_EQ(profile->error, Profile::LOAD_FAILED) << "a refused save keeps the load's error";
  EXPECT_EQ(fs.contents(kFile), "{broken");
  EXPECT_EQ(fs.files(), std::vector<std::string>{kFile});
  EXPECT_EQ(changes, 1);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(profile->retry_save());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fs.contents(kFile), "{broken");

  fs.put(kFile, good_document(12));
  // After a failed load a retry reads the file again instead of writing, which is why the cores
  // become 12 and not the 99 held in memory.
  EXPECT_TRUE(profile->retry_save());
  EXPECT_TRUE(profile->storage_valid);
  EXPECT_EQ(profile->error, "");
  EXPECT_EQ(profile->cores, 12);
  // One signal from the refused save and two more from the two retries.
  EXPECT_EQ(changes, 3);
}

TEST_F(ProfileStorageTest, OlderFormatIsCopiedOnceBeforeItIsTakenIn) {
  const std::string v4 = R"({"version":4,"upgrades":{"power":2},"cores":30,"unlocked_weapons":["whip"]})";
  fs.put(kFile, v4);
  load();
  EXPECT_EQ(fs.contents("/data/profile.json.pre-v5.bak"), v4);
  EXPECT_FALSE(fs.contents("/data/profile.json.pre-v5.bak.writing"));
  const auto now = ProfileDocument::parse(fs.contents(kFile).value_or(""));
  ASSERT_TRUE(now);
  EXPECT_EQ((*now)["version"], 5) << "saved at once in the current format";
  EXPECT_EQ((*now)["unlocked_weapons"], (nlohmann::json{"claw", "whip"}));

  // An existing copy is never overwritten.
  fs.put("/data/profile.json.pre-v5.bak", "first copy");
  fs.put(kFile, v4);
  load();
  EXPECT_EQ(fs.contents("/data/profile.json.pre-v5.bak"), "first copy");
}

TEST_F(ProfileStorageTest, FailedPreMigrationCopyBlocksTheLoad) {
  const std::string v4 = R"({"version":4,"upgrades":{},"cores":30})";
  fs.put(kFile, v4);
  fs.fail_if([](const Call& c) { return c.op == Op::write; }, ENOSPC);
  // The code in the log is the error passed to the failure rule, here ENOSPC, which is 28. The
  // original is left as the only file, since taking it in without a copy would lose the older
  // format for good.
  EXPECT_EQ(load(), "PROFILE_LOAD_FAILED code=28\n");
  EXPECT_EQ(profile->error, Profile::BACKUP_FAILED);
  EXPECT_FALSE(profile->storage_valid);
  EXPECT_EQ(fs.files(), std::vector<std::string>{kFile});
}

// Each failing step leaves the profile file in place, removes the stage file, keeps the profile dirty and
// names the step in the error text and the log.
TEST_F(ProfileStorageTest, FailedSaveStepsKeepTheFileAndNameTheStep) {
  struct Case {
    const char* name;
    std::function<bool(const Call&)> rule;
    const char* error;
    const char* log;
  };
  // The rows follow the order of the steps in a save. Opening, writing, flushing and reading back
  // are reported together as "write", and the last rename and the directory sync together as
  // "replace". The Chinese texts say that the directory is unavailable, or that writing, backup or
  // replacement failed. A rule set without an error code yields 5.
  const std::vector<Case> cases = {
      {"directory", [](const Call& c) { return c.op == Op::open_directory; }, "目录不可用", "step=directory code=5"},
      {"open", [](const Call& c) { return c.op == Op::open && c.mode == FileSystem::Mode::write; }, "写入失败",
       "step=write code=5"},
      {"disk full", [](const Call& c) { return c.op == Op::write; }, "写入失败", "step=write code=5"},
      {"flush", [](const Call& c) { return c.op == Op::flush; }, "写入失败", "step=write code=5"},
      {"read back", [](const Call& c) { return c.op == Op::read; }, "写入失败", "step=write code=5"},
      {"backup", [](const Call& c) { return c.op == Op::rename && c.path == kFile; }, "备份失败",
       "step=backup code=5"},
      {"replace", [](const Call& c) { return c.op == Op::rename && ends_with(c.path, ".writing"); }, "替换失败",
       "step=replace code=5"},
      {"directory sync", [](const Call& c) { return c.op == Op::sync_directory; }, "替换失败",
       "step=replace code=5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs = FakeFileSystem();
    fs.put(kFile, good_document(10));
    load();
    profile->cores = 11;
    // Set after the load, so that the save is the first to meet the failure.
    fs.fail_if(c.rule);
    const std::string log = save();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(profile->dirty);
    EXPECT_EQ(profile->error, std::string(Profile::SAVE_FAILED) + c.error);
    EXPECT_EQ(log, std::string("PROFILE_SAVE_FAILED ") + c.log + "\n");
    EXPECT_TRUE(files_ending(".writing").empty());
    // The profile file holds the old profile, also after a sync that failed once the new file was in place.
    EXPECT_EQ(cores_in(fs.contents(kFile)), 10);

    // The same profile object saves again once the fault is gone, which shows that a failed
    // attempt leaves nothing behind that blocks the next one.
    fs.clear_failures();
    save();
    EXPECT_TRUE(saved);
    EXPECT_EQ(profile->error, "");
    EXPECT_FALSE(profile->dirty);
    EXPECT_EQ(cores_in(fs.contents(kFile)), 11);
  }
}

TEST_F(ProfileStorageTest, FailedFinalRenamePutsThePreviousFileBack) {
  fs.put(kFile, good_document(10));
  load();
  profile->cores = 20;
  // Matches on the source name, so the rename of the stage file fails while the one that brings
  // the previous file back still works.
  fs.fail_if([](const Call& c) { return c.op == Op::rename && ends_with(c.path, ".writing"); });
  save();
  EXPECT_FALSE(saved);
  EXPECT_EQ(cores_in(fs.contents(kFile)), 10);
  EXPECT_TRUE(files_ending(".writing").empty());

  // When even the way back fails, the log says a restore is pending and the next load finds the last-good copy.
  fs.clear_failures();
  // Matches on the target instead, which stops both the new file and the way back. The profile
  // then exists only under its last-good name, and a missing profile file must lead to recovery,
  // not to a new empty profile.
  fs.fail_if([](const Call& c) { return c.op == Op::rename && c.to == kFile; }, EACCES);
  EXPECT_EQ(save(), "PROFILE_RESTORE_PENDING code=13\nPROFILE_SAVE_FAILED step=replace code=13\n");
  EXPECT_FALSE(fs.contents(kFile));
  fs.clear_failures();
  EXPECT_EQ(load(), "PROFILE_RECOVERED source=last_good\n");
  EXPECT_EQ(profile->cores, 10);
}

TEST_F(ProfileStorageTest, ProfileInMemorySavesNothingAndSucceeds) {
  Profile p;
  int changes = 0;
  p.changed.connect([&] { ++changes; });
  // No storage is attached, so there is nothing to write: the save succeeds, clears the flag and
  // still signals the change. Once storage is marked invalid the same call refuses, and the
  // profile is dirty again.
  p.dirty = true;
  EXPECT_TRUE(p.save());
  EXPECT_FALSE(p.dirty);
  EXPECT_EQ(p.path(), "");
  p.storage_valid = false;
  EXPECT_FALSE(p.save());
  EXPECT_TRUE(p.dirty);
  EXPECT_EQ(changes, 2);
}

namespace {

// The profile file of a run in progress, and the temporary file an older build left while banking 15 more
// cores of the same run.
struct TmpFiles {
  nlohmann::json primary;
  nlohmann::json temporary;
};

TmpFiles tmp_files() {
  Profile p;
  fill_sample_profile(p);
  TmpFiles f;
  f.primary = p.serialized().data;
  f.temporary = f.primary;
  // Cores and the paid amount rise by the same 15, which is what marks the difference as banked by
  // the run. The longer session time and the new best time are differences that the credit
  // tolerates.
  f.temporary["cores"] = 4321 + 15;
  f.temporary["active_run"]["paid"] = 96 + 15;
  f.temporary["active_run"]["session_seconds"] = 430.0;
  f.temporary["records"]["best_time"] = 1900.0;
  return f;
}

}  // namespace

TEST_F(ProfileStorageTest, TemporaryFileOfAnOlderBuildIsCreditedOnce) {
  const TmpFiles f = tmp_files();
  fs.put(kFile, f.primary.dump(), 1000);
  fs.put("/data/profile.json.tmp", f.temporary.dump(), 1000);
  EXPECT_EQ(load(), "PROFILE_LEGACY_TMP_RECOVERED cores=15\n");
  EXPECT_EQ(profile->cores, 4336);
  EXPECT_EQ(profile->active_run->paid, 111);
  // This record is saved with the profile and stops a second credit: the next load finds it and
  // pays nothing, even though the temporary file then looks much newer.
  EXPECT_EQ(profile->tutorials["legacy_tmp_reward_r1"],
            (nlohmann::json{{"run_id", "run-7"}, {"paid", 111}, {"cores", 15}}));
  EXPECT_EQ(cores_in(fs.contents(kFile)), 4336);

  fs.set_modified("/data/profile.json.tmp", 999999);
  EXPECT_EQ(load(), "");
  EXPECT_EQ(profile->cores, 4336) << "a second load credits nothing";
}

TEST_F(ProfileStorageTest, TemporaryFileCreditsNothingUnlessItIsTheSameRunBankingMore) {
  struct Case {
    const char* name;
    std::function<void(TmpFiles&)> change;
    // Equal to the profile's time by default. An equal time is accepted, as the test above shows,
    // while 999 is too old.
    int64_t tmp_time = 1000;
  };
  // Each row breaks one condition. Where the condition concerns the profile itself, such as a
  // stage of 1.5, an existing credit, a missing key or an empty run id, both files are changed
  // alike; otherwise the row would be refused merely because the two differ. In "rise not matched"
  // the cores grow by 14 but the paid amount by 15.
  const std::vector<Case> cases = {
      {"older than the profile", [](TmpFiles&) {}, 999},
      {"another key differs", [](TmpFiles& f) { f.temporary["difficulty"] = 3; }},
      {"a key of another type", [](TmpFiles& f) { f.temporary["rooms_seen"] = "parkour"; }},
      {"a key missing", [](TmpFiles& f) { f.temporary.erase("map_bag"); }},
      {"rise not matched", [](TmpFiles& f) { f.temporary["cores"] = 4321 + 14; }},
      {"no rise", [](TmpFiles& f) {
         f.temporary["cores"] = 4321;
         f.temporary["active_run"]["paid"] = 96;
       }},
      {"a run was finished in between", [](TmpFiles& f) { f.temporary["records"]["runs"] = 38; }},
      {"another checkpoint", [](TmpFiles& f) { f.temporary["active_run"]["checkpoint"]["stage"] = 2; }},
      {"a checkpoint no resume would take", [](TmpFiles& f) {
         f.primary["active_run"]["checkpoint"]["stage"] = 1.5;
         f.temporary["active_run"]["checkpoint"]["stage"] = 1.5;
       }},
      {"other receipts", [](TmpFiles& f) { f.temporary["active_run"]["receipts"] = nlohmann::json::object(); }},
      {"written earlier in the run", [](TmpFiles& f) { f.temporary["active_run"]["session_seconds"] = 100.0; }},
      {"already credited", [](TmpFiles& f) {
         f.primary["tutorials"]["legacy_tmp_reward_r1"] = {{"run_id", "x"}, {"paid", 1}, {"cores", 1}};
         f.temporary["tutorials"] = f.primary["tutorials"];
       }},
      {"primary of an older shape", [](TmpFiles& f) {
         f.primary.erase("portal_misses");
         f.temporary.erase("portal_misses");
       }},
      {"checkpoint without a run id", [](TmpFiles& f) {
         f.primary["active_run"]["checkpoint"]["run_id"] = "";
         f.temporary["active_run"]["checkpoint"]["run_id"] = "";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs = FakeFileSystem();
    TmpFiles f = tmp_files();
    c.change(f);
    fs.put(kFile, f.primary.dump(), 1000);
    fs.put("/data/profile.json.tmp", f.temporary.dump(), c.tmp_time);
    EXPECT_EQ(load().find("LEGACY_TMP"), std::string::npos);
    EXPECT_EQ(profile->cores, 4321);
    // That row carries the record from the start, so its presence says nothing there.
    if (std::string(c.name) != "already credited") {
      EXPECT_FALSE(profile->tutorials.contains("legacy_tmp_reward_r1"));
    }
  }
}

// A newest file that still parses but holds a value of the wrong type would be taken in with that value at its
// default. When the last-good copy needs no repairs, it is taken instead and the newest file is kept aside as a
// damaged copy; a wrong type that refuses the document blocks the load and leaves both files as they are.
TEST_F(ProfileStorageTest, ANewestFileThatNeededRepairsGivesWayToACleanLastGoodCopy) {
  // Keys whose wrong type refuses the whole document.
  const std::vector<std::string> refusing = {"version",         "upgrades",      "unlocked_weapons",
                                             "weapon_upgrades", "loot_failures", "tutorials",
                                             "investments",     "room_bag",      "rooms_seen"};
  const std::string good = good_document(4321);
  const nlohmann::json newest = nlohmann::json::parse(good_document(5000));
  // Makes sure the sample document has the full set of keys, so that the loop replaces an existing
  // value and does not add a key.
  ASSERT_EQ(newest.size(), ProfileDocument::KEYS.size());
  for (const auto key_view : ProfileDocument::KEYS) {
    const std::string key(key_view);
    SCOPED_TRACE(key);
    nlohmann::json damaged = newest;
    // Gives the key a value of another type: a string becomes a number, anything else becomes a
    // string.
    damaged[key] = damaged[key].is_string() ? nlohmann::json(5) : nlohmann::json("x");
    if (key == "cores") damaged[key] = "x";
    fs = FakeFileSystem();
    fs.put(kFile, damaged.dump());
    fs.put(kLastGood, good);
    const std::string log = load();
    // The load is refused as a whole, although a good copy lies next to the file. Neither file may
    // be moved or rewritten in that case.
    if (std::find(refusing.begin(), refusing.end(), key) != refusing.end()) {
      EXPECT_FALSE(profile->storage_valid);
      EXPECT_EQ(fs.contents(kFile), damaged.dump());
      EXPECT_EQ(fs.contents(kLastGood), good);
      continue;
    }
    EXPECT_EQ(log, "PROFILE_RECOVERED source=last_good\n");
    EXPECT_EQ(profile->cores, 4321);
    EXPECT_EQ(cores_in(fs.contents(kFile)), 4321);
    EXPECT_EQ(fs.contents(kLastGood), good) << "the good copy is still there";
    // An empty tail lists the whole disk. Exactly one file may hold the damaged text: none would
    // mean it was lost, two that it was also left under another name.
    const auto damaged_copies = files_ending("");
    EXPECT_EQ(std::count_if(damaged_copies.begin(), damaged_copies.end(),
                            [&](const std::string& f) { return fs.contents(f) == damaged.dump(); }),
              1)
        << "the damaged file is kept once, aside";
  }
}

TEST_F(ProfileStorageTest, ARepairedDocumentIsNeverRotatedOntoTheLastGoodCopy) {
  struct Case {
    const char* name;
    nlohmann::json damage;  // merged over the newest file
    bool with_copy;         // a last-good copy is there, itself damaged
  };
  const std::vector<Case> cases = {
      {"nested wrong type, no copy", {{"records", {{"runs", "x"}}}}, false},
      {"both need repairs", {{"settings", {{"music", "loud"}}}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs = FakeFileSystem();
    nlohmann::json newest = nlohmann::json::parse(good_document(5000));
    // A merge patch goes into nested objects, so only the one damaged value changes and its
    // neighbours stay.
    newest.merge_patch(c.damage);
    fs.put(kFile, newest.dump());
    nlohmann::json copy = nlohmann::json::parse(good_document(4321));
    // Damages the copy as well, so it has no advantage over the newest file, which is then taken
    // with its repairs.
    copy["bestiary"]["shard_flea"] = 3;
    if (c.with_copy) fs.put(kLastGood, copy.dump());
    EXPECT_EQ(load(), "");
    EXPECT_EQ(profile->cores, 5000) << "the newest is taken";
    EXPECT_GT(profile->repairs, 0);
    // The first save after a repaired load puts the file from disk aside as a damaged copy and
    // skips the usual rotation. The last-good copy therefore stays as it was, or stays absent if
    // there was none.
    save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs.contents(kLastGood), c.with_copy ? std::optional<std::string>(copy.dump()) : std::nullopt);
    const auto all = fs.files();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&](const std::string& f) {
                              return f.find(".damaged-") != std::string::npos && fs.contents(f) == newest.dump();
                            }),
              1);
    // From then on the file is our own: the next save keeps it as the last-good copy.
    save();
    EXPECT_EQ(cores_in(fs.contents(kLastGood)), 5000);
  }
}

// A save whose directory sync fails once the new file is in place puts the previous file back: a purchase
// that answers false is then not on disk either, and cannot be bought twice.
TEST_F(ProfileStorageTest, AFailedDirectorySyncLeavesDiskAndMemoryAgreeing) {
  fs.put(kFile, good_document(500));
  load();
  // The whole serialized text is compared, so the check covers the cores, the rank and whatever
  // else the purchase touches.
  const std::string before = profile->serialized().text();
  fs.fail_if([](const Call& c) { return c.op == Op::sync_directory; });
  testing::internal::CaptureStdout();
  EXPECT_FALSE(profile->purchase("reserve"));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(profile->serialized().text(), before);
  EXPECT_EQ(cores_in(fs.contents(kFile)), 500);

  // With nothing to put back the new file is what everyone reads, and the save stands.
  fs = FakeFileSystem();
  fs.fail_if([](const Call& c) { return c.op == Op::sync_directory; });
  EXPECT_EQ(load(), "");
  EXPECT_TRUE(profile->storage_valid);
  EXPECT_FALSE(profile->dirty);
  EXPECT_EQ(cores_in(fs.contents(kFile)), 0);
}
