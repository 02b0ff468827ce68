/*
 * Tests the parkour room with a scripted player for whole runs and with hand-placed travelers for
 * single rules. Pilot walks a route of points and dashes over dangers, and its starting wait
 * decides how much time is left and so which grade a run earns. The other tests write player,
 * clock, time or waypoint straight into the room, take a few steps and read the result. They rely
 * on a step of 1/60 s, a walk of 110 units per second and a dash of 58 units in ten steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rooms/logic/RoomDriver.h"
#include "rooms/logic/SideRoom.h"

using namespace room_test;

namespace {

// The middle of each bridge's height, and the first gap of each variant.
constexpr double kLowerY = 360.0;

// Plays the course as a careful player would: walks a route of points, and dashes across every gap, blade and
// the fire vent when it is one dash away (waiting for the dash when it is not ready).
struct Pilot {
  std::vector<Vec2> route;
  double idle = 0.0;  // seconds to stand at the start
  bool dash = true;   // false: walks into everything
  // Progress along the route. It changes during play, so a pilot serves for one run.
  size_t next = 0;

  std::vector<Rect> dangers(const SideRoom& room) const {
    std::vector<Rect> out(room.gaps.begin(), room.gaps.end());
    const double bridge_top[] = {325.0, 185.0, 45.0};
    // A blade swings up and down, so the whole height of its bridge counts as dangerous, 17 to
    // each side of its x. The tops are in blade order: lower, middle, upper bridge. Crumbling
    // tiles are left out on purpose of the route: 38 units take about 0.35 s to walk, and a tile
    // holds for 0.7 s.
    for (size_t i = 0; i < 3; ++i) out.push_back({SideRoom::BLADE_X[i] - 17.0, bridge_top[i], 34.0, 70.0});
    out.push_back(SideRoom::FIRE_ZONE);
    return out;
  }

  // Distance along the unit direction d from p to where it enters r, or infinity.
  static double entry(Vec2 p, Vec2 d, const Rect& r) {
    // The stretch of the ray inside the rectangle, narrowed by one axis at a time. Starting at 0
    // makes a start inside give 0, and a rectangle behind gives far below near, hence no hit.
    double near = 0.0;
    double far = 1e18;
    const double lo[] = {r.x, r.y}, hi[] = {r.x + r.w, r.y + r.h}, o[] = {p.x, p.y}, v[] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
      // Without movement on this axis there is nothing to divide by: the ray is either outside for
      // good or not limited by this axis.
      if (std::abs(v[a]) < 1e-12) {
        if (o[a] < lo[a] || o[a] >= hi[a]) return 1e18;
        continue;
      }
      // From (270, 360) heading right to a gap at x 280 to 308, t0 is 10 and t1 is 38; y sets no
      // limit, so the entry is at 10.
      double t0 = (lo[a] - o[a]) / v[a];
      double t1 = (hi[a] - o[a]) / v[a];
      // Moving left or up meets the far edge first, so the two are put in order.
      if (t0 > t1) std::swap(t0, t1);
      near = std::max(near, t0);
      far = std::min(far, t1);
    }
    return near <= far ? near : 1e18;
  }

  RunCommand command(const SideRoom& room) {
    if (room.clock < idle || next >= route.size()) return {};
    // Moves on within 3 units of a point but stays on the last one, so the index remains valid
    // while the pilot waits there.
    if (room.player.distance_to(route[next]) < 3.0 && next + 1 < route.size()) ++next;
    const Vec2 to = route[next] - room.player;
    const Vec2 d = to.normalized();
    for (const Rect& r : dash ? dangers(room) : std::vector<Rect>{}) {
      // Inside a danger the entry would be 0 and ask for another dash at once; the pilot walks on
      // out instead.
      if (r.contains(room.player)) continue;
      const double at = entry(room.player, d, r);
      // Starting at most 19.5 before the edge, a dash of 58 clears a gap 28 wide (47.5) and a
      // blade 34 wide (53.5). A danger that lies beyond the next point is not on the way yet.
      if (at > 19.5 || at > to.length()) continue;
      // Stands still until a dash is possible; one more step forward could already lead into the
      // danger.
      if (room.dodge_cd > 0.0 || room.freeze > 0.0) return {};
      return pressing(&RunCommand::dodge, d);
    }
    // A full step covers 110 / 60, about 1.83 units. Nearer than that the stick is eased so the
    // step ends on the point: for 1.1 units left it is pushed 0.6 of the way. This keeps the pilot
    // from swinging around the last point.
    return walking(to.length() < 1.9 ? to * (60.0 / 110.0) : d);
  }

  // Plays until the room's result.
  void play(SideRoom& room) {
    to_play(room);
    step_while(
        room, [&] { return room.phase == RoomPhase::play; }, [&] { return command(room); });
  }
};

// Every token on the way: lower, middle and upper bridge.
const std::vector<Vec2> kFullRoute = {{210.0, 345.0}, {530.0, 375.0}, {650.0, 360.0}, {650.0, 220.0},
                                      {500.0, 205.0}, {200.0, 235.0}, {70.0, 220.0},  {70.0, 80.0},
                                      {210.0, 65.0},  {530.0, 95.0},  {650.0, 80.0}};

}  // namespace

TEST(ParkourPlay, TheCourseEndsInEachOutcome) {
  // Stops at the second checkpoint and waits there. On the middle bridge it walks along y 220, 22
  // away from both tokens, which are taken only within 18.
  const std::vector<Vec2> two_tokens = {{210.0, 345.0}, {530.0, 375.0}, {650.0, 360.0},
                                        {650.0, 220.0}, {70.0, 220.0},  {70.0, 80.0}};
  struct Case {
    const char* name;
    uint64_t seed;  // seed 2 lays out variant 0, seed 1 variant 1
    Pilot pilot;
    int variant, grade, score, reward, misses, tokens;
    double seconds;
  };
  // The wait sets the grade. The full route takes about 17.88 s in variant 0 and 19.22 s in
  // variant 1, so gold and silver differ only by their start. The last part of a finished score
  // fits one point for each full 3 s left: 40.6 gives 13, 27.1 gives 9, 10.8 gives 3.
  const Case cases[] = {
      // Finished with 40 s left and every token: 100 + 60 + 13.
      {"gold", 2, {kFullRoute, 31.5}, 0, 3, 173, 30, 0, 6, 49.383333},
      {"gold", 1, {kFullRoute, 30.3}, 1, 3, 173, 30, 0, 6, 49.516667},
      {"silver", 2, {kFullRoute, 45.0}, 0, 2, 169, 20, 0, 6, 62.883333},
      {"bronze", 1, {kFullRoute, 60.0}, 1, 1, 163, 12, 0, 6, 79.216667},
      // Out of time after both checkpoints with two tokens: 60 + 10, and 8 cores for the try.
      {"timed out", 2, {two_tokens}, 0, 0, 70, 8, 0, 2, 90.0},
      // Walking into the first gap again and again: every fall costs 4 s.
      {"none", 2, {{{650.0, kLowerY}}, 0.0, false}, 0, 0, 0, 0, 16, 0, 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SideRoom room("parkour", c.seed, "run:side0");
    // Copied because play() advances the pilot and the cases are const.
    Pilot pilot = c.pilot;
    pilot.play(room);
    ASSERT_EQ(room.phase, RoomPhase::result);
    const RoomResult r = room.result();
    EXPECT_EQ(r.variant, c.variant);
    EXPECT_EQ(r.grade, c.grade);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.reward, c.reward);
    EXPECT_EQ(r.misses, c.misses);
    EXPECT_EQ(room.tokens_taken(), c.tokens);
    EXPECT_NEAR(r.seconds, c.seconds, 1e-6);
    // Both "timed out" and "none" have grade 0, so the score of 70 tells which of them had passed
    // the checkpoints.
    EXPECT_EQ(room.checkpoint_index, c.grade > 0 || c.score == 70 ? 2 : 0);
  }
}

TEST(ParkourCourse, TheLayoutStandsAndTheVariantMovesTheGapsTheFirstBladeAndTheFire) {
  // Indexed by variant, while the loop below goes by seed; seed 2 is listed first because it gives
  // variant 0.
  const std::array<Rect, 3> gaps[] = {
      {{{280.0, 325.0, 28.0, 70.0}, {410.0, 185.0, 28.0, 70.0}, {340.0, 45.0, 28.0, 70.0}}},
      {{{345.0, 325.0, 28.0, 70.0}, {380.0, 185.0, 28.0, 70.0}, {390.0, 45.0, 28.0, 70.0}}},
  };
  for (const uint64_t seed : {2ULL, 1ULL}) {
    SideRoom room("parkour", seed);
    const int v = room.variant;
    SCOPED_TRACE(v);
    EXPECT_EQ(room.gaps, std::vector<Rect>(gaps[v].begin(), gaps[v].end()));
    EXPECT_EQ(room.platforms, (std::vector<Rect>{{35.0, 325.0, 650.0, 70.0},
                                                 {615.0, 185.0, 70.0, 210.0},
                                                 {35.0, 185.0, 650.0, 70.0},
                                                 {35.0, 45.0, 70.0, 210.0},
                                                 {35.0, 45.0, 650.0, 70.0}}));
    const Rect tiles[] = {{145.0, 325.0, 38.0, 70.0}, {545.0, 185.0, 38.0, 70.0}, {245.0, 45.0, 38.0, 70.0}};
    ASSERT_EQ(room.crumble_tiles.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(room.crumble_tiles[i].rect, tiles[i]);
      // -1 marks a tile nobody has touched; otherwise the field holds a time on the room's clock.
      EXPECT_EQ(room.crumble_tiles[i].at, -1.0);
    }
    const Vec2 tokens[] = {{210.0, 338.0}, {530.0, 383.0}, {500.0, 198.0},
                           {200.0, 242.0}, {210.0, 58.0},  {530.0, 102.0}};
    ASSERT_EQ(room.tokens.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(room.tokens[i].pos, tokens[i]);
      EXPECT_FALSE(room.tokens[i].taken);
    }
    EXPECT_EQ(
        room.waypoints,
        (std::vector<Vec2>{{70.0, 360.0}, {650.0, 360.0}, {650.0, 220.0}, {70.0, 220.0}, {70.0, 80.0}, {650.0, 80.0}}));
    EXPECT_EQ(room.checkpoint, Vec2(70.0, 360.0));
    // Waypoint 0 is the start itself, so the first one to reach is number 1.
    EXPECT_EQ(room.waypoint_index, 1);
    to_play(room);
    step(room, {}, 30);
    const double c = room.clock;
    // The sines are compared exactly, so the room has to compute them from the same clock value.
    // Only the first blade is shifted by the variant.
    EXPECT_EQ(room.blades[0], Vec2(430.0, 360.0 + 25.0 * std::sin(1.7 * c + v)));
    EXPECT_EQ(room.blades[1], Vec2(300.0, 220.0 + 25.0 * std::sin(2.0 * c)));
    EXPECT_EQ(room.blades[2], Vec2(480.0, 80.0 + 25.0 * std::sin(1.4 * c)));
    EXPECT_DOUBLE_EQ(room.fire_phase(), c + 0.7 * v);
    // Five whole cycles and 1 s: the clock reads 17.0, yet the phase is 1.0, or 1.7 in variant 1.
    room.clock = 3.2 * 5 + 1.0;
    EXPECT_NEAR(room.fire_phase(), 1.0 + 0.7 * v, 1e-12) << "the fire repeats every 3.2 s";
  }
}

TEST(ParkourFalls, AGapDropsAWalkerAndADashThatEndsInsideButNotADashAcross) {
  SideRoom walker("parkour", 2);  // first gap from x 280 to 308
  to_play(walker);
  walker.player = {275.0, 360.0};
  // Two steps lead from 275 to about 278.7, still short of the edge at 280.
  step(walker, walking({1.0, 0.0}), 2);
  EXPECT_EQ(walker.misses, 0);
  step(walker, walking({1.0, 0.0}));  // now 280.5: in the gap
  EXPECT_EQ(walker.misses, 1);
  EXPECT_EQ(walker.player, Vec2(70.0, 360.0));
  // The step's path must not stretch from the gap back to the checkpoint, since tokens are taken
  // along that path.
  EXPECT_EQ(walker.previous, walker.player);
  // Three steps of play and the 4 s a fall costs.
  EXPECT_NEAR(walker.time_left, 90.0 - 3 * kStep - 4.0, 1e-9);
  EXPECT_EQ(walker.freeze, 0.6);
  EXPECT_EQ(count(walker.sound_events, CueName::room_miss), 1);
  ASSERT_EQ(walker.feedback.size(), 1u);
  EXPECT_EQ(walker.feedback[0].kind, RoomFeedbackKind::fall);
  EXPECT_EQ(walker.feedback[0].pos, Vec2(70.0, 360.0));
  EXPECT_EQ(walker.feedback[0].amount, -4);

  // The dash covers 58 units: from 240 it ends at 298, inside the gap, and from 260 at 318, beyond
  // its far edge at 308.
  for (const double from : {240.0, 260.0}) {
    SideRoom dasher("parkour", 2);
    to_play(dasher);
    dasher.player = {from, 360.0};
    step(dasher, pressing(&RunCommand::dodge, {1.0, 0.0}));
    // Nine steps are done here and the dash is still running; the tenth, below, ends it and is the
    // first that can drop the traveler.
    step(dasher, {}, 8);
    EXPECT_EQ(dasher.misses, 0) << "no fall while dashing, even over the gap";
    EXPECT_GT(dasher.dodge_left, 0.0);
    step(dasher);
    // From 240 the dash ends at 298, inside the gap: the traveler drops at the end of that step.
    EXPECT_EQ(dasher.misses, from == 240.0 ? 1 : 0) << from;
    EXPECT_EQ(dasher.dodge_left, 0.0);
  }
}

TEST(ParkourFalls, NothingDropsAFrozenTravelerSoFallsAreSixTenthsApart) {
  SideRoom room("parkour", 2);
  to_play(room);
  std::vector<int> falls;
  for (int i = 0; i < 120; ++i) {
    // Put back before each step, because a fall moves the traveler to the checkpoint. Only the 0.6
    // s freeze can then space the falls.
    room.player = {290.0, 360.0};  // held over the gap
    const int before = room.misses;
    step(room);
    if (room.misses > before) falls.push_back(i);
  }
  ASSERT_GE(falls.size(), 2u);
  for (size_t i = 1; i < falls.size(); ++i) EXPECT_GE((falls[i] - falls[i - 1]) * kStep, 0.6 - 1e-9);
}

TEST(ParkourFalls, AFallWithThreeSecondsLeftEndsTheRoomInThatStep) {
  SideRoom room("parkour", 2);
  to_play(room);
  // The 4 s penalty is more than what is left, so the time is held at 0 and the result reports the
  // full 90 s instead of more.
  room.time_left = 3.0;
  room.player = {290.0, 360.0};
  step(room);
  EXPECT_EQ(room.misses, 1);
  EXPECT_EQ(room.time_left, 0.0);
  EXPECT_EQ(room.phase, RoomPhase::result);
  EXPECT_EQ(room.grade, 0);
  EXPECT_EQ(room.result().seconds, 90.0);
}

TEST(ParkourFalls, ATimePenaltyThatJumpsIntoTheLastSecondsStartsTheCountdownThere) {
  SideRoom room("parkour", 2);
  to_play(room);
  // The first step leaves 6.5 - 1/60 - 4, about 2.48 s. No cue sounds in that step; the next one
  // gives the cue for 3, and those for 2 and 1 follow, three in all.
  room.time_left = 6.5;
  room.player = {290.0, 360.0};
  step(room);
  EXPECT_EQ(count(room.sound_events, CueName::room_countdown), 0);
  step(room);  // 2.47 s left: the countdown picks up at 3
  EXPECT_EQ(count(room.sound_events, CueName::room_countdown), 1);
  step_while(room, [&] { return room.phase == RoomPhase::play; });
  EXPECT_EQ(count(room.sound_events, CueName::room_countdown), 3);
}

TEST(ParkourFalls, ACrumblingTileFallsSevenTenthsAfterTheFirstTouchAndComesBackAfterTwoAndAHalf) {
  SideRoom room("parkour", 2);
  to_play(room);
  room.player = {164.0, 360.0};  // on the lower bridge's tile
  step(room);
  // Kept as a reference, so the later checks see the tile as the room changes it.
  CrumbleTile& tile = room.crumble_tiles[0];
  const double armed_at = room.clock;
  EXPECT_DOUBLE_EQ(tile.at, armed_at + 0.7);
  ASSERT_TRUE(step_while(
      room, [&] { return room.misses == 0; }, 120));
  EXPECT_NEAR(room.clock - armed_at, 0.7, kStep + 1e-9);
  EXPECT_DOUBLE_EQ(tile.at, armed_at + 0.7) << "down, not re-armed";

  // A dash crosses the fallen tile; walking onto it drops the traveler again.
  room.freeze = 0.0;
  room.player = {130.0, 360.0};
  step(room, pressing(&RunCommand::dodge, {1.0, 0.0}));
  // Together with the step above this is the whole dash of ten steps, from 130 to 188, past the
  // tile's end at 183.
  step(room, {}, 9);
  EXPECT_EQ(room.misses, 1);
  EXPECT_GT(room.player.x, 183.0);

  // The traveler now stands beside the tile, so nothing touches it while it is down and the count
  // of misses stays at 1.
  ASSERT_TRUE(step_while(
      room, [&] { return tile.at >= 0.0; }, 300));
  EXPECT_EQ(tile.at, -1.0);
  EXPECT_NEAR(room.clock - armed_at, 0.7 + 2.5, kStep + 1e-9) << "back after 2.5 s";
  room.player = {164.0, 360.0};
  step(room);
  EXPECT_DOUBLE_EQ(tile.at, room.clock + 0.7) << "and armed again by standing on it";
  EXPECT_EQ(room.misses, 1);
}

TEST(ParkourHazards, BladesAndFireStrikeAWalkerButNeitherADasherNorAFrozenTraveler) {
  const auto struck = [](double dodge_left, double freeze, double offset) {
    SideRoom room("parkour", 2);
    to_play(room);
    step(room);
    // Stand where the first blade will be at the next step.
    const double c = room.clock + kStep;
    room.player = {430.0 + offset, 360.0 + 25.0 * std::sin(1.7 * c)};
    room.dodge_left = dodge_left;
    // No direction, so the dashing traveler stays on the blade and only the dash can protect him.
    room.dodge_dir = {0.0, 0.0};
    room.freeze = freeze;
    step(room);
    return room.misses > 0;
  };
  EXPECT_TRUE(struck(0.0, 0.0, 0.0));
  // The blade reaches 17 units: 16.9 is struck and 17.1 is not.
  EXPECT_TRUE(struck(0.0, 0.0, 16.9));
  EXPECT_FALSE(struck(0.0, 0.0, 17.1));
  EXPECT_FALSE(struck(0.1, 0.0, 0.0));
  EXPECT_FALSE(struck(0.0, 0.3, 0.0));

  // The fire burns 1.1 s of every 3.2 s (variant 1 runs 0.7 s ahead).
  for (const uint64_t seed : {2ULL, 1ULL}) {
    SideRoom room("parkour", seed);
    to_play(room);
    int burned_steps = 0;
    // 192 steps of 1/60 s are 3.2 s.
    for (int i = 0; i < 192; ++i) {  // one cycle
      // All three are restored before each step: a burn sends the traveler back, freezes him,
      // which would shield him from the next, and costs 4 s, so some 66 burns would use up the 90
      // s long before the cycle ends.
      room.player = {650.0, 277.0};
      room.freeze = 0.0;
      room.time_left = 90.0;
      const bool burning = std::fmod(room.clock + kStep + 0.7 * room.variant, 3.2) < 1.1;
      const int before = room.misses;
      step(room);
      EXPECT_EQ(room.misses > before, burning) << i;
      burned_steps += room.misses > before ? 1 : 0;
    }
    // 1.1 s are 66 steps; one more or less allows for rounding where the fire starts and stops.
    EXPECT_NEAR(burned_steps, 66, 1);
  }
}

TEST(ParkourRoute, CheckpointsLightAtTheSecondAndFourthWaypointAndOneStepMayPassSeveral) {
  SideRoom room("parkour", 2);
  to_play(room);
  room.waypoints[2] = {650.0, 345.0};  // brought within one step of the first
  room.player = {640.0, 352.0};
  step(room, walking({1.0, 0.0}));
  // Both waypoint 1 and the moved waypoint 2 were passed in a single step, but only the latter is
  // a checkpoint, hence the single cue below.
  EXPECT_EQ(room.waypoint_index, 3);
  EXPECT_EQ(room.checkpoint, Vec2(650.0, 345.0));
  EXPECT_EQ(room.checkpoint_index, 1);
  EXPECT_EQ(count(room.sound_events, CueName::room_checkpoint), 1);
  ASSERT_EQ(room.feedback.size(), 1u);
  EXPECT_EQ(room.feedback[0].kind, RoomFeedbackKind::checkpoint);

  // A token is taken within 18 of the step's path, once.
  room.player = {530.0, 365.5};
  step(room);
  EXPECT_TRUE(room.tokens[1].taken) << "17.5 from (530, 383)";
  EXPECT_FALSE(room.tokens[0].taken);
  room.player = {210.0, 357.0};
  step(room);
  EXPECT_FALSE(room.tokens[0].taken) << "19 from (210, 338)";
  EXPECT_EQ(count(room.sound_events, CueName::room_collect), 1);
  EXPECT_EQ(room.tokens_taken(), 1);
}

TEST(ParkourRoute, ReachingTheGoalAsTheTimeRunsOutCountsAsCompleted) {
  SideRoom room("parkour", 2);
  to_play(room);
  // Makes the goal at (650, 80), the last waypoint, the next one to reach without playing the
  // course.
  room.waypoint_index = 5;
  room.player = {630.0, 80.0};
  // The coming step uses up exactly this time, so goal and timeout fall together; the goal has to
  // win, or the grade would be 0.
  room.time_left = kStep;
  step(room, walking({1.0, 0.0}));
  EXPECT_EQ(room.phase, RoomPhase::result);
  EXPECT_EQ(room.time_left, 0.0);
  EXPECT_EQ(room.grade, 1);
  // Finishing alone brings 100: no tokens were taken and no seconds are left to add to it.
  EXPECT_EQ(room.score, 100);
  EXPECT_EQ(room.reward, 12);
}
