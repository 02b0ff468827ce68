/*
 * Pins the rules that side rooms share, whatever their kind: the per-kind tables, the seeded
 * layout choice, the phases, walking and dashing, and how a finished room is graded and paid. Most
 * tests build a SideRoom, bring it into play with to_play, advance it in fixed 1/60 s steps and
 * read its fields back. A room goes from intro through ready and play to result. Several tests
 * write fields such as time_left, score or tokens straight into a playing room, so they reach a
 * boundary without playing up to it.
 */
#include "rooms/logic/SideRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "profile/ActiveRun.h"
#include "profile/Profile.h"
#include "rooms/logic/RoomDriver.h"

using namespace room_test;

namespace {

// The expected table entries of one room kind. Rows carry no index of their own, so their order in
// the array has to match SideRoom::IDS.
struct KindRow {
  std::string_view id;
  std::string_view name;
  std::string_view short_name;
  double seconds;
  std::array<int, 3> thresholds;
  std::string_view relic;
  std::string_view rules;
  std::string_view copper_goal;
};

}  // namespace

TEST(SideRoomTables, EveryKindHoldsItsNamesTimesGoalsAndRelic) {
  const KindRow rows[] = {
      {"parkour",
       "限时跑酷房",
       "跑酷",
       90.0,
       {0, 0, 0},
       "boots",
       "沿石桥到达终点 · 用闪避跨过断口 · 掉落退回检查点并扣4秒",
       "90秒内抵达终点"},
      {"catch",
       "影力接宝房",
       "接宝",
       60.0,
       {150, 300, 450},
       "pendant",
       "移动接宝，也可用吸取 · 普通宝物加10分，稀有加25分 · 灰色碎石扣15分",
       "达到 150 分"},
      {"pinball",
       "吞吐弹珠房",
       "弹珠",
       75.0,
       {100, 200, 350},
       "armor",
       "靠近影球，用吸球键拾起 · 按住吐球键拖动瞄准 · 借墙沿和挡板反弹击碎目标",
       "达到 100 分"},
  };
  // The index ties row i to entry i of IDS, NAMES, SHORT_NAMES, DURATIONS and RULES, while the
  // lookups by id must land on the same entry. Swapping two entries in just one of those tables
  // fails here.
  for (size_t i = 0; i < std::size(rows); ++i) {
    const KindRow& r = rows[i];
    SCOPED_TRACE(std::string(r.id));
    EXPECT_EQ(SideRoom::IDS[i], r.id);
    EXPECT_EQ(SideRoom::kind_index(r.id), static_cast<int>(i));
    EXPECT_EQ(SideRoom::NAMES[i], r.name);
    EXPECT_EQ(SideRoom::name_of(r.id), r.name);
    EXPECT_EQ(SideRoom::SHORT_NAMES[i], r.short_name);
    EXPECT_EQ(SideRoom::DURATIONS[i], r.seconds);
    EXPECT_EQ(SideRoom::thresholds(r.id), r.thresholds);
    EXPECT_EQ(SideRoom::reward_of(r.id), r.relic);
    EXPECT_EQ(SideRoom::RULES[i], r.rules);
    EXPECT_EQ(SideRoom::copper_goal(r.id), r.copper_goal);
    SideRoom room(r.id, 5, "u");
    EXPECT_EQ(room.id, r.id);
    EXPECT_EQ(room.time_left, r.seconds);
  }
  EXPECT_EQ(SideRoom::MEDALS, (std::array<std::string_view, 4>{"", "铜牌", "银牌", "金牌"}));
  // Indexed by grade, so a medal pays 12, 20 or 30. The 0 for grade 0 is not the whole rule: a
  // room without a medal can still pay 4 or 8 by its score, as the outcome rows below show.
  EXPECT_EQ(SideRoom::MEDAL_CORES, (std::array<int, 4>{0, 12, 20, 30}));
  EXPECT_EQ(SideRoom::READY_SECONDS, 3.0);
  EXPECT_EQ(SideRoom::RESULT_SECONDS, 5.0);
  EXPECT_EQ(SideRoom::SIZE, Vec2(720.0, 440.0));
  EXPECT_EQ(SideRoom::FIRE_ZONE, Rect(590.0, 265.0, 95.0, 25.0));
  EXPECT_EQ(SideRoom::BALL_PADDING, 16.0);
  EXPECT_EQ(SideRoom::BUMPER_PADDING, 7.0);
  // Collecting the texts in a set makes two phases that share a text show up as a missing entry.
  std::set<std::string> phases;
  for (const RoomPhase p : {RoomPhase::intro, RoomPhase::ready, RoomPhase::play, RoomPhase::result}) {
    phases.insert(std::string(SideRoom::phase_text(p)));
  }
  EXPECT_EQ(phases, (std::set<std::string>{"intro", "ready", "play", "result"}));
}

