#include "combat/Combat.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Geometry.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "run/Arena.h"
#include "run/RunRules.h"
#include "support/RunFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct CombatRun : RunFixture {
  CombatRun() {
    RunOptions options;
    options.map_id = "courtyard";
    run.start(5, "claw", options);
    run.player_pos = {500.0, 600.0};
  }
  Combat& combat() { return *run.combat; }
  EnemySpec spec(const std::string& id, int family, const std::string& tier = "normal", int essence = 2) {
    EnemySpec s;
    s.id = id;
    s.family = family;
    s.tier = tier;
    s.essence = essence;
    return s;
  }
};

}  // namespace

TEST(Combat, EffectListsAreCappedApart) {
  Combat c;
  for (int i = 0; i < 49; ++i) c.effect(EffectKind::hit, {static_cast<double>(i), 0}, {}, {}, 1.0);
  ASSERT_EQ(c.effects.size(), 48U);
  EXPECT_EQ(c.effects.front().pos.x, 1.0) << "the 49th pushed out the oldest";
  for (int i = 0; i < 20; ++i) c.effect(EffectKind::shadow_burst, {}, {}, {}, 1.0);
  for (int i = 0; i < 3; ++i) c.effect(EffectKind::capture_pulse, {}, {}, {}, 1.0);
  EXPECT_EQ(c.critical_effects.size(), 16U);
  EXPECT_EQ(c.capture_feedback.size(), 2U);
  EXPECT_EQ(c.effects.size(), 48U) << "bursts and pulses never displace an ordinary effect";
  EXPECT_EQ(c.effects.front().pos.x, 1.0);
  for (int i = 0; i < 14; ++i) c.floater("x", {});
  EXPECT_EQ(c.floaters.size(), 12U);

  RunRules rules;
  rules.effect_limit = 3;
  rules.floater_limit = 0;
  Combat tuned(&rules);
  for (int i = 0; i < 5; ++i) tuned.effect(EffectKind::death, {}, {}, {}, 1.0);
  tuned.floater("x", {});
  EXPECT_EQ(tuned.effects.size(), 3U);
  EXPECT_TRUE(tuned.floaters.empty());
}

// The claw skill's impact keeps its arc and clipped fan, a delayed effect's burst its shape; a capture pulse
// takes no payload.
TEST(Combat, EffectsCarryTheirPayloads) {
  Combat c;
  EffectPayload fan;
  fan.arc = 150.0;
  const std::vector<Vec2> points{{0, 0}, {40, -12}, {44, 0}, {40, 12}};
  fan.footprint = points;
  c.effect(EffectKind::claw_impact, {100, 50}, {1, 0}, {}, 0.55, 120.0, fan);
  EffectPayload burst;
  burst.proc = ProcPayload{ProcShape::line, 160.0, 8.0, 2.44};
  c.effect(EffectKind::evolution_burst, {10, 10}, {0, 1}, {}, 0.22, 64.0, burst);
  c.effect(EffectKind::capture_pulse, {}, {}, {}, 0.3, 1.0, fan);

  ASSERT_EQ(c.critical_effects.size(), 2U);
  const Effect& impact = c.critical_effects[0];
  EXPECT_EQ(impact.arc, 150.0);
  EXPECT_EQ(impact.footprint, points);
  EXPECT_FALSE(impact.proc);
  const Effect& echo = c.critical_effects[1];
  ASSERT_TRUE(echo.proc);
  EXPECT_EQ(*echo.proc, (ProcPayload{ProcShape::line, 160.0, 8.0, 2.44}));
  EXPECT_TRUE(echo.footprint.empty());
  ASSERT_EQ(c.capture_feedback.size(), 1U);
  EXPECT_FALSE(c.capture_feedback[0].arc);
  EXPECT_TRUE(c.capture_feedback[0].footprint.empty());

  EXPECT_EQ(proc_shape_text(ProcShape::circle), "circle");
  EXPECT_EQ(proc_shape_text(ProcShape::line), "line");
  EXPECT_EQ(proc_shape_text(ProcShape::fan), "fan");
  EXPECT_EQ(ProcPayload{}.arc, 2.44) << "a fan's width when none is given";
}

