// What the pages of a run do when pressed, over a real run and a profile on the fake file system: the level-up
// cards and their two presses, the departure page (locked weapons, difficulty, resume, departing over a saved
// run, a refused start), the milestone's ways on, the result page's save line and ways out, the pause dialog's
// sizes and the title's first entry.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/FixedSource.h"
#include "growth/Builds.h"
#include "growth/Progression.h"
#include "hud/InkPanel.h"
#include "hud/TitlePage.h"
#include "hud/logic/BuildCopy.h"
#include "platform/ui/Label.h"
#include "support/FakeFileSystem.h"
#include "support/HudFixture.h"

namespace {

using P = PageName;

// Drives the real run and HUD on a clock that moves only when a test calls wait(), so time limits
// can be checked to the millisecond. A test puts the run or the profile in some state, presses
// buttons by key, and then reads the run, the profile or the rebuilt page. The clock is hooked up
// in the constructor body, where the member already exists, and before enter() builds the first
// page.
struct RunScreens : HudFixture {
  explicit RunScreens(bool phone = false) : HudFixture(phone) {
    run.source = &clock;
    hud->enter();
  }
  // The clock counts microseconds: wait(250) advances it by 250,000. Widening before the
  // multiplication keeps long waits from overflowing a 32-bit int.
  void wait(int ms) { clock.advance_us(int64_t{ms} * 1000); }
  // Every label of the current build with exactly this text.
  int count(const std::string& text) const {
    int found = 0;
    // A std::function rather than a plain lambda, because the walk has to call itself through its
    // captured name.
    const std::function<void(const Control&)> walk = [&](const Control& c) {
      if (const auto* l = dynamic_cast<const Label*>(&c); l != nullptr && l->text == text) ++found;
      for (const auto& child : c.children()) walk(*child);
    };
    walk(hud->root.top());
    return found;
  }
  void press(const std::string& key) {
    // Looks the button up anew, since a press can rebuild the page and leave an older pointer
    // dangling. The assertion returns from press() alone, so after a missing key the test goes on
    // and its later checks fail too.
    InkButton* b = button(key);
    ASSERT_NE(b, nullptr) << key;
    b->activate();
  }
  // A level-up choice of three offers with choices pending.
  void level_up(int pending = 2) {
    // The state is composed by hand instead of earned by play. The offers are fixed, so the card
    // keys are known (choice_power, choice_claw_fan, choice_mend), and as the state is assigned
    // directly, the signal at the end has to be emitted here for the HUD to show the upgrade page.
    ASSERT_TRUE(run.start(3, "claw"));
    run.progress->pending_choices = pending;
    run.progress->choices_taken = 1;
    run.progress->level = 6;
    run.progress->rebuild();
    run.progress->offers = {"power", "claw_fan", "mend"};
    run.state = RunState::upgrade;
    run.reset_upgrade_selection();
    run.state_changed.emit();
  }
  void disk_full() {
    // Just the writes fail, and they keep failing until clear_failures(). Call this after any step
    // that has to save, such as starting a run.
    files.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; }, 28);
  }
  FixedSource clock;
};

}  // namespace

TEST(RunPages, LevelUpCardsSelectThenTake) {
  RunScreens t;
  t.level_up();
  ASSERT_EQ(t.hud->page(), P::upgrade);
  // The 2 is level_up()'s default for pending choices.
  EXPECT_EQ(t.count("还有 2 次选择"), 1);
  EXPECT_EQ(t.count(std::string(BuildCopy::text("claw_fan"))), 1) << "an advanced build shows its own card text";
  EXPECT_EQ(t.count("基础伤害加成\n＋7.5% → ＋19.5%"), 1) << "a base upgrade what its next rank does (level 6)";
  EXPECT_TRUE(t.button("confirm_upgrade")->disabled) << "nothing selected yet";
  EXPECT_FALSE(t.button("reroll")->disabled);

  // The clock has not moved since level_up(), so this press comes 0 ms after the offers and is
  // ignored. After a wait of exactly 250 ms the same press counts, so the limit itself is already
  // late enough.
  t.press("choice_power");
  EXPECT_TRUE(t.run.upgrade_selected.empty()) << "within 250 ms of the offers";
  t.wait(250);
  t.press("choice_power");
  ASSERT_EQ(t.run.upgrade_selected, "power");
  EXPECT_TRUE(t.button("choice_power")->selected) << "the page rebuilt to show it";
  EXPECT_FALSE(t.button("confirm_upgrade")->disabled);
  t.press("choice_mend");
  EXPECT_EQ(t.run.upgrade_selected, "mend") << "another card moves the selection";
  EXPECT_FALSE(t.button("choice_power")->selected);

  // A pause and back resets the selection: a fresh token, no card selected.
  const int token = t.run.upgrade_token;
  // The first toggle pauses and the second returns to the choice. The token is compared with
  // "greater than", so the test does not depend on how many steps the round trip adds.
  t.run.toggle_pause();
  t.run.toggle_pause();
  ASSERT_EQ(t.hud->page(), P::upgrade);
  EXPECT_GT(t.run.upgrade_token, token);
  EXPECT_FALSE(t.button("choice_mend")->selected);
  EXPECT_TRUE(t.button("confirm_upgrade")->disabled);

  // Waits again so that the press counts even if the return has restarted the 250 ms limit. The
  // confirm press follows with no wait: the delay concerns the offers, not the time since the
  // selection.
  t.wait(250);
  t.press("choice_mend");
  t.press("confirm_upgrade");
  EXPECT_EQ(t.run.progress->ranks["mend"], 1) << "the confirm button takes the selected card";
}

