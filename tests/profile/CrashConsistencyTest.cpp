#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profile/Profile.h"
#include "support/FakeFileSystem.h"
#include "support/SampleProfile.h"

namespace {

using Crash = FakeFileSystem::Crash;

const std::string kFile = "/data/profile.json";
const std::string kV4 = R"({"version":4,"upgrades":{"power":2},"cores":30,"unlocked_weapons":["whip"]})";

std::string document(int cores) {
  Profile p;
  fill_sample_profile(p);
  p.cores = cores;
  return p.serialized().text();
}

// What a player's operation starts from and does.
struct Scenario {
  const char* name;
  std::function<void(FakeFileSystem&)> disk;  // the files before
  bool load_is_the_act;                       // the load itself writes (recovery, migration, creation)
  std::function<bool(Profile&)> act;          // run on the loaded profile
};

// The serialized text of the profile a fresh load finds on `fs` (loads may log; that is not under test here).
std::string loaded_text(FakeFileSystem& fs) {
  Profile p;
  p.attach_storage(fs, "/data");
  testing::internal::CaptureStdout();
  p.load_profile();
  testing::internal::GetCapturedStdout();
  return p.storage_valid ? p.serialized().text() : "blocked: " + p.error;
}

// Where two profile texts part, for a readable failure.
std::string difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t from = i < 40 ? 0 : i - 40;
  return "\n  got  ..." + a.substr(from, 100) + "\n  want ..." + b.substr(from, 100);
}

enum class Mode { fail, die_losing_names, die_keeping_names };

}  // namespace

// For every operation of a save, and of the loads that write, a failure or a crash at that operation leaves a
// disk from which the next load gives the profile before or the profile after, never anything else; a save that
// answered true is on disk for good; a purchase that answered false left the profile as it was.
TEST(CrashConsistency, EveryFailureOrCrashLeavesTheOldOrTheNewProfile) {
  const std::vector<Scenario> scenarios = {
      {"save",
       [](FakeFileSystem& fs) {
         fs.put(kFile, document(10));
         fs.put(kFile + ".last-good", document(5));
       },
       false,
       [](Profile& p) {
         p.cores = 20;
         p.record_enemy("shard_flea", "absorbed");
         return p.save();
       }},
      {"first save", [](FakeFileSystem&) {}, true, {}},
      {"recovery from the last-good copy",
       [](FakeFileSystem& fs) {
         fs.put(kFile, "{\"cores\":");
         fs.put(kFile + ".last-good", document(10));
       },
       true, {}},
      {"older format", [](FakeFileSystem& fs) { fs.put(kFile, kV4); }, true, {}},
      {"purchase", [](FakeFileSystem& fs) { fs.put(kFile, document(500)); }, false,
       [](Profile& p) { return p.purchase("reserve"); }},
  };

  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.name);
    // The clean run: the profile before, the profile after, and how many operations the act takes.
    FakeFileSystem clean;
    s.disk(clean);
    const std::string old_text = s.load_is_the_act ? "" : loaded_text(clean);
    Profile p0;
    p0.attach_storage(clean, "/data");
    testing::internal::CaptureStdout();
    p0.load_profile();
    const uint64_t base = s.load_is_the_act ? 0 : clean.operations();
    const bool done = s.load_is_the_act || s.act(p0);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(done);
    const uint64_t ops = clean.operations() - base;
    const std::string new_text = loaded_text(clean);
    ASSERT_GT(ops, 5u);

    for (uint64_t n = 1; n <= ops; ++n) {
      for (const Mode mode : {Mode::fail, Mode::die_losing_names, Mode::die_keeping_names}) {
        SCOPED_TRACE("operation " + std::to_string(n) + " mode " + std::to_string(static_cast<int>(mode)));
        FakeFileSystem fs;
        s.disk(fs);
        Profile p;
        p.attach_storage(fs, "/data");
        testing::internal::CaptureStdout();
        uint64_t start = 0;
        if (!s.load_is_the_act) {
          p.load_profile();
          start = fs.operations();
        }
        if (mode == Mode::fail) {
          fs.fail_at(start + n);
        } else {
          fs.die_at(start + n);
        }
        bool answered = false;
        if (s.load_is_the_act) {
          p.load_profile();
          answered = p.storage_valid && !p.dirty;
        } else {
          answered = s.act(p);
        }
        testing::internal::GetCapturedStdout();
        if (!answered && std::string(s.name) == "purchase") {
          EXPECT_EQ(p.serialized().text(), old_text) << "a failed purchase is undone";
        }

        if (mode == Mode::fail) {
          for (const auto& f : fs.files()) EXPECT_EQ(f.find(".writing"), std::string::npos) << f;
          const std::string now = loaded_text(fs);
          if (answered) {
            EXPECT_TRUE(now == new_text) << difference(now, new_text);
          }
          if (s.load_is_the_act) {
            EXPECT_TRUE(now == new_text) << difference(now, new_text);
          } else {
            EXPECT_TRUE(now == old_text || now == new_text) << difference(now, new_text);
          }
        }
        fs.restart(mode == Mode::die_keeping_names ? Crash::keep_names : Crash::lose_unsynced);
        const std::string after = loaded_text(fs);
        // A process that died answers no one; one that lived and was told true keeps its save through a crash.
        if (answered && mode == Mode::fail) {
          EXPECT_TRUE(after == new_text) << "a save that answered true survives" << difference(after, new_text);
        }
        if (s.load_is_the_act) {
          EXPECT_TRUE(after == new_text) << "the load's write is only redone" << difference(after, new_text);
        } else {
          EXPECT_TRUE(after == old_text || after == new_text) << difference(after, new_text);
        }
        if (const auto copy = fs.contents(kFile + ".pre-v5.bak")) {
          EXPECT_EQ(*copy, kV4);
        }
      }
    }
  }
}
