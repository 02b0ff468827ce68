// The level-up choice between steps: the two-press protocol with its token and 250 ms guard, taking an offer,
// rerolls, the drawn offers and the order of a choice that reopens the next; and the services the run's pages read
// of it: another weapon's growth, the effects snapshot, the skill's gate, the damage totals, whether a saved run
// can be resumed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FixedSource.h"
#include "base/Rng.h"
#include "combat/ChargedSkill.h"
#include "combat/Weapons.h"
#include "growth/BuildRuntime.h"
#include "growth/Evolution.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "growth/Routes.h"
#include "run/EffectsSnapshot.h"
#include "support/FakeFileSystem.h"
#include "support/RunFixture.h"

namespace {

// A run at its last pending level-up choice, of three offers, its guard just started.
struct Choice : RunFixture {
  // The clock is swapped in before start, so time moves only when a test calls wait. The upgrade
  // state is written by hand instead of through open_upgrades, which would draw its own offers;
  // the fixed three let tests press cards by name. The reset comes after them and begins the token
  // and guard for this page.
  Choice() {
    run.source = &clock;
    EXPECT_TRUE(run.start(5, "claw"));
    run.progress->pending_choices = 1;
    run.progress->choices_taken = 1;
    run.progress->offers = {"power", "mend", "hunger"};
    run.state = RunState::upgrade;
    run.reset_upgrade_selection();
    run.hp = 50.0;
  }
  // The clock counts in microseconds, so 250 ms becomes 250,000.
  void wait(int ms) { clock.advance_us(ms * 1000); }
  FixedSource clock;
};

}  // namespace

TEST(UpgradeChoice, APressSelectsASecondTakesAndStaleOrEarlyPressesDoNothing) {
  Choice t;
  // Read once and reused: moving the selection keeps the token, so the same value must still work
  // for the confirming press further down.
  const int token = t.run.upgrade_token;
  EXPECT_FALSE(t.run.activate_upgrade("power", token)) << "within 250 ms of the offers";
  EXPECT_TRUE(t.run.upgrade_selected.empty());
  // Exactly 250 ms is already enough; the guard refuses presses before that point, not at it.
  t.wait(250);
  EXPECT_FALSE(t.run.activate_upgrade("power", token - 1)) << "a stale token";
  EXPECT_FALSE(t.run.activate_upgrade("fleet", token)) << "not offered";
  EXPECT_TRUE(t.run.upgrade_selected.empty());

  // False here does not mean refused. The return value tells whether an upgrade was taken, and a
  // first press merely selects.
  EXPECT_FALSE(t.run.activate_upgrade("power", token));
  EXPECT_EQ(t.run.upgrade_selected, "power");
  EXPECT_EQ(t.sound.count(CueName::ui_select), 1);
  EXPECT_FALSE(t.run.activate_upgrade("mend", token)) << "another card moves the selection";
  EXPECT_EQ(t.run.upgrade_selected, "mend");
  EXPECT_EQ(t.run.state, RunState::upgrade);

  // The second press on the selected card takes it: the rank rises, the pending choice is spent,
  // and offers and selection are emptied. The card moved away from earlier gains nothing.
  EXPECT_TRUE(t.run.activate_upgrade("mend", token));
  EXPECT_EQ(t.sound.count(CueName::ui_confirm), 1);
  EXPECT_EQ(t.run.progress->ranks["mend"], 1);
  EXPECT_EQ(t.run.progress->ranks["power"], 0);
  EXPECT_EQ(t.run.progress->pending_choices, 0);
  EXPECT_TRUE(t.run.progress->offers.empty());
  EXPECT_TRUE(t.run.upgrade_selected.empty());
  // The health comes with the choice itself: 50 + 15 = 65, before any further step runs.
  EXPECT_DOUBLE_EQ(t.run.hp, 65.0) << "mend restores 15";
  EXPECT_EQ(t.run.state, RunState::play);
}

TEST(UpgradeChoice, TheLastChoiceReturnsToPlayWithAMomentOfSafety) {
  Choice t;
  t.wait(250);
  int changes = 0;
  t.run.state_changed.connect([&] { ++changes; });
  // Takes the offer directly, without a token or a selecting press, so this checks what follows a
  // choice apart from the two-press protocol.
  EXPECT_TRUE(t.run.choose_upgrade("power"));
  EXPECT_EQ(t.run.state, RunState::play);
  EXPECT_GE(t.run.invincible, 0.25);
  EXPECT_EQ(changes, 1);
  // The first choice has put the run back into play, so a card from the old page is refused.
  EXPECT_FALSE(t.run.choose_upgrade("mend")) << "only in the level-up state";
}

