// The move demonstrations: every attack of every enemy plays from its start to the end of its loop, ending at
// rest, without a run; exclusive attacks laid out in local space; the loop lengths; the timeline of two-leg
// dashes, hops, bolts, repeated volleys, the reflected shot and the flanker's retreat.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "enemies/EnemyActions.h"
#include "enemies/Expedition.h"
#include "enemies/Roster.h"
#include "profile/Profile.h"
#include "run/EnemySpec.h"
#include "run/RunRules.h"
#include "support/RunFixture.h"
#include "support/RunHash.h"

namespace {

const EnemySpec& spec_of(const std::string& id) {
  static const RunRules rules;
  const int i = rules.spec_index(id);
  return rules.enemy_specs.at(static_cast<size_t>(i));
}

// Every timer of an attack run out (to within the rounding of its own sums).
bool at_rest(const EnemyUnit& u) {
  constexpr double e = 1e-9;
  return u.warn <= e && u.dash <= e && u.hop_left <= e && u.hazard_left <= e && u.recover <= e && u.cast <= e &&
         u.guard <= e;
}

}  // namespace

// Every entry of the enemy table, every attack of its cycle at every stage: idle before it starts, busy during
// it, at rest when its loop ends, everything it shows finite; and a run with a profile is left exactly as it was.
TEST(EnemyDemo, EveryAttackPlaysFromStartToEndWithoutARun) {
  RunFixture f;
  Profile& profile = f.with_profile();
  f.run.start(11, "claw");
  f.step(30);
  const uint64_t before = run_state_hash(f.run);
  const bool dirty = profile.dirty;

  const RunRules rules;
  for (const EnemySpec& spec : rules.enemy_specs) {
    for (int stage = 0; stage <= 2; ++stage) {
      for (int64_t variant = 0; variant < 5; ++variant) {
        SCOPED_TRACE(spec.id + " stage " + std::to_string(stage) + " move " + std::to_string(variant));
        const AttackProfile p = EnemyActions::preview_profile(spec, variant, stage);
        EXPECT_EQ(p.kind, EnemyActions::profile(spec, variant, false, stage).kind);
        const double loop = EnemyActions::preview_duration(p);
        ASSERT_GE(loop, 1.7);

        const EnemyDemoFrame idle = EnemyActions::preview(spec, -1.0, variant, stage);
        EXPECT_TRUE(at_rest(idle.unit));
        EXPECT_EQ(idle.unit.pos, Vec2{});
        EXPECT_TRUE(idle.bolts.empty());

        bool busy = false;
        for (double t = 0.0; t < loop; t += 1.0 / 30.0) {
          const EnemyDemoFrame frame = EnemyActions::preview(spec, t, variant, stage);
          ASSERT_TRUE(frame.unit.pos.is_finite()) << t;
          for (const Vec2 b : frame.bolts) ASSERT_TRUE(b.is_finite()) << t;
          ASSERT_GE(frame.frame, 0);
          ASSERT_LE(frame.frame, 7);
          busy = busy || !at_rest(frame.unit) || !frame.bolts.empty();
        }
        const EnemyDemoFrame end = EnemyActions::preview(spec, loop, variant, stage);
        EXPECT_TRUE(at_rest(end.unit)) << "the loop covers the whole attack and its rest";
        const bool still = p.kind == ActionKind::contact || p.kind == ActionKind::aura;
        EXPECT_EQ(busy, !still);
      }
    }
  }
  EXPECT_EQ(run_state_hash(f.run), before);
  EXPECT_EQ(profile.dirty, dirty);
}

