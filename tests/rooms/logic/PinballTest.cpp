#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rooms/logic/RoomDriver.h"
#include "rooms/logic/SideRoom.h"

using namespace room_test;

namespace {

// The command while a pointer holds the pinball aim along `direction` (`fresh`: it went down since the last one).
RunCommand pointer_aiming(Vec2 direction, bool fresh = true) {
  RunCommand c;
  c.room_aim = {true, fresh, direction.normalized()};
  return c;
}

// The command after a pointer aimed along `direction` and was lifted: the router asks for the shot with it.
RunCommand pointer_shot(Vec2 direction, bool fresh = true) {
  RunCommand c;
  c.room_aim = {false, fresh, direction.normalized()};
  c.skill = true;
  return c;
}

// Where the aim line would end if the room aimed along `direction`.
Vec2 contact_along(const SideRoom& room, Vec2 direction) {
  SideRoom probe = room;
  probe.aim_direction = direction.normalized();
  probe.aim_chosen = true;
  return probe.first_contact();
}

// Plays the pinball room: walks to the ball and grabs it, shoots it at a live target it can see past the
// bumpers (gold first), lets it run for `flight` seconds and fetches it again; at `goal` points it ends the room
// early when it may, or stops playing.
struct Pilot {
  int goal = std::numeric_limits<int>::max();
  bool finish_early = true;  // at the goal: true ends the room, false keeps hold of the ball to the end
  double flight = 4.0;

  RunCommand command(const SideRoom& room) const {
    const bool done = room.score >= goal;
    if (done && finish_early) return pressing(&RunCommand::interact);
    if (done && room.ball_held) return {};
    if (room.ball_held) {
      const PinballTarget* best = nullptr;
      for (const PinballTarget& t : room.targets) {
        if (!t.alive) continue;
        const Vec2 origin = room.player + (t.pos - room.player).normalized() * 18.0;
        const double clear = contact_along(room, t.pos - room.player).distance_to(origin);
        if (clear + 1.0 < origin.distance_to(t.pos)) continue;  // a bumper is in the way
        if (best == nullptr || (t.gold && !best->gold)) best = &t;
      }
      if (best != nullptr) return pointer_shot(best->pos - room.player);
      return walking({1.0, 0.0});  // step aside for a clearer line
    }
    const bool fetch = done || room.ball_age > flight || room.ball_velocity.length() < 10.0;
    if (!fetch) return walking((Vec2{360.0, 400.0} - room.player).limit_length(1.0) * 0.5);
    const Vec2 to = room.ball - room.player;
    RunCommand c = walking(to.limit_length(1.0));
    c.devour = to.length() < 100.0;
    return c;
  }

  void play(SideRoom& room) const {
    to_play(room);
    step_while(
        room, [&] { return room.phase == RoomPhase::play; }, [&] { return command(room); });
  }
};

}  // namespace

TEST(PinballPlay, TheRoomEndsInEachOutcome) {
  struct Case {
    const char* name;
    uint64_t seed;  // seed 2 lays out variant 0, seed 1 variant 1
    Pilot pilot;
    int grade, score, reward, boards;
    double seconds;
  };
  const Case cases[] = {
      {"gold", 1, {}, 3, 695, 30, 4, 75.0},
      {"gold", 2, {}, 3, 463, 30, 3, 75.0},
      {"silver, ended early", 1, {200}, 2, 209, 20, 2, 18.766667},
      {"bronze, ended early", 2, {100}, 1, 110, 12, 1, 11.083333},
      {"timed out", 2, {40, false}, 0, 88, 8, 1, 75.0},
      {"none", 2, {0, false}, 0, 0, 0, 1, 75.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SideRoom room("pinball", c.seed, "run:side0");
    c.pilot.play(room);
    ASSERT_EQ(room.phase, RoomPhase::result);
    const RoomResult r = room.result();
    EXPECT_EQ(r.grade, c.grade);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.reward, c.reward);
    EXPECT_EQ(r.misses, 0);
    EXPECT_EQ(room.board, c.boards);
    EXPECT_NEAR(r.seconds, c.seconds, 1e-6);
  }
}

