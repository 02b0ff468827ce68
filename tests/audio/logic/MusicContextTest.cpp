// What the run's situation asks of the music: title, each map's early, late and boss tracks, the milestone keeping
// its music, the result and title pages, the side rooms' own tracks, resting, and the map's ambience.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "audio/logic/MusicContext.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"

namespace {

// Checks the mapping from a run's state to the track, the ambience and whether the music rests.
// Each table row describes one situation, which the loop builds into a fresh run and passes on
// with the track now playing and the preview flag. The answer is computed from those inputs alone,
// so rows cannot influence one another. The second test follows a single run through the moment a
// side room appears.
std::string track_text(const MusicContext& c) {
  return c.track ? std::string(Catalog::text(*c.track)) : "-";
}

// The defaults describe ordinary play in the courtyard's first stage, so a row names only what
// differs. Designated initializers must follow declaration order, so moving a field here can stop
// the rows from compiling.
struct Situation {
  const char* what;
  RunState state = RunState::play;
  std::string map = "courtyard";
  int stage = 0;
  bool endless = false;
  // Used only when endless is set; otherwise the run gets -1.0.
  double endless_at = 100.0;
  bool boss_spawned = false;
  bool boss_defeated = false;
  const char* room = nullptr;  // a side room on screen
  RoomPhase room_phase = RoomPhase::play;
  // The track already playing. It decides the answer at a milestone, while a win or a loss goes to
  // the title whatever it holds.
  std::optional<TrackKey> current = std::nullopt;
  bool preview = false;
  // "-" expects no track, as on an unknown map, which still passes its own name on as the
  // ambience.
  const char* track = "";
  const char* ambience = "";
  bool resting = false;
};

}  // namespace

TEST(MusicContext, FollowsTheRunsSituation) {
  // Endless play asks for the late track even at stage 0. A spawned boss overrides the stage until
  // it is defeated, after which the stage decides again. A room on screen replaces the map's track
  // and silences its ambience, also while paused. A milestone with nothing playing falls back to
  // the title.
  const Situation cases[] = {
      {.what = "title", .state = RunState::title, .track = "title"},
      {.what = "title with a preview", .state = RunState::title, .preview = true, .track = "title", .resting = true},
      {.what = "first stage", .track = "courtyard_early", .ambience = "courtyard"},
      {.what = "second stage", .stage = 1, .track = "courtyard_late", .ambience = "courtyard"},
      {.what = "endless", .stage = 2, .endless = true, .track = "courtyard_late", .ambience = "courtyard"},
      {.what = "endless before a second stage", .endless = true, .track = "courtyard_late", .ambience = "courtyard"},
      {.what = "endless from the very start",
       .endless = true,
       .endless_at = 0.0,
       .track = "courtyard_late",
       .ambience = "courtyard"},
      {.what = "boss", .boss_spawned = true, .track = "courtyard_boss", .ambience = "courtyard"},
      {.what = "boss fallen",
       .stage = 1,
       .boss_spawned = true,
       .boss_defeated = true,
       .track = "courtyard_late",
       .ambience = "courtyard"},
      {.what = "corridor", .map = "corridor", .track = "corridor_early", .ambience = "corridor"},
      {.what = "corridor boss",
       .map = "corridor",
       .boss_spawned = true,
       .track = "corridor_boss",
       .ambience = "corridor"},
      {.what = "well late", .map = "well", .stage = 2, .track = "well_late", .ambience = "well"},
      {.what = "unknown map", .map = "moon", .track = "-", .ambience = "moon"},
      {.what = "paused",
       .state = RunState::pause,
       .track = "courtyard_early",
       .ambience = "courtyard",
       .resting = true},
      {.what = "choosing an upgrade",
       .state = RunState::upgrade,
       .stage = 1,
       .track = "courtyard_late",
       .ambience = "courtyard",
       .resting = true},
      {.what = "side-room offer",
       .state = RunState::side_offer,
       .track = "courtyard_early",
       .ambience = "courtyard",
       .resting = true},
      {.what = "milestone keeps the boss music",
       .state = RunState::milestone,
       .map = "well",
       .current = TrackKey::well_boss,
       .track = "well_boss",
       .ambience = "well",
       .resting = true},
      {.what = "milestone without music", .state = RunState::milestone, .track = "title", .resting = true},
      {.what = "won", .state = RunState::win, .current = TrackKey::courtyard_boss, .track = "title"},
      {.what = "lost", .state = RunState::lose, .current = TrackKey::courtyard_early, .track = "title"},
      {.what = "catch room", .room = "catch", .track = "side_catch"},
      {.what = "pinball intro",
       .room = "pinball",
       .room_phase = RoomPhase::intro,
       .track = "side_pinball",
       .resting = true},
      {.what = "parkour result",
       .room = "parkour",
       .room_phase = RoomPhase::result,
       .track = "side_parkour",
       .resting = true},
      {.what = "paused in a room", .state = RunState::pause, .room = "catch", .track = "side_catch", .resting = true},
  };
  for (const Situation& c : cases) {
    ::Run run;
    run.state = c.state;
    run.map_id = c.map;
    run.stage_index = c.stage;
    // A negative start means endless play has not begun. 0.0 therefore counts as begun, and a test
    // for greater than zero would miss the row that starts there.
    run.endless_start = c.endless ? c.endless_at : -1.0;
    run.boss_spawned = c.boss_spawned;
    run.boss_defeated = c.boss_defeated;
    // The room, the displayed area and the area mode are set together, as for a room fully
    // entered. The phase then decides resting: intro and result rest, play does not.
    if (c.room != nullptr) {
      run.room = std::make_unique<SideRoom>(c.room);
      run.room->phase = c.room_phase;
      run.display_area = Area::side;
      run.area_mode = AreaMode::side;
    }
    const MusicContext context = MusicContext::of(&run, c.current, c.preview);
    EXPECT_EQ(track_text(context), c.track) << c.what;
    EXPECT_EQ(context.ambience, c.ambience) << c.what;
    EXPECT_EQ(context.resting, c.resting) << c.what;
  }
}

TEST(MusicContext, ARoomTakesOverOnlyOnceItIsShown) {
  ::Run run;
  run.state = RunState::play;
  run.area_mode = AreaMode::transition;
  // The transition has begun but no room exists yet, so the map's music has to go on.
  EXPECT_EQ(track_text(MusicContext::of(&run, TrackKey::courtyard_early, false)), "courtyard_early");
  // The transition's switch point makes the room and shows it.
  run.room = std::make_unique<SideRoom>("pinball");
  run.display_area = Area::side;
  // The area mode is still transition here; what changed is that the room exists and is displayed,
  // and that is enough to switch.
  const MusicContext shown = MusicContext::of(&run, TrackKey::courtyard_early, false);
  EXPECT_EQ(track_text(shown), "side_pinball");
  EXPECT_EQ(shown.ambience, "");
  // Without a run: the title.
  EXPECT_EQ(track_text(MusicContext::of(nullptr, TrackKey::courtyard_early, false)), "title");
}