// Exclusive attacks are laid out around the attacker at (0, 0), aimed along +x (or their own way) at (68, 18);
// the others are the profile itself.
TEST(EnemyDemo, ExclusiveLayoutsInLocalSpace) {
  struct Heading {
    const char* id;
    Vec2 direction;
  };
  for (const Heading& h : {Heading{"tail_shrimp", {-1.0, 0.0}}, Heading{"rust_porter", {0.0, 1.0}},
                           Heading{"drift_tangle", {0.0, 1.0}}, Heading{"briar_tumbler", {1.0, 0.0}}}) {
    SCOPED_TRACE(h.id);
    const AttackProfile p = EnemyActions::preview_profile(spec_of(h.id));
    EXPECT_TRUE(p.local_preview);
    EXPECT_EQ(p.direction, std::optional<Vec2>(h.direction));
    EXPECT_EQ(p.frozen_origin, std::optional<Vec2>(Vec2{}));
  }

  const AttackProfile peck = EnemyActions::preview_profile(spec_of("hedge_bill"));
  ASSERT_TRUE(peck.clipped);
  EXPECT_EQ(peck.clipped_centers, (std::vector<Vec2>{{48.0, 18.0}, {90.0, 18.0}}));
  // Marks along the ring run across the heading in a demonstration.
  const AttackProfile marks = EnemyActions::preview_profile(spec_of("tide_quill"));
  EXPECT_EQ(marks.clipped_centers, (std::vector<Vec2>{{68.0, 64.0}, {68.0, 18.0}, {68.0, -28.0}}));

  EXPECT_EQ(EnemyActions::preview_profile(spec_of("twig_hopper")).landing, std::optional<Vec2>(Vec2{65.0, 0.0}));
  EXPECT_EQ(EnemyActions::preview_profile(spec_of("return_wheel")).full_route,
            (std::vector<Vec2>{{0.0, 0.0}, {62.4, 0.0}, {0.0, 0.0}}));
  EXPECT_EQ(EnemyActions::preview_profile(spec_of("rail_ram")).full_route,
            (std::vector<Vec2>{{0.0, 0.0}, {84.0, 0.0}, {84.0, -84.0}}));

  // The reflected shot hits its private wall 110 px ahead (radius 8, the bolt's 3) and comes straight back.
  const AttackProfile prism = EnemyActions::preview_profile(spec_of("bent_prism"));
  ASSERT_EQ(prism.route.size(), 3U);
  EXPECT_EQ(prism.route[0], Vec2{});
  EXPECT_NEAR(prism.route[1].x, 99.0, 0.01);
  EXPECT_NEAR(prism.route[2].x, 99.0 - (108.0 * 3.0 - 99.0), 0.05);
  EXPECT_NEAR(prism.route[2].y, 0.0, 1e-9);
  ASSERT_TRUE(prism.demo_wall);
  EXPECT_EQ(prism.demo_wall->first, (Vec2{110.0, -35.0}));
  EXPECT_EQ(prism.demo_wall->second, (Vec2{110.0, 35.0}));

  const AttackProfile fan = EnemyActions::preview_profile(spec_of("thorn_bud"));
  EXPECT_FALSE(fan.local_preview);
  EXPECT_FALSE(fan.direction);
  EXPECT_EQ(fan.source, EnemyActions::profile(spec_of("thorn_bud")).source);
}

TEST(EnemyDemo, LoopLengths) {
  struct Case {
    const char* id;
    int64_t variant;
    int stage;
    double loop;
  };
  const Case cases[] = {
      {"spitter", 0, 0, 1.7},                                        // 0.6 + 0 + 0.6, raised to the shortest loop
      {"charger", 0, 0, 0.85 + 0.65 + 0.6},                          // the default rest of 0.6 after the active time
      {"leaking_cup", 0, 0, 0.95 + 0.45 + 1.0},                      // the second volley outlasts the active time
      {"bell_priest", 0, 0, 1.15 + 1.4 + 2.1},                       // the last of the bell's beats
      {"return_wheel", 0, 0, 1.0 + 0.48 + 1.2 + 0.48 + 1.2 + 0.85},  // and the roll back
      {"rail_ram", 0, 0, 1.15 + 0.42 + 1.5 + 0.42 + 1.5 + 0.85},
      {"briar_duelist", 0, 0, 0.9 + 0.3 + 0.35 + 0.7 + 0.28 + 1.45 + 0.25},  // and its backhand
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EnemyActions::preview_duration(EnemyActions::preview_profile(spec_of(c.id), c.variant, c.stage)),
                c.loop, 1e-9)
        << c.id;
  }
}