namespace {

// A pinball room in play with the ball flying from a given point; the board's targets are swapped for one out of
// the way (so no board is cleared) unless a test lays out its own.
struct FlyingBall {
  SideRoom room;
  explicit FlyingBall(Vec2 at, Vec2 velocity, uint64_t seed = 2) : room("pinball", seed) {
    to_play(room);
    room.targets = {{{20.0, 20.0}, false, true}};
    room.ball = at;
    room.ball_velocity = velocity;
    room.player = {700.0, 420.0};
  }
  int bounces() const { return count(room.sound_events, CueName::pinball_bounce); }
  bool inside_a_bumper() const {
    for (size_t i = 0; i < room.bumpers.size(); ++i) {
      if (room.grown_bumper(i).contains(room.ball)) return true;
    }
    return false;
  }
};

}  // namespace

TEST(PinballBoard, TwelveTargetsABoardWithTheGoldOfTheBoardNumberAndBumpersByVariant) {
  for (const uint64_t seed : {2ULL, 1ULL}) {
    SideRoom room("pinball", seed);
    const int v = room.variant;
    SCOPED_TRACE(v);
    EXPECT_EQ(room.bumpers,
              (std::vector<Rect>{{140.0, 185.0 + 25.0 * v, 115.0, 14.0}, {465.0, 220.0 - 35.0 * v, 115.0, 14.0}}));
    EXPECT_EQ(room.ball, Vec2(360.0, 340.0));
    EXPECT_EQ(room.ball_velocity, Vec2());
    EXPECT_FALSE(room.ball_held);
    EXPECT_EQ(room.board, 1);
    ASSERT_EQ(room.targets.size(), 12u);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        const double shift = (row + v) % 2 == 1 ? 20.0 : -20.0;
        EXPECT_EQ(room.targets[static_cast<size_t>(4 * row + column)].pos,
                  Vec2(135.0 + 150.0 * column + shift, 55.0 + 44.0 * row));
      }
    }
  }
  const std::vector<size_t> gold_by_board[] = {{4, 9}, {3, 8}, {2, 7}, {1, 6, 11}, {0, 5, 10}, {4, 9}, {3, 8}};
  SideRoom room("pinball");
  for (size_t b = 0; b < std::size(gold_by_board); ++b) {
    if (b > 0) {
      room.targets[0].alive = false;
      room.load_targets();
    }
    EXPECT_EQ(room.board, static_cast<int>(b) + 1);
    std::vector<size_t> gold;
    for (size_t i = 0; i < room.targets.size(); ++i) {
      EXPECT_TRUE(room.targets[i].alive);
      if (room.targets[i].gold) gold.push_back(i);
    }
    EXPECT_EQ(gold, gold_by_board[b]) << "board " << b + 1;
  }
}

TEST(PinballBall, WallsTurnTheBallBackAndTakeSixPercentOfThatSpeed) {
  struct Case {
    Vec2 at, velocity, stop, after;
  };
  const Case cases[] = {
      {{700.0, 300.0}, {400.0, 0.0}, {704.0, 300.0}, {-376.0, 0.0}},
      {{20.0, 300.0}, {-400.0, 100.0}, {16.0, 301.6666666666667}, {376.0, 100.0}},
      {{300.0, 420.0}, {0.0, 400.0}, {300.0, 424.0}, {0.0, -376.0}},
      {{300.0, 330.0}, {0.0, -400.0}, {}, {0.0, -400.0}},  // open board: nothing to hit
  };
  for (const Case& c : cases) {
    FlyingBall f(c.at, c.velocity);
    step(f.room);
    if (c.stop != Vec2()) {
      EXPECT_NEAR(f.room.ball.x, c.stop.x, 1e-9);
      EXPECT_NEAR(f.room.ball.y, c.stop.y, 1e-9);
    }
    EXPECT_NEAR(f.room.ball_velocity.x, c.after.x, 1e-9);
    EXPECT_NEAR(f.room.ball_velocity.y, c.after.y, 1e-9);
    EXPECT_EQ(f.bounces(), c.stop != Vec2() ? 1 : 0);
    EXPECT_EQ(f.room.feedback.size(), static_cast<size_t>(f.bounces()));
  }
  // A ball into the corner bounces off both walls in one sub-step.
  FlyingBall corner({702.0, 422.0}, {400.0, 400.0});
  step(corner.room);
  EXPECT_EQ(corner.bounces(), 2);
  EXPECT_NEAR(corner.room.ball_velocity.x, -376.0, 1e-9);
  EXPECT_NEAR(corner.room.ball_velocity.y, -376.0, 1e-9);
}

