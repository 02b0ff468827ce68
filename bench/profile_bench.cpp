// Saving and loading a full profile with a run in progress. The in-memory file system shows what a save costs
// the game itself (building the document, writing it compactly, reading it back and comparing): the run saves
// during play, so this must stay far below one frame (under 1 ms). The real file system adds the fsyncs of the
// file and of its directory, which is the disk's time, reported apart.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "profile/PosixFileSystem.h"
#include "profile/Profile.h"
#include "support/FakeFileSystem.h"
#include "support/SampleProfile.h"

namespace {

void BM_Serialize(benchmark::State& state) {
  Profile p;
  fill_sample_profile(p);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = p.serialized().text();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

// Serialise, verified staged write, backup and replace, all in memory.
void BM_SaveInMemory(benchmark::State& state) {
  FakeFileSystem fs;
  Profile p;
  p.attach_storage(fs, "/data");
  fill_sample_profile(p);
  for (auto _ : state) {
    p.cores += 1;
    if (!p.save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadInMemory(benchmark::State& state) {
  FakeFileSystem fs;
  {
    Profile p;
    p.attach_storage(fs, "/data");
    fill_sample_profile(p);
    p.save();
  }
  for (auto _ : state) {
    Profile p;
    p.attach_storage(fs, "/data");
    p.load_profile();
    benchmark::DoNotOptimize(p.cores);
  }
}
BENCHMARK(BM_LoadInMemory)->Unit(benchmark::kMicrosecond);

// A save on the real disk of this machine, fsyncs included, in a fresh folder under the system's temporary one.
void BM_SaveOnDisk(benchmark::State& state) {
  std::string dir = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
  dir += "/profile-bench-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  PosixFileSystem fs;
  Profile p;
  p.attach_storage(fs, dir);
  fill_sample_profile(p);
  for (auto _ : state) {
    p.cores += 1;
    if (!p.save()) state.SkipWithError("save failed");
  }
  for (const char* name : {"/profile.json", "/profile.json.last-good"}) std::remove((dir + name).c_str());
  std::remove(dir.c_str());
}
BENCHMARK(BM_SaveOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