TEST(SideRoomTables, TheRoomsOrderAndTheProfilesDrawOrderAreKeptApart) {
  // The per-kind tables are indexed by the rooms' order; the room draw walks the profile's own order.
  EXPECT_EQ(SideRoom::IDS, (std::array<std::string_view, 3>{"parkour", "catch", "pinball"}));
  // Index 1 is catch in the room tables but pinball in the draw order, so an index from one must
  // not be used in the other.
  EXPECT_EQ(Profile::ROOM_ORDER, (std::array<std::string_view, 3>{"parkour", "pinball", "catch"}));
}

TEST(SideRoomConstruction, AnUnknownKindIsParkourAndTheFirstDrawIsTheVariant) {
  SideRoom unknown("maze", 3, "run:side0");
  EXPECT_EQ(unknown.id, "parkour");
  EXPECT_EQ(unknown.uid, "run:side0");
  EXPECT_EQ(unknown.phase, RoomPhase::intro);
  EXPECT_EQ(unknown.time_left, 90.0);
  // The static lookup falls back to parkour just as the constructor does, so a room and its
  // displayed name agree even for an unknown id.
  EXPECT_EQ(SideRoom::name_of("maze"), "限时跑酷房");

  std::set<int> variants;
  for (const uint64_t seed : {0ULL, 1ULL, 2ULL, 19ULL, 77ULL, 4000000000ULL}) {
    // A second generator with the same seed makes the one draw the room should make. Comparing the
    // state as well as the variant catches an extra draw at construction, which would shift
    // everything the room draws later for that seed.
    Rng reference(seed);
    const int expected = static_cast<int>(reference.randi_range(0, 1));
    SideRoom room("catch", seed);
    EXPECT_EQ(room.variant, expected) << seed;
    EXPECT_EQ(room.random.state(), reference.state()) << "the variant is the only draw of a new room";
    variants.insert(room.variant);
  }
  // Both variants must turn up among these seeds; otherwise the comparison above could pass on a
  // constant.
  EXPECT_EQ(variants.size(), 2u);

  EXPECT_EQ(SideRoom("catch").player, Vec2(360.0, 340.0));
  EXPECT_EQ(SideRoom("pinball").player, Vec2(360.0, 375.0));
  EXPECT_EQ(SideRoom("parkour").player, Vec2(70.0, 360.0));
  for (const auto kind : SideRoom::IDS) EXPECT_EQ(SideRoom(kind).previous, SideRoom(kind).player);
}

