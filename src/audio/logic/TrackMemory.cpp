/*
 * Picks a track's start by the first rule that fits: a forced restart, its early track playing
 * now, its own saved position, its early track's, then the fresh start. Late and early tracks are
 * paired purely by name. Saved positions last until forget_run.
 */
#include "audio/logic/TrackMemory.h"

#include <string>
#include <string_view>

double TrackMemory::first_position(TrackKey key, const LoopPoints& loops) {
  return key == TrackKey::title ? 0.0 : Catalog::loop_offset(loops, key);
}

double TrackMemory::start_position(TrackKey key, bool restart, std::optional<TrackKey> current,
                                   std::optional<double> current_position, const LoopPoints& loops) const {
  if (restart) return first_position(key, loops);
  const std::optional<TrackKey> early = early_of(key);
  // The stage changed under the same map: the late track takes the early one's beat exactly.
  if (early && current == early) return current_position.value_or(0.0);
  if (const auto it = resume_positions.find(key); it != resume_positions.end()) return it->second;
  if (early) {
    if (const auto it = resume_positions.find(*early); it != resume_positions.end()) return it->second;
  }
  return first_position(key, loops);
}

void TrackMemory::forget_run() {
  // erase hands back the next entry, so only the kept title steps forward.
  for (auto it = resume_positions.begin(); it != resume_positions.end();) {
    it = it->first == TrackKey::title ? std::next(it) : resume_positions.erase(it);
  }
}

std::optional<TrackKey> TrackMemory::early_of(TrackKey late) {
  const std::string_view text = Catalog::text(late);
  constexpr std::string_view suffix = "_late";
  // The length check comes first because a shorter name would wrap the unsigned subtraction.
  if (text.size() <= suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return std::nullopt;
  return Catalog::track(std::string(text.substr(0, text.size() - suffix.size())) + "_early");
}