TEST(EnemyDemo, TimelinesOfTheAttacks) {
  // A contact-only enemy walks along +x at 16 px/s, in step.
  const EnemyDemoFrame walk = EnemyActions::preview(spec_of("blob"), 2.0);
  EXPECT_EQ(walk.unit.pos, (Vec2{32.0, 0.0}));
  EXPECT_EQ(EnemyActions::preview(spec_of("blob"), 0.25).unit.pos, (Vec2{4.0, 0.0}));
  EXPECT_GT(walk.frame + EnemyActions::preview(spec_of("blob"), 2.5).frame, 0) << "its walk cycle turns";

  // The wheel: winds up, rolls out, waits at the far end, winds up its roll back (shown as that leg) and rolls
  // back to the start.
  const EnemySpec& wheel = spec_of("return_wheel");
  EXPECT_EQ(EnemyActions::preview(wheel, -1.0).unit.age, 0.0);
  const EnemyDemoFrame early = EnemyActions::preview(wheel, 0.2);
  EXPECT_NEAR(early.unit.warn, 0.8, 1e-12);
  EXPECT_EQ(early.unit.age, 0.2);
  const EnemyDemoFrame out = EnemyActions::preview(wheel, 1.0 + 0.24);
  EXPECT_NEAR(out.unit.pos.x, 0.24 * 130.0, 1e-9);
  EXPECT_GT(out.unit.dash, 0.0);
  const EnemyDemoFrame wait = EnemyActions::preview(wheel, 1.0 + 0.48 + 0.6);
  EXPECT_NEAR(wait.unit.pos.x, 62.4, 1e-9);
  EXPECT_GT(wait.unit.recover, 0.0);
  EXPECT_EQ(wait.profile.full_route.size(), 3U);
  const EnemyDemoFrame back = EnemyActions::preview(wheel, 1.0 + 0.48 + 1.2 + 0.4);
  EXPECT_NEAR(back.unit.warn, 0.45, 1e-9);
  EXPECT_EQ(back.profile.windup, 0.85);
  EXPECT_TRUE(back.profile.full_route.empty());
  EXPECT_EQ(back.unit.aim, (Vec2{-1.0, 0.0}));
  EXPECT_EQ(back.unit.cast, 0.0);
  EXPECT_EQ(back.unit.recover, 0.0);
  EXPECT_NEAR(back.unit.pos.x, 62.4, 1e-9);
  const EnemyDemoFrame home = EnemyActions::preview(wheel, 1.0 + 0.48 + 1.2 + 0.85 + 0.48);
  EXPECT_NEAR(home.unit.pos.x, 0.0, 1e-9);
  EXPECT_GT(home.unit.recover, 0.0);

  // The hopper at the top of its hop.
  const EnemyDemoFrame hop = EnemyActions::preview(spec_of("twig_hopper"), 0.85 + 0.16);
  EXPECT_NEAR(hop.unit.pos.x, 32.5, 1e-9);
  EXPECT_NEAR(hop.unit.air_height, 15.0, 1e-9);
  EXPECT_GT(hop.unit.hop_left, 0.0);

  // Parallel bolts 16 px either side of the aim, 18 px out and then at their speed.
  const EnemyDemoFrame pair = EnemyActions::preview(spec_of("ash_crow"), 0.9 + 1.0);
  ASSERT_EQ(pair.bolts.size(), 2U);
  EXPECT_NEAR(pair.bolts[0].x, 18.0 + 94.0, 1e-9);
  EXPECT_EQ(pair.bolts[0].y, 16.0);
  EXPECT_NEAR(pair.bolts[1].x, 18.0 + 94.0, 1e-9);
  EXPECT_EQ(pair.bolts[1].y, -16.0);

  // The bell's volleys join at 0.55 and 1.4 s, the second opening behind the aim.
  const EnemySpec& bell = spec_of("bell_priest");
  EXPECT_EQ(EnemyActions::preview(bell, 1.15 + 0.5).bolts.size(), 10U);
  const EnemyDemoFrame two = EnemyActions::preview(bell, 1.15 + 0.6);
  ASSERT_EQ(two.bolts.size(), 20U);
  const double edge = 1.35 / 2.0;
  EXPECT_NEAR(two.bolts[10].angle(), std::remainder(std::numbers::pi + edge, 2.0 * std::numbers::pi), 1e-9);
  EXPECT_EQ(EnemyActions::preview(bell, 1.15 + 1.5).bolts.size(), 30U);

  // The reflected bolt along its route: out 99 px, then back.
  const EnemyDemoFrame shot = EnemyActions::preview(spec_of("bent_prism"), 1.05 + 150.0 / 108.0);
  ASSERT_EQ(shot.bolts.size(), 1U);
  EXPECT_NEAR(shot.bolts[0].x, 99.0 - 51.0, 0.02);
  EXPECT_TRUE(EnemyActions::preview(spec_of("bent_prism"), 1.05 + 3.1).bolts.empty()) << "gone past its end";

  // The flanker backs off after its dash at its walking speed.
  const EnemySpec& flanker = spec_of("flanker");
  const EnemyDemoFrame retreat = EnemyActions::preview(flanker, 0.75 + 0.24 + 0.2);
  EXPECT_NEAR(retreat.unit.pos.x, 160.0 * 0.24 - 0.2 * flanker.speed, 1e-9);

  // The seed pair drifts for the time the area has run.
  const EnemyDemoFrame drift = EnemyActions::preview(spec_of("wind_seed"), 0.95 + 1.0);
  EXPECT_EQ(drift.profile.drift_age, 1.0);
  EXPECT_GT(drift.unit.hazard_left, 0.0);
  EXPECT_EQ(EnemyActions::area_centers(drift.profile, drift.unit.pos, drift.unit.attack_point)[0],
            (Vec2{35.0 + 8.0, 42.0}));
}
