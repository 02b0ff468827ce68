/*
 * Tests the catch room in two ways: CatchPilot plays whole rooms from a fixed seed to each
 * outcome, and single rules are checked step by step. For the latter, QuietRoom holds off the
 * room's own spawning and place() puts items where the next step will find them. The spawning test
 * instead follows the room with a second random generator of the same seed, so it depends on the
 * order of the draws. Scores, stumbles, sounds and feedback are then read straight from the room's
 * fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rooms/logic/CatchPilot.h"
#include "rooms/logic/RoomDriver.h"
#include "rooms/logic/SideRoom.h"

using namespace room_test;

using Pilot = CatchPilot;

TEST(CatchPlay, TheRoomEndsInEachOutcome) {
  const int all = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    Pilot pilot;
    int grade, score, reward, misses;
    double seconds;
  };
  // The pilot's braces give goal, finish_early and careful, in that order. A goal can be overshot,
  // since items bring 10 or 25: 450 ends at 460 and 60 at 75. With finish_early false the pilot
  // parks in the corner until the 60 s are over, and with goal 0 it does so from the start.
  const Case cases[] = {
      {"gold", {}, 3, 520, 30, 0, 60.0},
      {"gold, ended early", {450}, 3, 460, 30, 0, 44.316667},
      {"careless", {all, true, false}, 3, 455, 30, 5, 60.0},
      {"silver", {300}, 2, 300, 20, 0, 27.2},
      {"bronze", {150}, 1, 150, 12, 0, 13.916667},
      {"timed out", {60, false}, 0, 75, 8, 0, 60.0},
      {"none", {0, false}, 0, 0, 0, 0, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed seed makes the items, and with them the pilot's path, the same on each run, which
    // is what allows exact scores and times.
    SideRoom room("catch", 1, "run:side0");
    c.pilot.play(room);
    ASSERT_EQ(room.phase, RoomPhase::result);
    const RoomResult r = room.result();
    EXPECT_EQ(r.grade, c.grade);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.reward, c.reward);
    EXPECT_EQ(r.misses, c.misses);
    EXPECT_NEAR(r.seconds, c.seconds, 1e-6);
  }
}

namespace {

// A catch room in play whose own spawning is held off, so a test places its items by hand.
struct QuietRoom {
  SideRoom room{"catch", 1};
  QuietRoom() {
    to_play(room);
    room.spawn_next = 1e9;
  }
  // An item that will be at `at` after the next step.
  void place(Vec2 at, CatchKind kind, double speed = 60.0) {
    CatchItem item;
    item.pos = at;
    item.speed = speed;
    // An item's height follows from its age: 16 + speed * (clock - born). The birth is therefore
    // set back by the time of the fall, counted from the clock after the next step. For y 455 at
    // speed 120 that is 439 / 120, about 3.66 s earlier.
    item.born = room.clock + kStep - (at.y - 16.0) / speed;
    item.kind = kind;
    room.objects.push_back(item);
  }
};

}  // namespace

TEST(CatchItems, SixtyOneItemsAreBornEveryNineTenthsOfASecondUntilFiftyFourByTheirCount) {
  SideRoom room("catch", 5);
  // The same seed gives the same sequence, as long as this generator draws what the room draws and
  // in the same order: the variant once, then x and speed for each item.
  Rng reference(5);
  reference.randi_range(0, 1);  // the variant
  to_play(room);
  room.player = kSafeCorner;
  std::vector<CatchItem> born;
  // 4000 steps are about 66.7 s, enough for the 60 s of play; the limit only stops a room that
  // does not end.
  for (int i = 0; i < 4000 && room.phase == RoomPhase::play; ++i) {
    const size_t before = static_cast<size_t>(room.spawn_count);
    step(room);
    // New items stand at the end of the list. The growth of spawn_count tells how many to read
    // there, even when older items left the list in the same step.
    for (size_t i = room.objects.size() - (static_cast<size_t>(room.spawn_count) - before); i < room.objects.size();
         ++i) {
      born.push_back(room.objects[i]);
    }
  }
  ASSERT_EQ(born.size(), 61u);
  int counts[3] = {};
  int points = 0;
  for (size_t i = 0; i < born.size(); ++i) {
    const CatchItem& item = born[i];
    const int n = static_cast<int>(i) + 1;
    SCOPED_TRACE(n);
    // Compared exactly: the birth is the count times 0.9. Adding up 0.9 step by step would gather
    // rounding errors and could miss the 54.0 expected of the last item.
    EXPECT_EQ(item.born, i * 0.9);
    const double x = reference.randf_range(35.0, 685.0);
    EXPECT_EQ(item.pos.x, x) << "x is drawn before the speed";
    EXPECT_EQ(item.speed, reference.randf_range(62.0, 90.0));
    // The test for 5 comes before the test for 7, so number 35 is debris. That leaves 12 debris, 8
    // - 1 = 7 rare items and 42 treasures, worth 420 + 175 = 595 points.
    const CatchKind kind = n % 5 == 0 ? CatchKind::debris : n % 7 == 0 ? CatchKind::rare : CatchKind::treasure;
    EXPECT_EQ(item.kind, kind);
    counts[static_cast<int>(item.kind)] += 1;
    points += item.kind == CatchKind::treasure ? 10 : item.kind == CatchKind::rare ? 25 : 0;
  }
  EXPECT_EQ(born.back().born, 54.0) << "the last is born at exactly 54 s";
  EXPECT_EQ(born[34].kind, CatchKind::debris) << "the 35th";
  EXPECT_EQ(counts[0], 42);
  EXPECT_EQ(counts[1], 7);
  EXPECT_EQ(counts[2], 12);
  EXPECT_EQ(points, 595);
  EXPECT_EQ(room.score, 0) << "nothing reaches the corner";
}

TEST(CatchItems, ItemsFallByTheirSpeedAndLeaveUnscoredPastTheBottom) {
  QuietRoom q;
  q.room.player = {300.0, 428.0};
  q.place({300.0, 455.0}, CatchKind::treasure, 120.0);
  q.place({360.0, 455.0}, CatchKind::rare, 120.0);
  step(q.room);
  ASSERT_EQ(q.room.objects.size(), 2u);
  EXPECT_NEAR(q.room.objects[0].pos.y, 455.0, 1e-9);
  EXPECT_EQ(q.room.score, 0) << "27 away: outside the catch radius";
  step(q.room, pressing(&RunCommand::devour));  // at 457: past the bottom, beyond even an absorb
  // At 457 the first item is 29 from the player, and an absorb takes items 49 away. No score shows
  // that items past the bottom leave before anything is caught.
  EXPECT_TRUE(q.room.objects.empty());
  EXPECT_EQ(q.room.score, 0);
  EXPECT_EQ(q.room.misses, 0);
}

TEST(CatchItems, TheAbsorbWidensTheReachForItsOneStep) {
  QuietRoom q;
  const Vec2 p = q.room.player;
  q.place(p + Vec2{0.0, -50.0}, CatchKind::treasure);
  // At speed 0.001 the item practically stands still, so its distance stays about 19.6 over the
  // step.
  q.place(p + Vec2{19.0, 5.0}, CatchKind::rare, 0.001);
  step(q.room);
  EXPECT_EQ(q.room.score, 25) << "19 away is within the plain reach of 20";
  EXPECT_EQ(count(q.room.sound_events, CueName::room_bonus), 1);

  q.room.sound_events.clear();
  step(q.room, pressing(&RunCommand::devour));
  EXPECT_EQ(q.room.score, 35) << "the treasure 49 away is absorbed";
  EXPECT_EQ(q.room.absorb_cd, 1.5);
  EXPECT_EQ(q.room.absorb_flash, 0.25);
  EXPECT_EQ(q.room.sound_events, (std::vector<CueName>{CueName::grasp, CueName::room_collect}));

  // The next step, its flash still showing, reaches 20 again, and pressing again does nothing while it cools.
  q.place(q.room.player + Vec2{0.0, -50.0}, CatchKind::treasure);
  step(q.room);
  EXPECT_GT(q.room.absorb_flash, 0.0);
  step(q.room, pressing(&RunCommand::devour));
  EXPECT_EQ(q.room.score, 35);
  EXPECT_EQ(q.room.objects.size(), 1u);

  QuietRoom frozen;
  frozen.room.freeze = 0.2;
  frozen.place(frozen.room.player + Vec2{0.0, -50.0}, CatchKind::treasure);
  // The refused press starts no cooldown, so the absorb is still there once the stumble is over.
  step(frozen.room, pressing(&RunCommand::devour));
  EXPECT_EQ(frozen.room.score, 0) << "a stumbling traveler cannot absorb";
  EXPECT_EQ(frozen.room.absorb_cd, 0.0);
}

TEST(CatchItems, DebrisCostsPointsNeverBelowZeroAndMakesTheTravelerStumble) {
  QuietRoom q;
  const Vec2 p = q.room.player;
  // Debris listed first, then treasure, both inside one absorb: -15 from 0 stays 0, then +10.
  q.place(p + Vec2{40.0, 0.0}, CatchKind::debris);
  // Both lie 40 away, out of plain reach, so one absorb takes them together. The order shows in
  // the score: treasure first would give 10 - 15, held at 0, instead of 10.
  q.place(p + Vec2{-40.0, 0.0}, CatchKind::treasure);
  step(q.room, pressing(&RunCommand::devour));
  EXPECT_EQ(q.room.score, 10);
  EXPECT_EQ(q.room.misses, 1);
  EXPECT_EQ(q.room.freeze, 0.25);
  EXPECT_EQ(count(q.room.sound_events, CueName::room_miss), 1);
  ASSERT_EQ(q.room.feedback.size(), 2u);
  EXPECT_EQ(q.room.feedback[0].kind, RoomFeedbackKind::penalty);
  EXPECT_EQ(q.room.feedback[0].amount, 0) << "the change actually made";
  EXPECT_EQ(q.room.feedback[1].kind, RoomFeedbackKind::score);
  EXPECT_EQ(q.room.feedback[1].amount, 10);

  q.room.score = 40;
  // Longer than the 0.25 s that debris causes, so the hit must leave it alone; only the step's own
  // time comes off.
  q.room.freeze = 0.5;
  q.place(q.room.player, CatchKind::debris, 0.001);
  step(q.room);
  EXPECT_EQ(q.room.score, 25);
  EXPECT_EQ(q.room.feedback.back().amount, -15);
  EXPECT_NEAR(q.room.freeze, 0.5 - kStep, 1e-12) << "a longer stumble is kept";
  const Vec2 at = q.room.player;
  // Ten steps last about 0.17 s, well within the 0.48 s of stumble left.
  step(q.room, walking({1.0, 0.0}), 10);
  EXPECT_EQ(q.room.player, at) << "no walking while stumbling";
}