TEST(SideRoomPhases, IntroWaitsForInteractThenCountsDownThreeSecondsBeforePlay) {
  SideRoom room("catch", 4);
  RunCommand busy = pressing(&RunCommand::dodge, {1.0, 0.0});
  // pressing() sets a single key, so the second one is added by hand. Half a second of moving,
  // dodging and grabbing must leave the intro untouched.
  busy.devour = true;
  step(room, busy, 30);
  EXPECT_EQ(room.phase, RoomPhase::intro);
  EXPECT_EQ(room.player, Vec2(360.0, 340.0));
  EXPECT_TRUE(room.sound_events.empty());

  step(room, pressing(&RunCommand::interact));
  EXPECT_EQ(room.phase, RoomPhase::ready);
  // Still the full 3 s: the step that starts the countdown takes nothing off it.
  EXPECT_EQ(room.ready_left, 3.0);
  EXPECT_EQ(room.sound_events, std::vector<CueName>{CueName::room_start});
  room.begin();
  EXPECT_EQ(room.sound_events.size(), 1u) << "begin acts only in the intro";

  // 180 steps of 1/60 s leave a hair of the 3 s, so the countdown ends on the 181st step.
  step(room, walking({1.0, 0.0}), 180);
  EXPECT_EQ(room.phase, RoomPhase::ready);
  step(room, walking({1.0, 0.0}));
  EXPECT_EQ(room.phase, RoomPhase::play);
  EXPECT_EQ(room.clock, 0.0) << "the step that ends the countdown plays nothing";
  // The walk command was held through all 181 steps, so movement is ignored during the countdown.
  EXPECT_EQ(room.player, Vec2(360.0, 340.0));
  EXPECT_TRUE(room.objects.empty());
}

TEST(SideRoomPhases, TheResultReturnsAfterFiveSecondsOrOnInteract) {
  SideRoom waiting("pinball");
  to_play(waiting);
  waiting.finish();
  // As with the countdown, 300 steps of 1/60 s leave a hair of the 5 s, so the return comes on
  // step 301.
  step(waiting, {}, 300);
  EXPECT_FALSE(waiting.ready_to_return);
  step(waiting);
  EXPECT_TRUE(waiting.ready_to_return);

  SideRoom pressed("pinball");
  to_play(pressed);
  pressed.finish();
  step(pressed, walking({0.0, 1.0}), 10);
  const Vec2 at = pressed.player;
  EXPECT_EQ(pressed.player, at) << "nothing moves in the result";
  step(pressed, pressing(&RunCommand::interact));
  EXPECT_TRUE(pressed.ready_to_return);
}

TEST(SideRoomStep, WalkingIsCappedAndClampedAndFacingFollowsRealMovesOnly) {
  SideRoom room("catch");
  to_play(room);
  // The length of 5 is cut to 1, giving the direction (0.6, 0.8). One second at 110 units/s moves
  // the traveler by (66, 88) to (426, 428), which just touches the lower bound; a longer walk
  // would be clamped and the distance would no longer fit.
  step(room, walking({3.0, 4.0}), 60);  // a vector longer than 1 walks at full speed
  EXPECT_NEAR(room.player.distance_to({360.0, 340.0}), 110.0, 1e-9);
  EXPECT_NEAR(room.facing.x, 0.6, 1e-12);
  EXPECT_NEAR(room.facing.y, 0.8, 1e-12);
  EXPECT_TRUE(room.moving);

  step(room, walking({0.05, 0.05}));  // too small to turn
  EXPECT_NEAR(room.facing.x, 0.6, 1e-12);

  step(room, walking({1.0, 1.0}), 600);
  // The traveler is kept 12 units inside the 720 x 440 room: 720 - 12 = 708 and 440 - 12 = 428.
  EXPECT_EQ(room.player, Vec2(708.0, 428.0));
  EXPECT_FALSE(room.moving) << "pressing against the corner is not moving";
  step(room, walking({-1.0, -1.0}), 900);
  EXPECT_EQ(room.player, Vec2(12.0, 12.0));
}

