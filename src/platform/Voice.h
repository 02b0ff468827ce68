#pragma once
// One sound player with a single voice: plays a decoded sound once at a volume in decibels, and can be paused.
// The splash plays its start sound through one before the game's audio service exists. SDL-free interface; the
// application makes SDL-backed ones, tests record.

#include "platform/SoundData.h"

class Voice {
 public:
  virtual ~Voice() = default;
  // Starts the sound from its beginning (replacing what was playing).
  virtual void play(const SoundDataPtr& sound, double gain_db) = 0;
  virtual void set_paused(bool paused) = 0;
  virtual void stop() = 0;
};
