/*
 * Turns cue requests and the run's state into calls on one mixer: short cues go to a pool of
 * voices, music and ambience to two stream players each, so that one can fade out under the other.
 * play() filters a request by mute, gain, pause and repeat gap before it takes a voice, and notes
 * scope and cue per voice so that later calls can stop or pause by scope. frame() follows the
 * run's state, changes track and ambience, moves the fades and stops the players that have faded
 * out. After shutdown(), play() and frame() return at once.
 */
#include "audio/MixerSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/logic/GameScope.h"
#include "enemies/AttackProfile.h"
#include "platform/AssetPath.h"
#include "platform/Clock.h"
#include "platform/Loader.h"
#include "run/Run.h"

namespace {

// Players start silent; the first frame's fade brings them up.
constexpr double kSilentDb = -80.0;
// Floor for the length by which set_track() wraps the start position: with a stream of zero
// seconds, std::fmod would return NaN.
constexpr double kMinTrackSeconds = 0.01;
// Serials that impact() keeps a count for. When a 17th arrives, the one added first is dropped and
// would count from zero if it came again.
constexpr size_t kImpactSerials = 16;
// Ten impacts with one serial ask play() for two cues, not ten.
constexpr int kImpactsPerSerial = 2;

}  // namespace

MixerSound::MixerSound(Loader& loader, const Clock& clock, PreloadedResources resources,
                       const Settings* startup_settings)
    : loader_(loader), clock_(clock), resources_(std::move(resources)) {
  // In this order: the generator (seeded as a member), the buses and the limiter, the catalogue, the loop
  // points, the voices (remembered priority 0) and the players at -80 dB, the title, the settings.
  mixer.set_limiter(true);
  catalog = CueCatalog::read(text_asset(CREDITS), &AssetPath::valid);
  loops = Catalog::read_loops(text_asset(Catalog::LOOPS_FILE));
  // No file has index -1, so the first random pick of a cue is never taken for a repeat.
  last_variant_.fill(-1);
  // Needs the loop points read above, as the stream is opened with them. The settings follow, so
  // that their refresh() also reaches the title's player.
  set_track(TrackKey::title);
  apply_settings(startup_settings != nullptr ? *startup_settings : Settings{});
}

MixerSound::~MixerSound() {
  // The device was opened on `mixer`, so it goes first, while the mixer and the sounds it plays
  // still exist.
  device_.reset();
}

