/*
 * Plays one sound at a time by queueing its whole sample buffer, scaled for volume, on an SDL
 * device. A new sound replaces whatever is still queued, and the pause state outlives both sounds
 * and devices.
 */
#include "platform/SdlVoice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

SdlVoice::~SdlVoice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlVoice::play(const SoundDataPtr& sound, double gain_db) {
  if (sound == nullptr || sound->samples.empty()) return;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // An open device is fixed to one rate and channel count, so a sound in another format needs a
  // new device.
  if (device_ != 0 && (rate_ != sound->rate || channels_ != sound->channels)) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (device_ == 0) {
    SDL_AudioSpec want{};
    want.freq = sound->rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(sound->channels);
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return;
    rate_ = sound->rate;
    channels_ = sound->channels;
  }
  // The volume is applied to a copy of the samples: one voice, one sound, no mixing needed.
  const double gain = std::pow(10.0, gain_db / 20.0);
  // For example, 20 dB gives a gain of 10: a sample of 5000 becomes 50000 and is clamped to 32767
  // rather than wrapping negative.
  std::vector<int16_t> scaled(sound->samples.size());
  std::transform(sound->samples.begin(), sound->samples.end(), scaled.begin(), [gain](int16_t s) {
    return static_cast<int16_t>(std::clamp(std::lround(s * gain), -32768L, 32767L));
  });
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, scaled.data(), static_cast<Uint32>(scaled.size() * sizeof(int16_t)));
  // SDL opens devices paused, so this call is what starts playback; it also applies a pause set
  // before any device existed.
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

void SdlVoice::set_paused(bool paused) {
  paused_ = paused;
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlVoice::stop() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}