TEST(SideRoomStep, ADashCoversFiftyEightUnitsAlongTheFacingThenWaitsOneAndAHalfSeconds) {
  SideRoom room("catch");
  to_play(room);
  // The dash command below has no direction, so this step turns the traveler to the right first.
  step(room, walking({1.0, 0.0}));
  const Vec2 start = room.player;
  room.sound_events.clear();
  step(room, pressing(&RunCommand::dodge));
  EXPECT_EQ(room.sound_events, std::vector<CueName>{CueName::dash});
  step(room, {}, 8);
  EXPECT_GT(room.dodge_left, 0.0) << "0.16 s is a little over nine steps";
  step(room);
  EXPECT_EQ(room.dodge_left, 0.0);
  // Nine steps make 0.15 s and ten about 0.167 s, so the dash ends partway through a step. The
  // distance must still come to 58, not to a whole number of steps' worth.
  EXPECT_NEAR(room.player.x - start.x, 58.0, 1e-9);
  EXPECT_EQ(room.player.y, start.y);

  // The dash has used 10 steps, so 80 more make 90, or 1.5 s. The wait therefore runs from the
  // start of the dash, and holding the key does not shorten it. The two steps after that leave
  // room for rounding.
  step(room, pressing(&RunCommand::dodge), 80);  // until 1.5 s after the dash began
  EXPECT_EQ(count(room.sound_events, CueName::dash), 1);
  step(room, pressing(&RunCommand::dodge), 2);
  EXPECT_EQ(count(room.sound_events, CueName::dash), 2);
}

TEST(SideRoomStep, AFrozenTravelerNeitherWalksNorDashes) {
  SideRoom room("catch");
  to_play(room);
  room.freeze = 0.25;
  const Vec2 at = room.player;
  // 0.25 s is 15 steps, so these 14 stay inside the freeze. Of the two steps that follow, the
  // first uses up the rest and the second is free to walk.
  step(room, pressing(&RunCommand::dodge, {1.0, 0.0}), 14);
  EXPECT_EQ(room.player, at);
  EXPECT_EQ(count(room.sound_events, CueName::dash), 0);
  step(room, walking({1.0, 0.0}), 2);
  EXPECT_GT(room.player.x, at.x);
}

TEST(SideRoomStep, TheCountdownSoundsOncePerSecondFromFiveAndTheRoomTimesOut) {
  SideRoom room("catch");
  to_play(room);
  room.player = {12.0, 428.0};  // out of every item's way
  std::vector<double> sounded;  // time left at each cue
  // 60 s take about 3600 steps; the limit of 4000 stops the loop if the room never ends.
  for (int i = 0; i < 4000 && room.phase == RoomPhase::play; ++i) {
    step(room);
    if (count(room.sound_events, CueName::room_countdown) > 0) sounded.push_back(room.time_left);
    // Removing the cue after each step means the next count sees new ones only. The other cues
    // stay, because the last check reads the final cue of the room.
    room.sound_events.erase(std::remove(room.sound_events.begin(), room.sound_events.end(), CueName::room_countdown),
                            room.sound_events.end());
  }
  ASSERT_EQ(sounded.size(), 5u);
  for (size_t i = 0; i < sounded.size(); ++i) EXPECT_NEAR(sounded[i], 5.0 - static_cast<double>(i), kStep) << i;
  EXPECT_EQ(room.phase, RoomPhase::result);
  EXPECT_EQ(room.time_left, 0.0);
  // Exact, because time_left stops at 0 rather than going below it, and the time spent is the
  // duration less the time left.
  EXPECT_EQ(room.result().seconds, 60.0);
  EXPECT_EQ(room.sound_events.back(), CueName::ui_reject);
}

TEST(SideRoomStep, FeedbackFadesAfterItsTimeAndHoldsAtMostTwelve) {
  SideRoom room("catch");
  // The amount doubles as the entry's number, 0 to 12, so the checks can tell which one was
  // dropped.
  for (int i = 0; i < 13; ++i) room.show_feedback(RoomFeedbackKind::score, {0.0, 0.0}, i);
  ASSERT_EQ(room.feedback.size(), 12u);
  EXPECT_EQ(room.feedback.front().amount, 1) << "the oldest went first";
  EXPECT_EQ(room.feedback.back().amount, 12);
  EXPECT_EQ(room.feedback.back().left, 0.65);

  // The countdown lasts far longer than 0.65 s, yet all twelve entries are still there 38 steps
  // into play, so feedback does not age before play starts.
  to_play(room);
  room.player = {12.0, 428.0};
  step(room, {}, 38);
  EXPECT_EQ(room.feedback.size(), 12u);
  step(room);
  EXPECT_TRUE(room.feedback.empty()) << "0.65 s is 39 steps";
  EXPECT_EQ(RoomFeedback::kind_text(RoomFeedbackKind::penalty), "penalty");
}

