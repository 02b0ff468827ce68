// The action machine per weapon, in whole fixed steps: when each combo step begins, commits, samples its hit
// shapes and ends, and what the claw's finisher, the arrow's release and the wheel's return cut do.

#include "combat/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "combat/Combat.h"
#include "combat/Manifestations.h"
#include "enemies/Crowd.h"
#include "enemies/Roster.h"
#include "growth/Progression.h"
#include "support/RunFixture.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A started run with one target: an elite (never pushed or stunned by a normal attack) 40 px to the traveler's
// right, idle and too tough to fall or weaken. The machine is stepped alone, as the tick steps it.
struct FormsBench : RunFixture {
  explicit FormsBench(const std::string& weapon) {
    RunOptions options;
    options.map_id = "courtyard";
    run.start(5, weapon, options);
    run.enemies->retire_all();
    target = place(run.player_pos + Vec2{40.0, 0.0});
  }

  std::shared_ptr<EnemyUnit> place(Vec2 at) {
    auto unit = run.enemies->spawn_id(Roster::pool("courtyard", "elite")[0], at, run);
    unit->hp = unit->max_hp = 1.0e6;
    unit->cooldown = 100.0;
    run.enemies->rebuild_grid();
    return unit;
  }

  void update(bool held = true, double delta = kStep) { run.forms->update(delta, held, run); }

  Forms& forms() { return *run.forms; }

  std::shared_ptr<EnemyUnit> target;
};

// What one action did, counted in machine updates from the one that began it.
struct Action {
  int step = 0;
  int start = 0;
  int commit = -1;        // updates after the start at which it committed
  int first_sample = -1;  // updates after the start at which samples were first handled
  int first_value = -1;   // the last sample handled then
  int last_value = -1;    // the last sample of the action
  bool operator==(const Action&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Action& a) {
  return out << "{step " << a.step << " start " << a.start << " commit +" << a.commit << " samples +" << a.first_sample
             << " to " << a.first_value << ".." << a.last_value << "}";
}

// Held for every update but the last, so that the last action's final samples are not hidden by a next one.
std::vector<Action> record(FormsBench& bench, int updates, double delta = kStep) {
  std::vector<Action> actions;
  for (int n = 1; n <= updates; ++n) {
    const int serial = bench.forms().action_serial;
    const int sampled = bench.forms().sampled;
    bench.update(n < updates, delta);
    Forms& f = bench.forms();
    if (f.action_serial != serial) {
      actions.push_back(Action{f.combo, n});
      continue;
    }
    if (actions.empty()) continue;
    Action& a = actions.back();
    if (a.commit < 0 && f.attack_committed) a.commit = n - a.start;
    if (sampled < 0 && f.sampled >= 0 && a.first_sample < 0) {
      a.first_sample = n - a.start;
      a.first_value = f.sampled;
    }
    a.last_value = std::max(a.last_value, f.sampled);
  }
  return actions;
}

}  // namespace