TEST(PinballBall, BumpersTurnTheBallByTheSideItMetWithoutSlowingIt) {
  // Variant 0: the left bumper spans x 140-255 and y 185-199, grown to 133-262 and 178-206.
  FlyingBall below({200.0, 212.0}, {0.0, -400.0});
  step(below.room, {}, 3);
  EXPECT_EQ(below.bounces(), 1);
  EXPECT_EQ(below.room.ball_velocity, Vec2(0.0, 400.0)) << "straight up into it: straight back down";
  EXPECT_FALSE(below.inside_a_bumper());

  FlyingBall side({126.0, 192.0}, {400.0, 0.0});
  step(side.room, {}, 3);
  EXPECT_EQ(side.bounces(), 1);
  EXPECT_EQ(side.room.ball_velocity, Vec2(-400.0, 0.0)) << "into its end: back the way it came";
  EXPECT_FALSE(side.inside_a_bumper());

  FlyingBall slanted({190.0, 220.0}, {200.0, -300.0});
  step(slanted.room, {}, 6);
  EXPECT_EQ(slanted.bounces(), 1);
  EXPECT_EQ(slanted.room.ball_velocity, Vec2(200.0, 300.0));
}

TEST(PinballBall, ABallSlippingIntoTheBumpersPaddingFromTheSideIsTurnedBackOnce) {
  // At y 181 the ball is inside the grown bumper (from 178) but above the bumper itself (from 185): judging the
  // axis by the bumper itself would flip its vertical speed at every sub-step and skate it along the bumper.
  for (const Vec2 velocity : {Vec2{400.0, 0.0}, Vec2{400.0, 30.0}, Vec2{400.0, -30.0}}) {
    FlyingBall f({120.0, 181.0}, velocity);
    for (int i = 0; i < 15; ++i) {  // a quarter of a second, before it reaches the far wall
      step(f.room);
      EXPECT_FALSE(f.inside_a_bumper()) << i;
    }
    EXPECT_EQ(f.bounces(), 1) << velocity.y;
    EXPECT_LT(f.room.ball_velocity.x, 0.0);
    EXPECT_LT(f.room.ball.x, 133.0);
  }
  // Grazing the grown corner diagonally: one bounce, out by the shallower side.
  FlyingBall corner({128.0, 173.0}, {283.0, 283.0});
  step(corner.room, {}, 4);
  EXPECT_EQ(corner.bounces(), 1);
  EXPECT_FALSE(corner.inside_a_bumper());
}

TEST(PinballBall, AShotFromATravelerStandingOnABumperLeavesItInsteadOfStayingPinned) {
  for (const Vec2 aim : {Vec2{1.0, 0.0}, Vec2{-1.0, 0.0}, Vec2{0.3, 1.0}}) {
    SideRoom room("pinball", 2);
    to_play(room);
    room.targets = {{{20.0, 20.0}, false, true}};
    room.player = {200.0, 192.0};  // over the left bumper (the traveler walks over bumpers)
    room.ball_held = true;
    step(room, pointer_shot(aim));
    step(room, {}, 20);
    bool inside = false;
    for (size_t i = 0; i < room.bumpers.size(); ++i) inside = inside || room.grown_bumper(i).contains(room.ball);
    EXPECT_FALSE(inside) << aim.x;
    EXPECT_LE(count(room.sound_events, CueName::pinball_bounce), 1);
    EXPECT_NEAR(room.ball_velocity.length(), 400.0, 1e-9) << "still flying at full speed";
  }
}

