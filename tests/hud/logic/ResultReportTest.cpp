// What the result page reads of an ended run: its title by the first rule that holds, the context line, and the
// damage report with its order, shares and number texts.

#include <gtest/gtest.h>

#include <functional>

#include "hud/logic/DamageReport.h"
#include "hud/logic/ResultTitle.h"
#include "run/DamageBreakdown.h"
#include "support/RunFixture.h"

// The first case also meets both death rules (state lose, hp 0.0) yet gets the endless title, so
// the endless rule has to be tested before them.
TEST(ResultTitle, TheFirstRuleThatHolds) {
  struct Case {
    const char* what;
    std::function<void(::Run&)> setup;
    const char* title;
    bool dead;
  };
  const Case cases[] = {
      {"a death in the endless mode",
       [](::Run& r) {
         r.endless_wave = 4;
         r.hp = 0.0;
         r.state = RunState::lose;
       },
       "无尽结束 · 第4波", true},
      {"fallen", [](::Run& r) { r.state = RunState::lose; }, "影灯暂熄", true},
      {"no health left", [](::Run& r) { r.hp = 0.0; }, "影灯暂熄", true},
      {"ended from the confirmation after three bosses",
       [](::Run& r) {
         r.cleared_bosses = {"binder", "colossus", "keeper"};
         r.result_reason = "主动撤离";
       },
       "已撤离遗迹", false},
      {"left at the final milestone",
       [](::Run& r) {
         r.cleared_bosses = {"binder", "colossus", "keeper"};
         r.result_reason = "三阶段通关";
       },
       "三重影潮已平息", false},
      {"left at a milestone", [](::Run& r) { r.result_reason = "带收获归来"; }, "带着收获归来", false},
      {"left with a sliver of health", [](::Run& r) { r.hp = 0.3; }, "带着收获归来", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture t;
    ASSERT_TRUE(t.run.start(2, "claw"));
    // Set before setup runs, so that a case can overwrite it. The cases that leave it at win show
    // that hp 0.0 alone counts as dead, while 0.3 does not.
    t.run.state = RunState::win;
    c.setup(t.run);
    EXPECT_EQ(ResultTitle::title(t.run), c.title);
    EXPECT_EQ(ResultTitle::dead(t.run), c.dead);
  }
}

TEST(ResultTitle, TheContextLine) {
  RunFixture t;
  RunOptions options;
  options.map_id = "corridor";
  options.difficulty = 3;
  ASSERT_TRUE(t.run.start(2, "claw", options));
  EXPECT_EQ(ResultTitle::context(t.run), "裂石回廊 · 侵蚀3 · 影爪");
  // Changed on the started run, not in the options: context reads the run's own difficulty, and 0
  // gives a word in place of a numbered level.
  t.run.difficulty = 0;
  EXPECT_EQ(ResultTitle::context(t.run), "裂石回廊 · 普通 · 影爪");
}

TEST(DamageReport, RowsBySizeSharesAndNames) {
  DamageBreakdown d;
  d.skill = 50.0;
  d.attack = 50.0;
  // Half of the 200 total, hence the share of 0.5 below; skill and attack tie at 50 to test the
  // order of equals.
  d.servant = 100.0;
  d.relic = 0.0;
  const DamageReport r = DamageReport::of(d, 1, true);
  EXPECT_EQ(r.total, 200.0);
  EXPECT_TRUE(r.partial);
  ASSERT_EQ(r.rows.size(), 7u);
  const std::vector<std::string> order = {"servant", "attack", "skill", "predator", "corrosion", "relic", "linked"};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(r.rows[i].id, order[i]) << "equal amounts keep source order";
  EXPECT_EQ(r.rows[0].name, "役影");
  EXPECT_EQ(r.rows[0].share, 0.5);
  EXPECT_EQ(r.rows[0].color, Color::hex("85c8ab"));
  // The place in source order survives the sorting: servant is row 0 by size but still 4 here.
  EXPECT_EQ(r.rows[0].order, 4);
  EXPECT_EQ(r.rows[1].name, "影鞭普攻");
  EXPECT_EQ(r.rows[2].name, "缚影收割") << "the whip's skill";
  EXPECT_EQ(r.rows[6].name, "高阶与联动");

  // A zero total must give shares of 0.0, not the NaN of 0/0, which would fail the comparison.
  const DamageReport none = DamageReport::of({}, 0, false);
  EXPECT_EQ(none.total, 0.0);
  for (const DamageRow& row : none.rows) EXPECT_EQ(row.share, 0.0);
  EXPECT_EQ(none.rows[0].id, "attack");
  EXPECT_EQ(none.rows[0].name, "影爪普攻");
}

TEST(DamageReport, NumberTexts) {
  // 0.99996 is 99.996%, which rounds to 100.0 and loses its trailing zero; 0.0004 is too small for
  // one decimal and is shown as a bound.
  const std::pair<double, const char*> percents[] = {{0.0004, "<0.1%"}, {0.5, "50%"},     {0.25, "25%"},
                                                     {0.1234, "12.3%"}, {0.0, "0%"},      {0.001, "0.1%"},
                                                     {1.0, "100%"},     {0.99996, "100%"}};
  for (const auto& [share, text] : percents) EXPECT_EQ(DamageReport::percent(share), text) << share;
  // 12345678 / 10000 = 1234.5678, cut to one decimal; 9999999.5 stays in full, so the switch to 万
  // lies above it.
  const std::pair<double, const char*> amounts[] = {
      {1234.5, "1234.5"},       {1200.0, "1200"},       {12.345, "12.35"}, {9999999.5, "9999999.5"},
      {12345678.0, "1234.6万"}, {250000000.0, "2.5亿"}, {0.0, "0"}};
  for (const auto& [value, text] : amounts) EXPECT_EQ(DamageReport::amount_text(value), text) << value;
}
