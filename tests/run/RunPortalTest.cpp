// The run's hand-over to a side room and back: the portal opens on its plan, the offer is accepted, the area
// transition creates the room of the planned kind and seed, a scripted player plays it to a medal while the main
// map stands still, the result is paid once by its receipt, and the run returns through the ready pause.

#include <gtest/gtest.h>

#include "profile/Profile.h"
#include "rooms/logic/CatchPilot.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"
#include "support/RunFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A run with a profile whose portal opens to a catch room early in stage 1.
struct HandOver {
  HandOver() {
    profile = &f.with_profile();
    EXPECT_TRUE(f.run.start(11, "claw"));
    run.portal_enabled = true;
    run.portal_stage = 0;
    run.portal_at = 1.0;
    run.room_kind = "catch";
    run.room_seed = 1;
  }

  // Steps with `command` until `done()` holds; false after `limit` steps.
  template <typename Done>
  bool step_until(Done done, const RunCommand& command = {}, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) run.tick(kStep, command);
    return done();
  }

  // Waits for the portal, stands at it, interacts and accepts the offer; true once the room is in its countdown.
  bool enter() {
    if (!step_until([&] { return run.portal.has_value(); })) return false;
    run.player_pos = run.previous_player_pos = run.portal->pos;
    RunCommand press;
    press.interact = true;
    run.tick(kStep, press);
    if (run.state != RunState::side_offer) return false;
    run.accept_side_offer();
    return step_until([&] { return run.area_mode == AreaMode::side; });
  }

  // Plays the room with the scripted player up to its result (at most its 60 s and the countdown).
  bool play(const room_test::CatchPilot& pilot) {
    for (int i = 0; i < 70 * 60 && run.room && run.room->phase != RoomPhase::result; ++i) {
      run.tick(kStep, pilot.command(*run.room));
    }
    if (!run.room || run.room->phase != RoomPhase::result) return false;
    result = run.room->result();
    return true;
  }

  // Plays the room, then presses interact on its result until the run is back on the main map.
  bool play_and_return(const room_test::CatchPilot& pilot) {
    RunCommand press;
    press.interact = true;
    return play(pilot) && step_until([&] { return run.area_mode == AreaMode::main; }, press);
  }

  RunFixture f;
  Run& run = f.run;
  Profile* profile = nullptr;
  RoomResult result;
};

}  // namespace

TEST(RunPortal, TheRunHandsOverToThePlannedRoomAndPaysItsMedalOnce) {
  HandOver h;
  ::Run& run = h.run;
  ASSERT_TRUE(h.enter());
  ASSERT_NE(run.room, nullptr);
  EXPECT_EQ(run.room->id, "catch");
  EXPECT_EQ(run.room->uid, run.run_id + ":side0");
  EXPECT_EQ(run.room->variant, SideRoom("catch", 1).variant) << "the room comes from the planned seed";
  EXPECT_EQ(run.room->phase, RoomPhase::ready) << "entering began the room";
  EXPECT_EQ(run.display_area, Area::side);
  EXPECT_TRUE(run.portal_used);

  const double elapsed = run.elapsed;
  const double stage_elapsed = run.stage_elapsed;
  const double hp = run.hp;
  const int64_t cores_before = h.profile->cores;
  const int banked_before = run.banked_cores;

  // A bronze: 150 points, then ended early by interact.
  room_test::CatchPilot pilot;
  pilot.goal = 150;
  ASSERT_TRUE(h.play(pilot));
  const RoomResult result = h.result;
  EXPECT_EQ(result.grade, 1);
  EXPECT_EQ(result.score, 150);
  EXPECT_EQ(result.reward, SideRoom::MEDAL_CORES[1]);
  EXPECT_TRUE(run.room->settled) << "settled in the step the result came";
  EXPECT_EQ(run.room->reward_relic, "pendant") << "a first catch medal unlocks its relic, named on the result";
  EXPECT_EQ(h.f.sound.count(CueName::room_start), 1) << "the room's cues are played by the run";
  EXPECT_TRUE(run.room->sound_events.empty());
  EXPECT_EQ(run.elapsed, elapsed) << "the main map's clocks stood still in the room";
  EXPECT_EQ(run.stage_elapsed, stage_elapsed);
  EXPECT_EQ(run.hp, hp);

  // Paid at once, into the run, the profile and its saved run.
  EXPECT_EQ(run.room_receipts.at(result.uid), result);
  EXPECT_EQ(run.side_core_rewards, 12);
  EXPECT_EQ(run.reward_breakdown().side, 12);
  EXPECT_EQ(run.banked_cores, banked_before + 12);
  EXPECT_EQ(h.profile->cores, cores_before + 12);
  ASSERT_TRUE(h.profile->active_run.has_value());
  EXPECT_EQ(h.profile->active_run->paid, run.banked_cores);
  EXPECT_EQ(h.profile->active_run->receipts, run.room_receipts);
  const RoomRecord& record = h.profile->room_records.at("catch");
  EXPECT_EQ(record.attempts, 1);
  EXPECT_EQ(record.clears, 1);
  EXPECT_EQ(record.best_score, 150);
  EXPECT_EQ(record.best_grade, 1);

  // Interact on the result starts the way back; the run waits out the ready pause with its timers still.
  RunCommand press;
  press.interact = true;
  ASSERT_TRUE(h.step_until([&] { return run.area_mode == AreaMode::return_ready; }, press));
  EXPECT_EQ(run.room, nullptr);
  EXPECT_EQ(run.display_area, Area::main);
  EXPECT_FALSE(run.portal.has_value());
  EXPECT_EQ(run.notice, "准备 · 即将继续远征");
  ASSERT_TRUE(h.step_until([&] { return run.area_mode == AreaMode::main; }));
  EXPECT_EQ(run.elapsed, elapsed);
  EXPECT_GE(run.invincible, 0.8) << "the return's invincibility runs only once the map runs again";

  // Back on the map the run goes on; nothing of the room is paid again.
  h.f.step(30);
  EXPECT_GT(run.elapsed, elapsed);
  EXPECT_EQ(run.bank_rewards(), 0);
  EXPECT_EQ(h.profile->cores, cores_before + 12);
  EXPECT_EQ(run.side_core_rewards, 12);
  EXPECT_FALSE(run.can_enter_portal()) << "the portal is used once";
}

