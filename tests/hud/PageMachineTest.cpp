// The page machine over a real run and profile: what "back" does on every kind of page, the attributes page opened
// from play and from the pause dialog, inert underlays, toasts that belong to their page, the delayed settings
// save, and rebuilds on a state or layout change.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "growth/Progression.h"
#include "hud/InkPanel.h"
#include "platform/ui/Label.h"
#include "support/FakeFileSystem.h"
#include "support/HudFixture.h"

namespace {

using P = PageName;

// The root entered at the title, with a few helpers.
struct Machine : HudFixture {
  // Entering in the constructor puts each test at the title before its body runs. A test that must
  // prepare the profile before the root enters builds a plain HudFixture instead, as the refund
  // test does.
  Machine() { hud->enter(); }
  // A failed ASSERT returns from this helper alone, so the calling test runs on with no run
  // started.
  void play() { ASSERT_TRUE(run.start(7, "claw")); }
  // Every button in the tree under a control with a key, built or inert.
  static std::vector<const InkButton*> all_buttons(const Control& under, const std::string& key) {
    std::vector<const InkButton*> found;
    // Held in a named std::function because the lambda calls itself for each child.
    const std::function<void(const Control&)> walk = [&](const Control& c) {
      // Disabled buttons count too. button() finds what is in the focus order, so this walk is how
      // a test reaches a card that is drawn but inert.
      if (const auto* b = dynamic_cast<const InkButton*>(&c); b != nullptr && b->key == key) found.push_back(b);
      for (const auto& child : c.children()) walk(*child);
    };
    walk(under);
    return found;
  }
  // Raised by the profile's changed signal once a test connects it; it stays 0 otherwise.
  int saves = 0;
};

class PageMachine : public ::testing::Test, public Machine {};

}  // namespace

// Each row sets up one situation, goes back exactly once and checks which rule answered. The rows
// with two candidates matter most: an overlay over the title, or a detail over the result page,
// must take the back press and leave the page beneath untouched.
TEST_F(PageMachine, BackActsByTheFirstRuleThatApplies) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> setup;
    std::function<void(Machine&)> check;
  };
  const Case cases[] = {
      {"an open overlay closes and the page stays", [](Machine& t) { t.hud->open_save_exit(); },
       [](Machine& t) {
         EXPECT_EQ(t.hud->overlay_kind, OverlayKind::none);
         EXPECT_EQ(t.hud->page(), P::title);
         EXPECT_TRUE(t.quits.empty());
       }},
      {"the result page's detail closes before the page is left",
       [](Machine& t) {
         t.play();
         t.state(RunState::win);
         // Set after the state change, which clears this key; the other way round the row would
         // start with no detail open.
         t.hud->result_detail_key = "damage";
       },
       [](Machine& t) {
         EXPECT_TRUE(t.hud->result_detail_key.empty());
         EXPECT_EQ(t.run.state, RunState::win);
         EXPECT_EQ(t.hud->page(), P::result);
       }},
      {"the side offer is declined",
       [](Machine& t) {
         t.play();
         t.state(RunState::side_offer);
       },
       [](Machine& t) {
         EXPECT_EQ(t.run.state, RunState::play);
         EXPECT_EQ(t.hud->page(), P::play);
       }},
      {"the settings page saves its pending change, then leaves by the trail",
       [](Machine& t) {
         t.hud->navigate(P::settings);
         t.profile.settings.music = 0.3;
         // No frame passes before the back press, so the countdown can't have run out: a save seen
         // by the check comes from leaving the page.
         t.hud->delay_settings_save();
       },
       [](Machine& t) {
         EXPECT_FALSE(t.hud->settings_dirty);
         EXPECT_FALSE(t.profile.dirty);
         // Reads the stored file as well as the flags, so clearing the flags without writing would
         // still fail.
         EXPECT_NE(t.files.contents("/data/profile.json")->find("\"music\":0.3"), std::string::npos);
         EXPECT_EQ(t.hud->page(), P::title);
       }},
      {"a listed page pops the trail",
       [](Machine& t) {
         t.hud->navigate(P::codex);
         t.hud->navigate(P::codex_detail);
       },
       [](Machine& t) { EXPECT_EQ(t.hud->page(), P::codex); }},
      {"a listed page with an empty trail lands on the title",
       [](Machine& t) {
         // Puts the page in place without going through navigate(), which leaves no trail to pop;
         // sync() then builds it.
         t.hud->nav.reset(P::licenses);
         t.hud->sync();
       },
       [](Machine& t) { EXPECT_EQ(t.hud->page(), P::title); }},
      {"play pauses", [](Machine& t) { t.play(); },
       [](Machine& t) {
         EXPECT_EQ(t.run.state, RunState::pause);
         EXPECT_EQ(t.hud->page(), P::pause);
       }},
      {"the level-up choice pauses",
       [](Machine& t) {
         t.play();
         t.state(RunState::upgrade);
       },
       [](Machine& t) {
         EXPECT_EQ(t.run.state, RunState::pause);
         // The origin tells this pause from one taken during play.
         EXPECT_EQ(t.run.pause_origin, RunState::upgrade);
       }},
      {"the pause dialog unpauses",
       [](Machine& t) {
         t.play();
         t.run.toggle_pause();
       },
       [](Machine& t) {
         EXPECT_EQ(t.run.state, RunState::play);
         EXPECT_EQ(t.hud->page(), P::play);
       }},
      {"the milestone asks whether to end the expedition",
       [](Machine& t) {
         t.play();
         t.state(RunState::milestone);
       },
       [](Machine& t) {
         EXPECT_EQ(t.hud->page(), P::confirm_end);
         EXPECT_EQ(t.hud->nav.trail, std::vector<P>{P::milestone});
         // The question is a page on the trail and not a run state: the run stays at the
         // milestone, so cancelling has nothing to undo.
         EXPECT_EQ(t.run.state, RunState::milestone);
       }},
      {"the result page returns to the title",
       [](Machine& t) {
         t.play();
         t.state(RunState::lose);
       },
       [](Machine& t) {
         EXPECT_EQ(t.run.state, RunState::title);
         EXPECT_EQ(t.hud->page(), P::title);
       }},
      {"the title asks the root to quit", [](Machine&) {},
       [](Machine& t) { EXPECT_EQ(t.quits, std::vector<bool>{false}); }},
  };
  for (const Case& c : cases) {
    // A fresh machine per row, so no state, trail or file carries over from the row before.
    Machine t;
    c.setup(t);
    t.hud->go_back();
    SCOPED_TRACE(c.what);
    c.check(t);
  }
}