// Fans of impacts that went are reused by later ones: the impacts still shown keep their own points whether the
// oldest was dropped from a full list, aged away or cleared with the others.
TEST(Combat, ReusedFootprintsStayWithTheirImpacts) {
  CombatRun f;
  Combat& c = f.combat();
  const auto add = [&](int n) {
    const std::vector<Vec2> points{{0, 0}, {static_cast<double>(n), 1}, {static_cast<double>(n), 2}};
    EffectPayload fan;
    fan.footprint = points;
    c.effect(EffectKind::claw_impact, {}, {1, 0}, {}, 0.1 * (n % 2 + 1), 1.0, fan);
  };
  const auto expect_fans = [&](const std::vector<int>& shown) {
    ASSERT_EQ(c.critical_effects.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      const std::vector<Vec2> points{{0, 0}, {static_cast<double>(shown[i]), 1}, {static_cast<double>(shown[i]), 2}};
      EXPECT_EQ(c.critical_effects[i].footprint, points) << "impact " << shown[i];
    }
  };
  for (int n = 0; n < 20; ++n) add(n);
  std::vector<int> shown;
  for (int n = 4; n < 20; ++n) shown.push_back(n);
  expect_fans(shown);

  c.update(0.15, f.run);  // the even impacts (0.1 s) go, the odd ones (0.2 s) stay
  shown.clear();
  for (int n = 5; n < 20; n += 2) shown.push_back(n);
  for (int n = 20; n < 28; ++n) {
    add(n);
    shown.push_back(n);
  }
  expect_fans(shown);

  c.clear_transients();
  add(30);
  expect_fans({30});
}

TEST(Combat, BoltsBeyondTheLimitAreNotFired) {
  CombatRun f;
  for (int i = 0; i < 97; ++i) f.combat().enemy_bolt({100, 100}, {1, 0}, 10.0, 1.0, f.run);
  EXPECT_EQ(f.combat().enemy_bolts.size(), 96U);
  EXPECT_EQ(f.combat().enemy_bolts.back().life, 5.0);
  f.combat().enemy_bolts.clear();
  f.combat().enemy_bolt({100, 100}, {1, 0}, 10.0, 1.0, f.run, {}, {{100, 100}, {150, 100}});
  EXPECT_EQ(f.combat().enemy_bolts.back().life, 3.0) << "a routed bolt lives 3 s";
  EXPECT_EQ(f.combat().enemy_bolts.back().segment, 1U);
}

TEST(Combat, RemnantsMergeBySpaceAndFamily) {
  CombatRun f;
  Combat& c = f.combat();
  c.remnant({100, 100}, f.spec("a", 1), f.run);
  c.remnant({123.9, 100}, f.spec("b", 1), f.run);
  ASSERT_EQ(c.remnants.size(), 1U) << "23.9 px apart: one remnant";
  EXPECT_EQ(c.remnants[0].count, 2);
  EXPECT_EQ(c.remnants[0].value, 4);
  EXPECT_EQ(c.remnants[0].members.at("b"), 1);
  c.remnant({124, 100}, f.spec("a", 1), f.run);
  EXPECT_EQ(c.remnants.size(), 2U) << "24 px apart: two";
  c.remnant({100, 100}, f.spec("a", 2), f.run);
  EXPECT_EQ(c.remnants.size(), 3U) << "another family never merges below the limit";
  c.remnant({100, 100}, f.spec("none", 1, "normal", 0), f.run);
  EXPECT_EQ(c.remnants.size(), 3U) << "no essence, no remnant";
  EXPECT_EQ(c.remnants[2].id, 3);
  EXPECT_EQ(c.next_remnant_id, 4);

  // At the limit a drop merges into the nearest of its own family, else into the nearest of any, which keeps
  // its family.
  c.remnant_limit = 3;
  c.remnant({400, 400}, f.spec("a", 2), f.run);
  EXPECT_EQ(c.remnants[2].count, 2);
  c.remnant({400, 400}, f.spec("c", 3), f.run);
  EXPECT_EQ(c.remnants.size(), 3U);
  EXPECT_EQ(c.remnants[1].count, 2) << "the nearest, at (124, 100)";
  EXPECT_EQ(c.remnants[1].family, 1);
}

