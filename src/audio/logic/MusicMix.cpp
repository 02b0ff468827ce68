/*
 * Moves the gains of the cross-fades, rest and duck a little each frame. Requests only set targets
 * and timers, and advance does the moving. The decibel readers combine the gains it left.
 */
#include "audio/logic/MusicMix.h"

#include <algorithm>
#include <cmath>

namespace {

// Stops exactly on the target however large the step, so ambience_silent can test for zero.
double toward(double value, double target, double step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void MusicMix::start_fade(int next) {
  active = next;
  // A fade begun during another goes on from these gains without a jump.
  fade_from = gains;
  fade = 0.0;
}

void MusicMix::duck_for(double seconds) {
  duck = std::max(duck, seconds);
}

void MusicMix::advance(double delta, bool resting, bool ambience_on) {
  fade = std::min(1.0, fade + delta / FADE_SECONDS);
  duck = std::max(0.0, duck - delta);
  rest_gain = toward(rest_gain, resting ? REST_LEVEL : 1.0, REST_RATE * delta);
  duck_gain = toward(duck_gain, duck > 0.0 ? DUCK_FLOOR : 1.0, DUCK_RATE * delta);

  // Equal power: for two unrelated tracks the summed power stays where it was while one replaces the other.
  const auto a = static_cast<size_t>(active);
  const size_t o = 1 - a;
  // Leftover power counts: from gain 0.6, halfway gives sqrt(0.36 + 0.64 * 0.5), about 0.82.
  const double from = fade_from[a] * fade_from[a];
  gains[a] = std::sqrt(from + (1.0 - from) * fade);
  gains[o] = fade_from[o] * std::sqrt(1.0 - fade);

  ambience_wanted = ambience_on;
  for (size_t k = 0; k < 2; ++k) {
    const bool wanted = ambience_on && static_cast<int>(k) == ambience_active;
    ambience_mix[k] = toward(ambience_mix[k], wanted ? 1.0 : 0.0, AMBIENCE_RATE * delta);
  }
}

double MusicMix::music_db(int k) const {
  return MUSIC_DB + db(gains[static_cast<size_t>(k)] * factor());
}

// Ambience shares the music's factor, so resting and ducking lower it too.
double MusicMix::ambience_db(int k) const {
  return AMBIENCE_DB + db(ambience_mix[static_cast<size_t>(k)] * factor());
}

bool MusicMix::ambience_silent(int k) const {
  const bool wanted = ambience_wanted && k == ambience_active;
  return !wanted && ambience_mix[static_cast<size_t>(k)] <= 0.0;
}

double MusicMix::db(double gain) {
  return 20.0 * std::log10(std::max(gain, 0.0001));
}