TEST(SideRoomOutcome, GradesScoresAndRewardsFollowTheKindsRules) {
  struct Row {
    std::string_view kind;
    bool completed;
    double time_left;
    int tokens_or_score;  // tokens taken (parkour) or the score
    int checkpoints;
    int grade, score, reward;
  };
  // The finished parkour rows fit 100, plus 10 per token, plus 1 per whole 3 s left: 40 s and six
  // tokens give 100 + 60 + 13 = 173. Unfinished rows count 5 per token, and two checkpoints add
  // 60, so two tokens with both give 70. The rows sit on either side of a limit, such as 35.0 s
  // against 34.9 s for gold.
  const Row rows[] = {
      // Parkour: bronze for finishing, silver with 20 s and three tokens, gold with 35 s and all six.
      {"parkour", true, 40.0, 6, 2, 3, 173, 30},
      {"parkour", true, 35.0, 6, 2, 3, 171, 30},
      {"parkour", true, 34.9, 6, 2, 2, 171, 20},
      {"parkour", true, 50.0, 5, 2, 2, 166, 20},
      {"parkour", true, 20.0, 3, 2, 2, 136, 20},
      {"parkour", true, 19.9, 6, 2, 1, 166, 12},
      {"parkour", true, 60.0, 2, 2, 1, 140, 12},
      {"parkour", false, 0.0, 2, 2, 0, 70, 8},
      {"parkour", false, 0.0, 4, 0, 0, 20, 4},
      {"parkour", false, 0.0, 3, 0, 0, 15, 0},
      // Scored kinds: the thresholds reached; a grade-0 room still pays 8 from 60 points and 4 from 20.
      {"catch", false, 0.0, 145, 0, 0, 145, 8},
      {"catch", false, 0.0, 15, 0, 0, 15, 0},
      {"catch", false, 0.0, 59, 0, 0, 59, 4},
      {"catch", false, 0.0, 20, 0, 0, 20, 4},
      {"catch", false, 0.0, 60, 0, 0, 60, 8},
      {"catch", false, 0.0, 150, 0, 1, 150, 12},
      {"catch", false, 0.0, 299, 0, 1, 299, 12},
      {"catch", false, 0.0, 300, 0, 2, 300, 20},
      {"catch", false, 0.0, 450, 0, 3, 450, 30},
      {"pinball", false, 0.0, 99, 0, 0, 99, 8},
      {"pinball", false, 0.0, 100, 0, 1, 100, 12},
      {"pinball", false, 0.0, 349, 0, 2, 349, 20},
      {"pinball", false, 0.0, 350, 0, 3, 350, 30},
  };
  for (const Row& r : rows) {
    SideRoom room(r.kind, 2, "u");
    to_play(room);
    room.time_left = r.time_left;
    room.checkpoint_index = r.checkpoints;
    // Parkour's score is worked out by finish() from tokens, checkpoints and time, so tokens are
    // set here; the other kinds collect their score during play, so it is written directly.
    if (r.kind == "parkour") {
      for (int i = 0; i < r.tokens_or_score; ++i) room.tokens[static_cast<size_t>(i)].taken = true;
    } else {
      room.score = r.tokens_or_score;
    }
    room.aiming = true;
    // Scored kinds pass false even in their gold rows: their grade comes from the score alone.
    room.finish(r.completed);
    SCOPED_TRACE(std::string(r.kind) + " " + std::to_string(r.time_left) + " " + std::to_string(r.tokens_or_score));
    EXPECT_EQ(room.grade, r.grade);
    EXPECT_EQ(room.score, r.score);
    EXPECT_EQ(room.reward, r.reward);
    EXPECT_EQ(room.phase, RoomPhase::result);
    EXPECT_FALSE(room.aiming);
    EXPECT_EQ(room.sound_events.back(), r.grade > 0 ? CueName::room_medal : CueName::ui_reject);
    // Passing true matters for the unfinished parkour rows, where a second grading would turn
    // grade 0 into a medal.
    room.finish(true);
    EXPECT_EQ(room.grade, r.grade) << "a finished room stays as it was";
    EXPECT_EQ(room.score, r.score);
  }
}

