#pragma once
// The game's audio engine: effect voices that play decoded sounds once (at a volume in dB and a pitch, by
// resampling), stream players that play music and ambience looped from their loop points, four buses (master,
// music, effects, interface) with volumes in dB and mute, and a peak limiter on the master bus. It renders
// interleaved stereo floats at its rate.
//
// Three threads meet here, and none ever waits long for another:
// - the game thread calls the operations below; what must happen in order (play, stop, pause) goes through a
//   small locked command queue, levels (bus, stream volumes) are single numbers read as they are;
// - the audio callback calls `render`: it takes the queued commands only when the lock is free at once, never
//   allocates, never decodes, and frees nothing (the game side keeps every sound it handed over alive);
// - the decoding thread (`start_decoding`) calls `feed`, which decodes each playing stream ahead into its ring.
// Offline, as in tests, one thread calls `feed` and `render` in turn and no device is needed. SDL-free.
//
// What a voice or player is doing is read back on the game thread through numbers the callback publishes: a
// voice plays until its sound has ended or it was stopped; a stream plays until it is stopped.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/AudioStream.h"
#include "platform/Limiter.h"
#include "platform/SoundData.h"
#include "platform/StreamRing.h"

enum class MixerBus : uint8_t { master, music, sfx, ui };

class Mixer {
 public:
  static constexpr int BUSES = 4;
  // The most frames mixed in one pass; longer renders are mixed in passes of this size.
  static constexpr int CHUNK = 512;
  static constexpr size_t QUEUE = 1024;

  explicit Mixer(int rate = 44100, int voices = 12, int players = 4);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int rate() const { return rate_; }
  int voice_count() const { return static_cast<int>(voices_.size()); }
  int player_count() const { return static_cast<int>(players_.size()); }

  // --- Game thread -----------------------------------------------------------------------------------------------
  // A bus's volume in dB and its mute; every bus starts at 0 dB, not muted.
  void set_bus(MixerBus bus, double volume_db, bool muted);
  // The master bus's limiter (off until turned on).
  void set_limiter(bool enabled);

  // Starts a sound on a voice from its beginning, replacing what the voice played; a pitch of 2 plays it an octave
  // up in half the time.
  void play_voice(int voice, SoundDataPtr sound, MixerBus bus, double volume_db, double pitch);
  void stop_voice(int voice);
  void pause_voice(int voice, bool paused);
  bool voice_playing(int voice) const;
  // Seconds into the voice's sound (0 before the callback has started it).
  double voice_position(int voice) const;

  // Starts a stream on a player at a position in seconds (taken modulo its length), replacing what it played.
  void play_stream(int player, std::shared_ptr<const AudioStream> stream, MixerBus bus, double volume_db,
                   double from_seconds, bool paused);
  // Stops a player and empties it.
  void stop_stream(int player);
  void pause_stream(int player, bool paused);
  void set_stream_volume(int player, double volume_db);
  bool stream_playing(int player) const;
  // Seconds into the player's track, on the track's own clock (looping back to its loop point).
  double stream_position(int player) const;
  // The stream a player was given, until it is stopped; null when empty.
  const std::shared_ptr<const AudioStream>& stream(int player) const;

  // --- Decoding ----------------------------------------------------------------------------------------------------
  // Starts the thread that keeps every stream decoded ahead; it ends with the mixer.
  void start_decoding();
  // Decodes every playing stream ahead until its ring is full (the decoding thread, or a test between renders).
  void feed();

  // --- Audio thread ------------------------------------------------------------------------------------------------
  // Mixes `frames` stereo frames into `out` (interleaved left, right).
  void render(float* out, int frames);

  // Times a stream player had no decoded audio when the callback needed it, and commands dropped because the
  // queue was full (nothing rendered for a long while).
  uint32_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  uint32_t dropped_commands() const { return dropped_; }

 private:
  enum class Op : uint8_t { voice_play, voice_stop, voice_pause, stream_play, stream_stop, stream_pause };
  struct Command {
    Op op = Op::voice_stop;
    MixerBus bus = MixerBus::sfx;
    bool flag = false;  // paused
    int index = 0;
    uint32_t serial = 0;
    const SoundData* sound = nullptr;
    float gain = 1.0f;
    double step = 1.0;
  };