TEST(UpgradeChoice, ARerollSpendsOneAndRenewsTheTokenUntilNoneIsLeft) {
  Choice t;
  t.wait(250);
  int token = t.run.upgrade_token;
  // Selects a card first, so the empty selection after the reroll shows that it was dropped.
  t.run.activate_upgrade("power", token);
  EXPECT_TRUE(t.run.reroll_upgrades(token));
  EXPECT_EQ(t.run.progress->rerolls, 1);
  EXPECT_TRUE(t.run.upgrade_selected.empty()) << "the selection goes with the old cards";
  EXPECT_FALSE(t.run.activate_upgrade("power", token)) << "the old page's token is stale";
  // The token is the current one here, so the refusal comes from the guard, which a reroll starts
  // again. The count goes from 2 to 1 with the first reroll and to 0 with the next.
  EXPECT_FALSE(t.run.reroll_upgrades(t.run.upgrade_token)) << "the new guard";
  t.wait(250);
  token = t.run.upgrade_token;
  EXPECT_TRUE(t.run.reroll_upgrades(token));
  t.wait(250);
  // The guard is over and the token is current, which leaves the empty count as the reason for the
  // refusal.
  EXPECT_FALSE(t.run.reroll_upgrades(t.run.upgrade_token)) << "no reroll left";
  EXPECT_EQ(t.run.progress->rerolls, 0);
}

TEST(RunServices, TheSkillGateSaysWhyNot) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(5, "claw"));
  EXPECT_EQ(t.run.skill_energy_cost(), 100.0);
  // The cost is 100, so 40 falls short and exactly 100 is enough.
  t.run.energy = 40.0;
  EXPECT_EQ(t.run.skill_availability().reason, "影力不足 · 吞噬残影蓄能");
  t.run.energy = 100.0;
  EXPECT_TRUE(t.run.skill_availability().ready);
  t.run.dodge_time = 0.1;
  EXPECT_EQ(t.run.skill_availability().reason, "当前动作进行中");
  // An age of 0 is enough to count as a running cast. The dodge is still set, so two reasons hold
  // at once and the order between them is what gets checked.
  t.run.ability->age = 0.0;
  EXPECT_EQ(t.run.skill_availability().reason, "技能施放中") << "a running cast is said first";
  EXPECT_FALSE(t.run.skill_availability().ready);
}

TEST(RunServices, DamageTotalsThatAreNotNumbersOrNegativeReadZero) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(5, "claw"));
  t.run.relics->damage_total = 12.5;
  // A NaN would turn the whole sum into NaN, so each part is cleaned before adding.
  t.run.builds->damage_total = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(t.run.damage_breakdown().relic, 12.5);
  EXPECT_EQ(t.run.damage_breakdown().linked, 0.0);
  t.run.builds->damage_total = -3.0;
  // The negative part counts as 0, giving 12.5 and not 9.5.
  EXPECT_EQ(t.run.damage_breakdown().total(), 12.5);
}

