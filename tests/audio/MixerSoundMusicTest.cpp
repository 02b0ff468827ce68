// The audio service following a run frame by frame: the music of each situation with its cross-fades and where
// each track starts, the map's ambience, the "game" scope pausing and stopping with the run's state, footsteps,
// and the summed level through a cross-fade.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "audio/MixerSound.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"
#include "support/SoundServiceFixture.h"

using namespace audio_signals;

namespace {

struct FollowingRun : SoundServiceFixture {
  // `tracks` may place sounds of its own among the resources first.
  explicit FollowingRun(const std::function<void(PreloadedResources&)>& tracks = {}) {
    if (tracks) tracks(resources);
    make({{CueName::hit},
          {CueName::ui_select, 1, 2.0, ", \"bus\": \"UI\""},
          {CueName::step_leaves, 1, 0.1},
          {CueName::step_stone, 1, 0.1}});
    sound->game = &run;
    advance(1.0);
  }

  // The track of the active music player.
  std::string playing() const {
    const std::optional<TrackKey> key = sound->music_key(sound->mix.active);
    return key ? std::string(Catalog::text(*key)) : "-";
  }
  double position() const { return sound->mixer.stream_position(sound->mix.active); }
  // The map whose ambience the active ambience player holds.
  std::string ambience() const { return sound->ambience_key(sound->mix.ambience_active); }

  ::Run run;
};

}  // namespace

TEST(MixerSoundMusic, FollowsTheRunFromTitleToBossToResult) {
  FollowingRun f;
  EXPECT_EQ(f.playing(), "title");
  const double title_left_at = f.position();
  EXPECT_NEAR(title_left_at, 1.0, 0.02) << "a fresh title starts at 0, not at its loop point";

  // The first stage: the map's early track from its loop point, and the map's ambience.
  f.run.state = RunState::play;
  f.advance(1.0 / 60.0);
  EXPECT_EQ(f.playing(), "courtyard_early");
  EXPECT_EQ(f.ambience(), "courtyard");
  EXPECT_NEAR(f.position(), 1.0, 0.02);
  f.advance(1.0);
  EXPECT_EQ(f.sound->music_key(1 - f.sound->mix.active), std::nullopt) << "the title emptied after the fade";

  // The second stage continues in step.
  const double early_at = f.position();
  f.run.stage_index = 1;
  f.advance(1.0 / 60.0);
  EXPECT_EQ(f.playing(), "courtyard_late");
  EXPECT_NEAR(f.position(), early_at + 1.0 / 60.0, 0.002);

  // The boss, then the milestone keeping the boss's music, resting.
  f.advance(0.5);
  f.run.boss_spawned = true;
  f.advance(1.0);
  EXPECT_EQ(f.playing(), "courtyard_boss");
  f.run.boss_defeated = true;
  f.run.state = RunState::milestone;
  f.advance(1.0);
  EXPECT_EQ(f.playing(), "courtyard_boss");
  EXPECT_NEAR(f.sound->mix.rest_gain, 0.8, 1e-9);
  EXPECT_EQ(f.ambience(), "courtyard");

  // The result: the title again, where it was left; the ambience fades out and is emptied.
  f.run.state = RunState::win;
  f.advance(1.0 / 60.0);
  EXPECT_EQ(f.playing(), "title");
  EXPECT_NEAR(f.position(), title_left_at + 1.0 / 60.0, 0.02);
  f.advance(1.0);
  EXPECT_EQ(f.sound->ambience_key(0), "");
  EXPECT_EQ(f.sound->ambience_key(1), "");
}

TEST(MixerSoundMusic, EachMapHasItsSetAndANewRunStartsAfresh) {
  FollowingRun f;
  const struct {
    const char* map;
    const char* early;
    const char* late;
    const char* boss;
  } maps[] = {{"courtyard", "courtyard_early", "courtyard_late", "courtyard_boss"},
              {"corridor", "corridor_early", "corridor_late", "corridor_boss"},
              {"well", "well_early", "well_late", "well_boss"}};
  for (const auto& m : maps) {
    f.run.endless_start = -1.0;
    f.run.boss_spawned = false;
    f.sound->begin_run();
    f.run.state = RunState::play;
    f.run.map_id = m.map;
    f.advance(1.0);
    EXPECT_EQ(f.playing(), m.early) << m.map;
    EXPECT_NEAR(f.position(), 2.0, 0.03) << m.map << ": from the loop point";
    EXPECT_EQ(f.ambience(), m.map);
    f.run.endless_start = 10.0;
    f.advance(1.0);
    EXPECT_EQ(f.playing(), m.late) << m.map;
    f.run.boss_spawned = true;
    f.advance(1.0);
    EXPECT_EQ(f.playing(), m.boss) << m.map;
  }
  // A fresh run restarts a track that was left playing.
  f.sound->begin_run();
  f.run.boss_spawned = false;
  f.run.endless_start = -1.0;
  f.run.map_id = "well";
  f.advance(0.5);
  f.sound->begin_run();
  f.advance(1.0 / 60.0);
  EXPECT_EQ(f.playing(), "well_early");
  EXPECT_DOUBLE_EQ(f.position(), 1.0) << "from its loop point again";
}

