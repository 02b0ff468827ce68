#pragma once
// A voice over an SDL audio device of its own, fed through SDL's audio queue. The device opens at the first sound
// (in that sound's format) and closes with the voice; without an audio device the voice stays silent.

#include <cstdint>

#include "platform/Voice.h"

class SdlVoice : public Voice {
 public:
  SdlVoice() = default;
  ~SdlVoice() override;
  SdlVoice(const SdlVoice&) = delete;
  SdlVoice& operator=(const SdlVoice&) = delete;

  void play(const SoundDataPtr& sound, double gain_db) override;
  void set_paused(bool paused) override;
  void stop() override;

 private:
  uint32_t device_ = 0;
  int rate_ = 0;
  int channels_ = 0;
  bool paused_ = false;
};
