// The page machine's pure rules: the page stack, the order of the "back" rules, and the page table's classes.

#include <gtest/gtest.h>

#include "hud/logic/BackRule.h"
#include "hud/logic/Navigation.h"
#include "hud/logic/Pages.h"

namespace {

using P = PageName;
using B = BackAction;

}  // namespace

// Opening a page pushes the one to return to, and going back pops it. The remembered selection is
// kept per page, apart from the trail, so a reset clears one and not the other.
TEST(Navigation, OpensPopsAndResetsWhileTheFocusMemorySurvives) {
  Navigation nav;
  EXPECT_EQ(nav.page, P::title);
  nav.remember("start");
  nav.open(P::settings);
  nav.open(P::credits);
  // The second argument names the page to return to, so play is pushed instead of the current
  // credits page, and going back does not pass through credits.
  nav.open(P::attributes, P::play);
  EXPECT_EQ(nav.trail, (std::vector<P>{P::title, P::settings, P::play}));
  EXPECT_EQ(nav.back(), P::play);
  EXPECT_EQ(nav.back(), P::settings);
  // Two steps back have made settings the current page, so the selection is stored under settings.
  nav.remember("tab_video");
  nav.reset(P::pause);
  EXPECT_TRUE(nav.trail.empty());
  EXPECT_EQ(nav.selected(), "");
  EXPECT_EQ(nav.back(), P::title) << "an empty trail lands on the title";
  EXPECT_EQ(nav.selected(), "start") << "the focus memory outlives resets";
  // Setting the page directly leaves the trail alone and shows that the selection is looked up by
  // the current page.
  nav.page = P::settings;
  EXPECT_EQ(nav.selected(), "tab_video");
}

// Several conditions can hold at once, so the order of the rules decides.
TEST(BackRule, TheFirstRuleThatAppliesWinsInTheTextsOrder) {
  struct Case {
    const char* what;
    BackMoment moment;
    BackAction action;
  };
  // The first row sets overlay, guide and result detail together and expects the overlay to win.
  // The attributes row has play running beneath it and still pops, so the page's own rule comes
  // before pausing.
  const Case cases[] = {
      {"an overlay closes before anything else", {true, true, P::result, true, false}, B::close_overlay},
      {"the growth guide is skipped", {false, true, P::settings, false, false}, B::skip_guide},
      {"the result detail closes", {false, false, P::result, true, false}, B::close_result_detail},
      {"the side offer is declined", {false, false, P::side_offer, false, true}, B::decline_side_offer},
      {"settings saves and pops", {false, false, P::settings, false, false}, B::pop_trail},
      {"attributes over play pops, not pauses", {false, false, P::attributes, false, true}, B::pop_trail},
      {"confirm_end pops", {false, false, P::confirm_end, false, false}, B::pop_trail},
      {"play pauses", {false, false, P::play, false, true}, B::pause},
      {"the level-up choice pauses", {false, false, P::upgrade, false, true}, B::pause},
      {"the pause dialog unpauses", {false, false, P::pause, false, false}, B::unpause},
      {"the milestone asks to confirm", {false, false, P::milestone, false, false}, B::confirm_end},
      {"the result goes to the title", {false, false, P::result, false, false}, B::to_title},
      {"the title asks to quit", {false, false, P::title, false, false}, B::quit},
  };
  for (const Case& c : cases) EXPECT_EQ(BackRule::decide(c.moment), c.action) << c.what;

  // Every page the trail serves, and only those.
  const P popping[] = {P::attributes,  P::settings,       P::evolve,   P::codex,        P::codex_detail,
                       P::confirm_end, P::credits,        P::licenses, P::license_text, P::prepare,
                       P::relics,      P::control_layout, P::map_guide};
  int pops = 0;
  for (const PageFacts& row : Pages::all()) {
    const bool listed = std::find(std::begin(popping), std::end(popping), row.page) != std::end(popping);
    pops += row.returns ? 1 : 0;
    // Comparing two truth values checks both directions: a listed page must pop, and an unlisted
    // one must not.
    EXPECT_EQ(BackRule::decide({false, false, row.page, false, false}) == B::pop_trail, listed) << row.text;
  }
  // The count ties the table's returns flag to the list above, which has 13 pages. A new page that
  // returns needs both the list and this number changed.
  EXPECT_EQ(pops, 13);
}

TEST(Pages, ClassesAndStateKeys) {
  // Dialogs, footer pages and headers without a back arrow, as the page machine draws them.
  for (const PageFacts& row : Pages::all()) {
    // Each flag is compared with the full set of pages that should have it, so a page added to the
    // table with a wrong flag fails here too.
    const P p = row.page;
    EXPECT_EQ(row.dialog, p == P::pause || p == P::confirm_end || p == P::side_offer) << row.text;
    EXPECT_EQ(row.footer, p == P::prepare || p == P::milestone || p == P::result || p == P::settings ||
                              p == P::evolve || p == P::relics || p == P::control_layout || p == P::attributes)
        << row.text;
    EXPECT_EQ(row.header_back, !(p == P::title || p == P::upgrade || p == P::pause || p == P::confirm_end ||
                                 p == P::milestone || p == P::play))
        << row.text;
    // The milestone page shows the wallet too: its title keeps clear of it like the others'.
    EXPECT_EQ(row.wallet, p == P::prepare || p == P::evolve || p == P::relics || p == P::milestone) << row.text;
    // The text of each row must lead back to its own page, which also fails if two pages share a
    // text.
    EXPECT_EQ(Pages::from_text(row.text), p);
  }
  EXPECT_EQ(Pages::all().size(), 20u);
  // The evolve page adds the first tab name to its key and the codex the second, so each tab has
  // its own state. Settings takes neither.
  EXPECT_EQ(Pages::state_key(P::evolve, "weapons", "boss"), "evolve:weapons");
  EXPECT_EQ(Pages::state_key(P::codex, "weapons", "boss"), "codex:boss");
  EXPECT_EQ(Pages::state_key(P::settings, "weapons", "boss"), "settings");
  // An unknown text falls back to the title page.
  EXPECT_EQ(Pages::from_text("no such page"), P::title);
}
