/*
 * Pins the growth rules of a run with googletest: experience and levels, upgrade ranks and the
 * statistics computed from them, unlock conditions, and the text form of figures. Many checks go
 * through model(), which writes level and ranks straight into public fields and then calls
 * rebuild(), the step that turns those inputs into the stats record. Checks of unlocked() and
 * sync_routes() edit the object in place without rebuild(), since those results follow ranks,
 * level and routes directly. Revision 1 is checked beside revision 2 so that a change meant for
 * one rule set shows up if it leaks into the other.
 */
#include "growth/Progression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

// A model progression at a level with some upgrade ranks set directly, as previews and resumes make them.
Progression model(int form, std::map<std::string, int> taken, int level = 1, int revision = 2,
                  std::map<std::string, int> meta = {}, std::map<std::string, int> training = {}) {
  // The constructor takes meta before form, the reverse of this helper's own order. All three
  // routes are passed, so no check built on the helper fails merely because a route is locked.
  Progression p(meta, form, training, {"predator", "corrosion", "servant"}, revision);
  // Setting the level directly bypasses gain(), so no experience is spent and no pending choices
  // are added.
  p.level = level;
  for (const auto& [id, rank] : taken) p.ranks[id] = rank;
  // Level and ranks were written after construction, so without this call the stats would still
  // describe a level 1 object with no upgrades.
  p.rebuild();
  return p;
}

}  // namespace

TEST(Progression, NewObjectStartsAtLevelOneWithNothingOwned) {
  const Progression p;
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.revision, 2);
  EXPECT_EQ(p.rerolls, 2);
  EXPECT_DOUBLE_EQ(p.stats.power, 1.0);
  EXPECT_DOUBLE_EQ(p.stats.max_hp, 100.0);
  EXPECT_DOUBLE_EQ(p.stats.cooldown, 4.0);
  EXPECT_DOUBLE_EQ(p.stats.energy_gain, 5.0);
  EXPECT_DOUBLE_EQ(p.stats.capture_reach, 128.0);
  EXPECT_DOUBLE_EQ(p.stats.remnant_reach, 180.0);
  EXPECT_EQ(p.stats.capture_targets, 6);
  EXPECT_EQ(p.xp_needed(), 280.0);
  EXPECT_EQ(p.stats.growth_revision, 2);
  // body_scale is optional; the fallback of 0.0 makes an unset value fail the check instead of
  // being read as the neutral scale.
  EXPECT_DOUBLE_EQ(p.stats.body_scale.value_or(0.0), 1.0);
  // A new object already holds an entry for its upgrades and meta rows, so the sizes match the
  // tables even though nothing is owned.
  EXPECT_EQ(p.ranks.size(), Progression::UPGRADES.size());
  EXPECT_EQ(p.stats.build_ranks.size(), Builds::EXTRA_IDS.size());
  EXPECT_EQ(p.meta.size(), Progression::META_LIMITS.size());
  EXPECT_EQ(p.training, (std::map<std::string, int>{{"edge", 0}, {"skill", 0}}));
  EXPECT_EQ(p.unlocked_routes, (std::vector<std::string>{"predator", "corrosion", "servant"}));
}

// Out-of-range input is pulled to the nearest limit rather than rejected: power 15 becomes 10,
// vitality -3 becomes 0, form 9 becomes 3 and revision 5 becomes 2. Known keys that are not given,
// such as agility, appear as 0, while unknown keys such as haste and x are dropped.
TEST(Progression, ConstructionClampsEveryInput) {
  const Progression p({{"power", 15}, {"vitality", -3}, {"haste", 4}}, 9, {{"edge", 12}, {"skill", -1}, {"x", 3}},
                      {"servant", "nowhere"}, 5);
  EXPECT_EQ(p.revision, 2);
  EXPECT_EQ(p.weapon, 3);
  EXPECT_EQ(p.meta.at("power"), 10);
  EXPECT_EQ(p.meta.at("vitality"), 0);
  EXPECT_EQ(p.meta.at("agility"), 0);
  EXPECT_EQ(p.meta.count("haste"), 0U);
  EXPECT_EQ(p.training, (std::map<std::string, int>{{"edge", 10}, {"skill", 0}}));
  // The routes are kept as given; only `sync_routes` filters.
  EXPECT_EQ(p.unlocked_routes, (std::vector<std::string>{"servant", "nowhere"}));
  EXPECT_EQ(Progression({}, -2, {}, {}, 0).revision, 1);
  EXPECT_EQ(Progression({}, -2, {}, {}, 0).weapon, 0);
}

