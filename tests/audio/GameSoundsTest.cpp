// The audio service with the game's own generated catalogue and sounds: interface cues through the pause and
// upgrade pages, a headless run heard through SDL's dummy audio driver, and the system's real audio output when
// this machine has one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/MixerSound.h"
#include "enemies/Crowd.h"
#include "platform/Clock.h"
#include "platform/SdlAudioDevice.h"
#include "platform/ThreadedLoader.h"
#include "run/Run.h"
#include "support/AudioSignals.h"

namespace {

// The folder that holds the build's assets/, as the game's loader wants it.
std::string asset_root() {
  return std::filesystem::path(YD_ASSET_DIR).parent_path().string() + "/";
}

struct GameSounds {
  GameSounds() : loader(nullptr, asset_root(), 1), sound(loader, clock, {}, nullptr) {
    sound.on_play = [this](CueName cue, int) { heard.emplace_back(Cues::text(cue)); };
  }
  ThreadedLoader loader;
  ManualClock clock;
  MixerSound sound;
  std::vector<std::string> heard;
};

// The review folder beside the assets, where offline renders go for people to hear and look at.
std::filesystem::path review_folder() {
  const std::filesystem::path folder = std::filesystem::path(YD_ASSET_DIR).parent_path() / "audio_review";
  std::filesystem::create_directories(folder);
  return folder;
}

// 16-bit stereo PCM.
void write_wav(const std::filesystem::path& file, const std::vector<float>& out, int rate) {
  std::ofstream f(file, std::ios::binary);
  const auto put32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(out.size() * 2);
  f.write("RIFF", 4);
  put32(36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(2);
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate) * 4);
  put16(4);
  put16(16);
  f.write("data", 4);
  put32(bytes);
  for (const float v : out)
    put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
}

// The left channel's envelope, 100 columns a second: the peak span in grey, the level (RMS) in gold, events as
// blue lines.
void write_waveform(const std::filesystem::path& file, const std::vector<float>& out, int rate,
                    const std::vector<double>& marks) {
  const int per_column = rate / 100;
  const int width = static_cast<int>(out.size() / 2 / static_cast<size_t>(per_column));
  const int height = 240;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xff101418u);
  auto* px = static_cast<uint32_t*>(s->pixels);
  const auto put = [&](int x, int y, uint32_t c) {
    if (x >= 0 && x < width && y >= 0 && y < height) px[static_cast<size_t>(y) * (s->pitch / 4) + x] = c;
  };
  const auto row = [height](double v) { return static_cast<int>(std::lround(height / 2 - v * (height / 2 - 4))); };
  for (int x = 0; x < width; ++x) {
    float lo = 0.0f, hi = 0.0f;
    double sum = 0.0;
    for (int i = 0; i < per_column; ++i) {
      const float v = out[static_cast<size_t>(x * per_column + i) * 2];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += static_cast<double>(v) * v;
    }
    for (int y = row(hi); y <= row(lo); ++y) put(x, y, 0xff6a7378u);
    const double level = std::sqrt(sum / per_column);
    put(x, row(level), 0xffd6b57cu);
    put(x, row(-level), 0xffd6b57cu);
  }
  for (const double t : marks) {
    for (int y = 0; y < height; y += 2) put(static_cast<int>(t * 100.0), y, 0xff84dbd0u);
  }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Waits (in real time) until the device has rendered `buffers` buffers; false after two seconds.
bool wait_for_buffers(const SdlAudioDevice& device, uint64_t buffers) {
  for (int i = 0; i < 200 && device.buffers() < buffers; ++i) SDL_Delay(10);
  return device.buffers() >= buffers;
}

}  // namespace

TEST(GameSounds, EveryInterfaceCueIsHeardOnThePauseAndUpgradePages) {
  for (const RunState state : {RunState::pause, RunState::upgrade}) {
    GameSounds g;
    ::Run run;
    run.state = state;
    g.sound.game = &run;
    g.sound.frame(1.0 / 60.0);
    ASSERT_TRUE(g.sound.game_audio_paused);
    std::vector<std::string> interface_cues;
    for (const std::string_view name : Cues::names()) {
      if (name.substr(0, 2) != "ui") continue;
      interface_cues.emplace_back(name);
      g.sound.play(*Cues::from_text(name));
      g.sound.stop_scope("ui");  // the next one finds a voice free
    }
    g.sound.play(CueName::hit);
    g.sound.play(CueName::warning);
    EXPECT_EQ(interface_cues.size(), 8U);
    EXPECT_EQ(g.heard, interface_cues) << Run::state_text(state) << ": every ui cue, no game cue";
  }
}

