// The audio callback's work for one device buffer (512 frames, 11.6 ms at 44.1 kHz) as play really makes it: all
// twelve effect voices busy with the game's own cues at jittered pitches (each restarted when it ends), two music
// tracks in a cross-fade and two ambiences, every bus at its own level and the limiter on. The streams are the
// generated Ogg tracks, decoded ahead between buffers as the decoding thread does (outside the timing). The goal:
// under 10 % of the buffer's duration. The program replaces the global operator new to count allocations inside
// the callback; the goal is none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "audio/logic/Catalog.h"
#include "base/Rng.h"
#include "platform/AudioStream.h"
#include "platform/Mixer.h"
#include "platform/SdlAudioDevice.h"
#include "platform/ThreadedLoader.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kFrames = SdlAudioDevice::BUFFER_FRAMES;

std::shared_ptr<const std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_AudioCallback(benchmark::State& state) {
  const std::string root = ThreadedLoader::executable_root();
  if (!std::filesystem::exists(root + "assets/audio/credits.json")) {
    state.SkipWithError("no generated assets beside the program (build the `assets` target)");
    return;
  }
  ThreadedLoader loader(nullptr, root, 1);
  // The longer cues of a fight, so that voices overlap as they do when the pool is full.
  std::vector<SoundDataPtr> cues;
  for (const char* name : {"boss_0", "warning_0", "hurt_0", "win_0", "skill_claw_0", "skill_wheel_0", "claw_0",
                           "claw_heavy_0", "hit_heavy_0", "enemy_ring_0", "lamp_ignite_0", "ui_confirm_0"}) {
    const AssetPtr asset = loader.load_now(std::string("assets/audio/sfx/") + name + ".ogg");
    if (asset == nullptr) {
      state.SkipWithError((std::string("missing cue ") + name).c_str());
      return;
    }
    cues.push_back(asset->sound);
  }
  const LoopPoints loops = Catalog::read_loops(*read(root + std::string(Catalog::LOOPS_FILE)));
  const auto track = [&](TrackKey key) {
    return AudioStream::from_ogg(read(root + std::string(Catalog::file(key))), Catalog::loop_offset(loops, key));
  };
  const auto ambience = [&](const char* map) {
    return AudioStream::from_ogg(read(root + std::string(Catalog::ambience_file(map))), 0.0);
  };

  Mixer mixer;
  mixer.set_limiter(true);
  mixer.set_bus(MixerBus::music, -3.7, false);
  mixer.set_bus(MixerBus::sfx, -1.9, false);
  mixer.set_bus(MixerBus::ui, -1.9, false);
  mixer.play_stream(0, track(TrackKey::courtyard_early), MixerBus::music, -1.0, 20.0, false);
  mixer.play_stream(1, track(TrackKey::courtyard_boss), MixerBus::music, -2.0, 5.0, false);
  mixer.play_stream(2, ambience("courtyard"), MixerBus::sfx, -7.0, 0.0, false);
  mixer.play_stream(3, ambience("corridor"), MixerBus::sfx, -12.0, 0.0, false);
  Rng jitter(7);
  const auto restart = [&](int v) {
    const bool ui = v >= 10;
    mixer.play_voice(v, cues[static_cast<size_t>(v)], ui ? MixerBus::ui : MixerBus::sfx, -6.0,
                     ui ? 1.0 : jitter.randf_range(0.985, 1.015));
  };
  for (int v = 0; v < 12; ++v) restart(v);

  std::vector<float> out(static_cast<size_t>(kFrames) * 2);
  mixer.feed();
  mixer.render(out.data(), kFrames);  // takes the commands
  double seconds = 0.0;
  long allocations = 0;
  long buffers = 0;
  const uint32_t underruns_before = mixer.underruns();
  for (auto _ : state) {
    state.PauseTiming();
    mixer.feed();
    for (int v = 0; v < 12; ++v) {
      if (!mixer.voice_playing(v)) restart(v);
    }
    state.ResumeTiming();
    const long before = allocation_count();
    const auto start = std::chrono::steady_clock::now();
    mixer.render(out.data(), kFrames);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += allocation_count() - before;
    ++buffers;
    benchmark::DoNotOptimize(out.data());
  }
  const double per_buffer = seconds / static_cast<double>(buffers);
  const double duration = static_cast<double>(kFrames) / mixer.rate();
  state.counters["us_per_buffer"] = per_buffer * 1e6;
  state.counters["percent_of_buffer"] = 100.0 * per_buffer / duration;
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["underruns"] = static_cast<double>(mixer.underruns() - underruns_before);
  if (allocations != 0) state.SkipWithError("the callback allocated");
}
BENCHMARK(BM_AudioCallback)->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