TEST(Progression, ExperienceCurveByBalanceRevision) {
  // Cost of going from level n to n + 1, with level 1 at index 0. The ten entries add up to 5437,
  // the total needed to reach level 11, which the gain test relies on as well.
  const double current[] = {280, 315, 361, 415, 477, 548, 626, 711, 803, 901};
  double to_eleven = 0.0;
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(Progression::experience_needed(level), current[level - 1]) << level;
    to_eleven += Progression::experience_needed(level);
  }
  EXPECT_EQ(to_eleven, 5437.0);
  EXPECT_EQ(Progression::experience_needed(15), 1490.0);
  EXPECT_EQ(Progression::experience_needed(20), 2234.0);
  EXPECT_EQ(Progression::experience_needed(25), 3128.0);
  // Levels below 1 cost the same as level 1.
  EXPECT_EQ(Progression::experience_needed(0), 280.0);
  // The second argument picks an experience curve, and its numbering is separate from the object's
  // revision, which is capped at 2: curve 2 is already an old one here, giving 312 at level 3
  // where the default gives 361. Curve 0 falls back to curve 1, 188 in both cases.
  EXPECT_EQ(Progression::experience_needed(3, 2), 200.0 + 100.0 + 12.0);
  EXPECT_EQ(Progression::experience_needed(3, 1), 100.0 + 80.0 + 8.0);
  EXPECT_EQ(Progression::experience_needed(3, 0), 188.0);
}

TEST(Progression, GainRaisesLevelsAndLeavesChoices) {
  Progression one;
  EXPECT_EQ(one.gain(280), 1);
  EXPECT_EQ(one.level, 2);
  EXPECT_EQ(one.pending_choices, 1);
  EXPECT_EQ(one.xp, 0.0);
  // One level adds 1 to max_hp and 0.015 to power. The checks read stats with no rebuild() in
  // between, so gain() has to refresh them itself when the level changes.
  EXPECT_DOUBLE_EQ(one.stats.max_hp, 101.0);
  EXPECT_DOUBLE_EQ(one.stats.power, 1.015);

  Progression two;
  // One call can cross several levels: 700 pays 280 and then 315, leaving 105 towards the 361 of
  // level 3. Each level crossed leaves one pending choice, and total_value keeps the whole 700
  // because it is not reduced by level costs.
  EXPECT_EQ(two.gain(700), 2);
  EXPECT_EQ(two.level, 3);
  EXPECT_EQ(two.xp, 105.0);
  EXPECT_EQ(two.total_value, 700);
  EXPECT_EQ(two.gain(100), 0);
  EXPECT_EQ(two.xp, 205.0);
  EXPECT_EQ(two.total_value, 800);
  EXPECT_EQ(two.pending_choices, 2);

  // Zero and negative amounts change nothing, so experience and the running total cannot be
  // lowered through gain().
  Progression none;
  EXPECT_EQ(none.gain(0), 0);
  EXPECT_EQ(none.gain(-50), 0);
  EXPECT_EQ(none.xp, 0.0);
  EXPECT_EQ(none.total_value, 0);

  Progression full;
  // Only 5 is left below the int maximum, so adding 10 must stop at the limit; plain int addition
  // would overflow, which is undefined behaviour.
  full.total_value = std::numeric_limits<int>::max() - 5;
  full.gain(10);
  EXPECT_EQ(full.total_value, std::numeric_limits<int>::max());

  Progression far;
  // Exactly the sum of the first ten costs, so the object lands on level 11 with nothing left
  // over. Level 11 lies in hero stage 1, which runs from level 6 to 15.
  EXPECT_EQ(far.gain(5437), 10);
  EXPECT_EQ(far.level, 11);
  EXPECT_EQ(far.xp, 0.0);
  EXPECT_EQ(far.stats.hero_stage, 1);
}

