// The older relic engine of runs resumed from revision-1 checkpoints: its rank formulas hook by hook, the armor's
// and the pendant's edge cases, the cinder field's three pulses, shard bursts hitting at the next step, the goal
// counters it writes straight into the profile, and its snapshot taken back from a saved (or damaged) state.

#include "growth/RelicLegacy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "combat/AttackDefinition.h"
#include "combat/ChargedSkill.h"
#include "combat/Combat.h"
#include "combat/Effect.h"
#include "combat/Group.h"
#include "enemies/Crowd.h"
#include "enemies/EnemyUnit.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicRuntime.h"
#include "profile/Checkpoint.h"
#include "run/Arena.h"
#include "run/CaptureResult.h"
#include "support/RunFixture.h"

namespace {

// The length of one update. Durations given to advance() are rounded to whole multiples of it.
constexpr double kStep = 1.0 / 60.0;

// A run started at growth revision 1 (so with the older engine), its opening monsters gone.
struct LegacyBench : RunFixture {
  // The revision decides which relic engine start() creates, so it has to be in the options
  // beforehand. The grid is rebuilt after the monsters are retired so that later target searches
  // do not work from their old places.
  explicit LegacyBench(int revision = 1) {
    RunOptions options;
    options.map_id = "courtyard";
    options.growth_revision = revision;
    run.start(5, "claw", options);
    run.enemies->retire_all();
    run.enemies->rebuild_grid();
  }
  // The cast is to a reference, so on a bench of another revision it throws std::bad_cast instead
  // of returning null. Tests that need only the shared interface go through run.relics.
  RelicLegacy& relics() { return dynamic_cast<RelicLegacy&>(*run.relics); }
  void carry(const std::string& id, int rank) { run.relics->ranks[id] = rank; }
  double lost(const EnemyUnit& u) const { return u.max_hp - u.hp; }
  Vec2 devour_point() const { return run.player_pos + Vec2{30.0, 0.0}; }
  // Elites are counted within the live ones, so one devoured elite is capture(1, 1). Remnants are
  // a separate count and can come alone. Only the relic hook is called, with no enemy actually
  // removed.
  void capture(int live, int elites = 0, int remnants = 0) {
    CaptureResult r;
    r.live = live;
    r.elites = elites;
    r.remnants = remnants;
    run.relics->on_capture(r, devour_point(), run);
  }
  // A native skill hit of a cast, as `damage_enemy` hands it to the last hook.
  void skill_hit(EnemyUnit& unit, int cast, double parent_damage = 100.0) {
    HitContext c;
    c.skill = true;
    c.serial = cast;
    c.parent_damage = parent_damage;
    run.relics->on_hit(unit, c, run);
  }
  // The run clock and the relic step only, as the tick calls it.
  void advance(double seconds) {
    // The seconds are rounded to the nearest whole step, not cut off: 0.49 s is 29.4 steps and
    // runs 29, while 0.02 s is 1.2 steps and runs 1.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
      // The clock moves before the update, so each update sees the time at the end of its own
      // step. Enemies, attacks and spawns stand still meanwhile.
      run.elapsed += kStep;
      run.relics->update(kStep, run);
    }
  }
  Lamp& add_lamp() {
    run.evolution->servants.emplace_back();
    return run.evolution->servants.back();
  }
};

}  // namespace

TEST(RelicLegacy, RunsOfTheOlderGrowthRevisionGetIt) {
  // The bench is a temporary that lives to the end of the expression, which is long enough for the
  // cast to look at its engine.
  EXPECT_NE(dynamic_cast<RelicLegacy*>(LegacyBench(1).run.relics.get()), nullptr);
  EXPECT_NE(dynamic_cast<RelicRuntime*>(LegacyBench(2).run.relics.get()), nullptr);
  const LegacyBench b;
  for (const bool has :
       {b.run.relics->has_offense(), b.run.relics->has_clear_active(), b.run.relics->has_avoided_move(),
        b.run.relics->has_lamp_lifetime(), b.run.relics->has_lamp_interval(), b.run.relics->has_record()}) {
    EXPECT_FALSE(has) << "the callers' fallbacks stand in for what the older engine lacks";
  }
}

