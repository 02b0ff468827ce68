/*
 * Mixes sound voices and streams into interleaved stereo across three threads. The game thread
 * notes each request in a shadow and then queues a command; the decoding thread fills one ring per
 * stream player; the audio thread takes both in render, ramps the gains and limits the sum. A
 * serial raised by each play tags commands, decoded blocks and published states, so leftovers of
 * an earlier play are recognised whichever thread runs first. Progress comes back through packed
 * atomics that the queries compare with the shadows. Streams sound only once feed runs, normally
 * on the thread launched by start_decoding.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// A state word keeps the serial in bits 40 to 63, the ended flag in bit 39 and the frame count
// below it, so one atomic load yields all three from the same moment.
constexpr uint64_t kSerialMask = 0xFFFFFF;  // 24 bits of serial
constexpr uint64_t kEndedBit = 1ULL << 39;
constexpr uint64_t kFrameMask = kEndedBit - 1;  // 39 bits of frames: over 140 days at 44.1 kHz
// Track frames the decoding thread reads at a time when it resamples.
constexpr int kWindowFrames = 256;
// How often the decoding thread looks at the rings when nobody wakes it.
constexpr auto kDecodeInterval = std::chrono::milliseconds(5);
// Blocks decoded per hold of the decoding lock, so that the game thread never waits long to start a stream.
constexpr int kBlocksPerHold = 2;

// Decibels to linear: 0 dB gives 1, -20 dB gives 0.1, and anything above 48 dB is held at about
// 251. Minus infinity and NaN both come out as silence, plus infinity as unity.
float gain_of(double volume_db) {
  if (!std::isfinite(volume_db)) return volume_db > 0.0 ? 1.0f : 0.0f;
  return static_cast<float>(std::pow(10.0, std::min(volume_db, 48.0) / 20.0));
}

// The gain of a source on a bus: the master bus's own gain is applied once, to the sum.
float bus_gain(const std::array<float, Mixer::BUSES>& gains, MixerBus bus) {
  // render multiplies the finished sum by slot 0, so a master gain of 0.5 returned here as well
  // would leave a source at 0.25.
  return bus == MixerBus::master ? 1.0f : gains[static_cast<size_t>(bus)];
}

}  // namespace

// Members initialise in declaration order, so rate_ and the two shadow vectors must be declared
// ahead of everything sized from them. Vectors and atomic arrays keep these sizes for good, which
// lets the threads index them without a lock.
Mixer::Mixer(int rate, int voices, int players)
    : rate_(std::max(1, rate)),
      voice_shadows_(static_cast<size_t>(std::max(0, voices))),
      player_shadows_(static_cast<size_t>(std::max(0, players))),
      player_streams_(player_shadows_.size()),
      player_gains_(new std::atomic<float>[player_shadows_.size()]),
      voice_states_(new std::atomic<uint64_t>[voice_shadows_.size()]),
      player_states_(new std::atomic<uint64_t>[player_shadows_.size()]),
      voices_(voice_shadows_.size()),
      players_(player_shadows_.size()),
      limiter_(rate_),
      feeds_(player_shadows_.size()) {
  for (auto& gain : bus_gains_) gain.store(1.0f);
  // Matches the unity gains just stored, so the first pass has no ramp unless set_bus was called
  // before it.
  bus_applied_.fill(1.0f);
  for (size_t v = 0; v < voices_.size(); ++v) voice_states_[v].store(pack(0, true, 0));
  for (size_t k = 0; k < players_.size(); ++k) {
    player_gains_[k].store(0.0f);
    player_states_[k].store(pack(0, true, 0));
    rings_.push_back(std::make_unique<StreamRing>());
    // Room for a full window of stereo samples, so the resize in next_frame does not have to
    // allocate.
    feeds_[k].window.reserve(kWindowFrames * 2);
  }
}

// The decoding thread uses the rings and feeds, so it must be joined before any member is
// destroyed. The flag is set under the mutex that decode_loop holds from its check until it waits.
Mixer::~Mixer() {
  {
    std::lock_guard lock(wake_mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (decoder_.joinable()) decoder_.join();
}

// ---------------------------------------------------------------------------------------------------------------
// Game thread

void Mixer::set_bus(MixerBus bus, double volume_db, bool muted) {
  bus_gains_[static_cast<size_t>(bus)].store(muted ? 0.0f : gain_of(volume_db), std::memory_order_relaxed);
}

void Mixer::set_limiter(bool enabled) {
  limiter_on_.store(enabled, std::memory_order_relaxed);
}

// Restarting a busy voice needs no stop first: the new serial replaces the old play. An unusable
// sound stops the voice, so the previous sound does not carry on in its place.
void Mixer::play_voice(int voice, SoundDataPtr sound, MixerBus bus, double volume_db, double pitch) {
  if (voice < 0 || voice >= voice_count()) return;
  if (sound == nullptr || sound->rate <= 0 || sound->channels < 1 || sound->channels > 2 || sound->frames() == 0) {
    stop_voice(voice);
    return;
  }
  // The callback reads the samples through a plain pointer: they stay alive here for as long as the mixer does.
  if (retained_set_.insert(sound.get()).second) retained_.push_back(sound);
  const double p = std::isfinite(pitch) ? std::clamp(pitch, 1.0 / 16.0, 16.0) : 1.0;
  Shadow& shadow = voice_shadows_[static_cast<size_t>(voice)];
  shadow.serial += 1;
  shadow.active = true;
  shadow.paused = false;
  shadow.rate = sound->rate;
  Command c;
  c.op = Op::voice_play;
  c.bus = bus;
  c.index = voice;
  c.serial = shadow.serial;
  c.sound = sound.get();
  c.gain = gain_of(volume_db);
  // Sound frames advanced per output frame: a 22050 Hz sound on a 44100 Hz mixer steps by 0.5 at
  // pitch 1 and by 1.0 at pitch 2.
  c.step = p * sound->rate / rate_;
  push(c);
}

void Mixer::stop_voice(int voice) {
  if (voice < 0 || voice >= voice_count()) return;
  voice_shadows_[static_cast<size_t>(voice)].active = false;
  Command c;
  c.op = Op::voice_stop;
  c.index = voice;
  push(c);
}

void Mixer::pause_voice(int voice, bool paused) {
  if (voice < 0 || voice >= voice_count()) return;
  voice_shadows_[static_cast<size_t>(voice)].paused = paused;
  Command c;
  c.op = Op::voice_pause;
  c.index = voice;
  c.flag = paused;
  push(c);
}

// A play counts as playing from the moment it is requested. The ended flag is believed only when
// its serial matches, since until the command is applied the state still describes the previous
// play.
bool Mixer::voice_playing(int voice) const {
  if (voice < 0 || voice >= voice_count()) return false;
  const Shadow& shadow = voice_shadows_[static_cast<size_t>(voice)];
  const uint64_t state = voice_states_[static_cast<size_t>(voice)].load(std::memory_order_acquire);
  return shadow.active && !(same_serial(state, shadow.serial) && ended(state));
}

double Mixer::voice_position(int voice) const {
  if (voice < 0 || voice >= voice_count()) return 0.0;
  const Shadow& shadow = voice_shadows_[static_cast<size_t>(voice)];
  const uint64_t state = voice_states_[static_cast<size_t>(voice)].load(std::memory_order_acquire);
  // Frames are counted in the sound's own rate, so frame 22050 of a 44100 Hz sound is 0.5 s at any
  // pitch. Before the new play is published the answer is 0.
  return same_serial(state, shadow.serial) ? static_cast<double>(frames_of(state)) / shadow.rate : 0.0;
}

void Mixer::play_stream(int player, std::shared_ptr<const AudioStream> stream, MixerBus bus, double volume_db,
                        double from_seconds, bool paused) {
  if (player < 0 || player >= player_count()) return;
  if (stream == nullptr) {
    stop_stream(player);
    return;
  }
  const auto k = static_cast<size_t>(player);
  const double length = stream->seconds();
  // Wraps the start into the track: with a length of 10 s, 23 becomes 3, and -3 stays -3 in fmod
  // and is then lifted to 7.
  double from = std::isfinite(from_seconds) ? std::fmod(from_seconds, length) : 0.0;
  if (from < 0.0) from += length;
  Shadow& shadow = player_shadows_[k];
  shadow.serial += 1;
  shadow.active = true;
  shadow.paused = paused;
  shadow.rate = stream->rate();
  shadow.start = from;
  // Stored before the command is queued, because applying stream_play reads this value as its
  // starting gain and so begins at the right level without a glide.
  player_gains_[k].store(gain_of(volume_db), std::memory_order_relaxed);
  {
    std::lock_guard lock(feed_mutex_);
    Feed& feed = feeds_[k];
    // Replaying the same stream keeps its reader and only seeks; another stream needs a new
    // reader, which feed makes on the decoding thread.
    if (feed.stream != stream) feed.reader.reset();
    feed.stream = stream;
    feed.serial = shadow.serial;
    feed.active = true;
    feed.pending = true;
    feed.start = std::round(from * stream->rate());
  }
  player_streams_[k] = std::move(stream);
  Command c;
  c.op = Op::stream_play;
  c.bus = bus;
  c.index = player;
  c.serial = shadow.serial;
  c.flag = paused;
  push(c);
  // Sent without holding wake_mutex_, so it may arrive while the decoder is busy; the timed wait
  // then bounds the delay to about one interval.
  wake_.notify_one();
}

// Blocks are filled under feed_mutex_, so the reader is never released in the middle of one.
// Blocks already in the ring stay there until the next play, when mix_player drops them by their
// older serial.
void Mixer::stop_stream(int player) {
  if (player < 0 || player >= player_count()) return;
  const auto k = static_cast<size_t>(player);
  player_shadows_[k].active = false;
  player_streams_[k].reset();
  {
    std::lock_guard lock(feed_mutex_);
    Feed& feed = feeds_[k];
    feed.active = false;
    feed.reader.reset();
    feed.stream.reset();
  }
  Command c;
  c.op = Op::stream_stop;
  c.index = player;
  push(c);
}

void Mixer::pause_stream(int player, bool paused) {
  if (player < 0 || player >= player_count()) return;
  player_shadows_[static_cast<size_t>(player)].paused = paused;
  Command c;
  c.op = Op::stream_pause;
  c.index = player;
  c.flag = paused;
  push(c);
}

void Mixer::set_stream_volume(int player, double volume_db) {
  if (player < 0 || player >= player_count()) return;
  player_gains_[static_cast<size_t>(player)].store(gain_of(volume_db), std::memory_order_relaxed);
}

// Answers from the shadow alone: a stream does not end by itself here, and a paused one still
// counts as playing.
bool Mixer::stream_playing(int player) const {
  return player >= 0 && player < player_count() && player_shadows_[static_cast<size_t>(player)].active;
}

double Mixer::stream_position(int player) const {
  if (player < 0 || player >= player_count()) return 0.0;
  const Shadow& shadow = player_shadows_[static_cast<size_t>(player)];
  const uint64_t state = player_states_[static_cast<size_t>(player)].load(std::memory_order_acquire);
  // Until the first block of this play is mixed, the published serial is an older one and the
  // requested start is reported.
  return same_serial(state, shadow.serial) ? static_cast<double>(frames_of(state)) / shadow.rate : shadow.start;
}

// Returns a reference, so an index out of range needs an empty pointer that outlives the call. The
// reference follows the player's slot and changes with the next play or stop.
const std::shared_ptr<const AudioStream>& Mixer::stream(int player) const {
  static const std::shared_ptr<const AudioStream> none;
  if (player < 0 || player >= player_count()) return none;
  return player_streams_[static_cast<size_t>(player)];
}

// The queue has a fixed size: when it is full, the new command is counted and discarded, so the
// lock is held only for a short copy.
void Mixer::push(const Command& command) {
  std::lock_guard lock(queue_mutex_);
  if (queued_ >= QUEUE) {
    ++dropped_;
    return;
  }
  queue_[queued_++] = command;
}

// ---------------------------------------------------------------------------------------------------------------
// Decoding

void Mixer::start_decoding() {
  if (decoder_.joinable()) return;
  decoder_ = std::thread([this] { decode_loop(); });
}

void Mixer::decode_loop() {
  for (;;) {
    feed();
    std::unique_lock lock(wake_mutex_);
    if (stopping_) return;
    // Waits without a predicate because a spurious wake merely runs feed again, which does nothing
    // when the rings are full.
    wake_.wait_for(lock, kDecodeInterval);
    if (stopping_) return;
  }
}

// Tops up the ring of each active player. The lock is retaken for every group of blocks, so a stop
// or a new play can slip in between groups, and the feed's state must be checked afresh each time.
void Mixer::feed() {
  for (size_t k = 0; k < feeds_.size(); ++k) {
    bool more = true;
    while (more) {
      std::lock_guard lock(feed_mutex_);
      Feed& feed = feeds_[k];
      if (!feed.active) break;
      if (feed.pending) {
        // Seeking is left to this thread so that play_stream does not have to wait for it.
        feed.pending = false;
        if (feed.reader == nullptr) feed.reader = std::make_unique<AudioStream::Reader>(feed.stream);
        feed.reader->seek(static_cast<int64_t>(feed.start));
        feed.step = static_cast<double>(feed.stream->rate()) / rate_;
        // Equal rates divide to exactly 1.0, so the direct copy in fill_block is chosen without a
        // tolerance.
        if (feed.step != 1.0) {
          // An empty window with its index at 0 forces next_frame to read at the new position
          // instead of using up samples from before the seek.
          feed.window.clear();
          feed.window_at = 0;
          feed.at = feed.start;
          feed.fraction = 0.0;
          // Prime the two frames around the start: `before` is the start frame itself.
          next_frame(feed);
          next_frame(feed);
        }
      }
      for (int i = 0; i < kBlocksPerHold; ++i) {
        StreamBlock* slot = rings_[k]->write_slot();
        if (slot == nullptr) {
          more = false;
          break;
        }
        fill_block(feed, *slot);
        rings_[k]->commit();
      }
    }
  }
}

// Shifts the interpolation pair on by one track frame. window_at counts samples, not frames, hence
// the step of 2.
void Mixer::next_frame(Feed& feed) {
  if (feed.window_at >= feed.window.size()) {
    feed.window.resize(kWindowFrames * 2);
    feed.reader->read(feed.window.data(), kWindowFrames);
    feed.window_at = 0;
  }
  feed.before = feed.after;
  feed.after = {feed.window[feed.window_at], feed.window[feed.window_at + 1]};
  feed.window_at += 2;
}

// Tags the block with the serial and with its place in the track, so that the audio thread can
// work out the playback position without touching the stream.
void Mixer::fill_block(Feed& feed, StreamBlock& block) {
  const AudioStream& stream = *feed.stream;
  block.serial = feed.serial;
  block.track_frames = stream.frames();
  block.loop_start = stream.loop_start();
  if (feed.step == 1.0) {
    // Must be taken before the read, which moves the reader on.
    block.first = static_cast<double>(feed.reader->position());
    block.step = 1.0;
    feed.reader->read(block.samples.data(), StreamBlock::FRAMES);
    return;
  }
  // A track at another rate: linear interpolation between the two track frames around each output frame.
  block.first = feed.at + feed.fraction;
  block.step = feed.step;
  for (int i = 0; i < StreamBlock::FRAMES; ++i) {
    const auto f = static_cast<float>(feed.fraction);
    block.samples[static_cast<size_t>(i) * 2] = feed.before[0] + (feed.after[0] - feed.before[0]) * f;
    block.samples[static_cast<size_t>(i) * 2 + 1] = feed.before[1] + (feed.after[1] - feed.before[1]) * f;
    feed.fraction += feed.step;
    // A 48000 Hz track on a 44100 Hz mixer steps by about 1.088: the first output frame moves on
    // one track frame and leaves 0.088. Steps above 2 need several rounds, and steps below 1 reuse
    // the same pair.
    while (feed.fraction >= 1.0) {
      feed.fraction -= 1.0;
      feed.at += 1.0;
      // Keeps the counted position in line with a track that continues from its loop start.
      if (feed.at >= static_cast<double>(stream.frames())) feed.at = static_cast<double>(stream.loop_start());
      next_frame(feed);
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Audio thread

void Mixer::take_commands() {
  // Never wait for the game thread: when it holds the lock this moment, its commands come with the next buffer.
  if (!queue_mutex_.try_lock()) return;
  // Copied out and applied after unlocking, so the game thread is held up only for the copy. Order
  // is kept, since a play followed by a pause must not be swapped.
  const size_t count = queued_;
  std::copy(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count), taken_.begin());
  queued_ = 0;
  queue_mutex_.unlock();
  for (size_t i = 0; i < count; ++i) apply(taken_[i]);
}

// Runs on the audio thread, which alone changes the mix states. Indices were checked by the game
// thread before queueing.
void Mixer::apply(const Command& c) {
  const auto i = static_cast<size_t>(c.index);
  switch (c.op) {
    case Op::voice_play: {
      VoiceMix& v = voices_[i];
      v.sound = c.sound;
      v.position = 0.0;
      v.step = c.step;
      v.bus = c.bus;
      v.gain = c.gain;
      v.serial = c.serial;
      v.playing = true;
      v.paused = false;
      // Publishes the new serial at once, so the game thread stops reading the previous play's
      // position.
      voice_states_[i].store(pack(v.serial, false, 0), std::memory_order_release);
      break;
    }
    case Op::voice_stop: {
      VoiceMix& v = voices_[i];
      v.playing = false;
      voice_states_[i].store(pack(v.serial, true, static_cast<int64_t>(v.position)), std::memory_order_release);
      break;
    }
    case Op::voice_pause:
      voices_[i].paused = c.flag;
      break;
    case Op::stream_play: {
      PlayerMix& p = players_[i];
      p.bus = c.bus;
      p.serial = c.serial;
      p.gain = player_gains_[i].load(std::memory_order_relaxed);
      p.offset = 0;
      p.playing = true;
      p.paused = c.flag;
      // Cleared so that waiting for the first decoded block is not counted as an underrun. No
      // state is published yet, which keeps stream_position at the requested start.
      p.started = false;
      break;
    }
    case Op::stream_stop: {
      PlayerMix& p = players_[i];
      p.playing = false;
      // The mix state holds no track position, so the last published frame is carried over under
      // the ended flag.
      const uint64_t before = player_states_[i].load(std::memory_order_relaxed);
      player_states_[i].store(pack(p.serial, true, frames_of(before)), std::memory_order_release);
      break;
    }
    case Op::stream_pause:
      players_[i].paused = c.flag;
      break;
  }
}

// Works in passes of at most CHUNK frames, each with its own gain ramp, so volume changes are
// picked up inside a large buffer too. The sources are added first, then the master gain, then the
// limiter, which has to see the final level.
void Mixer::render(float* out, int frames) {
  take_commands();
  for (int done = 0; done < frames;) {
    const int n = std::min(CHUNK, frames - done);
    float* o = out + static_cast<ptrdiff_t>(done) * 2;
    std::fill(o, o + static_cast<ptrdiff_t>(n) * 2, 0.0f);
    // Levels glide across the pass from where the last one left them, so a volume change never clicks.
    const std::array<float, BUSES> from = bus_applied_;
    std::array<float, BUSES> to{};
    for (size_t b = 0; b < BUSES; ++b) to[b] = bus_gains_[b].load(std::memory_order_relaxed);
    for (VoiceMix& voice : voices_) mix_voice(voice, o, n, from, to);
    for (size_t k = 0; k < players_.size(); ++k) mix_player(static_cast<int>(k), o, n, from, to);
    const float m0 = from[0];
    const float dm = (to[0] - from[0]) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      const float g = m0 + dm * static_cast<float>(i);
      o[i * 2] *= g;
      o[i * 2 + 1] *= g;
    }
    if (limiter_on_.load(std::memory_order_relaxed)) limiter_.process(o, n);
    // The ramp stops one step short of its target, and the next pass starts exactly on it: from 0
    // to 1 over 4 frames gives 0, 0.25, 0.5, 0.75, then 1.
    bus_applied_ = to;
    done += n;
  }
  for (size_t v = 0; v < voices_.size(); ++v) {
    const VoiceMix& voice = voices_[v];
    // A voice that has never played keeps the ended state set by the constructor.
    if (voice.sound == nullptr) continue;
    voice_states_[v].store(pack(voice.serial, !voice.playing, static_cast<int64_t>(voice.position)),
                           std::memory_order_release);
  }
}

void Mixer::mix_voice(VoiceMix& v, float* out, int frames, const std::array<float, BUSES>& from,
                      const std::array<float, BUSES>& to) {
  if (!v.playing || v.paused) return;
  const SoundData& s = *v.sound;
  const auto total = static_cast<int64_t>(s.frames());
  const int16_t* data = s.samples.data();
  const int ch = s.channels;
  const float g0 = v.gain * bus_gain(from, v.bus);
  const float dg = (v.gain * bus_gain(to, v.bus) - g0) / static_cast<float>(frames);
  constexpr float kScale = 1.0f / 32768.0f;
  for (int i = 0; i < frames; ++i) {
    // Position 2.5 mixes frames 2 and 3 half and half.
    const auto index = static_cast<int64_t>(v.position);
    if (index >= total) break;
    // Linear interpolation between neighbouring frames; past the last frame the sound fades to nothing.
    const auto f = static_cast<float>(v.position - static_cast<double>(index));
    const int16_t* a = data + index * ch;
    const bool last = index + 1 >= total;
    const float l0 = a[0] * kScale;
    // With one channel, ch - 1 is 0 and both sides read the same sample; with two, it is the right
    // one. The same holds for the following frame at ch and ch + ch - 1.
    const float r0 = a[ch - 1] * kScale;
    const float l1 = last ? 0.0f : a[ch] * kScale;
    const float r1 = last ? 0.0f : a[ch + ch - 1] * kScale;
    const float g = g0 + dg * static_cast<float>(i);
    out[i * 2] += (l0 + (l1 - l0) * f) * g;
    out[i * 2 + 1] += (r0 + (r1 - r0) * f) * g;
    v.position += v.step;
  }
  // Checked after the loop, so a sound that ends exactly on the last frame of a pass is marked
  // finished now and not one pass later.
  if (v.position >= static_cast<double>(total)) v.playing = false;
}

void Mixer::mix_player(int index, float* out, int frames, const std::array<float, BUSES>& from,
                       const std::array<float, BUSES>& to) {
  const auto k = static_cast<size_t>(index);
  PlayerMix& p = players_[k];
  if (!p.playing || p.paused) return;
  StreamRing& ring = *rings_[k];
  const float target = player_gains_[k].load(std::memory_order_relaxed);
  const float b0 = bus_gain(from, p.bus);
  const float db = (bus_gain(to, p.bus) - b0) / static_cast<float>(frames);
  const float p0 = p.gain;
  const float dp = (target - p0) / static_cast<float>(frames);
  double position = -1.0;
  for (int done = 0; done < frames;) {
    const StreamBlock* block = ring.read_slot();
    if (block == nullptr) {
      // Decoding fell behind: this pass is short of the stream; it goes on where it stopped.
      if (p.started) underruns_.fetch_add(1, std::memory_order_relaxed);
      break;
    }
    // The signed difference of unsigned serials stays right across wraparound. With serial 5
    // playing, a block tagged 4 gives -1 and is discarded, while one tagged 6 gives 1 and stays in
    // the ring until its command arrives.
    const auto age = static_cast<int32_t>(block->serial - p.serial);
    if (age < 0) {  // left over from an earlier play of this player
      ring.release();
      p.offset = 0;
      continue;
    }
    if (age > 0) break;  // decoded for a play this pass has not been told of yet
    p.started = true;
    // A block can span passes: p.offset remembers how far into it the last pass got, and the slot
    // is released only once it is used up.
    const int take = std::min(frames - done, StreamBlock::FRAMES - p.offset);
    const float* in = block->samples.data() + static_cast<ptrdiff_t>(p.offset) * 2;
    for (int i = 0; i < take; ++i) {
      const auto at = static_cast<float>(done + i);
      // Player and bus levels ramp separately and are multiplied per frame, indexed from the start
      // of the pass so the ramp runs on across block borders.
      const float g = (p0 + dp * at) * (b0 + db * at);
      out[(done + i) * 2] += in[i * 2] * g;
      out[(done + i) * 2 + 1] += in[i * 2 + 1] * g;
    }
    p.offset += take;
    done += take;
    position = block->position(p.offset);
    if (p.offset == StreamBlock::FRAMES) {
      ring.release();
      p.offset = 0;
    }
  }
  p.gain = target;
  // Stays at -1 when nothing was mixed, leaving the last published position in place.
  if (position >= 0.0) {
    player_states_[k].store(pack(p.serial, false, static_cast<int64_t>(position)), std::memory_order_release);
  }
}

uint64_t Mixer::pack(uint32_t serial, bool is_ended, int64_t frames) {
  // The serial is masked to 24 bits and negative frames become 0, so no field can spill into its
  // neighbour.
  return ((static_cast<uint64_t>(serial) & kSerialMask) << 40) | (is_ended ? kEndedBit : 0) |
         (static_cast<uint64_t>(std::max<int64_t>(0, frames)) & kFrameMask);
}

bool Mixer::same_serial(uint64_t packed, uint32_t serial) {
  // The shadow's serial is cut to the same 24 bits, or plays past 16777215 would no longer match.
  return (packed >> 40) == (serial & kSerialMask);
}

bool Mixer::ended(uint64_t packed) {
  return (packed & kEndedBit) != 0;
}

int64_t Mixer::frames_of(uint64_t packed) {
  return static_cast<int64_t>(packed & kFrameMask);
}