// A resumed run keeps the same fraction of its level when the curve changed.
TEST(Progression, CarriedExperienceKeepsTheFractionOfTheLevel) {
  struct Case {
    double xp;
    int level;
    int revision;
    double carried;
  };
  // The stored amount is divided by the old need and multiplied by the current one: 156 of 312 is
  // half, and half of 361 is 180.5. The fraction is held between 0 and 0.999999, so 400 of 292
  // stays just short of a level and -20 becomes 0.
  const Case cases[] = {
      {146.0, 5, 1, 0.5 * 477.0},                                   // old need 292
      {0.0, 5, 1, 0.0},           {400.0, 5, 1, 0.999999 * 477.0},  // never a whole level
      {-20.0, 5, 1, 0.0},         {156.0, 3, 2, 0.5 * 361.0},       // old need 312
      {123.0, 3, 3, 123.0},                                         // current curve: unchanged
      {123.0, 3, 4, 123.0},
  };
  // NaN fails every ordered comparison, so range limits alone may let it through; the result has
  // to be a plain 0.
  EXPECT_EQ(Progression::carried_experience(std::nan(""), 4, 1), 0.0);
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Progression::carried_experience(c.xp, c.level, c.revision), c.carried)
        << c.xp << " at " << c.level << " rev " << c.revision;
  }
}

// Each upgrade feeds the statistic the table names, on its own weapon.
TEST(Progression, UpgradesFeedTheirStatistics) {
  struct Case {
    int form;
    const char* id;
    int rank;
    // Reading through a function that returns double lets real-valued statistics, integer ranks
    // and flags share one table.
    std::function<double(const RunStats&)> read;
    double value;
  };
  // Values are totals at the given rank, not steps per rank, and include the base: mend 2 gives
  // 100 + 30 and hunger 2 gives 4.0 - 0.8. The helper's defaults of level 1, no meta and no
  // training keep other bonuses out. Some upgrades change behaviour at a particular rank, such as
  // entangle, whose snare_bind is still 0 at rank 3 and becomes 1 at rank 4.
  const Case cases[] = {
      {0, "rend", 2, [](const RunStats& s) { return s.claw_power; }, 1.28},
      {0, "rend", 3, [](const RunStats& s) { return s.claw_rank; }, 3},
      {0, "long_claw", 3, [](const RunStats& s) { return s.claw_reach; }, 24},
      {0, "long_claw", 3, [](const RunStats& s) { return s.claw_targets; }, 3},
      {0, "fissure", 2, [](const RunStats& s) { return s.fissure_reach; }, 52},
      {0, "fissure", 2, [](const RunStats& s) { return s.fissure_power; }, 0.5},
      {0, "fissure", 2, [](const RunStats& s) { return s.fissure_rank; }, 2},
      {0, "aftershock", 4, [](const RunStats& s) { return s.skill_repeat; }, 0.9},
      {0, "aftershock", 4, [](const RunStats& s) { return s.repeat_rank; }, 4},
      {1, "wide_whip", 2, [](const RunStats& s) { return s.whip_reach; }, 16},
      {1, "wide_whip", 2, [](const RunStats& s) { return s.whip_arc; }, 20},
      {1, "swift_whip", 4, [](const RunStats& s) { return s.whip_period; }, 0.72},
      {1, "entangle", 3, [](const RunStats& s) { return s.entangle; }, 0.3},
      {1, "entangle", 3, [](const RunStats& s) { return s.snare_bind; }, 0},
      {1, "entangle", 4, [](const RunStats& s) { return s.snare_bind; }, 1},
      {1, "return_blade", 1, [](const RunStats& s) { return s.skill_repeat; }, 0.4},
      {1, "return_blade", 1, [](const RunStats& s) { return s.repeat_rank; }, 1},
      {2, "arrow_power", 1, [](const RunStats& s) { return s.arrow_power; }, 1.15},
      {2, "arrow_power", 1, [](const RunStats& s) { return s.arrow_power_rank; }, 1},
      {2, "pierce", 3, [](const RunStats& s) { return s.arrow_targets; }, 3},
      {2, "split", 4, [](const RunStats& s) { return s.split; }, 4},
      {2, "detonate", 2, [](const RunStats& s) { return s.detonate; }, 2},
      {2, "detonate", 2, [](const RunStats& s) { return s.skill_repeat; }, 0},
      {3, "wheel_power", 4, [](const RunStats& s) { return s.wheel_power; }, 1.45},
      {3, "orbit", 2, [](const RunStats& s) { return s.wheel_reach; }, 16},
      {3, "reaping", 3, [](const RunStats& s) { return s.wheel_return; }, 0.75},
      {3, "reaping", 3, [](const RunStats& s) { return s.wheel_return_rank; }, 3},
      {3, "linger", 3, [](const RunStats& s) { return s.field_duration; }, 3},
      {3, "linger", 4, [](const RunStats& s) { return s.field_final_burst; }, 1},
      {0, "power", 2, [](const RunStats& s) { return s.power; }, 1.22},
      {1, "mend", 2, [](const RunStats& s) { return s.max_hp; }, 130},
      {2, "hunger", 2, [](const RunStats& s) { return s.cooldown; }, 3.2},
      {3, "renew", 3, [](const RunStats& s) { return s.heal_bonus; }, 6},
      {0, "energy", 4, [](const RunStats& s) { return s.energy_gain; }, 7},
      {1, "soul_reach", 2, [](const RunStats& s) { return s.capture_reach; }, 152},
      {1, "soul_reach", 2, [](const RunStats& s) { return s.remnant_reach; }, 220},
      {2, "devour_mark", 3, [](const RunStats& s) { return s.normal_threshold; }, 0.59},
      {2, "devour_mark", 3, [](const RunStats& s) { return s.elite_threshold; }, 0.26},
      {2, "devour_mark", 3, [](const RunStats& s) { return s.capture_targets; }, 7},
      // Another weapon's upgrade counts as 0.
      {1, "rend", 4, [](const RunStats& s) { return s.claw_power; }, 1.0},
      {0, "reaping", 4, [](const RunStats& s) { return s.wheel_return; }, 0.0},
      {3, "aftershock", 4, [](const RunStats& s) { return s.repeat_rank; }, 0},
  };
  for (const auto& c : cases) {
    const Progression p = model(c.form, {{c.id, c.rank}});
    // A small tolerance absorbs rounding in summed decimals such as 1.28. The message names the
    // row, since a failure in the loop would otherwise show only the numbers.
    EXPECT_NEAR(c.read(p.stats), c.value, 1e-12) << c.id << " rank " << c.rank << " on form " << c.form;
  }
}