// Each hook by the older rank formulas, measured with the relic at ranks 1..3 and without it.
TEST(RelicLegacy, HooksAnswerByTheOlderRankFormulas) {
  // The measure function does the whole scenario on a fresh bench and returns one number. The
  // entry `without` is that number with no relic carried, and ranks[0] to ranks[2] belong to ranks
  // 1 to 3.
  struct Row {
    const char* what;
    const char* relic;
    double without;
    std::array<double, 3> ranks;
    std::function<double(LegacyBench&)> measure;
  };
  // Inputs are chosen so that only the rank formula shows. The armor's hit of 30 puts its
  // one-fifth limit at 6, above the 2, 3 and 4 of the ranks. The pendant is offered 40 energy too
  // much, above each cap, so what is kept equals the cap.
  const Row rows[] = {
      {"fang: the next attack group's damage",
       "fang",
       10.0,
       {11.0, 11.5, 12.0},
       [](LegacyBench& b) {
         // The devour has to come first, since it opens the window that apply_attack then uses up.
         b.capture(1);
         AttackDefinition a;
         a.damage = 10.0;
         b.run.relics->apply_attack(a, b.run);
         return a.damage;
       }},
      {"stitch: health from a double devour",
       "stitch",
       0.0,
       {2.0, 3.0, 4.0},
       [](LegacyBench& b) {
         // Health is lowered first, because at full health the heal would be cut off by the
         // maximum and read 0.
         b.run.hp = 50.0;
         b.capture(2);
         return b.run.hp - 50.0;
       }},
      {"embryo: skill cost after an elite devour",
       "embryo",
       100.0,
       {95.0, 90.0, 85.0},
       [](LegacyBench& b) {
         b.capture(1, 1);
         return b.run.relics->skill_cost(b.run);
       }},
      {"cinder: field radius",
       "cinder",
       0.0,
       {32.0, 36.0, 40.0},
       [](LegacyBench& b) {
         // Without the relic no field is made, so the list is checked before its first entry is
         // read.
         b.capture(0, 0, 1);
         return b.run.relics->fields.empty() ? 0.0 : b.run.relics->fields[0].radius;
       }},
      {"cinder: pulse damage per power",
       "cinder",
       0.0,
       {3.0, 4.0, 5.0},
       [](LegacyBench& b) {
         // Field damage scales with the run's power. Dividing it out leaves the bare rank number,
         // whatever the power of this run.
         b.capture(0, 0, 1);
         return b.run.relics->fields.empty() ? 0.0 : b.run.relics->fields[0].damage / b.run.power();
       }},
      {"knot: snare on a normal enemy",
       "knot",
       0.0,
       {0.10, 0.15, 0.20},
       [](LegacyBench& b) {
         auto u = b.dummy({40.0, 0.0});
         b.skill_hit(*u, 1);
         return u->snare_strength;
       }},
      {"shard: burst of a kill, per 100 of the hit",
       "shard",
       0.0,
       {12.0, 18.0, 24.0},
       [](LegacyBench& b) {
         // Zero health before the hit is what makes the hook see a kill and queue a burst. At rank
         // 1 that burst is 12 % of the hit's 100.
         auto u = b.dummy({40.0, 0.0});
         u->hp = 0.0;
         b.skill_hit(*u, 1, 100.0);
         return b.relics().pending.empty() ? 0.0 : b.relics().pending[0].damage;
       }},
      {"bell: a lamp's next-shot bonus at a skill commit",
       "bell",
       0.0,
       {0.15, 0.25, 0.35},
       [](LegacyBench& b) {
         // The bonus goes to lamps standing at the moment of the commit, so the lamp is added
         // before it.
         b.add_lamp();
         b.run.relics->on_skill_commit(b.run);
         return b.run.evolution->servants[0].relic_shot;
       }},
      {"return core: energy when a lamp runs out",
       "return_core",
       0.0,
       {2.0, 3.0, 4.0},
       [](LegacyBench& b) {
         b.run.energy = 50.0;
         b.run.relics->expire_lamp(b.run);
         return b.run.energy - 50.0;
       }},
      {"boots: speed after a dodge",
       "boots",
       1.0,
       {1.06, 1.09, 1.12},
       [](LegacyBench& b) {
         b.run.relics->on_dodge(b.run);
         return b.run.relics->speed(b.run);
       }},
      {"armor: taken off a hit of 30",
       "armor",
       0.0,
       {2.0, 3.0, 4.0},
       [](LegacyBench& b) { return 30.0 - b.run.relics->mitigate(30.0, b.run); }},
      {"pendant: overflow kept",
       "pendant",
       0.0,
       {5.0, 10.0, 15.0},
       [](LegacyBench& b) {
         b.run.energy = 90.0;
         b.run.relics->gain_energy(50.0, b.run);
         return b.relics().overflow;
       }},
  };
  for (const Row& row : rows) {
    for (int rank = 0; rank <= 3; ++rank) {
      SCOPED_TRACE(testing::Message() << row.what << ", rank " << rank);
      // A new bench for each rank keeps windows and waits from one measurement out of the next.
      LegacyBench b;
      // The clock is set well past the run's start, so that timers still at their starting value
      // neither hold a window open nor block a first use.
      b.run.elapsed = 20.0;
      if (rank > 0) b.carry(row.relic, rank);
      const double expected = rank == 0 ? row.without : row.ranks[static_cast<size_t>(rank - 1)];
      EXPECT_NEAR(row.measure(b), expected, 1e-9);
    }
  }
}

TEST(RelicLegacy, TheArmorTakesAFifthAtMostOnceInSixSeconds) {
  LegacyBench b;
  b.carry("armor", 3);
  b.run.elapsed = 10.0;
  // The armor takes the smaller of a fifth of the hit and its rank amount: min(2, 4) = 2, leaving
  // 8. The absorb starts the wait, so the next one is due at 16.0.
  EXPECT_DOUBLE_EQ(b.run.relics->mitigate(10.0, b.run), 8.0) << "20 % of 10 is less than 4";
  b.run.elapsed = 15.9;
  // A hit that passes in full does not restart the wait; otherwise the check at 16.0 would fail.
  EXPECT_DOUBLE_EQ(b.run.relics->mitigate(30.0, b.run), 30.0) << "within 6 s of the last absorb";
  b.run.elapsed = 16.0;
  EXPECT_DOUBLE_EQ(b.run.relics->mitigate(30.0, b.run), 26.0) << "ready again at exactly 6 s";
  // The clock has not moved, so the absorb just above has already used this chance.
  EXPECT_DOUBLE_EQ(b.run.relics->mitigate(30.0, b.run), 30.0);
}

TEST(RelicLegacy, FangBoostsOneAttackGroupPerLiveDevour) {
  LegacyBench b;
  b.carry("fang", 2);
  b.run.elapsed = 10.0;
  b.capture(0, 0, 2);
  AttackDefinition plain;
  plain.damage = 10.0;
  b.run.relics->apply_attack(plain, b.run);
  EXPECT_DOUBLE_EQ(plain.damage, 10.0) << "remnants alone open no window";

  // Devoured at 10.0, so the window runs to 16.0 and the group at 15.9 still falls inside it.
  b.capture(1);
  b.run.elapsed = 15.9;
  AttackDefinition first;
  first.damage = 10.0;
  first.outer_damage = 20.0;
  first.blood_bonus = 0.5;  // already in the damage: the bonuses add
  b.run.relics->apply_attack(first, b.run);
  // The damage of 10 already holds a bonus of 0.5. Adding 0.15 gives 10 × 1.65 / 1.5 = 11, where
  // plain multiplying by 1.15 would give 11.5. The outer damage follows the same ratio, from 20 to
  // 22.
  EXPECT_NEAR(first.damage, 10.0 * 1.65 / 1.5, 1e-9);
  EXPECT_NEAR(first.outer_damage, 20.0 * 1.65 / 1.5, 1e-9);
  // The share added is also recorded on the attack, apart from the damage it has changed.
  EXPECT_DOUBLE_EQ(first.relic_bonus, 0.15);
  AttackDefinition second;
  second.damage = 10.0;
  b.run.relics->apply_attack(second, b.run);
  EXPECT_DOUBLE_EQ(second.damage, 10.0) << "the window closed with the first group";

  b.capture(1);
  // The end of the window is exclusive: exactly 6 s after the devour the bonus is gone.
  b.run.elapsed += 6.0;
  AttackDefinition late;
  late.damage = 10.0;
  b.run.relics->apply_attack(late, b.run);
  EXPECT_DOUBLE_EQ(late.damage, 10.0) << "the window lasts 6 s";
}

