#pragma once
// The game's audio service. The root creates it once at start, hands it to the run as its `sound`, drives it with
// the player's settings and the application's lifecycle, and calls `frame` every drawn frame. It owns the mixer
// (and the audio device it plays on), the sound-effect catalogue, the twelve effect voices with their priorities,
// rate limits and scopes, and the two music and two ambience players.
//
// Gameplay code asks for cues by name (`play`, `impact`, `enemy_event`); interface code plays interface cues; move
// previews play in scopes of their own. Each frame the service reads the run (never changing it) to choose the
// music and the ambience, cross-fade, rest and duck the music, keep the "game" scope in step with the run's state,
// and play footsteps. Sounds and tracks come from the splash's preloaded assets first, else from the loader, and
// are loaded once and kept.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/logic/Catalog.h"
#include "audio/logic/CueCatalog.h"
#include "audio/logic/Footsteps.h"
#include "audio/logic/MusicContext.h"
#include "audio/logic/MusicMix.h"
#include "audio/logic/Sound.h"
#include "audio/logic/TrackMemory.h"
#include "audio/logic/VoicePool.h"
#include "base/Rng.h"
#include "platform/Asset.h"
#include "platform/AudioStream.h"
#include "platform/Mixer.h"
#include "platform/SdlAudioDevice.h"
#include "profile/Settings.h"

class Clock;
class Loader;
class Run;
enum class RunState;

class MixerSound : public Sound {
 public:
  static constexpr uint64_t SEED = 91872;
  static constexpr std::string_view CREDITS = "assets/audio/credits.json";
  // Mixer players 0 and 1 play music, 2 and 3 ambience.
  static constexpr int AMBIENCE_PLAYER = 2;

  // `resources` are the splash's preloaded assets; `startup_settings` the profile's settings (null: the defaults).
  // Reads the catalogue and the loop points, makes the voices and players and starts the title track.
  MixerSound(Loader& loader, const Clock& clock, PreloadedResources resources, const Settings* startup_settings);
  ~MixerSound() override;

  // Starts playing on the system's audio output (see SdlAudioDevice::open); false, said once on stderr, when there
  // is none: the service then goes on without being heard.
  bool open_device(const std::string& driver = "");
  // The audio output in use; null before `open_device` or without one.
  const SdlAudioDevice* device() const { return device_.get(); }

  // --- Cues ------------------------------------------------------------------------------------------------------
  void play(CueName cue, std::string_view scope = "game", int variant = -1) override;
  // `play` in a named scope (move previews).
  void play_scoped(CueName cue, std::string_view scope, int variant = -1) { play(cue, scope, variant); }
  // The hit sound of an attack: at most two per attack serial (the last 16 serials are remembered).
  void impact(int serial, bool heavy, bool shielded) override;
  // A run starts: impact counts forgotten, the "game" scope stopped, fresh music from the tracks' loop points.
  void begin_run() override;
  bool has_enemy_event() const override { return true; }
  void enemy_event(std::string_view enemy_id, const AttackProfile& profile, std::string_view event, int index) override;

  // --- Settings and lifecycle ------------------------------------------------------------------------------------
  // Gains, mute: bus volumes, paused players, and voices silenced for good.
  void apply_settings(const Settings& settings);
  // The application was suspended: every bus mutes, music and ambience pause, every voice stops. `resume` undoes it.
  void suspend();
  void resume();
  // The program is leaving: everything stops and the loaded sounds and tracks are forgotten.
  void shutdown();

  // --- Scopes and previews ---------------------------------------------------------------------------------------
  // Stops every voice of a scope and forgets its rate-limit times.
  void stop_scope(std::string_view scope);
  void pause_scope(std::string_view scope, bool paused);
  // A move preview takes the audio (the music rests) or gives it back (only its owner, or owner 0, can).
  void set_preview(bool enabled, int owner = 0);

  // --- Music and ambience ----------------------------------------------------------------------------------------
  // One drawn frame: scopes, footsteps, music and ambience choice, fades. Nothing while suspended.
  void frame(double delta);
  // Makes a track the music, cross-fading from what plays; a track that cannot be loaded is ignored.
  void set_track(TrackKey key, bool restart = false);
  // Starts a map's ambience on the other ambience player; an empty or unknown map lets the current one fade out.
  void set_ambience(std::string_view map);
  // What the run's situation asks for now.
  MusicContext context() const;

  // The variant a cue played last (-1 before its first play).
  int last_variant(CueName cue) const { return last_variant_[static_cast<size_t>(cue)]; }
  // The track a music player holds, the map an ambience player holds (empty: none).
  std::optional<TrackKey> music_key(int player) const { return music_keys_[static_cast<size_t>(player)]; }
  const std::string& ambience_key(int player) const { return ambience_keys_[static_cast<size_t>(player)]; }

  const Run* game = nullptr;
  // Called with every cue that took a voice (tests record the sequence of sounds with it).
  std::function<void(CueName cue, int voice)> on_play;

  double music_gain = 0.65;
  double sfx_gain = 0.8;
  double ui_gain = 0.8;
  bool muted = false;
  bool suspended = false;
  bool stopped = false;  // after `shutdown`
  bool game_audio_paused = false;
  int preview_owner = 0;
  bool preview_active = false;
  std::optional<TrackKey> scene;  // the current music
  std::string ambience;           // the current ambience's map
  bool fresh_run = false;

  CueCatalog catalog;
  LoopPoints loops;
  VoicePool pool;
  MusicMix mix;
  TrackMemory memory;
  Footsteps footsteps;
  Rng rng{SEED};
  Mixer mixer;

 private:
  // Bus volumes and mutes, paused players and silenced voices, from the gains, mute and suspension of now.
  void refresh();
  // The text of an asset (catalogues), from the preloaded ones or the loader; empty when there is none.
  std::string text_asset(std::string_view path);
  const std::vector<SoundDataPtr>& variants(CueName cue);
  std::shared_ptr<const AudioStream> open_stream(std::string_view path, double loop_offset);
  std::shared_ptr<const AudioStream> track_stream(TrackKey key);
  std::shared_ptr<const AudioStream> ambience_stream(const std::string& map);
  bool music_paused() const { return muted || suspended || music_gain <= 0.0; }
  bool ambience_paused() const { return muted || suspended || sfx_gain <= 0.0; }

  Loader& loader_;
  const Clock& clock_;
  PreloadedResources resources_;
  std::map<std::string, int64_t, std::less<>> last_play_;  // "scope|cue" to milliseconds
  std::array<int, Cues::COUNT> last_variant_{};
  std::array<std::optional<std::vector<SoundDataPtr>>, Cues::COUNT> loaded_{};
  std::vector<std::pair<int, int>> impacts_;                       // attack serial and its sounds, oldest first
  std::map<TrackKey, std::shared_ptr<const AudioStream>> tracks_;  // null: cannot be loaded
  std::map<std::string, std::shared_ptr<const AudioStream>> ambiences_;
  std::array<std::optional<TrackKey>, 2> music_keys_{};
  std::array<std::string, 2> ambience_keys_{};
  std::optional<RunState> followed_state_;
  std::unique_ptr<SdlAudioDevice> device_;  // after the mixer: closed before it
};
