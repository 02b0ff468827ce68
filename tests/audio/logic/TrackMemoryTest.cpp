// Where a track starts: fresh at its loop point (the title at 0), a return where it was left, and a map's late
// track continuing its early track in step.

#include <gtest/gtest.h>

#include "audio/logic/TrackMemory.h"

// Checks the second at which a music track begins. That second can come from a position given to
// remember(), from the loop point table, or from the track now playing and its position. In the
// first test one memory answers the whole table of requests, so a request that altered it would
// upset the cases after it. The second test shows what forget_run() clears and which tracks
// early_of() pairs.
TEST(TrackMemory, StartPositions) {
  const LoopPoints loops = {{TrackKey::title, 7.5},
                            {TrackKey::courtyard_early, 6.0},
                            {TrackKey::courtyard_late, 6.0},
                            {TrackKey::well_late, 4.0}};
  TrackMemory memory;
  // The remembered 12.0 differs from the title's loop point 7.5 and from a fresh start at 0, so
  // the result shows which source was used.
  memory.remember(TrackKey::title, 12.0);
  // Only the early track is remembered here. Asking for well_late while well_boss plays at 2.0
  // must give 30.0, not the boss's position or the loop point 4.0.
  memory.remember(TrackKey::well_early, 30.0);
  memory.remember(TrackKey::corridor_boss, 9.0);
  const struct {
    const char* what;
    TrackKey key;
    bool restart;
    // The current track and its position are separately optional: courtyard_early may be current
    // with no position, and courtyard_late then starts at 0.0, not at its loop point 6.0.
    std::optional<TrackKey> current;
    std::optional<double> at;
    double expected;
  } cases[] = {
      {"a fresh title starts at 0", TrackKey::title, true, std::nullopt, std::nullopt, 0.0},
      {"the title resumes", TrackKey::title, false, TrackKey::courtyard_early, 20.0, 12.0},
      {"a fresh track starts at its loop point", TrackKey::courtyard_early, true, TrackKey::title, 3.0, 6.0},
      {"a track never played starts at its loop point", TrackKey::courtyard_early, false, TrackKey::title, 3.0, 6.0},
      {"without a loop point at 0", TrackKey::side_catch, false, std::nullopt, std::nullopt, 0.0},
      {"a return resumes", TrackKey::corridor_boss, false, TrackKey::corridor_late, 1.0, 9.0},
      {"late takes over early in step", TrackKey::courtyard_late, false, TrackKey::courtyard_early, 23.25, 23.25},
      {"late after early with nothing playing", TrackKey::courtyard_late, false, TrackKey::courtyard_early,
       std::nullopt, 0.0},
      {"late starts where its early was left", TrackKey::well_late, false, TrackKey::well_boss, 2.0, 30.0},
      {"late without its early starts at its loop point", TrackKey::corridor_late, false, TrackKey::title, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(memory.start_position(c.key, c.restart, c.current, c.at, loops), c.expected) << c.what;
  }
}

TEST(TrackMemory, ANewRunForgetsEveryTrackButTheTitle) {
  const LoopPoints loops = {{TrackKey::courtyard_early, 6.0}};
  TrackMemory memory;
  memory.remember(TrackKey::title, 12.0);
  memory.remember(TrackKey::courtyard_early, 30.0);
  memory.forget_run();
  EXPECT_DOUBLE_EQ(memory.start_position(TrackKey::courtyard_early, false, TrackKey::title, 1.0, loops), 6.0);
  EXPECT_DOUBLE_EQ(memory.start_position(TrackKey::title, false, std::nullopt, std::nullopt, loops), 12.0);
  EXPECT_EQ(TrackMemory::early_of(TrackKey::well_late), TrackKey::well_early);
  EXPECT_EQ(TrackMemory::early_of(TrackKey::well_boss), std::nullopt);
}
