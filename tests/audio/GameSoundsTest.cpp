// The audio service with the game's own generated catalogue and sounds: interface cues through the pause and
// upgrade pages, a headless run heard through SDL's dummy audio driver, and the system's real audio output when
// this machine has one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