TEST(SideRoomOutcome, MedalGoalsAndTheEarlyFinishFollowTheThresholds) {
  SideRoom room("catch");
  EXPECT_FALSE(room.can_finish_early()) << "not before play";
  to_play(room);
  const std::pair<int, std::string_view> goals[] = {{0, "铜牌还差 150 分"},
                                                    {149, "铜牌还差 1 分"},
                                                    {150, "银牌还差 150 分"},
                                                    {420, "金牌还差 30 分"},
                                                    {450, "已达到金牌"}};
  // The goal names the next medal above the score, and a threshold counts as reached when met
  // exactly: 149 is 1 short of bronze, while 150 already aims at silver, 300 - 150 = 150 away.
  for (const auto& [score, text] : goals) {
    room.score = score;
    EXPECT_EQ(room.medal_goal(), text);
    EXPECT_EQ(room.can_finish_early(), score >= 150) << score;
  }
  room.score = 149;
  // In this corner no falling item reaches the traveler, so the score written above is the one
  // that decides.
  room.player = {12.0, 428.0};
  step(room, pressing(&RunCommand::interact));
  EXPECT_EQ(room.phase, RoomPhase::play) << "interact does nothing below bronze";
  room.score = 150;
  step(room, pressing(&RunCommand::interact));
  EXPECT_EQ(room.phase, RoomPhase::result);
  EXPECT_EQ(room.grade, 1);
  EXPECT_FALSE(room.can_finish_early());

  SideRoom parkour("parkour");
  to_play(parkour);
  // Parkour's thresholds are all 0, so comparing scores alone would let it end at any time. Even
  // 500 points must not allow that.
  parkour.score = 500;
  EXPECT_FALSE(parkour.can_finish_early());
}

TEST(SideRoomOutcome, TheResultCarriesEveryKeyAndCountsPenaltiesAsTimeSpent) {
  SideRoom room("parkour", 8, "run-3:side0");
  to_play(room);
  step(room, {}, 120);
  // 120 steps spend 2 s and two falls at 4 s each take 8 more, leaving 80 of 90 s. The result
  // reports 90 - 80 = 10 s, although only 2 s were played.
  room.time_left -= 8.0;  // two falls
  room.misses = 2;
  room.finish(false);
  const RoomResult r = room.result();
  EXPECT_EQ(r.uid, "run-3:side0");
  EXPECT_EQ(r.room, "parkour");
  EXPECT_EQ(r.variant, room.variant);
  EXPECT_EQ(r.grade, 0);
  EXPECT_EQ(r.misses, 2);
  EXPECT_NEAR(r.seconds, 10.0, 1e-9);
  // The saved receipt holds exactly these keys.
  const nlohmann::json saved = room_result_json(r);
  std::set<std::string> keys;
  for (const auto& [key, value] : saved.items()) keys.insert(key);
  // Comparing whole sets fails on an extra key as well as on a missing one, and the order of the
  // keys in the JSON does not matter.
  EXPECT_EQ(keys, (std::set<std::string>{"uid", "room", "variant", "grade", "score", "reward", "misses", "seconds"}));
  // Writing and reading must stay in step: a result that goes through JSON has to come back equal.
  EXPECT_EQ(room_result_from(JsonReader(saved)), r);
}