TEST(RelicLegacy, ThePendantKeepsOverflowAndRefundsAllOfItAtTheCommit) {
  LegacyBench b;
  b.carry("pendant", 3);
  b.run.energy = 95.0;
  b.run.relics->gain_energy(12.0, b.run);
  // Energy fills to 100 first and only the rest is kept: 95 + 12 = 107 leaves 7. The next 12 would
  // make 19, which the cap cuts to 15.
  EXPECT_DOUBLE_EQ(b.relics().overflow, 7.0);
  EXPECT_DOUBLE_EQ(b.run.energy, 100.0);
  b.run.relics->gain_energy(12.0, b.run);
  EXPECT_DOUBLE_EQ(b.relics().overflow, 15.0) << "the cap of rank 3";
  // The skill paid 100; the refund has no floor on the net cost.
  b.run.energy = 0.0;
  b.run.relics->on_skill_commit(b.run);
  EXPECT_DOUBLE_EQ(b.run.energy, 15.0);
  EXPECT_DOUBLE_EQ(b.relics().overflow, 0.0);
  b.run.energy = 95.0;
  // 95 + 15 would be 110. The part above 100 is lost rather than kept for later, and the overflow
  // still ends at 0.
  b.relics().overflow = 15.0;
  b.run.relics->on_skill_commit(b.run);
  EXPECT_DOUBLE_EQ(b.run.energy, 100.0) << "capped at 100";
  EXPECT_DOUBLE_EQ(b.relics().overflow, 0.0);
  // 99.75 + 0.5 overflows by a quarter, which must survive both the storing and the refund without
  // being rounded to whole energy.
  b.run.energy = 99.75;
  b.run.relics->gain_energy(0.5, b.run);
  b.run.energy = 0.0;
  b.run.relics->on_skill_commit(b.run);
  EXPECT_DOUBLE_EQ(b.run.energy, 0.25) << "a fraction comes back too";
}

TEST(RelicLegacy, TheBootsHasteLastsOnePointTwoSecondsAtEveryRank) {
  for (int rank = 1; rank <= 3; ++rank) {
    LegacyBench b;
    b.carry("boots", rank);
    b.run.elapsed = 10.0;
    b.run.relics->on_dodge(b.run);
    // The dodge at 10.0 sets the end at 11.2, and that instant itself is already outside the
    // haste. The rank changes only the strength, so the same two times serve for all three.
    b.run.elapsed = 11.19;
    EXPECT_GT(b.run.relics->speed(b.run), 1.0) << rank;
    b.run.elapsed = 11.2;
    EXPECT_DOUBLE_EQ(b.run.relics->speed(b.run), 1.0) << rank;
  }
}

TEST(RelicLegacy, TheEmbryoDiscountLastsTenSecondsOrUntilTheNextCommit) {
  LegacyBench b;
  b.carry("embryo", 2);
  b.run.elapsed = 5.0;
  // Two live enemies without an elite among them: the number devoured does not matter here.
  b.capture(2);
  EXPECT_DOUBLE_EQ(b.run.relics->skill_cost(b.run), 100.0) << "only an elite devour earns it";
  b.capture(1, 1);
  // Earned at 5.0, the discount ends at 15.0, exclusive. Rank 2 takes 10 off the cost of 100.
  b.run.elapsed = 14.99;
  EXPECT_DOUBLE_EQ(b.run.relics->skill_cost(b.run), 90.0);
  b.run.elapsed = 15.0;
  EXPECT_DOUBLE_EQ(b.run.relics->skill_cost(b.run), 100.0);
  // A second elite renews the discount at 15.0, with ten seconds ahead of it. The commit straight
  // after must end it early, or one devour would cheapen several casts.
  b.capture(1, 1);
  b.run.relics->on_skill_commit(b.run);
  EXPECT_DOUBLE_EQ(b.run.relics->skill_cost(b.run), 100.0);
}

TEST(RelicLegacy, StitchHealsCappedAndWaitsFourSeconds) {
  LegacyBench b;
  b.carry("stitch", 3);
  b.run.elapsed = 10.0;
  const double top = b.run.progress->stats.max_hp;
  // One point below the maximum leaves less room than the 4 that rank 3 heals, so the cap becomes
  // visible.
  b.run.hp = top - 1.0;
  b.capture(1);
  EXPECT_DOUBLE_EQ(b.run.hp, top - 1.0) << "one live enemy is not enough";
  // The devour of a single enemy just before started no wait, so this one heals at once. It does
  // start the wait, up to 14.0, although only 1 of its 4 points fitted.
  b.capture(3);
  EXPECT_DOUBLE_EQ(b.run.hp, top) << "capped at the maximum";
  b.run.hp = 10.0;
  b.run.elapsed = 13.9;
  b.capture(2);
  EXPECT_DOUBLE_EQ(b.run.hp, 10.0);
  b.run.elapsed = 14.0;
  // At exactly 4 s the relic is ready again, and 10 + 4 gives 14.
  b.capture(2);
  EXPECT_DOUBLE_EQ(b.run.hp, 14.0);
}