TEST(Progression, CooldownStopsAtTwoSeconds) {
  const Progression floor = model(0, {{"hunger", 4}}, 1, 2, {{"appetite", 10}});
  EXPECT_DOUBLE_EQ(floor.stats.cooldown, 2.0);
  // Larger ranks in both sources still give 2.0, so the cooldown cannot reach zero or go negative
  // however much is stacked.
  const Progression beyond = model(0, {{"hunger", 9}}, 1, 2, {{"appetite", 40}});
  EXPECT_DOUBLE_EQ(beyond.stats.cooldown, 2.0);
}

// Training adds to the bonuses inside power instead of multiplying them.
TEST(Progression, TrainingAddsToPower) {
  const std::map<std::string, int> full{{"edge", 10}, {"skill", 10}};
  const Progression claw = model(0, {{"power", 2}}, 5, 2, {{"power", 3}}, full);
  // Four levels above the first, three meta ranks and power rank 2 give 1 + 0.06 + 0.06 + 0.22 =
  // 1.34.
  const double P = claw.stats.power;
  EXPECT_DOUBLE_EQ(P, 1.0 + 4 * 0.015 + 3 * 0.02 + 0.22);
  // The stored factor is (P + 0.3) / P, about 1.224, so multiplying it by power yields 1.64. A
  // plain factor of 1.3 would give 1.742 and make training worth more as power grows.
  EXPECT_DOUBLE_EQ(claw.stats.finisher_power * P, P + 0.3);
  EXPECT_DOUBLE_EQ(claw.stats.claw_first_power * P, P + 0.1);
  EXPECT_DOUBLE_EQ(claw.stats.skill_power * P, P + 0.2);
  EXPECT_EQ(claw.stats.bind_bonus, 0.0);
  EXPECT_EQ(claw.stats.edge_node, 3);
  EXPECT_EQ(claw.stats.skill_node, 3);

  const Progression whip = model(1, {}, 1, 2, {}, full);
  // Power is 1 here, so the inner and outer factors together must come to 1 + 0.2. The two are
  // multiplied at the inner zone, so changing either one alone shifts this total.
  EXPECT_DOUBLE_EQ(whip.stats.whip_inner_power * whip.stats.outer_power, 1.2);
  EXPECT_DOUBLE_EQ(whip.stats.bind_bonus, 0.2);
  EXPECT_EQ(whip.stats.finisher_power, 1.0);
  // Under revision 1 the same training gives a single outer factor of 1.15 and leaves the inner
  // one neutral.
  const Progression old_whip = model(1, {}, 1, 1, {}, full);
  EXPECT_DOUBLE_EQ(old_whip.stats.outer_power, 1.15);
  EXPECT_EQ(old_whip.stats.whip_inner_power, 1.0);

  const Progression arrow = model(2, {{"arrow_power", 2}}, 1, 2, {}, {{"edge", 5}});
  // The training factor multiplies the factor from the upgrade's own rank: 1.28 * 1.1 is 1.408,
  // not the 1.38 a sum would give. Training belongs to the current weapon, so wheel_power stays at
  // 1.0.
  EXPECT_DOUBLE_EQ(arrow.stats.arrow_power, 1.28 * 1.1);
  EXPECT_EQ(arrow.stats.wheel_power, 1.0);
  EXPECT_EQ(arrow.stats.edge_node, 1);
}