TEST(RunServices, ASavedRunCanBeResumedOnlyWhenItReadsWhole) {
  // A row spoils one thing in a freshly written save. The first row changes nothing and is the
  // control: without it, a check that refused every save would pass the others.
  struct Case {
    const char* what;
    void (*damage)(Profile&);
    bool resumable;
  };
  const Case cases[] = {
      {"as the run wrote it", [](Profile&) {}, true},
      {"storage not trusted", [](Profile& p) { p.storage_valid = false; }, false},
      {"no saved run", [](Profile& p) { p.active_run.reset(); }, false},
      {"a required key missing", [](Profile& p) { p.active_run->checkpoint.erase("seed"); }, false},
      {"a key of the wrong type", [](Profile& p) { p.active_run->checkpoint["hp"] = "full"; }, false},
      {"an unknown map", [](Profile& p) { p.active_run->checkpoint["map_id"] = "moon"; }, false},
      {"receipts that are not a record",
       [](Profile& p) {
         // Fills saved with the complete record first, so the field changed next is its one flaw
         // and must be the cause of the refusal.
         p.active_run->saved = p.active_run->to_json();
         p.active_run->saved["receipts"] = nlohmann::json::array();
       },
       false},
      {"a receipt whose reward is text",
       [](Profile& p) {
         p.active_run->saved = p.active_run->to_json();
         // nlohmann reads the nested pairs as objects: one receipt, side0, whose reward is the
         // text "ten".
         p.active_run->saved["receipts"] = {{"side0", {{"reward", "ten"}}}};
       },
       false},
      {"paid cores that are not a number",
       [](Profile& p) {
         p.active_run->saved = p.active_run->to_json();
         // Text holding digits is still text; it is not converted to the number 12.
         p.active_run->saved["paid"] = "12";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run and profile for each row, so the damage of one cannot reach the next.
    RunFixture t;
    FakeFileSystem files;
    Profile& profile = t.with_profile();
    profile.attach_storage(files, "/data");
    profile.load_profile(true);
    // Start writes the checkpoint into the profile, so storage has to be attached and loaded
    // before it, and the damage done after it.
    ASSERT_TRUE(t.run.start(5, "claw"));
    c.damage(profile);
    EXPECT_EQ(t.run.can_resume_checkpoint(), c.resumable);
  }
}

namespace {

// How many draws took `before` to `after` (-1 when more than 16).
int draws_between(Rng before, const Rng& after) {
  for (int n = 0; n <= 16; ++n) {
    if (before.state() == after.state()) return n;
    before.randi();
  }
  return -1;
}

// Every upgrade at its maximum but the ids given.
void max_all_but(Progression& p, const std::vector<std::string>& left) {
  for (const auto& row : Builds::UPGRADES) {
    p.ranks[row.id] = std::count(left.begin(), left.end(), row.id) != 0 ? 0 : row.max_rank;
  }
  p.rebuild();
}

}  // namespace

TEST(UpgradeChoice, OpeningDrawsTheOffersWithTheRunsGenerator) {
  std::vector<std::string> first;
  for (int replay = 0; replay < 2; ++replay) {
    RunFixture t;
    ASSERT_TRUE(t.run.start(11, "whip"));
    int changes = 0;
    t.run.state_changed.connect([&] { ++changes; });
    t.run.progress->pending_choices = 1;
    // A copy taken just before opening, so the draws counted below belong to the offers and not to
    // start.
    const Rng before = t.run.rng;
    t.run.open_upgrades();
    EXPECT_EQ(t.run.state, RunState::upgrade);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(t.run.progress->offers.size(), 3U);
    EXPECT_EQ(draws_between(before, t.run.rng), 3) << "one draw per card";
    // The first pass stores its cards and then compares them with themselves; the real comparison
    // is in the second pass.
    if (replay == 0) first = t.run.progress->offers;
    EXPECT_EQ(t.run.progress->offers, first) << "the same seed shows the same cards";
  }
}

TEST(UpgradeChoice, NothingLeftToOfferTurnsEveryPendingChoiceIntoHealthAndEnergy) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(11, "claw"));
  max_all_but(*t.run.progress, {});
  t.run.progress->pending_choices = 3;
  // A leftover offer is planted to show that the list is emptied even when no new cards can be
  // drawn.
  t.run.progress->offers = {"rend"};
  t.run.hp = 10.0;
  t.run.energy = 0.0;
  t.run.open_upgrades();
  const double max_hp = t.run.progress->stats.max_hp;
  EXPECT_EQ(t.run.state, RunState::play);
  // Each of the three pending choices gives a tenth of maximum health and 20 energy. With a
  // maximum of 100, health goes from 10 to 40 and energy from 0 to 60.
  EXPECT_DOUBLE_EQ(t.run.hp, 10.0 + 0.3 * max_hp);
  EXPECT_EQ(t.run.energy, 60.0);
  EXPECT_EQ(t.run.progress->pending_choices, 0);
  EXPECT_TRUE(t.run.progress->offers.empty());
  EXPECT_EQ(t.run.notice, "影武已成 · 生命恢复");
}

TEST(UpgradeChoice, TwoPendingLevelsGiveTwoChoicesAndTheNoticeAndListenersFollowTheReopening) {
  Choice t;
  t.run.progress->pending_choices = 2;
  t.run.invincible = 0.0;
  int changes = 0;
  int resets = 0;
  t.run.state_changed.connect([&] { ++changes; });
  t.run.input_reset.connect([&] { ++resets; });
  const int token = t.run.upgrade_token;
  ASSERT_TRUE(t.run.choose_upgrade("power"));
  EXPECT_EQ(t.run.state, RunState::upgrade) << "the next choice opens at once";
  EXPECT_EQ(t.run.progress->offers.size(), 3U);
  EXPECT_GT(t.run.upgrade_token, token);
  EXPECT_EQ(t.run.invincible, 0.0) << "no safety between two choices";
  EXPECT_EQ(resets, 1) << "the router's pending input is dropped";
  // The reopening happens inside choose_upgrade and sends its signal first; the choice sends its
  // own after it. A listener therefore already sees the new page on both calls.
  EXPECT_EQ(changes, 2) << "the reopening, then the choice";

  // The last choice is a route core while nothing else is left: the reopening heals, and the route's notice,
  // which comes after it, is the one shown.
  max_all_but(*t.run.progress, {"bloodthirst"});
  t.run.progress->ranks["bloodthirst"] = 5;  // its last rank
  // Without these two a look change could put up its own notice and hide the order being checked.
  t.run.shown_weapon_tier = 3;               // the weapon's look already announced
  t.run.shown_hero_stage = 3;
  // One choice is spent on the card. The other finds everything at its maximum, so it heals and
  // the run returns to play.
  t.run.progress->pending_choices = 2;
  t.run.progress->offers = {"bloodthirst"};
  t.run.state = RunState::upgrade;
  ASSERT_TRUE(t.run.choose_upgrade("bloodthirst"));
  EXPECT_EQ(t.run.state, RunState::play);
  EXPECT_EQ(t.run.progress->pending_choices, 0) << "the choice left turned into healing";
  EXPECT_EQ(t.run.notice, "噬血 6级 · " + Routes::summary("bloodthirst", 6));
  EXPECT_TRUE(t.run.upgrade_selected.empty());
}