TEST(RunPages, NoRerollLeftGreysTheRerollButton) {
  RunScreens t;
  t.level_up();
  // Writing the field emits no signal, so the page shows the change only after sync().
  t.run.progress->rerolls = 0;
  t.hud->sync();
  EXPECT_TRUE(t.button("reroll")->disabled);
  EXPECT_EQ(t.count("重抽  0次"), 1);
  // With no offers only the header is built.
  t.run.progress->offers.clear();
  t.hud->sync();
  EXPECT_TRUE(t.hud->buttons.empty());
  EXPECT_EQ(t.count("选择强化"), 1);
}

TEST(RunPages, ALockedWeaponShowsWhyAndCannotDepart) {
  RunScreens t;
  // Set before navigating, because the page is built for whichever weapon this names.
  t.hud->prepare_weapon = "whip";
  t.hud->navigate(P::prepare);
  EXPECT_EQ(t.button("depart")->text, "尚未解锁");
  EXPECT_TRUE(t.button("depart")->disabled);
  EXPECT_TRUE(t.button("open_demo")->disabled);
  EXPECT_EQ(t.count("首次通过第一阶段后获得\n阶段进度 0 / 1"), 1);
  // Moving to an unlocked weapon on the same page shows that the refusal belonged to the weapon
  // and not to the page.
  t.press("tab_claw");
  EXPECT_EQ(t.hud->prepare_weapon, "claw");
  EXPECT_EQ(t.button("depart")->text, "开始远征");
  EXPECT_FALSE(t.button("depart")->disabled);
  EXPECT_EQ(t.button("resume_expedition"), nullptr) << "no saved run, no resume button";
  EXPECT_EQ(t.count("空遗物位"), 2);
  EXPECT_EQ(t.count("0/2"), 1);
}

TEST(RunPages, TheDifficultyCyclesThroughWhatIsUnlockedAndAFailedSaveKeepsIt) {
  RunScreens t;
  // Starts on the highest unlocked difficulty, so the next press has to wrap from 3 to 0 instead
  // of going to 4.
  t.profile.unlocked_difficulty = 3;
  t.profile.difficulty = 3;
  t.profile.equipped_relics = {"fang"};
  t.hud->navigate(P::prepare);
  EXPECT_EQ(t.count("侵蚀3"), 1);
  EXPECT_EQ(t.count("饥牙"), 1);
  EXPECT_EQ(t.count("1/2"), 1);
  EXPECT_EQ(t.count("空遗物位"), 1);
  t.press("prepare_difficulty");
  EXPECT_EQ(t.profile.difficulty, 0);
  EXPECT_EQ(t.count("普通"), 1);
  // Reads the file back to prove that the press itself saved. The search text has no space after
  // the colon, so it depends on the profile being written as compact JSON.
  EXPECT_NE(t.files.contents("/data/profile.json")->find("\"difficulty\":0"), std::string::npos);
  t.disk_full();
  // With 0 current and 3 unlocked this press would move on to 1, so finding 0 afterwards means the
  // change was undone and not merely ignored.
  t.press("prepare_difficulty");
  EXPECT_EQ(t.profile.difficulty, 0) << "put back when the save fails";
  EXPECT_NE(t.button("retry_save"), nullptr) << "the save warning stands";
}