TEST(Combat, RemnantLivesRewardsAndElites) {
  CombatRun f;
  Combat& c = f.combat();
  c.remnant({100, 100}, f.spec("a", 1), f.run);
  c.remnants[0].life = 2.0;
  c.remnant({101, 100}, f.spec("boss", 1, "elite", 8), f.run);
  EXPECT_TRUE(c.remnants[0].elite);
  EXPECT_EQ(c.remnants[0].life, 18.0) << "an elite drop raises the life to 18 s";
  c.remnant({101, 100}, f.spec("a", 1), f.run);
  EXPECT_EQ(c.remnants[0].life, 18.0) << "an elite remnant keeps 18 s";

  c.remnant({300, 300}, f.spec("a", 2), f.run, false);
  EXPECT_EQ(c.remnants[1].reward_value, 0) << "a drop of a summoned enemy earns nothing";
  c.remnant({300, 300}, f.spec("a", 2), f.run, true);
  EXPECT_EQ(c.remnants[1].value, 4);
  EXPECT_EQ(c.remnants[1].reward_value, 2);
  EXPECT_EQ(c.remnants[1].life, 12.0);

  // A remnant without a reward record counts its value before the merge as its reward.
  Remnant old;
  old.pos = {600, 600};
  old.family = 3;
  old.value = 5;
  old.reward_value.reset();
  c.remnants.push_back(old);
  c.remnant({600, 600}, f.spec("a", 3), f.run, false);
  EXPECT_EQ(c.remnants.back().reward_value, 5);
  EXPECT_EQ(c.remnants.back().value, 7);
}

TEST(Combat, CameraKicks) {
  CombatRun f;
  Combat& c = f.combat();
  f.run.elapsed = 10.0;
  c.impact("attack:1", {}, {1, 0}, 0.8, f.run);
  c.impact("attack:1", {}, {1, 0}, 2.0, f.run);
  f.run.elapsed = 11.0;
  c.impact("attack:1", {}, {1, 0}, 2.0, f.run);
  ASSERT_EQ(c.effects.size(), 1U) << "one kick per token, even a second later";
  c.impact("attack:2", {}, {1, 0}, 1.2, f.run);
  f.run.elapsed = 11.05;
  c.impact("attack:3", {}, {1, 0}, 1.2, f.run);
  EXPECT_EQ(c.impact_token, "attack:2") << "an equal kick within 0.08 s is ignored";
  c.impact("attack:4", {}, {1, 0}, 1.8, f.run);
  EXPECT_EQ(c.impact_token, "attack:4") << "a stronger one replaces it";
  ASSERT_EQ(c.effects.size(), 1U) << "at most one kick at a time";
  EXPECT_EQ(c.effects[0].kind, EffectKind::camera_kick);
  EXPECT_EQ(c.effects[0].size, 1.8);
  EXPECT_EQ(c.effects[0].life, 0.14);
}

TEST(Combat, BlastsGoOffOnceAtTheirRadius) {
  CombatRun f;
  Combat& c = f.combat();
  Hazard h;
  h.pos = f.run.player_pos + Vec2{38.0, 0.0};  // the traveler exactly at the radius
  h.left = 0.01;
  h.damage = 7.0;
  h.source.attack = "囊影爆裂";
  c.enemy_hazards.push_back(h);
  c.update(kStep, f.run);
  EXPECT_EQ(f.run.pending_damage, 7.0);
  EXPECT_EQ(f.run.pending_direction, Vec2(0.0, -1.0));
  EXPECT_EQ(f.run.pending_event->attack, "囊影爆裂");
  EXPECT_TRUE(c.enemy_hazards[0].spent);
  f.run.pending_damage = 0.0;
  for (int i = 0; i < 17; ++i) c.update(kStep, f.run);
  EXPECT_EQ(f.run.pending_damage, 0.0) << "spent blasts never hit again";
  EXPECT_EQ(c.enemy_hazards.size(), 1U) << "it lingers until -0.3 s";
  c.update(kStep, f.run);
  EXPECT_TRUE(c.enemy_hazards.empty());
}