TEST(Progression, MovementSpeedAndItsCap) {
  const Progression p = model(0, {{"fleet", 4}}, 1, 2, {{"agility", 10}});
  const MovementSnapshot still = p.movement_snapshot();
  // The base speed is 110, and agility 10 with fleet 4 adds 22 percent under revision 2. The same
  // ranks add 16 percent under revision 1.
  EXPECT_DOUBLE_EQ(still.permanent, 134.2);
  EXPECT_DOUBLE_EQ(still.final, 134.2);
  const MovementSnapshot fast = p.movement_snapshot(1.2);
  // The temporary factor applies to the permanent speed, 134.2 * 1.2 = 161.04, and the cap of 154
  // cuts only the final value. The uncapped figure stays in the snapshot for callers that need to
  // show it.
  EXPECT_DOUBLE_EQ(fast.uncapped, 161.04);
  EXPECT_DOUBLE_EQ(fast.cap, 154.0);
  EXPECT_DOUBLE_EQ(fast.final, 154.0);
  EXPECT_DOUBLE_EQ(fast.predator, 1.2);
  const MovementSnapshot boots = p.movement_snapshot(1.0, 1.1);
  EXPECT_DOUBLE_EQ(boots.temporary, 1.1);
  EXPECT_DOUBLE_EQ(boots.boots, 1.1);
  const Progression old = model(0, {{"fleet", 4}}, 1, 1, {{"agility", 10}});
  EXPECT_DOUBLE_EQ(old.movement_snapshot().permanent, 110.0 * 1.16);
}

// Revision 1 is the older rule set: smaller permanent effects, no advanced upgrades, no training nodes.
TEST(Progression, RevisionOneRulesApart) {
  const std::map<std::string, int> meta{{"vitality", 5}, {"reach", 5}, {"reserve", 10}, {"power", 2}};
  // The rank of claw_fan is stored under both revisions; the revision decides whether it counts,
  // so the same saved ranks can be read by either rule set.
  const std::map<std::string, int> taken{{"power", 3}, {"rend", 3}, {"claw_fan", 1}, {"long_claw", 2}};
  const Progression old = model(0, taken, 1, 1, meta, {{"edge", 10}, {"skill", 6}});
  const Progression now = model(0, taken, 1, 2, meta, {{"edge", 10}, {"skill", 6}});
  EXPECT_DOUBLE_EQ(old.stats.max_hp, 115.0);
  EXPECT_DOUBLE_EQ(now.stats.max_hp, 120.0);
  EXPECT_DOUBLE_EQ(old.stats.capture_reach, 138.0);
  EXPECT_DOUBLE_EQ(now.stats.capture_reach, 143.0);
  EXPECT_DOUBLE_EQ(old.stats.remnant_reach, 200.0);
  EXPECT_DOUBLE_EQ(now.stats.remnant_reach, 205.0);
  EXPECT_DOUBLE_EQ(old.stats.energy_gain, 5.0);
  EXPECT_DOUBLE_EQ(now.stats.energy_gain, 6.0);
  // Meta power gives 0.04 under both revisions, but the ranks taken during a run weigh more in
  // revision 1: 0.36 against 0.3 here, and 1.45 against 1.38 for claw_power. Not every old figure
  // is the smaller one.
  EXPECT_DOUBLE_EQ(old.stats.power, 1.0 + 0.04 + 0.36);
  EXPECT_DOUBLE_EQ(now.stats.power, 1.0 + 0.04 + 0.3);
  EXPECT_DOUBLE_EQ(old.stats.claw_power, 1.45);
  EXPECT_DOUBLE_EQ(now.stats.claw_power, 1.38);
  EXPECT_EQ(old.effective_rank("claw_fan"), 0);
  // A held rank counts at level 1 although unlocked() asks for level 6, because effective_rank()
  // does not check the unlock requirements again.
  EXPECT_EQ(now.effective_rank("claw_fan"), 1);
  EXPECT_EQ(old.stats.build_ranks.at("claw_fan"), 0);
  EXPECT_EQ(now.stats.build_ranks.at("claw_fan"), 1);
  EXPECT_EQ(old.stats.edge_node, 0);
  EXPECT_EQ(old.stats.skill_node, 0);
  EXPECT_EQ(now.stats.skill_node, 2);
  EXPECT_EQ(old.stats.growth_revision, 1);
  EXPECT_FALSE(old.owns_upgrade("claw_fan"));
  EXPECT_FALSE(old.unlocked("claw_fan"));
}

