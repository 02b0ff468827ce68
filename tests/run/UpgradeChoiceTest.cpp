// The level-up choice between steps: the two-press protocol with its token and 250 ms guard, taking an offer,
// rerolls; and the services the run's pages read of it: the skill's gate, the damage totals, whether a saved run
// can be resumed.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/FixedSource.h"
#include "combat/ChargedSkill.h"
#include "growth/BuildRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "support/FakeFileSystem.h"
#include "support/RunFixture.h"

namespace {

// A run at its last pending level-up choice, of three offers, its guard just started.
struct Choice : RunFixture {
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
  void wait(int ms) { clock.advance_us(ms * 1000); }
  FixedSource clock;
};

}  // namespace

TEST(UpgradeChoice, APressSelectsASecondTakesAndStaleOrEarlyPressesDoNothing) {
  Choice t;
  const int token = t.run.upgrade_token;
  EXPECT_FALSE(t.run.activate_upgrade("power", token)) << "within 250 ms of the offers";
  EXPECT_TRUE(t.run.upgrade_selected.empty());
  t.wait(250);
  EXPECT_FALSE(t.run.activate_upgrade("power", token - 1)) << "a stale token";
  EXPECT_FALSE(t.run.activate_upgrade("fleet", token)) << "not offered";
  EXPECT_TRUE(t.run.upgrade_selected.empty());

  EXPECT_FALSE(t.run.activate_upgrade("power", token));
  EXPECT_EQ(t.run.upgrade_selected, "power");
  EXPECT_EQ(t.sound.count(CueName::ui_select), 1);
  EXPECT_FALSE(t.run.activate_upgrade("mend", token)) << "another card moves the selection";
  EXPECT_EQ(t.run.upgrade_selected, "mend");
  EXPECT_EQ(t.run.state, RunState::upgrade);

  EXPECT_TRUE(t.run.activate_upgrade("mend", token));
  EXPECT_EQ(t.sound.count(CueName::ui_confirm), 1);
  EXPECT_EQ(t.run.progress->ranks["mend"], 1);
  EXPECT_EQ(t.run.progress->ranks["power"], 0);
  EXPECT_EQ(t.run.progress->pending_choices, 0);
  EXPECT_TRUE(t.run.progress->offers.empty());
  EXPECT_TRUE(t.run.upgrade_selected.empty());
  EXPECT_DOUBLE_EQ(t.run.hp, 65.0) << "mend restores 15";
  EXPECT_EQ(t.run.state, RunState::play);
}

TEST(UpgradeChoice, TheLastChoiceReturnsToPlayWithAMomentOfSafety) {
  Choice t;
  t.wait(250);
  int changes = 0;
  t.run.state_changed.connect([&] { ++changes; });
  EXPECT_TRUE(t.run.choose_upgrade("power"));
  EXPECT_EQ(t.run.state, RunState::play);
  EXPECT_GE(t.run.invincible, 0.25);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(t.run.choose_upgrade("mend")) << "only in the level-up state";
}

TEST(UpgradeChoice, ARerollSpendsOneAndRenewsTheTokenUntilNoneIsLeft) {
  Choice t;
  t.wait(250);
  int token = t.run.upgrade_token;
  t.run.activate_upgrade("power", token);
  EXPECT_TRUE(t.run.reroll_upgrades(token));
  EXPECT_EQ(t.run.progress->rerolls, 1);
  EXPECT_TRUE(t.run.upgrade_selected.empty()) << "the selection goes with the old cards";
  EXPECT_FALSE(t.run.activate_upgrade("power", token)) << "the old page's token is stale";
  EXPECT_FALSE(t.run.reroll_upgrades(t.run.upgrade_token)) << "the new guard";
  t.wait(250);
  token = t.run.upgrade_token;
  EXPECT_TRUE(t.run.reroll_upgrades(token));
  t.wait(250);
  EXPECT_FALSE(t.run.reroll_upgrades(t.run.upgrade_token)) << "no reroll left";
  EXPECT_EQ(t.run.progress->rerolls, 0);
}

TEST(RunServices, TheSkillGateSaysWhyNot) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(5, "claw"));
  EXPECT_EQ(t.run.skill_energy_cost(), 100.0);
  t.run.energy = 40.0;
  EXPECT_EQ(t.run.skill_availability().reason, "影力不足 · 吞噬残影蓄能");
  t.run.energy = 100.0;
  EXPECT_TRUE(t.run.skill_availability().ready);
  t.run.dodge_time = 0.1;
  EXPECT_EQ(t.run.skill_availability().reason, "当前动作进行中");
  t.run.ability->age = 0.0;
  EXPECT_EQ(t.run.skill_availability().reason, "技能施放中") << "a running cast is said first";
  EXPECT_FALSE(t.run.skill_availability().ready);
}

TEST(RunServices, DamageTotalsThatAreNotNumbersOrNegativeReadZero) {
  RunFixture t;
  ASSERT_TRUE(t.run.start(5, "claw"));
  t.run.relics->damage_total = 12.5;
  t.run.builds->damage_total = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(t.run.damage_breakdown().relic, 12.5);
  EXPECT_EQ(t.run.damage_breakdown().linked, 0.0);
  t.run.builds->damage_total = -3.0;
  EXPECT_EQ(t.run.damage_breakdown().total(), 12.5);
}

TEST(RunServices, ASavedRunCanBeResumedOnlyWhenItReadsWhole) {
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
         p.active_run->saved = p.active_run->to_json();
         p.active_run->saved["receipts"] = nlohmann::json::array();
       },
       false},
      {"a receipt whose reward is text",
       [](Profile& p) {
         p.active_run->saved = p.active_run->to_json();
         p.active_run->saved["receipts"] = {{"side0", {{"reward", "ten"}}}};
       },
       false},
      {"paid cores that are not a number",
       [](Profile& p) {
         p.active_run->saved = p.active_run->to_json();
         p.active_run->saved["paid"] = "12";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture t;
    FakeFileSystem files;
    Profile& profile = t.with_profile();
    profile.attach_storage(files, "/data");
    profile.load_profile(true);
    ASSERT_TRUE(t.run.start(5, "claw"));
    c.damage(profile);
    EXPECT_EQ(t.run.can_resume_checkpoint(), c.resumable);
  }
}
