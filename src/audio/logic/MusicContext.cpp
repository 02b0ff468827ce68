#include "audio/logic/MusicContext.h"

#include "rooms/logic/SideRoom.h"
#include "run/Run.h"

MusicContext MusicContext::of(const Run* game, std::optional<TrackKey> current, bool preview) {
  MusicContext c;
  c.resting = preview;
  if (game == nullptr) return c;
  const RunState s = game->state;
  if (s == RunState::pause || s == RunState::upgrade || s == RunState::milestone || s == RunState::side_offer) {
    c.resting = true;
  }
  // The milestone page keeps the stage's music and its ambience under it.
  if (s == RunState::milestone && current) {
    c.track = current;
    c.ambience = game->map_id;
    return c;
  }
  if (s != RunState::play && s != RunState::pause && s != RunState::upgrade && s != RunState::side_offer) return c;
  // A side room plays its own track from the moment it is shown (under the transition's cover), without ambience.
  if (game->room != nullptr && game->display_area == Area::side) {
    c.track = Catalog::track("side_" + game->room->id);
    c.resting = s == RunState::pause || game->room->phase != RoomPhase::play;
    return c;
  }
  std::string key = game->map_id;
  if (game->boss_spawned && !game->boss_defeated) {
    key += "_boss";
  } else if (game->stage_index >= 1 || game->endless_start >= 0.0) {
    key += "_late";
  } else {
    key += "_early";
  }
  c.track = Catalog::track(key);
  c.ambience = game->map_id;
  return c;
}
