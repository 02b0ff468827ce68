/*
 * Checks the fake file system that stands in for a disk, then saves and loads a profile on the
 * real one. The fake is crashed under both of its models and made to fail or die at a counted
 * operation. Both classes answer 0 for success and an errno value for a failure.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "profile/PosixFileSystem.h"
#include "profile/Profile.h"
#include "support/FakeFileSystem.h"

namespace {

std::string write_file(FileSystem& fs, const std::string& path, const std::string& bytes, bool flush) {
  int h = -1;
  if (fs.open(path, FileSystem::Mode::write, h) != 0) return "open failed";
  fs.write(h, bytes);
  if (flush) fs.flush(h);
  fs.close(h);
  return "";
}

}  // namespace

// The fake keeps only what a real disk would keep through a crash, so the crash tests mean something.
TEST(FakeFileSystem, CrashKeepsOnlyWhatWasMadeDurable) {
  for (const auto model : {FakeFileSystem::Crash::lose_unsynced, FakeFileSystem::Crash::keep_names}) {
    const bool keep = model == FakeFileSystem::Crash::keep_names;
    FakeFileSystem fs;
    fs.put("/data/old", "old");
    write_file(fs, "/data/flushed", "kept", true);
    write_file(fs, "/data/unflushed", "lost", false);
    fs.rename("/data/old", "/data/moved");
    fs.restart(model);
    EXPECT_EQ(fs.contents("/data/flushed").has_value(), keep) << "a new name needs a directory sync";
    // Flushing keeps the bytes and syncing the directory keeps the name: under keep_names the
    // unflushed file is there but empty, under lose_unsynced it is gone.
    EXPECT_EQ(fs.contents("/data/unflushed"), keep ? std::optional<std::string>("") : std::nullopt);
    // The rename was not synced either, so one model keeps it and the other takes it back.
    EXPECT_EQ(fs.contents(keep ? "/data/moved" : "/data/old"), "old");

    int dir = -1;
    write_file(fs, "/data/synced", "kept", true);
    fs.open_directory("/data", dir);
    fs.sync_directory(dir);
    fs.restart(model);
    EXPECT_EQ(fs.contents("/data/synced"), "kept");
  }
}

TEST(FakeFileSystem, FailsOrDiesAtTheChosenOperation) {
  FakeFileSystem fs;
  // Counted from here, open is the first operation and the first write the second. The failure
  // strikes once, so the next write succeeds.
  fs.fail_at(fs.operations() + 2, ENOSPC);
  int h = -1;
  EXPECT_EQ(fs.open("/data/a", FileSystem::Mode::write, h), 0);
  EXPECT_EQ(fs.write(h, "x"), ENOSPC);
  EXPECT_EQ(fs.write(h, "y"), 0);
  fs.die_at(fs.operations() + 1);
  EXPECT_NE(fs.flush(h), 0);
  EXPECT_NE(fs.close(h), 0);
  EXPECT_TRUE(fs.dead());
  EXPECT_FALSE(fs.exists("/data/a"));
  fs.restart();
  EXPECT_FALSE(fs.dead());
  EXPECT_EQ(fs.open("/missing/a", FileSystem::Mode::write, h), ENOENT);
}

TEST(PosixFileSystem, ProfileSavesAndLoadsInARealDirectory) {
  // mkdtemp writes the final name into this array, so it has to be writable.
  char pattern[] = "/tmp/profile-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  PosixFileSystem fs;
  {
    Profile p;
    p.attach_storage(fs, dir);
    p.load_profile();
    p.cores = 77;
    ASSERT_TRUE(p.save());
  }
  // p is gone by now, so 77 can reach q only from the disk.
  Profile q;
  q.attach_storage(fs, dir);
  q.load_profile();
  EXPECT_EQ(q.cores, 77);
  std::vector<std::string> names;
  ASSERT_EQ(fs.list(dir, names), 0);
  // The order in which a directory lists its names is not fixed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"profile.json", "profile.json.last-good"}));
  EXPECT_GT(fs.modified_time(dir + "/profile.json"), 0);
  EXPECT_EQ(fs.modified_time(dir + "/nothing"), 0);

  int h = -1;
  EXPECT_EQ(fs.open(dir + "/nothing", FileSystem::Mode::read, h), ENOENT);
  EXPECT_EQ(fs.open_directory(dir + "/nothing", h), ENOENT);
  EXPECT_EQ(fs.rename(dir + "/nothing", dir + "/else"), ENOENT);
  for (const auto& name : names) EXPECT_EQ(fs.remove(dir + "/" + name), 0);
  // rmdir takes only an empty directory, so success also shows that nothing else was left behind.
  EXPECT_EQ(rmdir(pattern), 0);
}