TEST_F(PageMachine, AttributesFromPlayGoBackIntoPlayAndFromThePauseDialogBackToIt) {
  play();
  hud->open_attributes();
  EXPECT_EQ(hud->page(), P::attributes);
  // The trail's last page decides what back does: play here resumes the run, while pause further
  // down returns to the dialog with the run still paused.
  EXPECT_EQ(hud->nav.trail, std::vector<P>{P::play});
  EXPECT_EQ(run.state, RunState::pause) << "the run is paused under the page";
  hud->go_back();
  EXPECT_EQ(run.state, RunState::play) << "back resumes play directly, not the pause dialog";
  EXPECT_EQ(hud->page(), P::play);

  run.toggle_pause();
  EXPECT_TRUE(hud->handle_key(Key::tab));
  EXPECT_EQ(hud->page(), P::attributes);
  EXPECT_EQ(hud->nav.trail, std::vector<P>{P::pause});
  EXPECT_TRUE(hud->handle_key(Key::tab)) << "Tab on the attributes page goes back";
  EXPECT_EQ(hud->page(), P::pause);
  EXPECT_EQ(run.state, RunState::pause);
}

TEST_F(PageMachine, UnderlaysStayVisibleButInert) {
  play();
  run.progress->pending_choices = 1;
  // The offers are filled in before the state change, since that builds the cards.
  run.progress->offers = {"power", "mend", "hunger"};
  state(RunState::upgrade);
  // Proves the card was live first; otherwise the null lookup under the dialog would prove
  // nothing.
  ASSERT_NE(button("choice_power"), nullptr);
  run.toggle_pause();
  ASSERT_EQ(hud->page(), P::pause);
  // These are bare pointers into the page tree, so they are used before the next state change
  // rebuilds it.
  const auto cards = all_buttons(*hud->modal, "choice_power");
  ASSERT_EQ(cards.size(), 1u) << "the level-up page beneath the dialog";
  EXPECT_TRUE(cards[0]->disabled);
  EXPECT_EQ(button("choice_power"), nullptr) << "not in the focus order";
  ASSERT_NE(button("resume"), nullptr) << "the dialog's own entries are";
  EXPECT_EQ(hud->buttons.size(), 4u);
  // A click on the inert card beneath does nothing.
  click(middle(*cards[0]));
  EXPECT_EQ(run.state, RunState::pause);
  EXPECT_TRUE(run.upgrade_selected.empty());

  // The milestone page likewise under the end-expedition dialog it opened.
  state(RunState::milestone);
  hud->go_back();
  ASSERT_EQ(hud->page(), P::confirm_end);
  const auto leave = all_buttons(*hud->modal, "leave");
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_TRUE(leave[0]->disabled);
  EXPECT_EQ(hud->buttons.size(), 2u) << "the dialog's two buttons";
  hud->go_back();
  EXPECT_EQ(hud->page(), P::milestone) << "cancel returns to the milestone page";
}

