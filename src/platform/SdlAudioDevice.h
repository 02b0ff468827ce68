#pragma once
// The system's audio output, fed by a mixer: an SDL audio device opened at the mixer's rate in stereo floats (SDL
// converts to whatever the hardware wants), whose callback renders the mixer, and the mixer's decoding thread.
// The audio service opens one at start; without a device the game stays silent and says why once.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class Mixer;

class SdlAudioDevice {
 public:
  // Frames per callback buffer: about 12 ms at 44.1 kHz.
  static constexpr int BUFFER_FRAMES = 512;

  // Opens the default output of an audio driver (the environment's choice when `driver` is empty; a named driver
  // only when no other audio is running) and starts playing the mixer; null with `error` set when there is no
  // audio device.
  static std::unique_ptr<SdlAudioDevice> open(Mixer& mixer, const std::string& driver, std::string& error);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // The driver in use ("pulseaudio", "alsa", "dummy").
  const std::string& driver() const { return driver_; }
  // Buffers rendered so far.
  uint64_t buffers() const { return buffers_.load(std::memory_order_relaxed); }

 private:
  SdlAudioDevice(Mixer& mixer, std::string driver) : mixer_(mixer), driver_(std::move(driver)) {}
  static void callback(void* self, uint8_t* stream, int bytes);

  Mixer& mixer_;
  std::string driver_;
  uint32_t device_ = 0;
  bool subsystem_ = false;  // this device started SDL's audio subsystem (counted by SDL)
  std::atomic<uint64_t> buffers_{0};
};