TEST(RunPortal, AReceiptSeenAgainPaysNothing) {
  // Every room of a run has the uid of the run id and ":side0", and its receipt stays with the run (and with the
  // saved run, through the banking). Should the same room be played again (the portal is opened again by hand
  // here), its result meets the receipt already held: it pays nothing and the records count it once.
  HandOver h;
  ::Run& run = h.run;
  ASSERT_TRUE(h.enter());
  room_test::CatchPilot bronze;
  bronze.goal = 150;
  ASSERT_TRUE(h.play_and_return(bronze));
  const int64_t cores = h.profile->cores;
  const std::map<std::string, RoomResult> receipts = run.room_receipts;
  ASSERT_EQ(receipts.size(), 1u);

  run.portal_seen = false;
  run.portal_used = false;
  run.portal_at = run.stage_elapsed + 0.5;
  ASSERT_TRUE(h.enter());
  room_test::CatchPilot silver;
  silver.goal = 300;
  ASSERT_TRUE(h.play_and_return(silver));
  EXPECT_EQ(h.result.grade, 2) << "the second play earned more";
  EXPECT_EQ(run.room_receipts, receipts) << "the first receipt stands";
  EXPECT_EQ(run.side_core_rewards, 12);
  EXPECT_EQ(h.profile->cores, cores);
  EXPECT_EQ(h.profile->room_records.at("catch").attempts, 1);
  EXPECT_EQ(h.profile->active_run->paid, run.banked_cores);
}

