#include "audio/logic/VoicePool.h"

VoicePool::Range VoicePool::range(bool interface_sound, int priority) {
  if (interface_sound) return {10, 11};
  return priority >= 3 ? Range{0, 9} : Range{0, 7};
}

int VoicePool::choose(Range range, int priority, std::span<const VoiceState, SIZE> states) const {
  for (int v = range.first; v <= range.last; ++v) {
    if (!states[static_cast<size_t>(v)].playing) return v;
  }
  // Every voice is busy: the one furthest into its sound is the least missed (its attack is long past), but a
  // cue never cuts one that matters more than itself. Ties keep the first.
  int best = -1;
  for (int v = range.first; v <= range.last; ++v) {
    const auto i = static_cast<size_t>(v);
    if (voices[i].priority > priority) continue;
    if (best < 0 || states[i].position > states[static_cast<size_t>(best)].position) best = v;
  }
  return best;
}