TEST(Progression, EffectiveRanksClampAndBelongToTheWeapon) {
  // Stored ranks may exceed the limits or name foreign and unknown upgrades; they are kept as
  // written and corrected on reading. Orbit 9 counts as 4, so wheel_reach is 4 * 8 = 32.
  const Progression p = model(3, {{"orbit", 9}, {"bloodthirst", 8}, {"rend", 3}, {"wheel_return", 2}, {"x", 2}});
  EXPECT_EQ(p.effective_rank("orbit"), 4);
  EXPECT_DOUBLE_EQ(p.stats.wheel_reach, 32.0);
  EXPECT_EQ(p.effective_rank("bloodthirst"), 6);
  EXPECT_EQ(p.effective_rank("rend"), 0);
  EXPECT_EQ(p.effective_rank("wheel_return"), 1);
  EXPECT_EQ(p.effective_rank("x"), 0);
  EXPECT_EQ(p.effective_rank("mix_claw_predator"), 0);
  // An unknown id still has a maximum of 4, so max_rank() cannot serve as a test of whether an
  // upgrade exists; effective_rank() gives 0 for it.
  EXPECT_EQ(Progression::max_rank("x"), 4);
  EXPECT_EQ(Progression::max_rank("bloodthirst"), 6);
  EXPECT_EQ(Progression::max_rank("claw_fan"), 1);
  EXPECT_EQ(Progression::max_rank("rend"), 4);
  // A bridge between two routes is open to any weapon, while one that names a weapon belongs to
  // that weapon alone.
  EXPECT_TRUE(p.owns_upgrade("mix_predator_servant"));
  EXPECT_FALSE(p.owns_upgrade("mix_claw_servant"));
}

// The augment `wheel_return` and the statistic `wheel_return` are different things.
TEST(Progression, WheelReturnStatisticAndAugmentApart) {
  const Progression p = model(3, {{"reaping", 2}, {"wheel_return", 1}});
  // Reaping 2 sets this to 0.6, and the augment of the same name leaves it alone; the augment's
  // rank is found only in build_ranks.
  EXPECT_DOUBLE_EQ(p.stats.wheel_return, 0.6);
  EXPECT_EQ(p.stats.build_ranks.at("wheel_return"), 1);
}

TEST(Progression, WeaponGrowthFromBasicRanks) {
  // Only the weapon's own base rows count: 4 + 4 + 2 = 10. The shared power row, the whip row, the
  // augment and the route core are present to prove that they add nothing.
  const Progression claw = model(0, {{"rend", 4},
                                     {"long_claw", 4},
                                     {"fissure", 2},
                                     {"power", 4},
                                     {"wide_whip", 4},
                                     {"claw_fan", 1},
                                     {"bloodthirst", 6}});
  EXPECT_EQ(claw.weapon_total(), 10);
  EXPECT_EQ(claw.weapon_tier(), 3);
  EXPECT_EQ(claw.stats.weapon_total, 10);
  EXPECT_EQ(claw.stats.weapon_tier, 3);
  EXPECT_DOUBLE_EQ(claw.stats.body_scale.value_or(0.0), 1.25);
  EXPECT_DOUBLE_EQ(claw.stats.accent_strength, 1.0);
  const Progression most = model(1, {{"wide_whip", 4}, {"swift_whip", 4}, {"entangle", 4}, {"return_blade", 4}});
  EXPECT_EQ(most.weapon_total(), 16);
  // The first tier begins at a total of 3.
  EXPECT_EQ(model(2, {{"pierce", 2}}).weapon_tier(), 0);
  EXPECT_EQ(model(2, {{"pierce", 3}}).weapon_tier(), 1);
}