TEST(RunPortal, ThePortalOpensOnItsPlanAndOnlyBeforeTheBoss) {
  struct Case {
    const char* what;
    int stage;
    bool boss;
    bool opens;
  };
  const Case cases[] = {
      {"its stage, before the boss", 0, false, true},
      {"another stage", 1, false, false},
      {"the boss has come", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandOver h;
    h.run.portal_stage = c.stage;
    h.run.boss_spawned = c.boss;
    h.run.update_portal(0.0);
    h.run.stage_elapsed = 1.0;
    h.run.update_portal(kStep);
    EXPECT_EQ(h.run.portal.has_value(), c.opens);
    EXPECT_EQ(h.run.portal_seen, c.opens);
  }

  // An open portal vanishes when the boss comes, and closes after its 45 s in any case.
  HandOver h;
  h.run.stage_elapsed = 1.0;
  h.run.update_portal(kStep);
  ASSERT_TRUE(h.run.portal.has_value());
  EXPECT_EQ(h.run.notice, "影力接宝房入口出现 · 靠近可进入");
  h.run.update_portal(44.0);
  EXPECT_TRUE(h.run.portal.has_value());
  h.run.update_portal(1.0);
  EXPECT_FALSE(h.run.portal.has_value());
  h.run.update_portal(10.0);
  EXPECT_FALSE(h.run.portal.has_value()) << "seen: it opens once";

  HandOver boss;
  boss.run.stage_elapsed = 1.0;
  boss.run.update_portal(kStep);
  ASSERT_TRUE(boss.run.portal.has_value());
  boss.run.boss_spawned = true;
  boss.run.update_portal(kStep);
  EXPECT_FALSE(boss.run.portal.has_value());

  // No portal in the third stage, even one left open.
  HandOver late;
  late.run.stage_index = 2;
  late.run.portal = Portal{late.run.player_pos, 45.0};
  late.run.update_portal(kStep);
  EXPECT_FALSE(late.run.portal.has_value());
}

TEST(RunPortal, TheOfferIsMadeWithinReachAndCanBeDeclinedAndTakenUpAgain) {
  HandOver h;
  ::Run& run = h.run;
  ASSERT_TRUE(h.step_until([&] { return run.portal.has_value(); }));
  RunCommand press;
  press.interact = true;
  const Vec2 at = run.portal->pos;

  run.player_pos = run.previous_player_pos = at + Vec2{37.0, 0.0};
  EXPECT_FALSE(run.can_enter_portal()) << "out of reach";
  run.tick(kStep, press);
  EXPECT_EQ(run.state, RunState::play);

  run.player_pos = run.previous_player_pos = at + Vec2{35.0, 0.0};
  EXPECT_TRUE(run.can_interact());
  run.tick(kStep, press);
  ASSERT_EQ(run.state, RunState::side_offer);
  run.invincible = 0.0;
  run.decline_side_offer();
  EXPECT_EQ(run.state, RunState::play);
  EXPECT_GE(run.invincible, 0.3);
  EXPECT_TRUE(run.portal.has_value()) << "the portal stays for the rest of its time";
  EXPECT_FALSE(run.portal_used);

  run.tick(kStep, press);
  ASSERT_EQ(run.state, RunState::side_offer) << "offered again";
  run.portal.reset();  // closed while the page was open
  run.accept_side_offer();
  EXPECT_EQ(run.state, RunState::play) << "an offer of a closed portal is declined";
  EXPECT_EQ(run.area_mode, AreaMode::main);
}

TEST(RunPortal, TheTransitionCoversSwitchesAndUncoversOnItsTimes) {
  HandOver h;
  ::Run& run = h.run;
  ASSERT_TRUE(h.step_until([&] { return run.portal.has_value(); }));
  run.begin_transition(Area::side);
  ASSERT_EQ(run.area_mode, AreaMode::transition);
  run.tick(0.2, {});
  EXPECT_DOUBLE_EQ(run.transition_time, 0.05) << "a long step moves the transition by 0.05 s at most";

  struct Mark {
    double to;  // transition time after the step
    double cover;
    Area shown;
    AreaMode mode;
  };
  const Mark marks[] = {
      {0.125, 0.5, Area::main, AreaMode::transition}, {0.25, 1.0, Area::side, AreaMode::transition},
      {0.35, 1.0, Area::side, AreaMode::transition},  {0.475, 0.5, Area::side, AreaMode::transition},
      {0.6, 0.0, Area::side, AreaMode::side},
  };
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.to);
    run.update_transition(m.to - run.transition_time);
    EXPECT_NEAR(run.transition_amount, m.cover, 1e-9);
    EXPECT_EQ(run.display_area, m.shown);
    EXPECT_EQ(run.area_mode, m.mode);
    EXPECT_EQ(run.portal_used, m.shown == Area::side) << "used once the room exists";
  }
  ASSERT_NE(run.room, nullptr);

  // In the room the interact control shows on the intro and the result, and in play only once a medal allows
  // ending early; never during the transition back.
  struct Phase {
    RoomPhase phase;
    int score;
    bool interact;
  };
  const Phase phases[] = {{RoomPhase::intro, 0, true},
                          {RoomPhase::ready, 0, false},
                          {RoomPhase::play, 0, false},
                          {RoomPhase::play, SideRoom::THRESHOLDS[1][0], true},
                          {RoomPhase::result, 0, true}};
  for (const Phase& p : phases) {
    run.room->phase = p.phase;
    run.room->score = p.score;
    EXPECT_EQ(run.can_interact(), p.interact) << SideRoom::phase_text(p.phase) << " " << p.score;
  }
  run.begin_transition(Area::main);
  EXPECT_FALSE(run.can_interact());
}