bool MixerSound::open_device(const std::string& driver) {
  // A second call keeps the open device, whatever driver it names. After a failure `device_` stays
  // null, so a later call tries again.
  if (device_ != nullptr) return true;
  std::string error;
  device_ = SdlAudioDevice::open(mixer, driver, error);
  if (device_ == nullptr) {
    std::fprintf(stderr, "影灯：没有可用的音频输出，游戏将保持安静（%s）\n", error.c_str());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Cues

void MixerSound::play(CueName cue, std::string_view scope, int variant) {
  if (stopped || catalog.entry(cue) == nullptr) return;
  const bool interface_sound = catalog.interface_sound(cue);
  if (muted || suspended || (interface_sound ? ui_gain : sfx_gain) <= 0.0) return;
  // Interface sounds asked for in the game's scope belong to the interface: a paused game never drops them.
  const std::string in_scope(interface_sound && scope == "game" ? std::string_view("ui") : scope);
  // Dropped, not queued: a cue asked for during the pause is not heard after it.
  if (in_scope == "game" && game_audio_paused) return;

  // The key is "scope|cue", so one cue keeps a separate gap in each scope, and stop_scope() can
  // find a scope's entries by their prefix.
  std::string token = in_scope;
  token += '|';
  token += Cues::text(cue);
  const int64_t now = clock_.ms();
  // With a gap of 50 ms, a repeat after 49 ms is dropped and one after 50 ms goes on. A dropped
  // repeat does not renew the gap, as the time is written only further down.
  if (const auto it = last_play_.find(token); it != last_play_.end() && now - it->second < catalog.gap_ms(cue)) {
    return;
  }

  const int priority = catalog.priority(cue);
  std::array<VoiceState, VoicePool::SIZE> states{};
  for (int v = 0; v < VoicePool::SIZE; ++v) {
    states[static_cast<size_t>(v)] = {mixer.voice_playing(v), mixer.voice_position(v)};
  }
  const int voice = pool.choose(VoicePool::range(interface_sound, priority), priority, states);
  if (voice < 0) return;  // every voice it may take matters more: dropped, its time not recorded

  last_play_[token] = now;
  const std::vector<SoundDataPtr>& files = variants(cue);
  if (files.empty()) return;
  const auto count = static_cast<int>(files.size());
  int& last = last_variant_[static_cast<size_t>(cue)];
  int index = 0;
  if (variant >= 0) {
    // A requested variant wraps round: variant 5 of 3 files plays index 2. It also counts as the
    // last one played for the next random pick.
    index = variant % count;
  } else {
    index = static_cast<int>(rng.randi_range(0, count - 1));
    // With three files and index 2 played last, drawing 2 again gives 0. A cue with a single file
    // has to repeat.
    if (count >= 2 && index == last) index = (index + 1) % count;
  }
  last = index;

  // Important and interface cues keep their pitch; the rest vary a little, so repeats do not sound mechanical.
  const double pitch = priority >= 2 || cue == CueName::ui ? 1.0 : rng.randf_range(0.985, 1.015);
  mixer.stop_voice(voice);
  mixer.play_voice(voice, files[static_cast<size_t>(index)], interface_sound ? MixerBus::ui : MixerBus::sfx,
                   catalog.gain_db(cue), pitch);
  // stop_scope() and pause_scope() find the voice by this scope, and refresh() uses the cue to
  // tell which gain applies to it.
  pool.voices[static_cast<size_t>(voice)] = {priority, in_scope, cue};
  mix.duck_for(catalog.duck(cue));
  if (on_play) on_play(cue, voice);
}

// The count goes up before play() decides, so an impact dropped there, for its gap or for want of
// a voice, still uses one of the serial's two. A shielded impact sounds as such even when heavy.
void MixerSound::impact(int serial, bool heavy, bool shielded) {
  auto it = std::find_if(impacts_.begin(), impacts_.end(), [serial](const auto& e) { return e.first == serial; });
  if (it != impacts_.end()) {
    if (it->second >= kImpactsPerSerial) return;
    it->second += 1;
  } else {
    impacts_.emplace_back(serial, 1);
    if (impacts_.size() > kImpactSerials) impacts_.erase(impacts_.begin());
  }
  play(shielded ? CueName::shield : (heavy ? CueName::hit_heavy : CueName::hit));
}

void MixerSound::begin_run() {
  impacts_.clear();
  // Also forgets the scope's repeat gaps, so the last cues of the old run cannot hold back the
  // first of the new one.
  stop_scope("game");
  // Makes frame() restart the music even when the new run wants the track already playing.
  fresh_run = true;
  memory.forget_run();
}

void MixerSound::enemy_event(std::string_view enemy_id, const AttackProfile& profile, std::string_view event,
                             int index) {
  const std::optional<CueName> cue = Cues::enemy_cue(enemy_id, profile, event, index);
  // Only a beat chooses its file by index, so successive beats step through the cue's files in
  // order; other events pass -1 for a random pick.
  if (cue) play(*cue, "game", event == "beat" ? index : -1);
}

const std::vector<SoundDataPtr>& MixerSound::variants(CueName cue) {
  std::optional<std::vector<SoundDataPtr>>& loaded = loaded_[static_cast<size_t>(cue)];
  if (loaded) return *loaded;
  // Filled before the files are looked up, so a cue that finds none keeps an empty list and is not
  // searched for again at every play().
  loaded.emplace();
  const CueEntry* entry = catalog.entry(cue);
  if (entry == nullptr) return *loaded;
  for (const std::string& file : entry->files) {
    SoundDataPtr sound;
    if (const auto it = resources_.find(file); it != resources_.end() && it->second != nullptr) {
      sound = it->second->sound;
    } else if (const AssetPtr asset = loader_.load_now(file)) {
      sound = asset->sound;
    }
    // Missing or empty sounds are left out, so the list can be shorter than the catalogue's;
    // play() must count this list.
    if (sound != nullptr && sound->frames() > 0) loaded->push_back(std::move(sound));
  }
  return *loaded;
}

// ---------------------------------------------------------------------------------------------------------------
// Settings and lifecycle

void MixerSound::apply_settings(const Settings& settings) {
  music_gain = settings.music;
  sfx_gain = settings.sfx;
  ui_gain = settings.ui;
  muted = settings.muted;
  refresh();
}

void MixerSound::refresh() {
  const auto bus = [this](MixerBus b, double gain) {
    // Written as !(gain > 0.0) so that zero, a negative gain and NaN all mute the bus.
    mixer.set_bus(b, MusicMix::db(gain), muted || suspended || !(gain > 0.0));
  };
  bus(MixerBus::music, music_gain);
  bus(MixerBus::sfx, sfx_gain);
  bus(MixerBus::ui, ui_gain);
  for (int k = 0; k < 2; ++k) {
    if (music_keys_[static_cast<size_t>(k)]) mixer.pause_stream(k, music_paused());
    if (!ambience_keys_[static_cast<size_t>(k)].empty()) mixer.pause_stream(AMBIENCE_PLAYER + k, ambience_paused());
  }
  for (int v = 0; v < VoicePool::SIZE; ++v) {
    const VoiceMemory& memory_of = pool.voices[static_cast<size_t>(v)];
    const bool on_ui = memory_of.cue && catalog.interface_sound(*memory_of.cue);
    // Stopped, not just silenced, so that a cue cut by muting does not come back half way through.
    // A voice with no remembered cue goes by the effects gain.
    if (muted || !((on_ui ? ui_gain : sfx_gain) > 0.0)) mixer.stop_voice(v);
  }
}

void MixerSound::suspend() {
  suspended = true;
  refresh();
  // refresh() stops voices for mute and zero gain only, so suspension has to stop them here;
  // resume() does not bring them back.
  for (int v = 0; v < VoicePool::SIZE; ++v) mixer.stop_voice(v);
}

void MixerSound::resume() {
  suspended = false;
  refresh();
}

void MixerSound::shutdown() {
  // Set first and not cleared again here: play() can no longer refill the sound lists released
  // below.
  stopped = true;
  for (int v = 0; v < VoicePool::SIZE; ++v) {
    mixer.stop_voice(v);
    pool.voices[static_cast<size_t>(v)] = VoiceMemory{};
  }
  for (int k = 0; k < 2; ++k) {
    mixer.stop_stream(k);
    mixer.stop_stream(AMBIENCE_PLAYER + k);
    music_keys_[static_cast<size_t>(k)].reset();
    ambience_keys_[static_cast<size_t>(k)].clear();
  }
  for (auto& loaded : loaded_) loaded.reset();
  tracks_.clear();
  ambiences_.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Scopes and previews

void MixerSound::stop_scope(std::string_view scope) {
  for (int v = 0; v < VoicePool::SIZE; ++v) {
    VoiceMemory& voice = pool.voices[static_cast<size_t>(v)];
    if (voice.scope != scope) continue;
    mixer.stop_voice(v);
    voice = VoiceMemory{};
  }
  std::string prefix(scope);
  prefix += '|';
  // The '|' in the prefix keeps scopes apart: clearing "preview" leaves the entries of "preview:3"
  // alone. The walk relies on the map's sorted keys, where a scope's entries stand together.
  for (auto it = last_play_.lower_bound(prefix); it != last_play_.end() && it->first.starts_with(prefix);) {
    it = last_play_.erase(it);
  }
}

void MixerSound::pause_scope(std::string_view scope, bool paused) {
  for (int v = 0; v < VoicePool::SIZE; ++v) {
    if (pool.voices[static_cast<size_t>(v)].scope == scope) mixer.pause_voice(v, paused);
  }
  if (scope == "game") game_audio_paused = paused;
}

void MixerSound::set_preview(bool enabled, int owner) {
  // Built from the owner before this call, so a new owner silences its predecessor's sounds, not
  // its own.
  const std::string own_scope = "preview:" + std::to_string(preview_owner);
  if (enabled) {
    if (owner != preview_owner) stop_scope(own_scope);
    preview_owner = owner;
    preview_active = true;
    return;
  }
  // A late goodbye from a former owner is ignored: if 3 opens, 5 takes over and 3 then closes, the
  // preview of 5 goes on. Owner 0 closes it whoever holds it.
  if (owner != 0 && owner != preview_owner) return;
  stop_scope(own_scope);
  stop_scope("preview");
  preview_active = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Music and ambience

MusicContext MixerSound::context() const {
  return MusicContext::of(game, scene, preview_active);
}

void MixerSound::frame(double delta) {
  if (suspended || stopped) return;
  const MusicContext wanted = context();

  if (game != nullptr) {
    // The "game" scope follows the run's state, on each change.
    const RunState state = game->state;
    if (followed_state_ != state) {
      const bool pause = GameScope::paused_in(state);
      if (pause != game_audio_paused) pause_scope("game", pause);
      // The first state ever seen may pause the scope but stops nothing, since there was no change
      // to it from an earlier state.
      if (followed_state_ && GameScope::stopped_at(state)) stop_scope("game");
      followed_state_ = state;
    }
    if (const std::optional<CueName> step = footsteps.update(*game, delta)) play(*step);
  }

  // No wanted track leaves the music as it is. `fresh_run` stays set while the title is wanted and
  // already playing, so the restart waits for the run's own track.
  if (wanted.track && (wanted.track != scene || (fresh_run && *wanted.track != TrackKey::title))) {
    set_track(*wanted.track, fresh_run);
    fresh_run = false;
  }
  if (wanted.ambience != ambience) set_ambience(wanted.ambience);

  // Read after set_ambience(), which may have just made the other player the active one.
  const size_t on = static_cast<size_t>(mix.ambience_active);
  mix.advance(delta, wanted.resting, !ambience.empty() && ambience_keys_[on] == ambience);
  for (int k = 0; k < 2; ++k) {
    const auto i = static_cast<size_t>(k);
    if (music_keys_[i]) mixer.set_stream_volume(k, mix.music_db(k));
    if (!ambience_keys_[i].empty()) {
      mixer.set_stream_volume(AMBIENCE_PLAYER + k, mix.ambience_db(k));
      if (mix.ambience_silent(k)) {
        mixer.stop_stream(AMBIENCE_PLAYER + k);
        ambience_keys_[i].clear();
      }
    }
  }
  const int other = 1 - mix.active;
  // The old track is stopped only once the fade is over; until then set_track() can still return
  // to it.
  if (mix.fade_done() && music_keys_[static_cast<size_t>(other)]) {
    mixer.stop_stream(other);
    music_keys_[static_cast<size_t>(other)].reset();
  }
}

void MixerSound::set_track(TrackKey key, bool restart) {
  if (stopped || (scene == key && !restart)) return;
  const std::shared_ptr<const AudioStream> stream = track_stream(key);
  if (stream == nullptr) return;  // the music goes on

  std::optional<double> current_position;
  if (scene) {
    for (int k = 0; k < 2; ++k) {
      if (music_keys_[static_cast<size_t>(k)] == scene && mixer.stream_playing(k)) {
        current_position = mixer.stream_position(k);
        // Noted before a player is stopped below, as the position could not be read afterwards.
        memory.remember(*scene, *current_position);
        break;
      }
    }
  }
  const double start = memory.start_position(key, restart, scene, current_position, loops);

  int chosen = -1;
  if (!restart) {
    for (int k = 0; k < 2; ++k) {
      // A track still fading out is taken up where it is: going back to the title in mid-fade
      // turns the fade round instead of starting a second copy. A restart skips this.
      if (music_keys_[static_cast<size_t>(k)] == key && mixer.stream_playing(k)) chosen = k;
    }
  }
  if (chosen < 0) {
    // The quieter player takes the new track (the second when both are equal).
    chosen = mix.gains[0] < mix.gains[1] ? 0 : 1;
    const double length = std::max(kMinTrackSeconds, stream->seconds());
    mixer.stop_stream(chosen);
    // A start of 130 s in a 60 s track begins at 10 s.
    mixer.play_stream(chosen, stream, MixerBus::music, kSilentDb, std::fmod(start, length), music_paused());
    music_keys_[static_cast<size_t>(chosen)] = key;
    mix.gains[static_cast<size_t>(chosen)] = 0.0;
  }
  scene = key;
  mix.start_fade(chosen);
}

void MixerSound::set_ambience(std::string_view map) {
  // Recorded even when no stream is found, so frame() does not ask again each time. The active
  // player's key then differs from it, which frame() passes on to the mix.
  ambience = std::string(map);
  if (stopped || ambience.empty()) return;
  const std::shared_ptr<const AudioStream> stream = ambience_stream(ambience);
  if (stream == nullptr) return;
  const int next = 1 - mix.ambience_active;
  mix.switch_ambience(next);
  mixer.stop_stream(AMBIENCE_PLAYER + next);
  // Ambience goes through the effects bus, so the effects gain governs it, not the music's.
  mixer.play_stream(AMBIENCE_PLAYER + next, stream, MixerBus::sfx, kSilentDb, 0.0, ambience_paused());
  ambience_keys_[static_cast<size_t>(next)] = ambience;
}

std::string MixerSound::text_asset(std::string_view path) {
  const std::string key(path);
  AssetPtr asset;
  if (const auto it = resources_.find(key); it != resources_.end()) asset = it->second;
  // A preloaded entry without bytes is no use here, so the loader is asked then too. If that fails
  // as well, the caller gets an empty string.
  if (asset == nullptr || asset->bytes == nullptr) asset = loader_.load_now(key);
  return asset != nullptr && asset->bytes != nullptr ? *asset->bytes : std::string();
}

std::shared_ptr<const AudioStream> MixerSound::open_stream(std::string_view path, double loop_offset) {
  const std::string key(path);
  // The splash decodes the title track whole; every other track is kept compressed and decoded as it plays.
  if (const auto it = resources_.find(key); it != resources_.end() && it->second != nullptr) {
    if (it->second->sound != nullptr) return AudioStream::from_sound(it->second->sound, loop_offset);
    if (it->second->bytes != nullptr) return AudioStream::from_ogg(it->second->bytes, loop_offset);
  }
  return AudioStream::from_ogg(loader_.load_bytes(key), loop_offset);
}

std::shared_ptr<const AudioStream> MixerSound::track_stream(TrackKey key) {
  const auto it = tracks_.find(key);
  if (it != tracks_.end()) return it->second;
  // A null stream is kept too, so a track that cannot be opened is tried once, not on every frame
  // that wants it.
  return tracks_[key] = open_stream(Catalog::file(key), Catalog::loop_offset(loops, key));
}

std::shared_ptr<const AudioStream> MixerSound::ambience_stream(const std::string& map) {
  const auto it = ambiences_.find(map);
  if (it != ambiences_.end()) return it->second;
  const std::string_view file = Catalog::ambience_file(map);
  // A map without an ambience file gets a null entry and the loader is not asked.
  return ambiences_[map] = file.empty() ? nullptr : open_stream(file, 0.0);
}