// Halved before the larger-of: an elite gets half the knot's snare, and a stronger snare it already carries stays.
TEST(RelicLegacy, TheKnotSnaresHalfOnElitesNeverBossesAndNeverWeakens) {
  LegacyBench b;
  b.carry("knot", 3);
  auto elite = b.dummy({40.0, 0.0});
  elite->tier = EnemyTier::elite;
  b.skill_hit(*elite, 1);
  // Rank 3 snares a normal enemy by 0.20, so an elite gets 0.10.
  EXPECT_DOUBLE_EQ(elite->snare_strength, 0.10);
  EXPECT_DOUBLE_EQ(elite->snare_left, 0.8);
  // Strength and time left are each held by a larger-of rule: 0.30 against 0.10, and 2.0 s against
  // 0.8 s. Halving after that comparison would instead cut the existing 0.30.
  elite->snare_strength = 0.30;
  elite->snare_left = 2.0;
  b.skill_hit(*elite, 1);
  EXPECT_DOUBLE_EQ(elite->snare_strength, 0.30) << "a stronger snare is kept whole";
  EXPECT_DOUBLE_EQ(elite->snare_left, 2.0) << "at least 0.8 s, never shortened";

  auto boss = b.dummy({-40.0, 0.0});
  boss->tier = EnemyTier::boss;
  b.skill_hit(*boss, 1);
  EXPECT_DOUBLE_EQ(boss->snare_strength, 0.0);

  auto normal = b.dummy({0.0, 40.0});
  HitContext relic;
  relic.skill = true;
  // A named relic source marks a hit the relics made themselves. Ignoring those keeps one relic's
  // damage from setting off another, even when the hit is flagged as a skill.
  relic.relic_source = "relic";
  b.run.relics->on_hit(*normal, relic, b.run);
  HitContext plain;  // not a skill hit
  b.run.relics->on_hit(*normal, plain, b.run);
  EXPECT_DOUBLE_EQ(normal->snare_strength, 0.0) << "relic hits and plain attacks set off nothing";
}

TEST(RelicLegacy, ACastsFirstTwoKillsBurstAtTheNextStep) {
  LegacyBench b;
  b.carry("shard", 1);
  b.run.elapsed = 10.0;
  // The killed units are held here because later lines still need their positions and hit the
  // first one again under another cast.
  std::vector<std::shared_ptr<EnemyUnit>> dead;
  for (int i = 0; i < 3; ++i) {
    dead.push_back(b.dummy({60.0 * i - 60.0, -60.0}));
    dead.back()->hp = 0.0;
  }
  // Each burst is 12 % of the parent hit of 50, which is 6. Hits are remembered by cast and enemy,
  // so the repeated one neither counts nor bursts.
  b.skill_hit(*dead[0], 4, 50.0);
  b.skill_hit(*dead[0], 4, 50.0);  // the same pair again: not a second kill
  b.skill_hit(*dead[1], 4, 50.0);
  b.skill_hit(*dead[2], 4, 50.0);
  ASSERT_EQ(b.relics().pending.size(), 2u);
  // The third kill still counts, although only the first two queue a burst: the counter goes on
  // for the goal of three kills in one cast.
  EXPECT_EQ(b.relics().kills_by_skill[4], 3);
  EXPECT_DOUBLE_EQ(b.relics().pending[0].radius, 36.0);
  EXPECT_DOUBLE_EQ(b.relics().pending[0].damage, 6.0);

  // dummy() takes an offset from the player, so the player's position is subtracted from the world
  // position. The unit stands 10 from the first dead enemy and 50 from the second; with a radius
  // of 36 only one burst reaches it, hence 6 and not 12.
  auto near = b.dummy(dead[0]->pos - b.run.player_pos + Vec2{10.0, 0.0});
  b.advance(kStep);
  EXPECT_TRUE(b.relics().pending.empty());
  EXPECT_DOUBLE_EQ(b.lost(*near), 6.0);
  EXPECT_DOUBLE_EQ(b.run.relics->damage_total, 6.0) << "credited to the relics";
  // The same dead enemy under cast 5 is a new pair, and the limit of two starts afresh with each
  // cast.
  b.skill_hit(*dead[0], 5, 50.0);
  EXPECT_EQ(b.relics().pending.size(), 1u) << "a new cast bursts again";
}

TEST(RelicLegacy, APulseHitsFourInClearLine) {
  LegacyBench b;
  // The map's first obstacle is a pillar: the pulse goes off on its right, one unit stands on its left.
  const Obstacle& wall = b.run.arena->obstacles.front();
  // The obstacle is a segment with a radius, so its middle is the midpoint of both ends, and
  // distances beyond the radius lie outside its surface.
  const Vec2 centre = (wall.a + wall.b) * 0.5;
  const Vec2 side{1.0, 0.0};
  const Vec2 here = centre + side * (wall.radius + 14.0);
  // Set in place: a spawn near a wall moves a unit to a free point.
  const auto at = [&](Vec2 point) {
    auto u = b.dummy({});
    u->pos = point;
    // The position was changed behind the grid's back, so without this rebuild a search would
    // still look for the unit where it was spawned.
    b.run.enemies->rebuild_grid();
    return u;
  };
  std::vector<std::shared_ptr<EnemyUnit>> units;
  // The six stand 10 to the side and up to 20 along, so the farthest is about 22 away, well within
  // the radius of 80. Only the target limit can spare two of them.
  for (int i = 0; i < 6; ++i) units.push_back(at(here + side * 10.0 + Vec2{0.0, 4.0 * i}));
  auto behind = at(centre - side * (wall.radius + 12.0));
  // The map's geometry is not fixed by this test, so the blocked line is asserted first. Were it
  // clear, the check on the unit behind would prove nothing.
  ASSERT_FALSE(b.run.arena->line_clear(here, behind->pos, 1.0));
  // Called directly instead of through a field or a burst, so that radius and damage are plain
  // inputs.
  b.relics().pulse(here, 80.0, 7.0, b.run);
  int struck = 0;
  for (const auto& u : units) struck += b.lost(*u) > 0.0 ? 1 : 0;
  EXPECT_EQ(struck, 4);
  EXPECT_DOUBLE_EQ(b.lost(*behind), 0.0) << "not through the wall";
  const auto& shown = b.run.combat->critical_effects;
  const auto burst =
      std::find_if(shown.begin(), shown.end(), [](const Effect& e) { return e.kind == EffectKind::evolution_burst; });
  // The search may come back with the end iterator, so this has to stop the test before the effect
  // is read.
  ASSERT_NE(burst, shown.end());
  EXPECT_EQ(burst->pos, here);
  EXPECT_EQ(burst->color, Color::hex("b7a1d5"));
  EXPECT_DOUBLE_EQ(burst->life, 0.25);
  EXPECT_DOUBLE_EQ(burst->size, 80.0);
}

