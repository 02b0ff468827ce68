#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/Mixer.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Mixer& mixer, const std::string& driver, std::string& error) {
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer, driver));
  if (!driver.empty()) {
    // A driver is chosen only when the subsystem starts; a running one is never restarted under other users.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
      error = "the audio subsystem already runs another driver";
      return nullptr;
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) {
    error = SDL_GetError();
    return nullptr;
  }
  device->subsystem_ = true;
  const char* current = SDL_GetCurrentAudioDriver();
  device->driver_ = current != nullptr ? current : "";

  // Stereo floats at the mixer's rate; SDL converts for the hardware, so the mixer never sees another format.
  SDL_AudioSpec want{};
  want.freq = mixer.rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = BUFFER_FRAMES;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = device.get();
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device->device_ == 0) {
    error = SDL_GetError();
    return nullptr;  // the destructor stops the subsystem again
  }
  mixer.start_decoding();
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a callback in progress, so the mixer is never rendered after this.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  device->mixer_.render(reinterpret_cast<float*>(stream), frames);
  device->buffers_.fetch_add(1, std::memory_order_relaxed);
}