TEST(PinballBall, TheGrabKeyTakesTheBallWithinReachAndTheHeldBallIsShotAlongTheAim) {
  SideRoom room("pinball", 2);
  to_play(room);
  room.ball = room.player + Vec2{0.0, -111.0};
  room.ball_velocity = {50.0, 0.0};
  room.ball_age = 0.0;
  step(room, pressing(&RunCommand::devour));
  EXPECT_FALSE(room.ball_held) << "111 away";
  EXPECT_EQ(room.absorb_cd, 0.4);
  EXPECT_EQ(room.absorb_flash, 0.2);
  room.ball = room.player + Vec2{0.0, -109.0};
  step(room, pressing(&RunCommand::devour));
  EXPECT_FALSE(room.ball_held) << "the grab is cooling down";
  step(room, {}, 24);
  room.freeze = 0.3;  // a grab needs no steady footing
  room.ball = room.player + Vec2{0.0, -109.0};
  room.sound_events.clear();
  step(room, pressing(&RunCommand::devour));
  ASSERT_TRUE(room.ball_held) << "a moving ball is grabbed too";
  EXPECT_EQ(room.ball_velocity, Vec2());
  EXPECT_EQ(room.sound_events, std::vector<CueName>{CueName::grasp});
  EXPECT_EQ(room.feedback.back().kind, RoomFeedbackKind::held);
  EXPECT_EQ(room.feedback.back().pos, room.player);

  step(room, pointer_aiming({3.0, -4.0}));
  EXPECT_TRUE(room.aiming);
  EXPECT_EQ(room.ball, room.player + Vec2(0.6, -0.8) * 18.0) << "the held ball rides at the shot origin";
  room.ball_age = 5.0;
  room.ball_chain = 4;
  room.sound_events.clear();
  step(room, pointer_shot({3.0, -4.0}, false));  // lifted
  EXPECT_FALSE(room.ball_held);
  EXPECT_FALSE(room.aiming);
  EXPECT_NEAR(room.ball_velocity.x, 240.0, 1e-9);
  EXPECT_NEAR(room.ball_velocity.y, -320.0, 1e-9);
  EXPECT_NEAR(room.ball_age, kStep, 1e-12) << "counted from the shot";
  EXPECT_EQ(room.ball_chain, 0);
  EXPECT_EQ(room.sound_events.front(), CueName::pinball_shoot);
  EXPECT_EQ(room.feedback.back().kind, RoomFeedbackKind::launch);
}