TEST_F(PageMachine, AToastLivesOnlyOnThePageThatRaisedIt) {
  hud->navigate(P::settings);
  hud->message("保存成功");
  hud->frame(1.0);
  ASSERT_NE(hud->toast_overlay, nullptr);
  EXPECT_TRUE(hud->toast_overlay->visible);
  hud->sync();
  hud->frame(0.1);
  EXPECT_TRUE(hud->toast_overlay->visible) << "rebuilding the same page keeps it";
  EXPECT_EQ(hud->toast_label->text, "保存成功");
  // About 1.4 s of the toast's 2.5 s are left here (1.0 and 0.1 used), so it vanishes because of
  // the page change and not by running out.
  hud->navigate(P::credits);
  hud->frame(0.1);
  EXPECT_FALSE(hud->toast_overlay->visible);
  hud->go_back();
  hud->frame(0.1);
  EXPECT_FALSE(hud->toast_overlay->visible) << "gone for good, even with time left";
  EXPECT_EQ(hud->toast_time, 0.0);

  hud->message("保存成功");
  hud->frame(2.4);
  EXPECT_TRUE(hud->toast_overlay->visible);
  // 2.4 + 0.11 = 2.51 s, just past the limit.
  hud->frame(0.11);
  EXPECT_FALSE(hud->toast_overlay->visible) << "2.5 s";
}

TEST_F(PageMachine, SettingsSaveOnceAfterTheLastChangeOrWhenThePageIsLeft) {
  profile.changed.connect([this] { ++saves; });
  hud->navigate(P::settings);
  // A slider dragged for a while: each step restarts the countdown.
  for (int step = 0; step < 5; ++step) {
    profile.settings.sfx = 0.5 + step * 0.05;
    hud->delay_settings_save();
    // Shorter than the 0.6 s delay, so no step saves although 2.0 s pass in all. After the last
    // one 0.2 s remain: 0.19 leaves 0.01, and the following 0.02 crosses it.
    hud->frame(0.4);
  }
  EXPECT_EQ(saves, 0);
  hud->frame(0.19);
  EXPECT_EQ(saves, 0);
  hud->frame(0.02);
  EXPECT_EQ(saves, 1) << "0.6 s after the last change";
  // The last step's value, 0.5 + 4 * 0.05 = 0.7, is the one written.
  EXPECT_NE(files.contents("/data/profile.json")->find("\"sfx\":0.7"), std::string::npos);
  hud->frame(1.0);
  EXPECT_EQ(saves, 1);

  profile.settings.sfx = 0.2;
  hud->delay_settings_save();
  hud->navigate(P::credits);
  EXPECT_EQ(saves, 2) << "leaving the page saves at once";
  hud->frame(1.0);
  // Leaving also ends the countdown, so the same change isn't saved a second time.
  EXPECT_EQ(saves, 2);
}

TEST_F(PageMachine, StateAndLayoutChangesRebuild) {
  hud->open_save_exit();
  play();
  EXPECT_EQ(hud->overlay_kind, OverlayKind::none) << "a run state change closes an open overlay";
  hud->result_detail_key = "damage";
  state(RunState::win);
  EXPECT_TRUE(hud->result_detail_key.empty()) << "and the result detail";

  hud->settings_tab = "video";
  hud->navigate(P::settings);
  EXPECT_EQ(hud->w, 1280 - 24);
  layout.configure({800, 720}, {0, 0, 800, 720}, 96, false);
  // The new layout reaches the pages through this call; the width goes from 1256 to 776.
  hud->relayout();
  EXPECT_EQ(hud->page(), P::settings);
  EXPECT_EQ(hud->w, 800 - 24) << "built again at the new size";
  EXPECT_EQ(hud->settings_tab, "video") << "its selections kept";
}

TEST(PageMachineRefund, TheRelicRefundIsAnnouncedOncePerProfile) {
  HudFixture t;
  // Must be set before enter(), hence the plain fixture: Machine would already have entered.
  t.profile.unlock_refund = 30;
  t.hud->enter();
  t.hud->frame(0.016);
  EXPECT_EQ(t.hud->toast, "旧版遗物一级费用已返还 30 影核");
  EXPECT_TRUE(t.hud->toast_overlay->visible);
  EXPECT_TRUE(t.profile.tutorial("unlock_refund_r1"));
  EXPECT_FALSE(t.profile.dirty) << "saved";

  // The flag reached the disk, so the next start of the game says nothing.
  Profile again;
  // A second profile on the same fake files stands for the next start, so the flag it finds must
  // have come from storage.
  again.attach_storage(t.files, "/data");
  again.load_profile(false);
  EXPECT_TRUE(again.tutorial("unlock_refund_r1"));
}