  // The callback's own view of a voice and a player; only the audio thread touches these.
  struct VoiceMix {
    const SoundData* sound = nullptr;
    double position = 0.0;  // frames into the sound
    double step = 1.0;      // sound frames per output frame
    MixerBus bus = MixerBus::sfx;
    float gain = 1.0f;
    uint32_t serial = 0;
    bool playing = false;
    bool paused = false;
  };
  struct PlayerMix {
    MixerBus bus = MixerBus::music;
    float gain = 0.0f;  // as applied at the end of the last pass
    uint32_t serial = 0;
    int offset = 0;  // frames of the ring's oldest block already played
    bool playing = false;
    bool paused = false;
    bool started = false;  // a block of this play has been reached
  };
  // The decoding thread's view of a player, under `feed_mutex_`.
  struct Feed {
    std::shared_ptr<const AudioStream> stream;
    std::unique_ptr<AudioStream::Reader> reader;
    uint32_t serial = 0;
    bool active = false;
    bool pending = false;  // the reader must move to `start` first
    double start = 0.0;    // track frame
    // Resampling, for a track whose rate is not the mixer's: the two track frames around the next output frame.
    double step = 1.0;
    double fraction = 0.0;
    double at = 0.0;  // track frame of `before`
    std::array<float, 2> before{};
    std::array<float, 2> after{};
    std::vector<float> window;  // track frames read ahead, stereo
    size_t window_at = 0;
  };
  // What the game side remembers of a voice or player it started.
  struct Shadow {
    uint32_t serial = 0;
    bool active = false;
    bool paused = false;
    double rate = 1.0;   // frames per second of the sound or track
    double start = 0.0;  // seconds, for a stream not yet reached by the callback
  };

  void push(const Command& command);
  void take_commands();
  void apply(const Command& command);
  void mix_voice(VoiceMix& voice, float* out, int frames, const std::array<float, BUSES>& from,
                 const std::array<float, BUSES>& to);
  void mix_player(int index, float* out, int frames, const std::array<float, BUSES>& from,
                  const std::array<float, BUSES>& to);
  void fill_block(Feed& feed, StreamBlock& block);
  // Moves a resampling feed on by one track frame.
  static void next_frame(Feed& feed);
  void decode_loop();

  // A published state: the serial of the play (24 bits), whether it has ended, and a frame position.
  static uint64_t pack(uint32_t serial, bool ended, int64_t frames);
  static bool same_serial(uint64_t packed, uint32_t serial);
  static bool ended(uint64_t packed);
  static int64_t frames_of(uint64_t packed);

  int rate_;

  // Game thread.
  std::vector<Shadow> voice_shadows_;
  std::vector<Shadow> player_shadows_;
  std::vector<std::shared_ptr<const AudioStream>> player_streams_;
  std::vector<SoundDataPtr> retained_;
  std::unordered_set<const SoundData*> retained_set_;
  uint32_t dropped_ = 0;

  // Shared.
  std::mutex queue_mutex_;
  std::array<Command, QUEUE> queue_{};
  size_t queued_ = 0;
  std::array<std::atomic<float>, BUSES> bus_gains_;
  std::atomic<bool> limiter_on_{false};
  std::unique_ptr<std::atomic<float>[]> player_gains_;
  std::unique_ptr<std::atomic<uint64_t>[]> voice_states_;
  std::unique_ptr<std::atomic<uint64_t>[]> player_states_;
  std::vector<std::unique_ptr<StreamRing>> rings_;
  std::atomic<uint32_t> underruns_{0};

  // Audio thread.
  std::array<Command, QUEUE> taken_{};
  std::vector<VoiceMix> voices_;
  std::vector<PlayerMix> players_;
  std::array<float, BUSES> bus_applied_{};
  Limiter limiter_;

  // Decoding.
  std::mutex feed_mutex_;
  std::vector<Feed> feeds_;
  std::mutex wake_mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread decoder_;
};
