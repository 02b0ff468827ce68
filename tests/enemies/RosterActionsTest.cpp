#include <gtest/gtest.h>

#include <map>
#include <set>

#include "enemies/Roster.h"

namespace {

bool within(double v, double lo, double hi) {
  return v >= lo && v <= hi;
}

}  // namespace

// Walks every attack template: kinds and the keys each kind carries, the stated bounds, exclusive marking and
// recovery, combos that resolve, and every template used by some row.
TEST(RosterActions, EveryTemplateIsWellFormed) {
  const auto keys = Roster::action_keys();
  ASSERT_EQ(keys.size(), 67U);
  std::set<std::string> used;
  for (const EnemySpec& row : Roster::specs()) used.insert(row.roster_actions.begin(), row.roster_actions.end());

  std::set<std::string> seen;
  std::set<std::string> combos;
  std::map<ActionKind, int> kinds;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(seen.insert(key).second) << "duplicate key";
    const auto found = Roster::action(key);
    ASSERT_TRUE(found.has_value());
    const EnemyAction& a = *found;
    kinds[a.kind] += 1;
    EXPECT_FALSE(a.source.empty());
    EXPECT_TRUE(within(a.windup, 0.65, 1.3)) << a.windup;
    EXPECT_TRUE(within(a.active, 0.23, 3.0)) << a.active;
    EXPECT_TRUE(within(a.cooldown, 2.8, 6.5)) << a.cooldown;
    EXPECT_TRUE(within(a.damage_scale, 0.0, 1.1)) << a.damage_scale;
    if (a.trigger_range != 270.0) {
      EXPECT_TRUE(within(a.trigger_range, 75.0, 235.0)) << a.trigger_range;
    }
    if (a.reach) {
      EXPECT_TRUE(within(*a.reach, 28.0, 210.0)) << *a.reach;
    }
    if (a.recovery) {
      EXPECT_TRUE(within(*a.recovery, 0.35, 1.6)) << *a.recovery;
    }

    const bool exclusive_key = key.rfind("x_", 0) == 0;
    EXPECT_EQ(a.exclusive, exclusive_key) << "exactly the x_ templates are exclusive";
    EXPECT_EQ(a.recovery.has_value(), exclusive_key || key.rfind("r3_", 0) == 0)
        << "the x_ and r3_ templates carry a recovery, the others do not";
    if (!a.combo.empty()) {
      EXPECT_TRUE(a.exclusive);
      EXPECT_TRUE(Roster::action("x_" + std::string(a.combo)).has_value()) << a.combo;
      combos.insert("x_" + std::string(a.combo));
    }

    const bool bolts = a.kind == ActionKind::projectile || a.kind == ActionKind::ring;
    if (bolts) {
      EXPECT_EQ(a.active, 0.3);
      EXPECT_TRUE(within(a.speed, 78.0, 150.0)) << a.speed;
      EXPECT_GE(a.count, 1);
      EXPECT_EQ(a.radius, 0.0);
      EXPECT_TRUE(within(a.repeats, 1, 3));
    } else {
      EXPECT_EQ(a.count, 0);
      EXPECT_EQ(a.spacing, 0.0);
    }
    if (a.kind == ActionKind::ring) {
      EXPECT_GT(a.gap, 0.0);
    }
    if (a.kind == ActionKind::dash) {
      EXPECT_TRUE(within(a.speed, 70.0, 200.0)) << a.speed;
      EXPECT_EQ(a.radius, 0.0);
      ASSERT_TRUE(a.reach.has_value());
      EXPECT_NEAR(*a.reach, a.speed * a.active, 1e-9) << "a dash's reach is its speed times its active time";
    } else if (!bolts) {
      EXPECT_EQ(a.speed, 0.0);
    }
    if (a.kind == ActionKind::area || a.kind == ActionKind::hop) {
      EXPECT_TRUE(within(a.radius, 10.0, 76.0));
    }
    if (a.kind == ActionKind::hop) {
      EXPECT_TRUE(a.reach.has_value());
    }
    if (a.kind == ActionKind::guard) {
      EXPECT_GT(a.arc, 0.0);
      EXPECT_TRUE(within(a.reduction, 0.0, 1.0));
      EXPECT_GT(a.broken_time, 0.0);
    }
    if (a.pattern != AreaPattern::single) {
      EXPECT_EQ(a.kind, ActionKind::area);
    }
    if (a.sequence > 0.0) {
      // A sequenced area lives until its last point has hurt for 0.18 s, and no longer than that needs.
      EXPECT_GE(a.active + 1e-9, a.sequence + 0.18);
    }
  }
  for (const std::string& key : keys) {
    EXPECT_TRUE(used.count(key) || combos.count(key)) << key << " is used by no row and no combo";
  }
  const std::map<ActionKind, int> counts = {{ActionKind::area, 39}, {ActionKind::dash, 13}, {ActionKind::projectile, 8},
                                            {ActionKind::ring, 2},  {ActionKind::guard, 2}, {ActionKind::hop, 2},
                                            {ActionKind::rouse, 1}};
  EXPECT_EQ(kinds, counts);
}

TEST(RosterActions, AbsentKeysReadAsTheirDefaults) {
  // wax_trail carries neither recovery, trigger range nor reach.
  const EnemyAction wax = *Roster::action("wax_trail");
  EXPECT_EQ(wax.recovery_time(), 0.6);
  EXPECT_EQ(wax.trigger_range, 270.0) << "committed from 270 px";
  EXPECT_EQ(wax.reach_length(), 0.0);
  EXPECT_EQ(Roster::action("x_hop")->recovery_time(), 1.0);
  EXPECT_EQ(Roster::action("r3_root_lancer")->recovery_time(), 1.1);

  EnemyAction a;
  const std::pair<AreaPattern, double> defaults[] = {
      {AreaPattern::line, 112.0},     {AreaPattern::sweep, 112.0},         {AreaPattern::pinch, 43.0},
      {AreaPattern::crossline, 50.0}, {AreaPattern::alternate_arcs, 65.0}, {AreaPattern::grid, 0.0}};
  for (const auto& [pattern, reach] : defaults) {
    a.pattern = pattern;
    EXPECT_EQ(a.reach_length(), reach) << EnemyAction::pattern_text(pattern);
  }
  a.reach = 30.0;
  EXPECT_EQ(a.reach_length(), 30.0);
  a.exclusive = true;
  EXPECT_EQ(a.recovery_time(), 1.0);

  EXPECT_EQ(EnemyAction::kind_text(ActionKind::projectile), "projectile");
  EXPECT_EQ(EnemyAction::pattern_text(AreaPattern::tangent_points), "tangent_points");
  EXPECT_EQ(EnemyAction::pattern_text(AreaPattern::single), "");
  EXPECT_FALSE(Roster::action("x_nothing").has_value());
}