TEST(UpgradeChoice, AnotherWeaponsGrowthKeepsTheGeneralRanksAndTakesItsOwnTraining) {
  RunFixture t;
  Profile& profile = t.with_profile();
  // The arrow's training is put into the profile before start, although the run is played with the
  // claw.
  profile.weapon_upgrades["arrow"] = {{"edge", 3}, {"skill", 1}};
  ASSERT_TRUE(t.run.start(11, "claw"));
  Progression& own = *t.run.progress;
  own.level = 7;
  own.ranks["mend"] = 2;
  own.ranks["rend"] = 3;
  // Ranks were written by hand, so the stats compared below must be worked out again first.
  own.rebuild();

  // Index 0 is the weapon in hand, so the result must match the run's own growth.
  const Progression same = t.run.progression_for_weapon(0);
  EXPECT_EQ(same.ranks, own.ranks);
  EXPECT_DOUBLE_EQ(same.stats.power, own.stats.power);

  const Progression arrow = t.run.progression_for_weapon(2);
  EXPECT_EQ(arrow.weapon, 2);
  EXPECT_EQ(arrow.level, 7);
  EXPECT_EQ(arrow.effective_rank("mend"), 2);
  EXPECT_EQ(arrow.effective_rank("rend"), 0) << "the claw's own upgrade stays with the claw";
  EXPECT_EQ(arrow.training.at("edge"), 3);
  EXPECT_DOUBLE_EQ(arrow.stats.max_hp, own.stats.max_hp);
}

TEST(UpgradeChoice, TheEffectsSnapshotShowsTheRitualAndRoundsItsPercentages) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(11, "claw"));
  t.run.progress->level = 4;  // 3 x 1.5 = 4.5 %: rounded half away to 5
  t.run.progress->rebuild();
  const EffectsSnapshot plain = t.run.current_effects_snapshot();
  EXPECT_EQ(plain.ritual_bonus, 0);
  EXPECT_EQ(plain.run_bonus, 5);
  EXPECT_EQ(plain.level, 4);
  EXPECT_EQ(plain.next_choice, 5);
  EXPECT_EQ(plain.skill, Weapons::DATA[0].skill);

  t.run.ritual_time = 5.0;
  const EffectsSnapshot ritual = t.run.current_effects_snapshot();
  // The value in doubles is about 19.999999999999996, so cutting off the fraction would show 19;
  // rounding gives 20.
  EXPECT_EQ(ritual.ritual_bonus, 20) << "(1.2 - 1) x 100 is just below 20 in doubles";
  for (size_t form = 0; form < 4; ++form) {
    EXPECT_NEAR(ritual.forms[form].damage, plain.forms[form].damage * 1.2, 1e-9) << form;
  }
  EXPECT_NEAR(ritual.skill_effect.damage, plain.skill_effect.damage * 1.2, 1e-9);
}

// The attributes page reads the devour evolution's counts, damage totals and live parts from the snapshot.
TEST(UpgradeChoice, TheEffectsSnapshotCarriesTheDevourEvolution) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(11, "claw"));
  // The five counters get different values, so two fields swapped in the snapshot would be
  // noticed. For fields and servants the snapshot reports how many entries the lists hold, so
  // default elements are enough.
  Evolution& evo = *t.run.evolution;
  evo.attempts = 5;
  evo.captures = 4;
  evo.live_total = 3;
  evo.remnant_total = 2;
  evo.charges = 1;
  evo.damage_totals.corrosion = 12.5;
  evo.damage_totals.servant = 7.0;
  evo.fields.emplace_back();
  evo.servants.resize(2);
  const EvolutionSummary s = t.run.current_effects_snapshot().evolution;
  EXPECT_EQ(s.attempts, 5);
  EXPECT_EQ(s.captures, 4);
  EXPECT_EQ(s.live, 3);
  EXPECT_EQ(s.remnants, 2);
  EXPECT_EQ(s.charges, 1);
  EXPECT_DOUBLE_EQ(s.damage.corrosion, 12.5);
  EXPECT_DOUBLE_EQ(s.damage.servant, 7.0);
  EXPECT_EQ(s.fields, 1);
  EXPECT_EQ(s.servants, 2);
}
