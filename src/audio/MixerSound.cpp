#include "audio/MixerSound.h"

MixerSound::MixerSound(PreloadedResources preloaded, const Settings& startup_settings)
    : resources(std::move(preloaded)), settings(startup_settings) {}

void MixerSound::play(CueName, std::string_view, int) {}

void MixerSound::apply_settings(const Settings& next) { settings = next; }

void MixerSound::suspend() { suspended = true; }

void MixerSound::resume() { suspended = false; }

void MixerSound::shutdown() { stopped = true; }

void MixerSound::frame(double) {}
