// Footsteps: one every 0.34 s while the traveler walks on the map in play, of the map's ground, with the clock
// held while standing.

#include <gtest/gtest.h>

#include <vector>

#include "audio/logic/Footsteps.h"
#include "run/Run.h"

namespace {

// The frames (of 1/60 s) at which steps sound over `frames` frames.
std::vector<int> steps(Footsteps& feet, const Run& run, int frames, int from = 0) {
  std::vector<int> at;
  for (int i = 0; i < frames; ++i) {
    if (feet.update(run, 1.0 / 60.0)) at.push_back(from + i);
  }
  return at;
}

}  // namespace

TEST(Footsteps, WalkingSoundsEveryIntervalAndAHaltHoldsTheClock) {
  ::Run run;
  run.state = RunState::play;
  run.moving = true;
  Footsteps feet;
  // At once, then every 0.34 s (20.4 frames: the 21st frame after).
  EXPECT_EQ(steps(feet, run, 44), (std::vector<int>{0, 21, 42}));
  run.moving = false;
  EXPECT_TRUE(steps(feet, run, 100).empty());
  const double held = feet.foot_clock;
  EXPECT_GT(held, 0.0);
  run.moving = true;
  const std::vector<int> after = steps(feet, run, 30);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), static_cast<int>(std::ceil(held * 60.0 - 1e-9)) - 1) << "the rest of the interval";
}

TEST(Footsteps, OnlyOnTheMapsOwnGroundInPlay) {
  const struct {
    const char* map;
    CueName cue;
  } grounds[] = {{"courtyard", CueName::step_leaves},
                 {"corridor", CueName::step_stone},
                 {"well", CueName::step_water},
                 {"moon", CueName::step}};
  for (const auto& g : grounds) EXPECT_EQ(Footsteps::cue_of(g.map), g.cue) << g.map;

  ::Run run;
  run.state = RunState::play;
  run.moving = true;
  run.map_id = "corridor";
  const auto first_step = [&run] {
    Footsteps feet;
    return feet.update(run, 1.0 / 60.0);
  };
  EXPECT_EQ(first_step(), CueName::step_stone);
  run.dodge_time = 0.1;
  EXPECT_EQ(first_step(), std::nullopt) << "a dodge is not a step";
  run.dodge_time = 0.0;
  run.state = RunState::pause;
  EXPECT_EQ(first_step(), std::nullopt);
  run.state = RunState::play;
  run.area_mode = AreaMode::transition;
  EXPECT_EQ(first_step(), std::nullopt) << "moving keeps its last value through a transition";
  run.area_mode = AreaMode::side;
  run.display_area = Area::side;
  EXPECT_EQ(first_step(), std::nullopt);
}