TEST(RelicLegacy, TheCinderFieldPulsesThreeTimesAndOutlastsABossFall) {
  LegacyBench b;
  b.carry("cinder", 1);
  b.run.elapsed = 10.0;
  // The dummy stands exactly at devour_point(), where the field is laid, so each pulse reaches it.
  auto u = b.dummy({30.0, 0.0});
  b.capture(0, 0, 1);
  ASSERT_EQ(b.run.relics->fields.size(), 1u);
  const double damage = b.run.relics->fields[0].damage;
  // Pulses are due at 10.5, 11.0 and 11.5. Here 29 steps run, to about 10.48, and the single step
  // after them reaches the first pulse.
  b.advance(0.49);
  EXPECT_DOUBLE_EQ(b.lost(*u), 0.0);
  b.advance(0.02);
  EXPECT_NEAR(b.lost(*u), damage, 1e-9);
  // These 72 steps bring the total to 102, or 1.7 s. That covers the second and third pulse with
  // time to spare for a fourth, which must not come.
  b.advance(1.2);
  EXPECT_NEAR(b.lost(*u), 3.0 * damage, 1e-9);
  EXPECT_TRUE(b.run.relics->fields.empty()) << "gone after its third pulse at 1.5 s";
  // The wait counts from the making of the first field at 10.0, not from its end, so the next one
  // is possible from 16.0 on.
  b.capture(0, 0, 1);
  EXPECT_TRUE(b.run.relics->fields.empty()) << "the next field waits 6 s";
  b.run.elapsed = 15.99;
  b.capture(0, 0, 1);
  EXPECT_TRUE(b.run.relics->fields.empty());
  b.run.elapsed = 16.0;
  b.capture(0, 0, 1);
  EXPECT_EQ(b.run.relics->fields.size(), 1u);

  // A stage boss's fall clears what the current engine makes, but not this field.
  b.run.elapsed = 22.0;
  b.capture(0, 0, 1);
  b.run.boss_defeated = true;
  // This is the run's whole tick, unlike advance(), because the handling of the boss's fall lies
  // in the run and not in the relic engine.
  b.step(1);
  ASSERT_EQ(b.run.state, RunState::milestone);
  EXPECT_EQ(b.run.relics->fields.size(), 1u);
}

TEST(RelicLegacy, GoalCountersGoToTheProfileButNeverFromAPreview) {
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "play");
    LegacyBench b;
    Profile& p = b.with_profile();
    // The flag is the only difference between the two passes; the same events follow, and the
    // profile counters must then stay at 0.
    b.run.allow_foreign_preview = preview;
    b.run.progress->ranks["servitude"] = 2;
    auto u = b.dummy({40.0, 0.0});
    b.skill_hit(*u, 1);
    // The same cast on the same enemy counts once, however often it hits.
    b.skill_hit(*u, 1);
    auto v = b.dummy({-40.0, 0.0});
    b.skill_hit(*v, 1);
    // The cast is the attack group's serial before the hit's own, else 0: two more pairs with u.
    HitContext grouped;
    grouped.skill = true;
    grouped.serial = 1;
    // The group's serial 9 wins over the hit's own serial 1. With u already counted under cast 1,
    // taking the wrong one would lose a pair.
    grouped.root_group = std::make_shared<Group>(GroupKind::skill, 9);
    b.run.relics->on_hit(*u, grouped, b.run);
    HitContext bare;
    // With no group and no serial set, the hit is filed under cast 0, which is a key like any
    // other.
    bare.skill = true;
    b.run.relics->on_hit(*u, bare, b.run);
    // Three kills under one cast make one triple and add three more pairs.
    for (int i = 0; i < 3; ++i) {
      auto dead = b.dummy({0.0, 30.0 + 20.0 * i});
      dead->hp = 0.0;
      b.skill_hit(*dead, 2);
    }
    b.run.relics->on_dodge(b.run);
    b.run.relics->expire_lamp(b.run);
    b.capture(2, 2);
    for (int i = 0; i < 3; ++i) b.add_lamp();
    // Thirty steps with three lamps standing give 0.5 s. The lamps then vanish, and one further
    // step is needed for the engine to notice and end the stretch.
    b.advance(0.5);
    b.run.evolution->servants.clear();
    b.advance(kStep);
    const double live = preview ? 0.0 : 1.0;
    // The pairs are u and v in cast 1, u in casts 9 and 0, and the three dead in cast 2: seven in
    // all.
    EXPECT_EQ(p.counter("skill_hits"), 7.0 * live) << "one per (cast, enemy) pair";
    // The engine's own memory is filled in a preview too; only the writing to the profile is held
    // back.
    EXPECT_EQ(b.relics().hits_by_skill.count({9, u->id}), 1u);
    EXPECT_EQ(b.relics().hits_by_skill.count({0, u->id}), 1u);
    EXPECT_EQ(p.counter("skill_triples"), live);
    EXPECT_EQ(p.counter("dodges"), live);
    EXPECT_EQ(p.counter("expired_lamps"), live);
    EXPECT_EQ(p.counter("elite_captures"), 2.0 * live);
    EXPECT_NEAR(p.counter("three_lamps_total"), 0.5 * live, 1e-9);
    EXPECT_NEAR(p.counter("three_lamps"), 0.5 * live, 1e-9) << "the longest stretch is kept";
    EXPECT_EQ(p.counter("borrow_rank"), b.run.progress->effective_rank("servitude") * live);
    // The running stretch returns to 0, while the profile keeps both the total and the longest
    // one.
    EXPECT_DOUBLE_EQ(b.relics().three_lamps, 0.0) << "the stretch broke";
  }
}