TEST(RunPages, ARefusedDepartureKeepsTheSelectedWeaponAndThePage) {
  RunScreens t;
  // Both weapons are unlocked, so the departure is refused by the failed write and not by a lock.
  t.profile.unlocked_weapons = {"claw", "arrow"};
  t.hud->prepare_weapon = "arrow";
  t.hud->navigate(P::prepare);
  t.disk_full();
  t.press("depart");
  EXPECT_EQ(t.run.state, RunState::title) << "the first checkpoint could not be saved";
  EXPECT_EQ(t.profile.selected_weapon, "claw");
  EXPECT_EQ(t.run.weapon_id, "claw") << "the title's progression follows the weapon put back";
  EXPECT_EQ(t.hud->page(), P::prepare);
}

TEST(RunPages, ASavedRunIsOfferedAndDepartingOverItAsksFirst) {
  RunScreens t;
  ASSERT_TRUE(t.run.start(3, "claw"));
  // Assigning the state skips whatever the run does on a regular exit, so the saved run stays in
  // the profile for the page to offer.
  t.run.state = RunState::title;  // as after quitting in the middle and starting again
  t.run.state_changed.emit();
  t.hud->navigate(P::prepare);
  ASSERT_NE(t.button("resume_expedition"), nullptr);
  EXPECT_EQ(t.button("resume_expedition")->text, "继续远征");
  // The saved run is rebuilt at its stage entry.
  const std::string saved_id = t.profile.active_run->checkpoint["run_id"];
  // The id was copied before this press because the checkpoint is replaced further down. The same
  // id after resuming means the same run, and a different one after departing means a new run.
  t.press("resume_expedition");
  EXPECT_EQ(t.run.state, RunState::play);
  EXPECT_EQ(t.run.run_id, saved_id);
  EXPECT_EQ(t.run.notice, "远征已恢复 · 从阶段入口继续");
  t.run.state = RunState::title;  // quit again
  t.run.state_changed.emit();
  t.hud->navigate(P::prepare);

  t.press("depart");
  ASSERT_EQ(t.hud->overlay_kind, OverlayKind::confirm_depart);
  EXPECT_EQ(t.run.state, RunState::title) << "nothing replaced yet";
  EXPECT_TRUE(t.button("depart") == nullptr) << "the page beneath is inert";
  // Going back closes the question without an answer, so the next press on depart has to ask
  // again.
  t.hud->go_back();
  EXPECT_EQ(t.hud->overlay_kind, OverlayKind::none);
  t.press("depart");
  t.press("confirm_depart");
  EXPECT_EQ(t.run.state, RunState::play);
  EXPECT_NE(t.profile.active_run->checkpoint["run_id"], saved_id) << "the new run's checkpoint";

  // A damaged checkpoint is shown but cannot be resumed, and departing then asks nothing.
  t.run.to_title();
  t.profile.active_run = ActiveRun{};
  // The checkpoint holds a run_id and nothing else, too little to rebuild a run from.
  t.profile.active_run->checkpoint = {{"run_id", "x"}};
  t.hud->navigate(P::prepare);
  ASSERT_NE(t.button("resume_expedition"), nullptr);
  EXPECT_EQ(t.button("resume_expedition")->text, "续关不可用");
  EXPECT_TRUE(t.button("resume_expedition")->disabled);
  t.press("depart");
  EXPECT_EQ(t.run.state, RunState::play);
}

