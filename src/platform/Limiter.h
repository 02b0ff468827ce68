#pragma once
// The master bus's peak limiter: whatever the voices and streams add up to, no output sample exceeds the ceiling.
// The gain falls at once to what the loudest channel of a frame needs and recovers smoothly afterwards, so loud
// moments are turned down instead of clipped, and quiet ones pass untouched. Runs on the audio thread inside the
// mixer; allocates nothing. SDL-free.

class Limiter {
 public:
  explicit Limiter(int rate, float ceiling = 0.99f, double release_seconds = 0.08);

  // Limits interleaved stereo frames in place.
  void process(float* samples, int frames);
  // The gain applied to the last frame (1 when nothing was limited).
  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float recovery_;  // share of the distance to the wanted gain recovered per frame
  float gain_ = 1.0f;
};