TEST(Combat, BoltsFlyHitAndStopAtWalls) {
  CombatRun f;
  Combat& c = f.combat();
  // A bolt passing within 9 px hits once and ends.
  c.enemy_bolt(f.run.player_pos + Vec2{-30.0, 8.0}, {1, 0}, 600.0, 5.0, f.run);
  c.update(kStep, f.run);
  c.update(kStep, f.run);
  EXPECT_EQ(f.run.pending_damage, 0.0) << "10 px off at its nearest so far";
  c.update(kStep, f.run);
  EXPECT_EQ(f.run.pending_damage, 5.0);
  EXPECT_TRUE(c.enemy_bolts.empty());

  // A move that crosses the centre piece and passes the traveler beyond ends at the wall without a hit.
  f.run.pending_damage = 0.0;
  f.run.player_pos = {640.0, 420.0};
  c.enemy_bolt({640.0, 300.0}, {0, 1}, 60.0 * 130.0, 5.0, f.run);
  c.update(kStep, f.run);
  EXPECT_EQ(f.run.pending_damage, 0.0);
  EXPECT_TRUE(c.enemy_bolts.empty());

  // A routed bolt follows its corners and ends at the last one.
  f.run.player_pos = {900.0, 900.0};
  c.enemy_bolt({100, 100}, {1, 0}, 60.0, 1.0, f.run, {}, {{100, 100}, {110, 100}, {110, 110}});
  c.update(0.25, f.run);  // 15 px: round the corner
  ASSERT_EQ(c.enemy_bolts.size(), 1U);
  EXPECT_NEAR(c.enemy_bolts[0].pos.x, 110.0, 1e-9);
  EXPECT_NEAR(c.enemy_bolts[0].pos.y, 105.0, 1e-9);
  EXPECT_EQ(c.enemy_bolts[0].dir, Vec2(0.0, 1.0));
  c.update(5.0 / 60.0, f.run);  // just the 5 px to the last point
  ASSERT_EQ(c.enemy_bolts.size(), 1U) << "at the last point";
  EXPECT_EQ(c.enemy_bolts[0].pos, Vec2(110.0, 110.0));
  c.update(kStep, f.run);
  EXPECT_TRUE(c.enemy_bolts.empty()) << "and then spent";
}

TEST(Combat, AgeingAndClearing) {
  CombatRun f;
  Combat& c = f.combat();
  c.floater("−3", {0, 100});
  for (int i = 0; i < 44; ++i) c.update(kStep, f.run);
  ASSERT_EQ(c.floaters.size(), 1U);
  EXPECT_NEAR(c.floaters[0].pos.y, 100.0 - 19.0 * 44 * kStep, 1e-9);
  c.update(kStep, f.run);
  EXPECT_TRUE(c.floaters.empty()) << "0.75 s, having risen 14.25";

  EnemyUnit u;
  u.kind = f.run.rules->spec_index("shield_guard");
  u.pos = {5, 6};
  u.broken = 0.4;
  u.height_override = 52.0;
  u.last_dir = -1;
  for (int i = 0; i < 9; ++i) c.capture_visual(u, 2, f.run);
  ASSERT_EQ(c.captures.size(), 8U);
  EXPECT_EQ(c.captures[0].enemy_id, "shield_guard");
  EXPECT_EQ(c.captures[0].appearance_id, "shield_guard");
  EXPECT_EQ(c.captures[0].height, 52.0);
  EXPECT_TRUE(c.captures[0].flip);
  EXPECT_EQ(c.captures[0].form, 2);
  EXPECT_EQ(c.captures[0].total, 0.34);

  c.remnant({100, 100}, f.spec("a", 1), f.run);
  c.effect(EffectKind::hit, {}, {}, {}, 1.0);
  c.enemy_bolt({100, 100}, {1, 0}, 1.0, 1.0, f.run);
  c.impact("capture:1", {}, {}, 2.4, f.run);
  c.clear_transients();
  EXPECT_TRUE(c.effects.empty());
  EXPECT_TRUE(c.captures.empty());
  EXPECT_TRUE(c.enemy_bolts.empty());
  EXPECT_EQ(c.impact_token, "");
  EXPECT_EQ(c.impact_at, -100.0);
  EXPECT_EQ(c.remnants.size(), 1U) << "remnants outlive the clearing";
}

// A remnant that went lends its member entries to the next: the next one counts its own enemies only.
TEST(Combat, RemnantsThatGoLeaveNothingOfThemInTheNext) {
  CombatRun f;
  f.combat().remnant({100, 100}, f.spec("counterfin_skiff", 1), f.run);
  f.combat().remnant({100, 100}, f.spec("counterfin_skiff", 1), f.run);
  f.combat().update(13.0, f.run);
  ASSERT_TRUE(f.combat().remnants.empty());
  f.combat().remnant({300, 300}, f.spec("thorn_bud", 2), f.run);
  ASSERT_EQ(f.combat().remnants.size(), 1U);
  const std::map<std::string, int> members{{"thorn_bud", 1}};
  EXPECT_EQ(f.combat().remnants[0].members, members);
}