// Held down on a target, each weapon chains its steps, each beginning in the update in which the last one ended.
// Samples are whole 1/120 s: the claw's first steps sample 5..16 of their window, its third 12..28, the whip
// 15..43, the wheel 0..108. The third claw step's window opens at exactly six steps, which summed steps of 1/60 s
// miss by a hair (0.09999999999999999 s): it commits and samples at the sixth all the same.
TEST(FormsCombo, EachWeaponsStepsInWholeFixedSteps) {
  struct Case {
    std::string weapon;
    int updates;
    double delta;
    std::vector<Action> expected;
  };
  const Case cases[] = {
      {"claw", 57, kStep, {{1, 1, 3, 3, 6, 16}, {2, 17, 3, 3, 6, 16}, {3, 34, 6, 6, 12, 28}, {1, 56, -1}}},
      {"whip", 80, kStep, {{1, 1, 8, 8, 16, 43}, {2, 40, 8, 8, 16, 43}, {1, 79, -1}}},
      {"arrow", 46, kStep, {{1, 1, 5, -1, -1, -1}, {1, 45, -1}}},
      {"wheel", 55, kStep, {{1, 1, 1, 1, 2, 108}}},
      // Steps of 1/30 s handle two samples each, each from its own place within the step.
      {"claw", 10, 1.0 / 30.0, {{1, 1, 2, 2, 8, 16}, {2, 9, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon + " at " + std::to_string(c.delta));
    FormsBench bench(c.weapon);
    std::vector<Action> got = record(bench, c.updates, c.delta);
    // An action that began in the last held update is cut off (written without a commit): only its step and start
    // are compared.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      if (c.expected[i].commit < 0) {
        EXPECT_EQ(got[i].step, c.expected[i].step);
        EXPECT_EQ(got[i].start, c.expected[i].start);
      } else {
        EXPECT_EQ(got[i], c.expected[i]) << "action " << i;
      }
    }
  }
  // The claw's swings sound once each as their window opens, the third one heavier; each leaves fading trails.
  FormsBench claw("claw");
  for (int i = 0; i < 56; ++i) claw.update();
  EXPECT_EQ(claw.sound.count(CueName::claw), 2);
  EXPECT_EQ(claw.sound.count(CueName::claw_heavy), 1);
  ASSERT_FALSE(claw.forms().traces.empty());
  EXPECT_LE(claw.forms().traces.size(), Forms::TRAIL_LIMIT);
  for (const Trail& t : claw.forms().traces) EXPECT_LE(t.life, 0.16);

  // The wheel's 0.9 s are exactly 54 steps: held on, it spins again in the update in which it ends.
  FormsBench wheel("wheel");
  for (int i = 0; i < 55; ++i) wheel.update();
  EXPECT_EQ(wheel.forms().action_serial, 2);
  EXPECT_DOUBLE_EQ(wheel.forms().age, 0.0);
}

// No step begins within 0.9 s of the last one's start: the claw starts over at step 1, the whip unmirrored.
TEST(FormsCombo, APauseResetsTheChain) {
  FormsBench bench("claw");
  for (int i = 0; i < 17; ++i) bench.update();
  EXPECT_EQ(bench.forms().combo, 2);
  for (int i = 0; i < 60; ++i) bench.update(false);
  bench.update();
  EXPECT_EQ(bench.forms().combo, 1);

  FormsBench whip("whip");
  for (int i = 0; i < 40; ++i) whip.update();
  EXPECT_EQ(whip.forms().combo, 2);
  for (int i = 0; i < 60; ++i) whip.update(false);
  whip.update();
  EXPECT_EQ(whip.forms().combo, 1);
}

// A step whose target is gone when its window opens is dropped, at once ready again, and the claw tries the same
// step next time; the wheel spins toward (1, 0) with nothing to cut.
TEST(FormsCombo, ALostTargetIsTriedAgainAndTheWheelSpinsAlone) {
  FormsBench bench("claw");
  for (int i = 0; i < 17; ++i) bench.update();
  ASSERT_EQ(bench.forms().combo, 2);
  bench.run.enemies->retire(bench.target);
  bench.update();
  bench.update();
  bench.update();
  EXPECT_EQ(bench.forms().action, FormAction::none) << "abandoned at its window";
  EXPECT_DOUBLE_EQ(bench.forms().recovery, 0.0);
  bench.place(bench.run.player_pos + Vec2{40.0, 0.0});
  bench.update();
  EXPECT_EQ(bench.forms().combo, 2) << "the same step again";

  FormsBench wheel("wheel");
  wheel.run.enemies->retire(wheel.target);
  wheel.update();
  EXPECT_EQ(wheel.forms().action, FormAction::attack);
  EXPECT_EQ(wheel.forms().direction, (Vec2{1.0, 0.0}));
}