TEST(Progression, RebuildReplacesTheWholeRecord) {
  Progression p = model(0, {{"rend", 2}});
  // Planted values that no rank accounts for must vanish, which shows that rebuild() starts from a
  // fresh record instead of updating the old one in place.
  p.stats.build_ranks["stale"] = 3;
  p.stats.split = 7;
  p.ranks["rend"] = 0;
  p.rebuild();
  EXPECT_EQ(p.stats.build_ranks.count("stale"), 0U);
  EXPECT_EQ(p.stats.split, 0);
  EXPECT_EQ(p.stats.claw_power, 1.0);
}

TEST(Progression, UnlockedFollowsLevelRequirementsAndRoutes) {
  Progression p({}, 0, {}, {"predator"});
  EXPECT_TRUE(p.unlocked("rend"));
  EXPECT_TRUE(p.unlocked("mend"));
  EXPECT_FALSE(p.unlocked("wide_whip"));  // another weapon
  EXPECT_FALSE(p.unlocked("nothing"));
  EXPECT_TRUE(p.unlocked("bloodthirst"));
  EXPECT_FALSE(p.unlocked("corrosion"));  // route not unlocked
  EXPECT_FALSE(p.unlocked("feast"));      // core below 2
  // Ranks are edited without rebuild() from here on, as unlocked() reads them directly.
  p.ranks["bloodthirst"] = 1;
  EXPECT_FALSE(p.unlocked("feast"));
  p.ranks["bloodthirst"] = 2;
  EXPECT_TRUE(p.unlocked("feast"));

  // An augment: level 6 and two base rows at rank 2.
  p.ranks["long_claw"] = 2;
  p.ranks["fissure"] = 2;
  p.level = 5;
  EXPECT_FALSE(p.unlocked("claw_fan"));
  p.level = 6;
  EXPECT_TRUE(p.unlocked("claw_fan"));
  p.ranks["fissure"] = 1;
  EXPECT_FALSE(p.unlocked("claw_fan"));
  p.ranks["fissure"] = 2;

  // A weapon bridge: level 8, its base row and core at 2, its route unlocked.
  p.level = 7;
  EXPECT_FALSE(p.unlocked("mix_claw_predator"));
  p.level = 8;
  EXPECT_TRUE(p.unlocked("mix_claw_predator"));
  // The same id names both the route and its core upgrade, so this sets the core's rank without
  // opening the route.
  p.ranks["corrosion"] = 2;  // taken ranks of a locked route still leave its bridges locked
  EXPECT_FALSE(p.unlocked("mix_claw_corrosion"));
  EXPECT_FALSE(p.unlocked("mix_predator_corrosion"));
  p.sync_routes({"corrosion"});
  EXPECT_TRUE(p.unlocked("mix_claw_corrosion"));
  EXPECT_TRUE(p.unlocked("mix_predator_corrosion"));
  // Neither the servant route nor its core is present, so opening corrosion must not open this
  // bridge.
  EXPECT_FALSE(p.unlocked("mix_predator_servant"));
}

TEST(Progression, SyncRoutesAddsKnownNewRoutesOnce) {
  Progression p({}, 0, {}, {"predator"});
  p.sync_routes({"servant", "predator", "nowhere", "servant", "corrosion"});
  // Existing routes keep their place and new ones follow in the order given, with repeats and
  // unknown names skipped.
  EXPECT_EQ(p.unlocked_routes, (std::vector<std::string>{"predator", "servant", "corrosion"}));
  EXPECT_EQ(p.new_routes, (std::vector<std::string>{"servant", "corrosion"}));
  p.sync_routes({"servant"});
  // A later call that brings nothing new does not clear new_routes, so the list collects additions
  // across calls.
  EXPECT_EQ(p.new_routes.size(), 2U);
}