TEST(RelicLegacy, OldCastsAreForgottenPastTheMemoryLimit) {
  LegacyBench b;
  auto u = b.dummy({40.0, 0.0});
  for (int cast = 1; cast <= 40; ++cast) {
    for (int id = 0; id < 30; ++id) {
      // One unit plays thirty enemies, since the memory knows an enemy only by its id. That makes
      // 40 × 30 = 1200 pairs, and id 0 is a kill in each cast.
      u->id = id;
      u->hp = id == 0 ? 0.0 : 1.0;
      b.skill_hit(*u, cast);
    }
  }
  // The hits were handed in directly, so the ability has counted no casts. The engine measures age
  // against this counter: with 40 casts it keeps those from 40 − 32 = 8 on, which is 33 casts.
  b.run.ability->casts = 40;
  b.advance(kStep);
  RelicLegacy& r = b.relics();
  EXPECT_EQ(r.hits_by_skill.size(), 33u * 30u) << "casts 8 to 40 stay";
  // The containers are ordered by cast first, so their first entry shows the oldest cast still
  // remembered.
  EXPECT_EQ(r.hits_by_skill.begin()->first, 8);
  EXPECT_EQ(r.dead_by_skill.size(), 33u);
  EXPECT_EQ(r.kills_by_skill.begin()->first, 8);
  b.advance(kStep);
  EXPECT_EQ(r.hits_by_skill.size(), 33u * 30u) << "nothing more while under the limit";
}

// --- Snapshot and restore ----------------------------------------------------------------------------------------

TEST(RelicLegacy, ASnapshotComesBackWhole) {
  LegacyBench b;
  b.carry("pendant", 3);
  RelicLegacy& r = b.relics();
  // Each value differs from the others, so two keys swapped between saving and loading would show
  // up.
  r.fang_until = 1.5;
  r.embryo_until = 2.5;
  r.boots_until = 3.5;
  r.heal_next = 4.5;
  r.cinder_next = 5.5;
  r.armor_next = 6.5;
  r.overflow = 7.5;
  r.damage_total = 8.5;
  r.three_lamps = 9.5;
  r.fields.push_back({{11.0, 12.0}, 32.0, 13.0, 12.5, 15.0});  // its next pulse before its end
  const nlohmann::json saved = r.snapshot();
  // Nine numbers and the field list. The ranks are not among them and have to be carried over
  // separately.
  EXPECT_EQ(saved.size(), 10u);
  for (const char* key : {"fang", "embryo", "boots", "heal", "cinder", "armor", "overflow", "damage", "three_lamps"}) {
    EXPECT_TRUE(saved.contains(key)) << key;
  }
  EXPECT_EQ(saved["fields"][0]["pos"], nlohmann::json::array({11.0, 12.0}));

  RelicLegacy back;
  // Ranks come before restore(), because the pendant's rank sets the cap for the overflow. Without
  // it the saved 7.5 would be cut to 0.
  back.ranks = r.ranks;
  // At a clock of 20 each saved value lies inside its permitted range, so nothing is adjusted and
  // both snapshots can be compared whole.
  back.restore(saved, 20.0);
  EXPECT_EQ(back.snapshot(), saved);
}

