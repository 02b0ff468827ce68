#pragma once
// A piece of music or ambience that plays looped: Ogg Vorbis bytes kept compressed in memory (decoded as it plays),
// or a sound already decoded (the title track the splash preloaded), with the frame where it loops back to after
// its end. Made on the game thread once per track and kept; shared, and never changed after it is made. Each
// mixer stream player reads it through a `Reader` of its own on the mixer's decoding thread. SDL-free.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SoundData.h"

class AudioStream {
 public:
  // A stream of Ogg Vorbis bytes looping back to `loop_offset` seconds; null when the bytes are not Ogg Vorbis of
  // one or two channels with at least one frame. A loop point outside the track loops from the start.
  static std::shared_ptr<const AudioStream> from_ogg(std::shared_ptr<const std::string> bytes, double loop_offset);
  // A stream over a decoded sound; null for an empty one.
  static std::shared_ptr<const AudioStream> from_sound(SoundDataPtr sound, double loop_offset);

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  int64_t loop_start() const { return loop_start_; }
  double seconds() const { return static_cast<double>(frames_) / rate_; }

  // Reads the stream as stereo float frames at its own rate, from any position on, wrapping at its end to its
  // loop point. Opens its own decoder: make it on the thread that reads.
  class Reader {
   public:
    explicit Reader(std::shared_ptr<const AudioStream> stream);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Moves to a frame (taken modulo the length).
    void seek(int64_t frame);
    // The frame the next read starts at.
    int64_t position() const { return position_; }
    // Fills `frames` stereo frames (interleaved left, right); a damaged part of a stream reads as silence.
    void read(float* out, int frames);

   private:
    struct Decoder;
    std::shared_ptr<const AudioStream> stream_;
    std::unique_ptr<Decoder> decoder_;
    int64_t position_ = 0;
  };

 private:
  AudioStream() = default;

  std::shared_ptr<const std::string> bytes_;  // Ogg Vorbis, or
  SoundDataPtr sound_;                        // decoded samples
  int rate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  int64_t loop_start_ = 0;
};
