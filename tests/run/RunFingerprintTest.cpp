// The determinism fingerprint sees the crowd and the effect lists, so a replay that drifts there is caught.

#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "enemies/Crowd.h"
#include "growth/Progression.h"
#include "support/CrowdFixture.h"
#include "support/RunHash.h"

// Checks that the run's state hash is both sensitive and repeatable. The first test alters one
// piece of a running fight at a time, hashes it, restores it and compares with a base hash. The
// second plays the same scripted fight twice per map from fresh fixtures and compares the final
// hashes, using counters to prove that hazards, queued shots and hops really took place.
TEST(Determinism, TheFingerprintCoversTheCrowdAndTheLists) {
  RunFixture f;
  ASSERT_TRUE(f.run.start(11, "claw"));
  f.step(120);
  // Stops the test here if the crowd is empty, because front() below needs a unit.
  ASSERT_FALSE(f.run.enemies->units.empty());
  const uint64_t base = run_state_hash(f.run);
  // The hash is taken between change and undo, and each result is compared with the same base. An
  // undo must therefore restore the state exactly, or a later check could pass on leftovers.
  const auto changed = [&](auto&& change, auto&& undo) {
    change();
    const uint64_t h = run_state_hash(f.run);
    undo();
    return h != base;
  };
  EnemyUnit& u = *f.run.enemies->units.front();
  // Kept as a copy, since adding 0.5 and subtracting it again may not give back the same double.
  const double cooldown = u.cooldown;
  EXPECT_TRUE(changed([&] { u.cooldown += 0.5; }, [&] { u.cooldown = cooldown; }));
  EXPECT_TRUE(changed([&] { u.aim = -u.aim; }, [&] { u.aim = -u.aim; }));
  EXPECT_TRUE(changed(
      [&] {
        f.run.combat->enemy_bolt({1, 1}, {1, 0}, 1, 1, f.run);
      },
      [&] { f.run.combat->enemy_bolts.pop_back(); }));
  EXPECT_TRUE(changed([&] { f.run.combat->floater("x", {}); }, [&] { f.run.combat->floaters.pop_back(); }));
  const double hp = f.run.hp;
  EXPECT_TRUE(changed([&] { f.run.hp -= 1.0; }, [&] { f.run.hp = hp; }));
  EXPECT_TRUE(changed([&] { f.run.environment_hazards.emplace_back(); }, [&] { f.run.environment_hazards.clear(); }));
  // Clearing is a true undo only if the queue was empty at the base hash; the last check would
  // expose a difference.
  EXPECT_TRUE(changed([&] { u.shot_queue.emplace_back(); }, [&] { u.shot_queue.clear(); }));
  EXPECT_TRUE(changed([&] { u.hop_left = 0.2; }, [&] { u.hop_left = 0.0; }));
  EXPECT_TRUE(changed([&] { u.attack.route.push_back({3, 4}); }, [&] { u.attack.route.pop_back(); }));
  EXPECT_EQ(run_state_hash(f.run), base);
}

// Every exclusive enemy and both signature bosses of each map, fighting on in stage 2 at the highest difficulty
// with the map's hazards: two runs of the same commands end in the same state, and the fingerprint sees the
// hazards, the later volleys and the hops.
TEST(Determinism, ExclusiveMechanicsSignaturesAndHazardsReplayAlike) {
  struct Map {
    const char* id;
    std::vector<std::string> enemies;
  };
  const Map maps[] = {
      {"courtyard",
       {"twig_hopper", "briar_tumbler", "ash_crow", "leaf_ambusher", "wind_seed", "leaf_weasel", "briar_duelist",
        "hedge_bill", "hedge_mason", "binder", "lantern_maw"}},
      {"corridor",
       {"offset_pebble", "rust_porter", "wall_gecko", "return_wheel", "bent_prism", "lane_stele", "sinker_weight",
        "broken_sentry", "rail_ram", "plumb_overseer", "stone_heart", "burrower"}},
      {"well",
       {"drift_tangle", "tail_shrimp", "silt_clam", "leaking_cup", "tide_quill", "counterfin_skiff", "silt_netwalker",
        "keeper", "bell_priest"}},
  };
  for (const Map& map : maps) {
    SCOPED_TRACE(map.id);
    // The counters are added to, not reset, so the caller passes them in as zero.
    const auto play = [&](int& hazards, int& volleys, int& hops) {
      CrowdFixture f(map.id, 21);
      f.run.stage_index = 1;
      f.run.difficulty = 5;
      f.run.environment_clock = 100.0;
      for (size_t i = 0; i < map.enemies.size(); ++i) {
        // Lays the units on a widening spiral: index 0 at 90 px, index 11 at 189 px and 6.27 rad,
        // just short of a full turn.
        const auto u = f.place(map.enemies[i], f.run.player_pos + Vec2::from_angle(i * 0.57) * (90.0 + 9.0 * i));
        if (!u) continue;
        u->cooldown = 0.0;
        if (u->tier == EnemyTier::boss) u->hp = u->max_hp * 0.3;
      }
      RunCommand command;
      for (int step = 0; step < 1500; ++step) {
        // A level-up takes its first card at once, so the fight goes on.
        while (f.run.state == RunState::upgrade) f.run.choose_upgrade(f.run.progress->offers.front());
        command.move = Vec2::from_angle(step * 0.013) * 0.5;
        // Refilled before every tick so damage cannot end the fight during the 1500 steps, which
        // are 25 s.
        f.run.hp = 1.0e9;
        f.run.tick(1.0 / 60.0, command);
        hazards = std::max(hazards, f.run.environment_cycle);
        for (const auto& u : f.run.enemies->units) {
          // Counts unit-steps, not volleys: one queue pending for ten steps adds ten.
          volleys += u->shot_queue.empty() ? 0 : 1;
          hops += u->hop_left > 0.0 ? 1 : 0;
        }
      }
      return run_state_hash(f.run);
    };
    int hazards = 0;
    int volleys = 0;
    int hops = 0;
    const uint64_t first = play(hazards, volleys, hops);
    EXPECT_GE(hazards, 2);
    EXPECT_GT(volleys, 0);
    EXPECT_EQ(hops > 0, std::string(map.id) != "well") << "the hoppers live in the courtyard and the corridor";
    int again_hazards = 0;
    int again_volleys = 0;
    int again_hops = 0;
    EXPECT_EQ(play(again_hazards, again_volleys, again_hops), first);
    // Equal tallies compare the course of the fight, not just its end.
    EXPECT_EQ(again_volleys, volleys);
    EXPECT_EQ(again_hops, hops);
  }
}