// Whatever a damaged save holds under any key: no crash, a value that is not a number reads 0, and the stated
// ranges hold.
TEST(RelicLegacy, RestoreFromDamagedState) {
  // Values that could be mistaken for numbers are included: true must not read as 1, nor a list
  // holding 1 as its content.
  const nlohmann::json junk[] = {"text", nullptr, true, nlohmann::json::array({1}), nlohmann::json::object()};
  const char* keys[] = {"fang", "embryo", "boots", "heal", "cinder", "armor", "overflow", "damage", "three_lamps"};
  for (const char* key : keys) {
    for (const nlohmann::json& value : junk) {
      SCOPED_TRACE(std::string(key) + " = " + value.dump());
      RelicLegacy r;
      // With the pendant at rank 3 the cap is 15, so the healthy overflow of 1 survives and only
      // damage to its own key can turn it into 0.
      r.ranks["pendant"] = 3;
      nlohmann::json saved = {{"fang", 1.0},        {"embryo", 1.0},
                              {"boots", 1.0},       {"heal", 1.0},
                              {"cinder", 1.0},      {"armor", 1.0},
                              {"overflow", 1.0},    {"damage", 1.0},
                              {"three_lamps", 1.0}, {"fields", nlohmann::json::array()}};
      saved[key] = value;
      r.restore(saved, 10.0);
      const nlohmann::json back = r.snapshot();
      // The other keys must keep their 1, so one unreadable value does not discard the rest of the
      // save.
      for (const char* other : keys) EXPECT_EQ(back[other], other == std::string(key) ? 0.0 : 1.0) << other;
    }
  }

  struct Case {
    const char* what;
    nlohmann::json saved;
    int pendant;
    const char* key;
    double expected;
  };
  // The clock stands at 10, so a timer may reach at most 10 plus the full length of its effect: 16
  // for the armor, 11.2 for the boots, 20 for the embryo. A lamp stretch cannot be longer than the
  // 10 s already played. Values inside the range pass unchanged, and negative ones become 0.
  const Case cases[] = {
      {"overflow past the cap of rank 2", {{"overflow", 12}}, 2, "overflow", 10.0},
      {"overflow without the pendant", {{"overflow", 12}}, 0, "overflow", 0.0},
      {"negative overflow", {{"overflow", -3}}, 3, "overflow", 0.0},
      {"huge overflow", {{"overflow", 1e300}}, 1, "overflow", 5.0},
      {"negative damage", {{"damage", -40}}, 0, "damage", 0.0},
      {"negative stretch", {{"three_lamps", -1}}, 0, "three_lamps", 0.0},
      {"huge damage", {{"damage", 1e300}}, 0, "damage", 1e15},
      {"an armor wait past its 6 s", {{"armor", 1e300}}, 0, "armor", 16.0},
      {"a fang window past its 6 s", {{"fang", 16.5}}, 0, "fang", 16.0},
      {"an embryo discount past its 10 s", {{"embryo", 30.0}}, 0, "embryo", 20.0},
      {"a haste past its 1.2 s", {{"boots", 12.0}}, 0, "boots", 11.2},
      {"a stitch wait past its 4 s", {{"heal", 1e20}}, 0, "heal", 14.0},
      {"a cinder wait past its 6 s", {{"cinder", 17.0}}, 0, "cinder", 16.0},
      {"a reachable timer stands", {{"embryo", 19.5}}, 0, "embryo", 19.5},
      {"a negative timer: the run's start", {{"heal", -2.5}}, 0, "heal", 0.0},
      {"a lamp stretch longer than the run", {{"three_lamps", 11.0}}, 0, "three_lamps", 10.0},
      {"a lamp stretch as long as the run", {{"three_lamps", 10.0}}, 0, "three_lamps", 10.0},
      {"absent key", nlohmann::json::object(), 0, "fang", 0.0},
      {"not an object at all", nlohmann::json::array({1, 2}), 0, "damage", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelicLegacy r;
    // Rank 0 leaves the map without an entry, which is how a run without the pendant looks.
    if (c.pendant > 0) r.ranks["pendant"] = c.pendant;
    r.restore(c.saved, 10.0);  // the run clock
    EXPECT_EQ(r.snapshot()[c.key], c.expected);
  }
}

TEST(RelicLegacy, RestoreTakesTheFirstWholeFieldRowOnly) {
  const nlohmann::json good = {
      {"pos", nlohmann::json::array({5.0, 6.0})}, {"radius", 36.0}, {"ends", 9.0}, {"next", 8.0}, {"damage", 4.0}};
  // Each variant starts from a copy of the good row and differs in one key, so a rejected row can
  // only be due to that key.
  const auto without = [&](const char* key) {
    nlohmann::json row = good;
    row.erase(key);
    return row;
  };
  const auto with = [&](const char* key, nlohmann::json value) {
    nlohmann::json row = good;
    row[key] = std::move(value);
    return row;
  };
  struct Case {
    const char* what;
    nlohmann::json fields;
    bool restored;
  };
  // A broken row is passed over and the search goes on, whereas a good row ends it. In the first
  // case the radius tells the two rows apart: 36 comes from the first, 99 is in the second.
  const Case cases[] = {
      {"two good rows", nlohmann::json::array({good, with("radius", 99.0)}), true},
      {"a bad row before a good one", nlohmann::json::array({with("pos", nlohmann::json::array({1.0})), good}), true},
      {"pos of three numbers", nlohmann::json::array({with("pos", nlohmann::json::array({1.0, 2.0, 3.0}))}), false},
      {"pos as a map", nlohmann::json::array({with("pos", {{"x", 1.0}, {"y", 2.0}})}), false},
      {"pos of text", nlohmann::json::array({with("pos", nlohmann::json::array({"1", "2"}))}), false},
      {"no radius", nlohmann::json::array({without("radius")}), false},
      {"no ends", nlohmann::json::array({without("ends")}), false},
      {"no next", nlohmann::json::array({without("next")}), false},
      {"damage as text", nlohmann::json::array({with("damage", "4")}), false},
      {"a row that is a list", nlohmann::json::array({nlohmann::json::array({1, 2})}), false},
      {"fields as a map", good, false},
      {"fields as a number", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelicLegacy r;
    r.fields.push_back({});  // emptied first, whatever the save holds
    // The clock of 8.5 is chosen to suit the row: its end at 9.0 and next pulse at 8.0 are within
    // the permitted life, so they come back unaltered.
    r.restore({{"fields", c.fields}}, 8.5);
    // This stops the test before fields[0] is read from an empty list.
    ASSERT_EQ(r.fields.size(), c.restored ? 1u : 0u);
    if (c.restored) {
      EXPECT_EQ(r.fields[0].pos, (Vec2{5.0, 6.0}));
      EXPECT_DOUBLE_EQ(r.fields[0].radius, 36.0);
      EXPECT_DOUBLE_EQ(r.fields[0].ends, 9.0);
      EXPECT_DOUBLE_EQ(r.fields[0].next, 8.0);
      EXPECT_DOUBLE_EQ(r.fields[0].damage, 4.0);
    }
  }
}

// A saved cinder field lives at most its 1.5 s from the resumed clock, its next pulse among the three it gives, at
// the rank-3 radius at most and hitting for 0 or more, so a damaged one can neither stay nor pulse every step.
TEST(RelicLegacy, ARestoredFieldIsHeldToOneLife) {
  struct Case {
    const char* what;
    double ends, next, radius, damage;  // saved
    double held_ends, held_next, held_radius, held_damage;
  };
  // At a clock of 10 the end is held between 0 and 11.5. The next pulse is then held between 1.0
  // before and 0.5 after that corrected end, so the end must be settled first: a saved end of
  // 1e300 becomes 11.5, and its pulse at 50 becomes 12.0. A pulse after the end is legitimate, as
  // it is where the third pulse leaves the timer.
  const Case cases[] = {
      {"as a run leaves it", 11.0, 10.5, 36.0, 4.0, 11.0, 10.5, 36.0, 4.0},
      {"its last pulse done", 11.0, 11.5, 40.0, 5.0, 11.0, 11.5, 40.0, 5.0},
      {"an end past one life", 1e300, 50.0, 32.0, 3.0, 11.5, 12.0, 32.0, 3.0},
      {"a next pulse long overdue", 11.0, -1e300, 32.0, 3.0, 11.0, 10.0, 32.0, 3.0},
      {"a next pulse far ahead", 11.0, 1e300, 32.0, 3.0, 11.0, 11.5, 32.0, 3.0},
      {"an end before the run", -5.0, -5.0, 32.0, 3.0, 0.0, -1.0, 32.0, 3.0},
      {"a wide field", 11.0, 10.5, 1e9, 3.0, 11.0, 10.5, 40.0, 3.0},
      {"a negative radius and damage", 11.0, 10.5, -2.0, -7.0, 11.0, 10.5, 0.0, 0.0},
      {"huge damage", 11.0, 10.5, 32.0, 1e300, 11.0, 10.5, 32.0, 1e15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelicLegacy r;
    const nlohmann::json row = {{"pos", nlohmann::json::array({5.0, 6.0})},
                                {"radius", c.radius},
                                {"ends", c.ends},
                                {"next", c.next},
                                {"damage", c.damage}};
    r.restore({{"fields", nlohmann::json::array({row})}}, 10.0);
    ASSERT_EQ(r.fields.size(), 1u);
    EXPECT_DOUBLE_EQ(r.fields[0].ends, c.held_ends);
    // The next pulse is compared with a small tolerance, unlike the other values, which must match
    // exactly.
    EXPECT_NEAR(r.fields[0].next, c.held_next, 0.0011);
    EXPECT_DOUBLE_EQ(r.fields[0].radius, c.held_radius);
    EXPECT_DOUBLE_EQ(r.fields[0].damage, c.held_damage);
  }
}

// A checkpoint as the older game wrote it: growth revision 1, the armor and the pendant carried, the relic state
// under its short keys with a cinder field on the ground.
TEST(RelicLegacy, ARevisionOneCheckpointResumesWithTheOlderEngine) {
  const auto parsed = nlohmann::json::parse(R"({
    "run_id": "r1-old", "seed": "77", "rng_state": "12345", "map_id": "courtyard",
    "boss_order": ["courtyard_hunter", "colossus", "binder"], "weapon": "claw", "difficulty": 0,
    "state": "play", "stage": 0, "elapsed": 50.0, "stage_elapsed": 50.0, "level": 3, "xp": 4.0,
    "total_value": 30, "ranks": {}, "choices_taken": 2, "rerolls": 0, "meta": {}, "training": {},
    "routes": ["predator"], "relics": {"armor": 3, "pendant": 2, "cinder": 1},
    "relic_runtime": {"fang": 0, "embryo": 0, "boots": 0, "heal": 0, "cinder": 48.0, "armor": 52.0,
                      "overflow": 12, "damage": 30.5, "three_lamps": 0,
                      "fields": [{"pos": [200, 180], "radius": 32, "ends": 50.5, "next": 50.5, "damage": 3},
                                 {"pos": [10, 10], "radius": 40, "ends": 99, "next": 98, "damage": 9}]},
    "hp": 80, "energy": 95, "kills": 12, "devoured": 3, "absorbed": 20, "elite_kills": 0,
    "cleared_bosses": [], "event_cores": 0, "event_next": 0, "event_completed": 0, "side_cores": 0,
    "portal_enabled": false, "portal_stage": 0, "portal_at": 0, "portal_seen": false, "portal_used": false,
    "room_kind": "", "room_seed": 0, "growth_revision": 1
  })");
  const CheckpointReading reading = Checkpoint::read(parsed);
  // Both lists must be empty before the checkpoint is used; otherwise later failures would speak
  // of the relics when the reading was at fault.
  ASSERT_TRUE(reading.missing.empty());
  ASSERT_TRUE(reading.malformed.empty());
  const Checkpoint& c = reading.checkpoint;

  // What the resume does for the relics: a run start at the saved growth revision, the saved ranks, the state.
  RunFixture f;
  RunOptions options;
  options.restoring = true;
  options.map_id = c.map_id;
  options.growth_revision = c.growth_revision;
  ASSERT_TRUE(f.run.start(c.seed, c.weapon, options));
  // As with any restore, the ranks go in first. The saved overflow of 12 is cut to 10 by pendant
  // rank 2, and without the ranks it would be cut to 0.
  f.run.relics->ranks = c.relics;
  f.run.relics->restore(c.relic_runtime, c.elapsed);
  auto* legacy = dynamic_cast<RelicLegacy*>(f.run.relics.get());
  ASSERT_NE(legacy, nullptr);
  EXPECT_DOUBLE_EQ(legacy->overflow, 10.0) << "held to the cap of pendant rank 2";
  EXPECT_DOUBLE_EQ(legacy->damage_total, 30.5);
  // The save holds two fields, and the second one is dropped although it is complete, since this
  // engine resumes with one field at most.
  ASSERT_EQ(legacy->fields.size(), 1u);
  EXPECT_EQ(legacy->fields[0].pos, (Vec2{200.0, 180.0}));

  // It answers by the older rules from the saved instants on.
  f.run.elapsed = c.elapsed;
  f.run.energy = c.energy;
  // The saved armor time of 52.0 lies within 50 + 6, so it stands as it is and the hit at 50
  // passes in full.
  EXPECT_DOUBLE_EQ(legacy->mitigate(30.0, f.run), 30.0) << "the armor absorbed 4 s before the save";
  f.run.elapsed = 52.0;
  EXPECT_DOUBLE_EQ(legacy->mitigate(30.0, f.run), 26.0) << "rank 3: 4 off, not the current 20/25/30 % rule";
  // 95 + 20 is 15 over, but the pendant is already full at 10 and takes no more.
  f.run.relics->gain_energy(20.0, f.run);
  EXPECT_DOUBLE_EQ(legacy->overflow, 10.0);
  f.run.energy = 0.0;
  f.run.relics->on_skill_commit(f.run);
  EXPECT_DOUBLE_EQ(f.run.energy, 10.0) << "the whole overflow back";
  // The clock is at 52, past both the pulse and the end at 50.5, so one update is enough to finish
  // the field.
  f.run.relics->update(kStep, f.run);
  EXPECT_TRUE(legacy->fields.empty()) << "the saved field made its last pulse and ended";
}

TEST(RelicLegacy, TheSharedQueryWithoutALimitTakesUpToTheEnemyLimit) {
  LegacyBench b;
  // The six stand 20 to 50 from the player, all inside the 120 asked for. Six is more than the
  // four a pulse strikes, which shows that the pulse's limit is not the default of the query.
  for (int i = 0; i < 6; ++i) b.dummy({20.0 + 6.0 * i, 0.0});
  std::vector<std::shared_ptr<EnemyUnit>> out;
  b.run.evolution->nearby_targets(b.run.player_pos, 120.0, b.run, out);
  EXPECT_EQ(out.size(), 6u);
}