TEST(PinballBall, AKeyboardShotGoesWhereTheTravelerFacesUntilAPointerHasAimed) {
  SideRoom still("pinball", 2);
  to_play(still);
  still.ball_held = true;
  step(still, pressing(&RunCommand::skill));
  EXPECT_EQ(still.ball_velocity, Vec2(0.0, -400.0)) << "a traveler who has not moved faces up";

  SideRoom room("pinball", 2);
  to_play(room);
  room.ball_held = true;
  step(room, walking({1.0, 0.0}), 3);
  EXPECT_EQ(room.shot_origin(), room.player + Vec2(18.0, 0.0));
  step(room, pressing(&RunCommand::skill));
  EXPECT_EQ(room.ball_velocity, Vec2(400.0, 0.0)) << "not straight up";

  // Once a pointer has aimed, the key shoots along the last aim.
  SideRoom aimed("pinball", 2);
  to_play(aimed);
  aimed.ball_held = true;
  step(aimed, pointer_aiming({-1.0, -1.0}));
  RunCommand lifted;  // lifted over the cancel zone: no shot
  lifted.room_aim.direction = Vec2{-1.0, -1.0}.normalized();
  step(aimed, lifted);
  EXPECT_TRUE(aimed.ball_held);
  EXPECT_FALSE(aimed.aiming);
  step(aimed, walking({1.0, 0.0}), 3);
  step(aimed, pressing(&RunCommand::skill));
  EXPECT_NEAR(aimed.ball_velocity.x, -400.0 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(aimed.ball_velocity.y, -400.0 / std::sqrt(2.0), 1e-9);

  // A pointer that went down and was cancelled without turning the aim leaves it where the traveler faced then.
  SideRoom tapped("pinball", 2);
  to_play(tapped);
  tapped.ball_held = true;
  RunCommand tap;
  tap.room_aim.pressed = true;
  step(tapped, tap);
  step(tapped, walking({1.0, 0.0}), 3);
  step(tapped, pressing(&RunCommand::skill));
  EXPECT_EQ(tapped.ball_velocity, Vec2(0.0, -400.0));

  // Without the ball no aim starts.
  SideRoom empty("pinball", 2);
  to_play(empty);
  step(empty, pointer_aiming({1.0, 0.0}));
  EXPECT_FALSE(empty.aiming);
  EXPECT_FALSE(empty.aim_chosen);
}

TEST(PinballTargets, AShotsChainScoresMoreUpToTenAndGoldScoresTwentyFive) {
  FlyingBall f({360.0, 350.0}, {0.0, -400.0});
  f.room.targets.clear();
  for (int k = 0; k < 7; ++k) f.room.targets.push_back({{360.0, 320.0 - 30.0 * k}, k == 6, true});
  f.room.targets.push_back({{20.0, 420.0}, false, true});
  ASSERT_TRUE(step_while(
      f.room, [&] { return f.room.ball.y > 100.0; }, 120));
  std::vector<int> points;
  for (const RoomFeedback& fb : f.room.feedback) {
    if (fb.kind == RoomFeedbackKind::score || fb.kind == RoomFeedbackKind::gold) points.push_back(fb.amount);
  }
  EXPECT_EQ(points, (std::vector<int>{10, 12, 14, 16, 18, 20, 35}));
  EXPECT_EQ(f.room.score, 125);
  EXPECT_EQ(f.room.ball_chain, 7);
  EXPECT_EQ(count(f.room.sound_events, CueName::pinball_target), 6);
  EXPECT_EQ(count(f.room.sound_events, CueName::pinball_gold), 1);
  EXPECT_EQ(f.room.feedback.back().kind, RoomFeedbackKind::gold);
  EXPECT_EQ(f.room.feedback.back().pos, Vec2(360.0, 140.0));

  // 18 is out of reach of the ball's path.
  FlyingBall wide({342.0, 350.0}, {0.0, -400.0});
  wide.room.targets.push_back({{360.0, 300.0}, false, true});
  step(wide.room, {}, 20);
  EXPECT_TRUE(wide.room.targets.back().alive);
}

TEST(PinballTargets, TheLastTargetOfABoardBringsTheNextBoardInTheSameSubStep) {
  SideRoom room("pinball", 2);
  to_play(room);
  for (size_t i = 1; i < room.targets.size(); ++i) room.targets[i].alive = false;
  const Vec2 last = room.targets[0].pos;
  room.ball = last + Vec2{0.0, 4.0};
  room.ball_velocity = {0.0, -400.0};
  room.player = {700.0, 420.0};
  room.update(1.0 / 120.0, {});  // one sub-step
  EXPECT_EQ(room.score, 10);
  EXPECT_EQ(room.board, 2);
  ASSERT_EQ(room.targets.size(), 12u);
  for (const PinballTarget& t : room.targets) EXPECT_TRUE(t.alive);
  EXPECT_TRUE(room.targets[3].gold);
  EXPECT_TRUE(room.targets[8].gold);
}

TEST(PinballBall, ASpentBallStopsAfterEightSecondsAndIsPickedUpByWalkingOntoIt) {
  FlyingBall f({300.0, 300.0}, {0.0, 0.0});
  f.room.ball_velocity = {400.0, 0.0};
  f.room.ball_age = 8.0 - 1.5 * kStep;
  step(f.room);
  EXPECT_GT(f.room.ball_velocity.length(), 0.0);
  step(f.room);
  EXPECT_EQ(f.room.ball_velocity, Vec2()) << "past 8 s";

  FlyingBall rolling({300.0, 300.0}, {10.0, 0.0});
  rolling.room.player = {300.0, 318.0};
  step(rolling.room);
  EXPECT_FALSE(rolling.room.ball_held) << "10 units/s is still rolling";
  FlyingBall resting({300.0, 300.0}, {9.0, 0.0});
  resting.room.player = {300.0, 321.0};
  step(resting.room);
  EXPECT_FALSE(resting.room.ball_held) << "21 away";
  step(resting.room, walking({0.0, -1.0}), 2);
  EXPECT_TRUE(resting.room.ball_held) << "picked up without the grab key";
  EXPECT_EQ(count(resting.room.sound_events, CueName::grasp), 1);
}

TEST(PinballAim, TheAimLineEndsAtTheFirstWallOrBumperItMeets) {
  struct Case {
    const char* name;
    Vec2 player, aim, contact;
  };
  const Case cases[] = {
      {"straight up to the top wall", {360.0, 375.0}, {0.0, -1.0}, {360.0, 16.0}},
      {"right to the side wall", {360.0, 375.0}, {1.0, 0.0}, {704.0, 375.0}},
      {"diagonally into the lower corner", {600.0, 320.0}, {1.0, 1.0}, {704.0, 424.0}},
      {"up into the left bumper's underside", {200.0, 300.0}, {0.0, -1.0}, {200.0, 206.0}},
      {"sideways into the left bumper's end", {60.0, 192.0}, {1.0, 0.0}, {133.0, 192.0}},
      {"from inside a bumper", {200.0, 210.0}, {0.0, -1.0}, {200.0, 192.0}},
      {"from outside the ball's bounds", {12.0, 12.0}, {0.0, -1.0}, {16.0, 16.0}},
  };
  for (const Case& c : cases) {
    SideRoom room("pinball", 2);
    room.player = c.player;
    const Vec2 contact = contact_along(room, c.aim);
    EXPECT_NEAR(contact.x, c.contact.x, 1e-9) << c.name;
    EXPECT_NEAR(contact.y, c.contact.y, 1e-9) << c.name;
  }
}