// Straight bolts fired every way round the centre piece stop in the very move in which the arena's sight test
// finds a wall, and stand where they stand without the skipped tests, also when walls are raised across their
// flight while they fly.
TEST(Combat, BoltsStopInTheMoveThatMeetsAWall) {
  CombatRun f;
  Combat& c = f.combat();
  f.run.player_pos = {40.0, 40.0};
  struct Flight {
    Vec2 pos;
    Vec2 dir;
  };
  std::vector<Flight> expected;
  const Vec2 centre{640.0, 360.0};
  for (const Vec2 offset : {Vec2{-150, 0}, Vec2{150, 10}, Vec2{5, -140}, Vec2{-20, 150}}) {
    for (int k = 0; k < 24; ++k) {
      const Vec2 dir = Vec2::from_angle(k * 0.2618 + 0.05);
      c.enemy_bolt(centre + offset, dir, 240.0, 1.0, f.run);
      expected.push_back({centre + offset, dir});
    }
  }
  for (int step = 0; step < 150; ++step) {
    if (step == 10) {
      f.run.arena->obstacles = {
          Expedition::obstacle({300, 140}, {980, 140}, 10.0), Expedition::obstacle({300, 600}, {980, 600}, 10.0),
          Expedition::obstacle({380, 100}, {380, 640}, 10.0), Expedition::obstacle({900, 100}, {900, 640}, 10.0)};
    }
    c.update(kStep, f.run);
    std::erase_if(expected, [&](Flight& b) {
      const Vec2 from = b.pos;
      b.pos = b.pos + b.dir * (240.0 * kStep);
      return !f.run.arena->line_clear(from, b.pos, 2.95);
    });
    ASSERT_EQ(c.enemy_bolts.size(), expected.size()) << "step " << step;
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(c.enemy_bolts[i].pos, expected[i].pos) << step;
  }
  EXPECT_TRUE(c.enemy_bolts.empty()) << "every bolt met a raised wall";
}

// A bolt that has flown clear for a while passes a traveler standing on its line, at 9 px from it, or a hair
// inside or outside that: it hits in the very move whose segment comes closer than 9 px, and never otherwise.
TEST(Combat, AFlyingBoltHitsInTheMoveThatPassesWithinNinePixels) {
  const double sides[] = {0.0, 8.999, 9.0, 9.001, 14.0};
  for (const double heading : {0.0, 0.3, 1.9, 3.8}) {
    for (const double side : sides) {
      CombatRun f;
      Combat& c = f.combat();
      f.run.arena->obstacles = {};
      const Vec2 start{640.0, 360.0};
      const Vec2 dir = Vec2::from_angle(heading);
      f.run.player_pos = start + dir * 250.0 + Vec2{-dir.y, dir.x} * side;
      c.enemy_bolt(start, dir, 240.0, 5.0, f.run);
      Vec2 pos = start;
      bool hit = false;
      for (int step = 0; step < 150 && !hit; ++step) {
        const Vec2 from = pos;
        pos = pos + dir * (240.0 * kStep);
        hit = Geometry::closest_on_segment(f.run.player_pos, from, pos).distance_squared_to(f.run.player_pos) < 81.0;
        c.update(kStep, f.run);
        SCOPED_TRACE(testing::Message() << "heading " << heading << " side " << side << " step " << step);
        ASSERT_EQ(c.enemy_bolts.empty(), hit);
        ASSERT_EQ(f.run.pending_damage, hit ? 5.0 : 0.0);
        if (!hit) {
          ASSERT_EQ(c.enemy_bolts[0].pos, pos);
        }
      }
      // At 9 px exactly the roundings of the heading decide; the move-by-move reference above still holds.
      if (side != 9.0) {
        EXPECT_EQ(hit, side < 9.0) << "heading " << heading << " side " << side;
      }
    }
  }
}

// A move of 10 px from (100, 100) to (110, 100) hits a traveler closer than 9 px to it, beyond either end, beside
// it or off a corner, and no one at 9 px or farther.
TEST(Combat, ABoltsMoveHitsWithinNinePixels) {
  const struct {
    Vec2 at;
    bool hit;
  } cases[] = {
      {{118.5, 100}, true}, {{119, 100}, false}, {{91.5, 100}, true}, {{91, 100}, false}, {{105, 108.5}, true},
      {{105, 91}, false},   {{116, 106}, true},  {{117, 107}, false}, {{94, 94}, true},   {{119.1, 100}, false},
  };
  for (const auto& c : cases) {
    CombatRun f;
    f.run.player_pos = c.at;
    f.combat().enemy_bolt({100, 100}, {1, 0}, 600.0, 5.0, f.run);
    f.combat().update(kStep, f.run);
    EXPECT_EQ(f.run.pending_damage, c.hit ? 5.0 : 0.0) << c.at.x << "," << c.at.y;
  }
}
