#pragma once
// The game's audio service: what the root creates at start, hands to the run as its `sound`, and drives with the
// player's settings and the application's lifecycle. This form keeps the service's state (settings applied,
// suspended, shut down) and plays nothing yet; the mixer, the voice pool, the catalogue and the music come with
// the audio work.

#include <string_view>

#include "audio/logic/Sound.h"
#include "platform/Asset.h"
#include "profile/Settings.h"

class Run;

class MixerSound : public Sound {
 public:
  // `resources` are the assets the splash preloaded; `startup_settings` the profile's settings at start.
  MixerSound(PreloadedResources resources, const Settings& startup_settings);

  void play(CueName cue, std::string_view scope = "game", int sample = -1) override;

  // Applies the sound settings (gains, mute); called whenever the profile changes.
  void apply_settings(const Settings& settings);
  // The application was suspended: every bus falls silent until `resume`.
  void suspend();
  void resume();
  // The program is quitting: every sound stops for good.
  void shutdown();
  // One drawn frame: music choice, fades and ducking.
  void frame(double delta);

  const Run* game = nullptr;  // read for the music's choice; the service never changes the run
  PreloadedResources resources;
  Settings settings;
  bool suspended = false;
  bool stopped = false;
};
