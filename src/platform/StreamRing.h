#pragma once
// The decoded audio of one mixer stream player on its way from the decoding thread to the audio callback: a fixed
// ring of blocks, each tagged with the serial of the play it belongs to and the track frame it starts at. One
// thread writes, one reads, and neither ever waits or allocates: the writer fills free blocks ahead, the reader
// plays full ones and skips blocks of an older play. SDL-free.

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

struct StreamBlock {
  static constexpr int FRAMES = 1024;

  uint32_t serial = 0;       // the play it belongs to
  double first = 0.0;        // track frame (at the track's rate) of its first frame
  double step = 1.0;         // track frames per output frame
  int64_t track_frames = 0;  // the track's length and loop point, to place any of its frames on the track
  int64_t loop_start = 0;
  std::array<float, FRAMES * 2> samples{};  // stereo, at the mixer's rate

  // The track frame of frame `i` of the block, wrapped at the end to the loop point.
  double position(int i) const;
};

class StreamRing {
 public:
  static constexpr uint32_t BLOCKS = 32;  // about 0.74 s at 44.1 kHz; a power of two, so counts may wrap

  // Writer: the next free block, or null when the ring is full; `commit` hands it to the reader.
  StreamBlock* write_slot();
  void commit() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

  // Reader: the oldest full block, or null when none is ready; `release` gives it back to the writer.
  const StreamBlock* read_slot() const;
  void release() { tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

  // Full blocks waiting (either thread; a snapshot).
  uint32_t filled() const { return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire); }

 private:
  std::array<StreamBlock, BLOCKS> blocks_{};
  std::atomic<uint32_t> head_{0};  // blocks written
  std::atomic<uint32_t> tail_{0};  // blocks read
};

inline double StreamBlock::position(int i) const {
  double p = first + i * step;
  if (p >= static_cast<double>(track_frames)) {
    const double span = static_cast<double>(track_frames - loop_start);
    p = static_cast<double>(loop_start) + (span > 0.0 ? std::fmod(p - static_cast<double>(track_frames), span) : 0.0);
  }
  return p;
}

inline StreamBlock* StreamRing::write_slot() {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) >= BLOCKS) return nullptr;
  return &blocks_[head % BLOCKS];
}

inline const StreamBlock* StreamRing::read_slot() const {
  const uint32_t tail = tail_.load(std::memory_order_relaxed);
  if (head_.load(std::memory_order_acquire) == tail) return nullptr;
  return &blocks_[tail % BLOCKS];
}