TEST(RunPages, TheMilestoneLeadsOnOrHome) {
  struct Case {
    // The index counts from zero: 0 is the first stage, whose way on is stage 2, and 2 is the last
    // of three, whose way on is the endless mode.
    int stage;
    const char* title;
    const char* onward_key;
    const char* onward;
    bool leave_primary;
    const char* reason;
  };
  const Case cases[] = {
      {0, "第1阶段完成", "continue_stage", "继续第2阶段", false, "带收获归来"},
      {2, "三重影潮已平息", "endless", "挑战无尽", true, "三阶段通关"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A new fixture for each case, since leaving ends the run.
    RunScreens t;
    ASSERT_TRUE(t.run.start(3, "claw"));
    t.run.stage_index = c.stage;
    t.state(RunState::milestone);
    EXPECT_EQ(t.count(c.title), 1);
    EXPECT_EQ(t.button(c.onward_key)->text, c.onward);
    EXPECT_TRUE(t.button(c.onward_key)->primary);
    EXPECT_EQ(t.button("leave")->primary, c.leave_primary);
    EXPECT_EQ(t.count("收获已保存 · 累计0影核"), 1);
    EXPECT_EQ(t.count("新影武 · 影鞭"), 0);
    // The loot is put in after the page was built, so the same page is checked without the line
    // and, after sync(), with it.
    t.run.loot_result = {"whip", true};
    t.hud->sync();
    EXPECT_EQ(t.count("新影武 · 影鞭"), 1) << "a weapon this first clear unlocked";
    t.press("leave");
    EXPECT_EQ(t.run.state, RunState::win);
    EXPECT_EQ(t.run.result_reason, c.reason);
  }
  // A separate run for the way on, as both cases above end by leaving.
  RunScreens t;
  ASSERT_TRUE(t.run.start(3, "claw"));
  t.state(RunState::milestone);
  t.press("continue_stage");
  EXPECT_EQ(t.run.state, RunState::play);
  EXPECT_EQ(t.run.stage_index, 1);
}

TEST(RunPages, TheResultSaysWhetherItsCoresAreSavedAndEveryWayOutLeavesTheRun) {
  RunScreens t;
  ASSERT_TRUE(t.run.start(3, "claw"));
  // Set before finish(), which works out the reward: with 60 here the page shows +3.
  t.run.reward_kills = 60;
  // The disk fills up after start(), which needs its first checkpoint saved, and before finish(),
  // whose save is the one meant to fail.
  t.disk_full();
  t.run.finish(true, "主动撤离");
  ASSERT_EQ(t.hud->page(), P::result);
  EXPECT_EQ(t.count(t.profile.error), 1) << "the save error replaces the status line";
  ASSERT_NE(t.button("result_retry_save"), nullptr);
  t.files.clear_failures();
  t.press("result_retry_save");
  EXPECT_EQ(t.count("收获已保存"), 1);
  EXPECT_EQ(t.button("result_retry_save"), nullptr);
  EXPECT_EQ(t.hud->toast, "保存成功");
  EXPECT_EQ(t.count("+3"), 1) << "the banked cores";

  t.profile.selected_weapon = "claw";
  t.press("restart");
  EXPECT_EQ(t.run.state, RunState::title);
  EXPECT_EQ(t.hud->page(), P::prepare);
  // The trail holds the title alone, so going back from the departure page leads there and not to
  // the finished run's result.
  EXPECT_EQ(t.hud->nav.trail, std::vector<P>{P::title});

  RunScreens u;
  ASSERT_TRUE(u.run.start(3, "claw"));
  u.run.finish(false);
  u.press("main_menu");
  EXPECT_EQ(u.run.state, RunState::title);
  EXPECT_EQ(u.hud->page(), P::title);
}

TEST(RunPages, ThePauseEntriesStayTouchableOnASmallScreen) {
  RunScreens t(true);
  // A phone of 640 x 320 dp: the frame shrinks, its entries still 48 design units tall.
  t.layout.configure({1280, 640}, {0, 0, 1280, 640}, 320, true);
  // The layout is set before the pause page is built. At 320 dots per inch one dp is 2 pixels, so
  // 1280 x 640 pixels make 640 x 320 dp.
  ASSERT_TRUE(t.run.start(3, "claw"));
  t.run.toggle_pause();
  for (const char* key : {"resume", "attributes", "settings", "finish"}) {
    const InkButton* b = t.button(key);
    ASSERT_NE(b, nullptr) << key;
    // Dividing by dp_scale turns screen pixels back into the unit of the 48 limit. The 1e-9
    // absorbs floating-point rounding.
    EXPECT_GE(b->global_rect().h / t.layout.dp_scale, 48.0 - 1e-9) << key;
  }
  t.press("finish");
  EXPECT_EQ(t.hud->page(), P::confirm_end);
  t.press("stay");
  EXPECT_EQ(t.hud->page(), P::pause) << "cancel returns to the pause dialog";
  // Two pages use the same key: the first press is the pause entry that opens the question, the
  // second is the confirming button on that question.
  t.press("finish");
  t.press("finish");
  EXPECT_EQ(t.run.state, RunState::win);
  EXPECT_EQ(t.run.result_reason, "主动撤离");
}

TEST(RunPages, TheTitlesFirstEntryOpensTheDepartureOnTheSelectedWeapon) {
  RunScreens t;
  t.profile.selected_weapon = "arrow";
  // The two weapons differ on purpose, so the page can show arrow only if the press copied the
  // profile's choice over the old one.
  t.hud->prepare_weapon = "claw";
  EXPECT_EQ(t.count(TitlePage::version()), 1);
  t.press("start");
  EXPECT_EQ(t.hud->page(), P::prepare);
  EXPECT_EQ(t.hud->prepare_weapon, "arrow");
}