TEST(GameSounds, AScriptedRunRendersOfflineWithoutGapsOrClipping) {
  GameSounds g;
  ::Run run;
  run.sound = &g.sound;
  g.sound.game = &run;
  Settings settings;  // the defaults: music 0.65, effects and interface 0.8
  g.sound.apply_settings(settings);
  std::vector<float> out;
  std::vector<double> marks;
  const auto play = [&](double seconds, const RunCommand& command = {}) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) {
      run.tick(1.0 / 60.0, command);
      g.sound.frame(1.0 / 60.0);
      g.clock.advance(1.0 / 60.0);
      const std::vector<float> pass = audio_signals::render(g.sound.mixer, 735);
      out.insert(out.end(), pass.begin(), pass.end());
    }
  };
  const auto mark = [&] { marks.push_back(static_cast<double>(out.size() / 2) / 44100.0); };
  RunCommand walk;
  walk.move = {0.7, 0.7};
  RunCommand dodge = walk;
  dodge.dodge = true;

  play(2.0);  // the title
  RunOptions options;
  options.map_id = "courtyard";
  ASSERT_TRUE(run.start(5, "claw", options));
  run.enemies->retire_all();
  mark();
  play(3.0, walk);
  play(1.0 / 60.0, dodge);
  play(1.0);
  run.toggle_pause();
  mark();
  play(1.5);
  run.toggle_pause();
  mark();
  play(1.5);
  run.stage_index = 1;  // the second stage continues the music in step
  mark();
  play(3.0, walk);
  run.boss_spawned = true;
  mark();
  play(3.0);
  run.finish(true, "");
  mark();
  play(3.0);

  write_wav(review_folder() / "scripted_run.wav", out, 44100);
  write_waveform(review_folder() / "scripted_run.png", out, 44100, marks);
  EXPECT_LE(audio_signals::peak(out), 0.99f);
  // Never a gap: every 20 ms from the first tenth of a second on has sound (music, ambience or a cue).
  const size_t window = 882;
  for (size_t at = 4410; at + window <= out.size() / 2; at += window) {
    ASSERT_GT(audio_signals::rms(out, at, at + window), 1e-3) << "silent at " << at / 44100.0 << " s";
  }
  EXPECT_EQ(g.sound.mixer.underruns(), 0U);
}

TEST(GameSounds, AHeadlessRunUnderTheDummyDriverSoundsItsCuesInOrder) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  GameSounds g;
  ASSERT_TRUE(g.sound.open_device());
  ASSERT_NE(g.sound.device(), nullptr);
  ::Run run;
  run.sound = &g.sound;
  g.sound.game = &run;
  RunOptions options;
  options.map_id = "courtyard";
  ASSERT_TRUE(run.start(5, "claw", options));
  run.enemies->retire_all();
  const auto step = [&](int steps, const RunCommand& command = {}) {
    for (int i = 0; i < steps; ++i) {
      run.tick(1.0 / 60.0, command);
      g.sound.frame(1.0 / 60.0);
      g.clock.advance(1.0 / 60.0);
    }
  };
  RunCommand walk;
  walk.move = {1.0, 0.0};
  step(30, walk);  // two footsteps
  RunCommand dodge;
  dodge.dodge = true;
  step(1, dodge);
  step(40);
  run.toggle_pause();
  step(1);
  g.sound.play(CueName::ui_select);  // the pause page
  g.sound.play(CueName::hit);        // a game sound while paused: dropped
  run.toggle_pause();
  step(10);
  run.hurt_player(10.0, {1.0, 0.0});
  run.commit_player_hurt();
  step(10);
  run.finish(false, "");
  step(1);
  EXPECT_EQ(g.heard, (std::vector<std::string>{"step_leaves", "step_leaves", "dash", "ui_select", "hurt", "lose"}));
  // The device really rendered: the title and the early track streamed, the cues mixed.
  EXPECT_EQ(g.sound.device()->driver(), "dummy");
  EXPECT_TRUE(wait_for_buffers(*g.sound.device(), 20));
  EXPECT_EQ(g.sound.mixer.dropped_commands(), 0U);
}

TEST(GameSounds, TheRealAudioOutputOpensAndPlaysWhenThereIsOne) {
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "the audio subsystem is in use by another test";
  std::string reasons;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string driver = SDL_GetAudioDriver(i);
    if (driver == "dummy" || driver == "disk") continue;
    Mixer mixer;
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::open(mixer, driver, error);
    if (device == nullptr) {
      reasons += driver + ": " + error + "; ";
      continue;
    }
    mixer.play_voice(0, audio_signals::sine(0.1, 440.0, 0.05), MixerBus::sfx, -12.0, 1.0);
    EXPECT_TRUE(wait_for_buffers(*device, 30)) << driver;
    EXPECT_FALSE(mixer.voice_playing(0)) << driver << ": the tone played to its end";
    EXPECT_EQ(device->driver(), driver);
    return;
  }
  GTEST_SKIP() << "no audio output on this machine (" << reasons << ")";
}
