/*
 * Exercises the profile's services on small in-memory profiles: drawing maps and rooms, recording
 * enemies, devours, counters, portals and loot, and the state of the growth guide. The draw tests
 * compare the generator with a copy of itself, because the number of draws is part of the expected
 * behaviour as much as the result. Two tests attach a fake file system, one to see that a newly
 * unlocked route reaches the file, the other to make a save fail and check that the change is
 * undone.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "profile/Profile.h"
#include "base/Rng.h"
#include "support/FakeFileSystem.h"

namespace {

// How many generator draws an operation took, against a copy of the generator.
template <typename F>
int draws_taken(Rng& rng, F&& operation) {
  Rng before = rng;
  operation();
  for (int n = 0; n < 16; ++n) {
    if (before.state() == rng.state()) return n;
    before.randi();
  }
  return -1;
}

}  // namespace

TEST(ProfileDraws, MapBagTakesTwoDrawsPerRefillAndNeverRepeatsAMap) {
  for (uint64_t seed = 0; seed < 200; ++seed) {
    Profile p;
    Rng rng(seed);
    std::string previous;
    for (int i = 0; i < 12; ++i) {
      // Has to be read before the draw, which itself refills an empty bag. Since `previous`
      // carries over, the check against repeats also covers the last map of one bag and the first
      // of the next.
      const bool refill = p.map_bag.empty();
      std::string map;
      EXPECT_EQ(draws_taken(rng, [&] { map = p.draw_map(rng); }), refill ? 2 : 0);
      EXPECT_NE(map, previous) << "seed " << seed << " draw " << i;
      EXPECT_EQ(p.last_map, map);
      previous = map;
    }
  }
}

TEST(ProfileDraws, RoomsComeUnseenFirstThenUnrewardedThenFromTheBag) {
  Profile p;
  Rng rng(7);
  // Unseen kinds: one draw picks among them, in the order parkour, pinball, catch.
  p.rooms_seen = {"pinball"};
  // A copy taken before the draw, used below to predict which of the two unseen kinds the same
  // random number selects.
  Rng reference = rng;
  const std::vector<std::string> unseen = {"parkour", "catch"};
  std::string kind;
  EXPECT_EQ(draws_taken(rng, [&] { kind = p.draw_room(rng); }), 1);
  EXPECT_EQ(kind, unseen[static_cast<size_t>(reference.randi_range(0, 1))]);

  // All seen: the kinds whose reward relic is still at rank 0 (pinball rewards the armor).
  p.rooms_seen = {"parkour", "pinball", "catch"};
  p.relic_ranks["boots"] = 1;
  p.relic_ranks["pendant"] = 2;
  // One draw is expected even though pinball is the only candidate left.
  EXPECT_EQ(draws_taken(rng, [&] { kind = p.draw_room(rng); }), 1);
  EXPECT_EQ(kind, "pinball");
  EXPECT_TRUE(p.room_bag.empty()) << "the bag is left alone until then";

  // Everything owned: the shuffled bag, refilled with two draws, then taken without drawing.
  p.relic_ranks["armor"] = 1;
  // The refill holds the three kinds and hands one out, so two remain and the next call needs no
  // random number.
  EXPECT_EQ(draws_taken(rng, [&] { kind = p.draw_room(rng); }), 2);
  EXPECT_EQ(p.room_bag.size(), 2u);
  std::string second;
  EXPECT_EQ(draws_taken(rng, [&] { second = p.draw_room(rng); }), 0);
  EXPECT_NE(second, kind);
}

TEST(ProfileRecords, BestiaryMarksImplyTheEarlierOnes) {
  Profile p;
  p.record_enemy("shard_flea", "absorbed");
  EXPECT_EQ(p.entry("shard_flea"), (BestiaryEntry{true, true, true}));
  // Reset by hand, so that a true value afterwards could only come from the repeated record.
  p.dirty = false;
  p.record_enemy("shard_flea", "defeated");
  EXPECT_FALSE(p.dirty) << "already known: nothing changes";
  // An empty id must not create an entry; the final size of 2 counts the flea and the lantern.
  p.record_enemy("", "encountered");
  p.record_enemy("lantern", "defeated");
  EXPECT_EQ(p.entry("lantern"), (BestiaryEntry{true, true, false}));
  EXPECT_EQ(p.bestiary.size(), 2u);
}

TEST(ProfileRecords, DevoursUnlockRoutesAndSaveThem) {
  FakeFileSystem fs;
  Profile p;
  p.attach_storage(fs, "/data");
  p.load_profile();
  // Stops one remnant short of the goal of 10. The next call brings the tenth, and its negative
  // live count must leave the live total at 2.
  p.record_devour(2, 9, false);
  EXPECT_EQ(p.record_devour(-5, 1, false), std::vector<std::string>{"corrosion"});
  EXPECT_EQ(p.devour_mastery.live_total, 2);
  // The test never calls save itself, so finding the route in the file shows that recording the
  // unlock wrote it.
  const auto doc = ProfileDocument::parse(fs.contents("/data/profile.json").value_or(""));
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["devour_mastery"]["unlocked_routes"], (nlohmann::json{"predator", "corrosion"}));

  Profile q;
  EXPECT_EQ(q.record_devour(5, 12, false), (std::vector<std::string>{"corrosion", "servant"}));
  Profile r;
  EXPECT_EQ(r.record_devour(1, 0, true), std::vector<std::string>{"servant"}) << "an elite suffices";
  EXPECT_TRUE(r.record_devour(1, 0, true).empty());
}

TEST(ProfileRecords, CountersPortalsAndStageLoot) {
  Profile p;
  // Without an amount a stat grows by 1, giving 1 + 2.5 = 3.5. With the last argument true the
  // larger value is kept, so the 3 after the 4 changes nothing.
  p.record_stat("dodges");
  p.record_stat("dodges", 2.5);
  p.record_stat("whip_gather_best", 4, true);
  p.record_stat("whip_gather_best", 3, true);
  EXPECT_EQ(p.counter("dodges"), 3.5);
  EXPECT_EQ(p.counter("whip_gather_best"), 4);
  EXPECT_EQ(p.counter("never"), 0);

  p.portal_misses = 1;
  p.record_portal_run(false, false);
  EXPECT_EQ(p.portal_misses, 1) << "a run that never cleared stage one neither counts nor restarts the count";
  p.record_portal_run(true, true);
  EXPECT_EQ(p.portal_misses, 0) << "a run that saw a portal restarts it";
  // Three misses in a row end at 2, the upper limit of the counter.
  for (int i = 0; i < 3; ++i) p.record_portal_run(true, false);
  EXPECT_EQ(p.portal_misses, 2);
  p.record_portal("catch");
  p.record_portal("catch");
  EXPECT_EQ(p.portal_misses, 0);
  EXPECT_EQ(p.rooms_seen, std::vector<std::string>{"catch"});

  // Stages are counted from 0 here, so index 0 is the first stage.
  EXPECT_EQ(p.resolve_stage_loot(0).weapon, "whip");
  EXPECT_TRUE(p.whip_unlocked());
  EXPECT_FALSE(p.resolve_stage_loot(0).dropped) << "a second clear of stage one";
  EXPECT_EQ(p.resolve_stage_loot(2).weapon, "wheel");
  EXPECT_FALSE(p.resolve_stage_loot(3).dropped);
  p.storage_valid = false;
  EXPECT_FALSE(p.resolve_stage_loot(1).dropped);
  p.set_whip_unlocked(false);
  EXPECT_EQ(p.unlocked_weapons, (std::vector<std::string>{"claw", "wheel"}));
}

TEST(ProfileRecords, GrowthGuideStateIsReadSafelyAndUndoneWhenItsSaveFails) {
  Profile p;
  EXPECT_EQ(p.meta_intro(), (MetaIntroState{MetaIntroStatus::waiting_result, 0}));
  p.arm_meta_intro();
  EXPECT_EQ(p.meta_intro(), (MetaIntroState{MetaIntroStatus::ready, 0}));
  p.arm_meta_intro();
  EXPECT_EQ(p.meta_intro().status, MetaIntroStatus::ready);

  // An unknown status reads as waiting and a step of 9 is limited to 3; a step that is not a
  // number reads as 0, with the valid status kept.
  p.tutorials["meta_intro_r1"] = {{"status", "dancing"}, {"step", 9}};
  EXPECT_EQ(p.meta_intro(), (MetaIntroState{MetaIntroStatus::waiting_result, 3}));
  p.tutorials["meta_intro_r1"] = {{"status", "active"}, {"step", "x"}};
  EXPECT_EQ(p.meta_intro(), (MetaIntroState{MetaIntroStatus::active, 0}));

  FakeFileSystem fs;
  Profile q;
  q.attach_storage(fs, "/data");
  q.load_profile();
  EXPECT_TRUE(q.update_meta_intro(MetaIntroStatus::active, 2));
  // Set after the first update has been saved, so there is an earlier state on record to return
  // to.
  fs.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; }, ENOSPC);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(q.update_meta_intro(MetaIntroStatus::completed, 3));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(q.meta_intro(), (MetaIntroState{MetaIntroStatus::active, 2}));

  Profile r;
  r.storage_valid = false;
  EXPECT_FALSE(r.update_meta_intro(MetaIntroStatus::skipped, 0));
  EXPECT_FALSE(r.tutorials.contains("meta_intro_r1")) << "a key that did not exist is removed again";
  // With the last argument false the update succeeds although storage is marked invalid, in
  // contrast to the same call above.
  EXPECT_TRUE(r.update_meta_intro(MetaIntroStatus::skipped, 0, false));
}