TEST(Progression, DamageSourcesAndPrices) {
  const Progression p = model(0, {{"power", 2}}, 5, 2, {{"power", 3}});
  const DamageSources d = p.damage_sources();
  EXPECT_DOUBLE_EQ(d.level, 0.06);
  EXPECT_DOUBLE_EQ(d.meta, 0.06);
  EXPECT_DOUBLE_EQ(d.local, 0.22);
  // The three parts are shares added to a base of 1, so they must sum to the power in stats; a
  // bonus added to power alone would break this breakdown.
  EXPECT_DOUBLE_EQ(1.0 + d.level + d.meta + d.local, p.stats.power);
  EXPECT_EQ(p.next_choice_level(), 6);
  EXPECT_EQ(Progression::meta_cost(0), 20);
  EXPECT_EQ(Progression::meta_cost(5), 400);
  EXPECT_EQ(Progression::hero_stage(5), 0);
  EXPECT_EQ(Progression::hero_stage(6), 1);
  EXPECT_EQ(Progression::hero_stage(16), 2);
  EXPECT_EQ(Progression::hero_stage(26), 3);
}

TEST(ProgressionNumber, TableOfCases) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounding comes before the unit is chosen: 9999.96 rounds to 10000.0 and so moves to the next
  // unit, and 9.996e12 rounds to a mantissa of 10.00 and is written as 1e13. The value 2.25 is
  // exact in binary, so it is a true tie, which printf would commonly round to 2.2.
  const Case cases[] = {
      // Whole numbers and one decimal with trailing zeros dropped.
      {0.0, "0"},
      {110.0, "110"},
      {114.4, "114.4"},
      {12.04, "12"},
      {0.5, "0.5"},
      {2.25, "2.3"},  // half away from zero, not printf's binary half-to-even
      {0.05, "0.1"},
      {1.000001, "1"},
      {9999.0, "9999"},
      {-7.0, "-7"},
      {-12.35, "-12.4"},
      // No negative zero.
      {-0.0, "0"},
      {-0.04, "0"},
      {-0.000001, "0"},
      // Ten thousands and hundred millions with one fixed decimal.
      {10000.0, "1.0万"},
      {12345.0, "1.2万"},
      {15000.0, "1.5万"},
      {99999.0, "10.0万"},
      {-25000.0, "-2.5万"},
      {100000000.0, "1.0亿"},
      {123456789.0, "1.2亿"},
      {-350000000.0, "-3.5亿"},
      // A figure that rounds up to the next unit is written in it.
      {9999.96, "1.0万"},
      {99999999.9, "1.0亿"},
      {-99999999.9, "-1.0亿"},
      {999999999999.9, "1e12"},
      // Mantissa and exponent from 10^12.
      {1000000000000.0, "1e12"},
      {1500000000000.0, "1.5e12"},
      {1234567890123456.0, "1.23e15"},
      {9996000000000.0, "1e13"},
      {-2.5e13, "-2.5e13"},
      {1e300, "1e300"},
      {std::numeric_limits<double>::max(), "1.8e308"},
      // Nothing non-finite is written as a number.
      {std::numeric_limits<double>::infinity(), "∞"},
      {-std::numeric_limits<double>::infinity(), "-∞"},
      {std::nan(""), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Progression::number(c.value), c.text) << c.value;
}

// Below ten thousand a figure is written as the printer writes its tenths to one decimal, trailing zero dropped:
// every whole number of tenths of either sign, and tenths that are sums of tenths (0.1 + 0.2 is not 0.3).
TEST(ProgressionNumber, TenthsReadAsThePrinterWritesThem) {
  const auto printed = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string out(text);
    // Trailing ".0" is two characters, and dropping both matches the whole-number form, so 110.0
    // reads as 110.
    if (out.ends_with(".0")) out.resize(out.size() - 2);
    return out;
  };
  // The range ends at 9999.9 on both sides, just below the switch to larger units. An integer k
  // has no negative zero, so the printer's "-0.0" does not arise here.
  for (int k = -99999; k <= 99999; ++k) {
    const double value = k / 10.0;
    // ASSERT stops at the first mismatch, since a broken rule could otherwise report nearly
    // 200,000 failures.
    ASSERT_EQ(Progression::number(value), printed(value)) << k;
  }
  EXPECT_EQ(Progression::number(0.1 + 0.2), "0.3");
  EXPECT_EQ(Progression::number(-0.05), "-0.1");
}
