/*
 * Scales both channels of a frame by one shared gain that carries over between calls, so a
 * recovery begun in one buffer continues in the next.
 */
#include "platform/Limiter.h"

#include <algorithm>
#include <cmath>

// At 44100 Hz and 0.08 s, recovery is about 0.00028 per frame.
Limiter::Limiter(int rate, float ceiling, double release_seconds)
    : ceiling_(ceiling), recovery_(static_cast<float>(1.0 - std::exp(-1.0 / (release_seconds * rate)))) {}

void Limiter::process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& left = samples[i * 2];
    float& right = samples[i * 2 + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Down at once (this very frame stays under the ceiling), up gradually.
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * recovery_;
    left *= gain_;
    right *= gain_;
  }
}