TEST(MixerSoundMusic, ASideRoomPlaysItsOwnTrackWithoutAmbience) {
  FollowingRun f;
  f.run.state = RunState::play;
  f.advance(1.0);
  f.run.room = std::make_unique<SideRoom>("catch");
  f.run.display_area = Area::side;
  f.run.area_mode = AreaMode::side;
  f.advance(1.0);
  EXPECT_EQ(f.playing(), "side_catch");
  EXPECT_TRUE(f.sound->context().resting) << "the room's intro";
  EXPECT_EQ(f.sound->ambience_key(0), "");
  EXPECT_EQ(f.sound->ambience_key(1), "");
  f.run.room->phase = RoomPhase::play;
  f.advance(1.0);
  EXPECT_NEAR(f.sound->mix.rest_gain, 1.0, 1e-9);
  // Back on the map: the early track goes on where the room took over.
  f.run.room.reset();
  f.run.display_area = Area::main;
  f.run.area_mode = AreaMode::main;
  f.advance(1.0 / 60.0);
  EXPECT_EQ(f.playing(), "courtyard_early");
  EXPECT_NEAR(f.position(), 2.0, 0.002);
  EXPECT_EQ(f.ambience(), "courtyard");
}

TEST(MixerSoundMusic, TheGameScopePausesWithTheRunAndStopsAtItsEnd) {
  FollowingRun f;
  f.run.state = RunState::play;
  f.advance(1.0 / 60.0);
  Settings quiet_music;
  quiet_music.music = 0.0;
  quiet_music.sfx = 1.0;
  f.sound->apply_settings(quiet_music);
  f.advance(0.5);  // the ambience has faded in; silence it too, to hear the voices alone
  f.sound->mixer.set_stream_volume(MixerSound::AMBIENCE_PLAYER + f.sound->mix.ambience_active, -200.0);
  f.sound->play(CueName::hit);
  f.run.state = RunState::pause;
  f.advance(1.0 / 60.0);
  EXPECT_TRUE(f.sound->game_audio_paused);
  const double held = f.sound->mixer.voice_position(0);
  f.advance(0.5, false);
  EXPECT_DOUBLE_EQ(f.sound->mixer.voice_position(0), held) << "paused, not stopped";
  EXPECT_TRUE(f.sound->mixer.voice_playing(0));
  f.sound->play(CueName::ui_select);  // the pause page's own sounds
  EXPECT_EQ(f.heard.back(), "ui_select@10");
  // Back to play: the voice goes on; the music's rest lifts within a second.
  f.run.state = RunState::upgrade;
  f.advance(1.0 / 60.0);
  EXPECT_TRUE(f.sound->game_audio_paused) << "still paused between two paused states";
  f.run.state = RunState::play;
  f.advance(0.2);
  EXPECT_FALSE(f.sound->game_audio_paused);
  EXPECT_GT(f.sound->mixer.voice_position(0), held);
  EXPECT_NEAR(f.sound->mix.rest_gain, 1.0, 1e-9);
  // A loss stops the game's sounds for good; the interface's play on.
  f.sound->play(CueName::ui_select);
  f.run.state = RunState::lose;
  f.advance(1.0 / 60.0);
  EXPECT_FALSE(f.sound->mixer.voice_playing(0));
  EXPECT_TRUE(f.sound->mixer.voice_playing(10));
}

TEST(MixerSoundMusic, FootstepsSoundWhileTheTravelerWalks) {
  FollowingRun f;
  f.run.state = RunState::play;
  f.run.moving = true;
  f.heard.clear();
  f.advance(1.0);
  EXPECT_EQ(f.heard, (std::vector<std::string>{"step_leaves@0", "step_leaves@0", "step_leaves@0"}));
  f.run.moving = false;
  f.advance(1.0);
  EXPECT_EQ(f.heard.size(), 3U);
  f.run.map_id = "corridor";
  f.run.moving = true;
  f.advance(0.5);
  EXPECT_EQ(f.heard.back().substr(0, 10), "step_stone");
}

TEST(MixerSoundMusic, TheSummedLevelHoldsStillThroughACrossFade) {
  // Two tones apart in pitch: unrelated over any 50 ms, each of a steady level, so only the fade moves the sum.
  FollowingRun f([](PreloadedResources& resources) {
    resources[std::string(Catalog::file(TrackKey::title))] = asset(sine(4.0, 440.0, 0.2, 44100, 2));
    resources[std::string(Catalog::file(TrackKey::courtyard_early))] = asset(sine(4.0, 550.0, 0.2, 44100, 2));
  });
  Settings settings;
  settings.music = 1.0;
  settings.sfx = 0.0;  // no ambience
  f.sound->apply_settings(settings);
  f.keep_output = true;
  f.advance(0.5);
  f.run.state = RunState::play;  // title to the early track: two unrelated noises
  f.advance(1.5);
  const size_t window = 2205;  // 50 ms
  double lowest = 1e9;
  double highest = 0.0;
  for (size_t at = 0; at + window <= f.output.size() / 2; at += window) {
    const double level = rms(f.output, at, at + window);
    lowest = std::min(lowest, level);
    highest = std::max(highest, level);
  }
  EXPECT_LT(20.0 * std::log10(highest / lowest), 1.0) << "within 1 dB through the fade";
  EXPECT_EQ(f.playing(), "courtyard_early");
}