// The claw's third step sends its rift as the swing ends, sparing what the swing hit; the arrow leaves once, its
// first flight shortened by the time past the release; the wheel's return cut hits again in each of its two
// phases at rank 4, within the step's budget.
TEST(FormsCombo, FinisherReleaseAndReturn) {
  {
    FormsBench bench("claw");
    RunStats& stats = bench.run.progress->stats;
    stats.fissure_reach = 40.0;
    stats.fissure_power = 0.5;
    stats.fissure_rank = 1;
    for (int i = 0; i < 33; ++i) bench.update();
    ASSERT_EQ(bench.forms().combo, 2);
    EXPECT_TRUE(bench.run.manifestations->waves.empty()) << "the first steps send no rift";
    bench.update();  // step 3 begins
    ASSERT_EQ(bench.forms().combo, 3);
    for (int i = 0; i < 14; ++i) bench.update();
    EXPECT_TRUE(bench.run.manifestations->waves.empty()) << "not before the window closes (0.24 s)";
    bench.update();
    ASSERT_EQ(bench.run.manifestations->waves.size(), 1U);
    const Wave& rift = bench.run.manifestations->waves[0];
    EXPECT_EQ(rift.kind, WaveKind::rift);
    EXPECT_EQ(rift.hits, std::vector<int>{bench.target->id}) << "the swing's own target is spared";
    EXPECT_DOUBLE_EQ(rift.damage, 18.0 * 0.5);
  }
  {
    FormsBench bench("arrow");
    bench.update(true, 0.1);  // begins
    bench.update(true, 0.1);  // jumps past 0.08 s
    ASSERT_EQ(bench.run.manifestations->bolts.size(), 1U);
    EXPECT_NEAR(bench.run.manifestations->bolts[0].first_step, 0.02, 1e-12);
    for (int i = 0; i < 5; ++i) bench.update(true, 0.1);
    EXPECT_EQ(bench.run.manifestations->bursts.size() + bench.run.manifestations->bolts.size(), 1U)
        << "fired exactly once";
  }
  {
    FormsBench bench("wheel");
    RunStats& stats = bench.run.progress->stats;
    stats.wheel_return = 0.5;
    stats.wheel_return_rank = 4;
    const double before = bench.target->hp;
    for (int i = 0; i < 54; ++i) bench.update();
    const auto echoes = std::count_if(bench.run.combat->effects.begin(), bench.run.combat->effects.end(),
                                      [](const Effect& e) { return e.kind == EffectKind::wheel_echo; });
    EXPECT_EQ(echoes, 1) << "one echo as the second phase begins";
    EXPECT_EQ(bench.forms().return_phase, 2);
    EXPECT_NEAR(before - bench.target->hp, 22.0 + 2 * 22.0 * 0.5 * 0.5, 1e-9)
        << "the spin once, each return phase once at half the share";
  }
}

// The wheel's smoothed walking heading, step after step, is the wrapped sum of the wrapped turn toward where the
// traveler walks: headings that swing across the half turn, stand on it, and turn by exactly zero.
TEST(FormsWheel, TheWalkingHeadingFollowsTheWrappedTurn) {
  FormsBench bench("wheel");
  const double pi = std::numbers::pi;
  const double share = 1.0 - std::exp(-kStep / 0.15);
  double axis = bench.forms().wheel_axis;
  bench.run.moving = true;
  for (const double heading : {3.1, -3.1, pi, pi, -pi, 0.5, -0.0, 0.0, 3.14159, -2.0, 2.0, 3.0, -3.0, 1.0e-300}) {
    bench.run.move_facing = Vec2::from_angle(heading);
    axis = wrap_angle(axis + wrap_angle(bench.run.move_facing.angle() - axis) * share);
    bench.update(false);
    EXPECT_EQ(std::bit_cast<uint64_t>(bench.forms().wheel_axis), std::bit_cast<uint64_t>(axis)) << heading;
  }
  // Headings equal as numbers but not bit for bit: straight back on either side of the half turn, and straight
  // ahead from below and above, each taken again at once.
  for (const Vec2 facing : {Vec2{-1.0, 0.0}, Vec2{-1.0, -0.0}, Vec2{-1.0, -0.0}, Vec2{-1.0, 0.0}, Vec2{0.0, 0.0},
                            Vec2{-0.0, -0.0}, Vec2{-0.0, 0.0}}) {
    bench.run.move_facing = facing;
    axis = wrap_angle(axis + wrap_angle(facing.angle() - axis) * share);
    bench.update(false);
    EXPECT_EQ(std::bit_cast<uint64_t>(bench.forms().wheel_axis), std::bit_cast<uint64_t>(axis))
        << facing.x << ", " << facing.y;
  }
}
