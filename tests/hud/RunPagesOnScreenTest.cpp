// The pages of a run drawn by the game's root on the software renderer with the generated art and fonts: each
// page reached through the run's own operations and the pages' buttons, a screenshot of each written to the
// build's review folder (run_pages/), and each checked by its regions: the title text and the buttons are where
// the layout puts them, and show what they say.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "combat/SkillAim.h"
#include "enemies/EnemyUnit.h"
#include "growth/BuildRuntime.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "hud/BattleHud.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/logic/BattleReadout.h"
#include "platform/SdlCanvas.h"
#include "platform/ThreadedLoader.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "shell/InputRouter.h"
#include "shell/Main.h"
#include "support/FakeFileSystem.h"
#include "support/FakeHost.h"
#include "support/PagesOnScreen.h"
#include "support/SoftwareTarget.h"

namespace {

class RunPagesOnScreen : public ::testing::Test, public PagesOnScreen {
 protected:
  RunPagesOnScreen() : PagesOnScreen(1280, 720) {}
  void SetUp() override { build(); }
  void shot(const std::string& name) { save("run_pages", name); }
  // A left click on a button of the focus order, as the mouse would (one pixel per UI unit on this window).
  void click(const std::string& key) {
    InkButton* b = button(key);
    ASSERT_NE(b, nullptr) << key;
    const Vec2 at = b->global_rect().center();
    main->input(InputEvent::mouse_event(1, true, at));
    main->input(InputEvent::mouse_event(1, false, at));
    frame();
  }
  void key(Key k) {
    main->input(InputEvent::key_event(k, true));
    main->input(InputEvent::key_event(k, false));
    frame();
  }
  // How many pixels of a screen rectangle stand out from its own average: text and strokes drawn there.
  int ink(const Rect& r) const {
    const int x0 = std::max(0, static_cast<int>(r.x));
    const int y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(target.width(), static_cast<int>(r.x + r.w));
    const int y1 = std::min(target.height(), static_cast<int>(r.y + r.h));
    if (x1 <= x0 || y1 <= y0) return 0;
    double mean = 0.0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) mean += luma(target.pixel(x, y));
    }
    mean /= (x1 - x0) * (y1 - y0);
    int standing = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) standing += std::abs(luma(target.pixel(x, y)) - mean) > 0.18 ? 1 : 0;
    }
    return standing;
  }
  static double luma(Color c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }
  // A label shows its text where the layout put it: it lies inside the window, and strokes are drawn in it.
  void shows(const std::string& text) {
    const Label* l = label(text);
    ASSERT_NE(l, nullptr) << text;
    const Rect r = l->global_rect();
    EXPECT_TRUE(Rect(0, 0, 1280, 720).encloses(r)) << text;
    EXPECT_GT(ink(r), 40) << text << " is drawn";
  }
  // A button of the focus order shows its text inside its box.
  void shows_button(const std::string& key) {
    InkButton* b = button(key);
    ASSERT_NE(b, nullptr) << key;
    const Rect r = b->global_rect();
    EXPECT_TRUE(Rect(0, 0, 1280, 720).encloses(r)) << key;
    EXPECT_GT(ink(r), 40) << key << " is drawn";
  }
};

}  // namespace

TEST_F(RunPagesOnScreen, EveryPageOfARun) {
  // The title.
  shot("01_title");
  for (const char* entry : {"start", "evolve", "codex", "settings"}) shows_button(entry);
  shows("把怪潮，化作影子的力量");

  // The departure page.
  click("start");
  ASSERT_EQ(hud().page(), PageName::prepare);
  shot("02_prepare");
  shows("出发整备");
  shows_button("depart");
  shows_button("tab_claw");
  shows("贴近破阵，第三击震退敌群");
  click("tab_whip");
  shot("03_prepare_locked");
  EXPECT_EQ(button("depart")->text, "尚未解锁");
  click("tab_claw");

  // Play.
  click("depart");
  ASSERT_EQ(game().state, RunState::play);
  for (int i = 0; i < 10; ++i) frame();
  shot("04_play");

  // The level-up choice.
  game().progress->pending_choices = 2;
  game().progress->offers = {"power", "claw_fan", "hunger"};
  game().progress->level = 6;
  game().state = RunState::upgrade;
  game().reset_upgrade_selection();
  game().state_changed.emit();
  frame();
  shot("05_upgrade");
  shows("选择强化");
  shows_button("choice_power");
  shows_button("choice_claw_fan");
  shows_button("confirm_upgrade");

  // A card pressed twice after the guard is taken; the second choice stays open.
  SDL_Delay(260);
  click("choice_power");
  EXPECT_EQ(game().upgrade_selected, "power");
  shot("06_upgrade_selected");
  click("confirm_upgrade");
  EXPECT_EQ(game().progress->ranks["power"], 1);

  // Paused from play: the battle overlay stays beneath the dialog.
  game().state = RunState::play;
  game().state_changed.emit();
  frame();
  key(Key::escape);
  ASSERT_EQ(game().state, RunState::pause);
  shot("07_pause");
  shows("暂停");
  for (const char* entry : {"resume", "attributes", "settings", "finish"}) shows_button(entry);
  click("finish");
  ASSERT_EQ(hud().page(), PageName::confirm_end);
  shot("08_confirm_end");
  shows("结束本次远征？");
  shows_button("stay");
  shows_button("finish");
  click("finish");
  ASSERT_EQ(game().state, RunState::win);
  shot("09_result");
  shows("已撤离遗迹");
  shows_button("damage");
  shows_button("restart");
  click("damage");
  shot("10_result_damage");
  shows("伤害统计");
  click("close_result_detail");
  click("main_menu");
  EXPECT_EQ(game().state, RunState::title);
  EXPECT_EQ(hud().page(), PageName::title);
}

TEST_F(RunPagesOnScreen, AMilestoneAndAFallenRunsResult) {
  to_milestone();
  if (HasFatalFailure()) return;
  shot("11_milestone");
  shows("第1阶段完成");
  shows("阶段收获");
  shows_button("leave");
  shows_button("continue_stage");
  // The title keeps clear of the wallet at the header's right.
  const Label* title = label("第1阶段完成");
  ASSERT_NE(title, nullptr);
  EXPECT_LE(title->global_rect().x + title->global_rect().w, 1280 - 12 - 192 + 0.5);

  click("continue_stage");
  ASSERT_EQ(game().state, RunState::play);
  EXPECT_EQ(game().stage_index, 1);
  // Hurt twice, some damage dealt, then fallen.
  DamageEvent hit;
  hit.source.name = "缚影者";
  hit.source.attack = "震击";
  hit.damage = 18;
  hit.time = 75;
  game().damage_history = {hit, hit};
  game().relics->damage_total = 120;
  game().builds->damage_total = 40;
  game().hp = 0;
  game().finish(false);
  frame();
  shot("12_result_fallen");
  shows("影灯暂熄");
  shows_button("history");
  click("history");
  shot("13_result_history");
  shows("受伤记录");
  shows("01:15 缚影者 · 震击 −18");
  key(Key::escape);
  EXPECT_TRUE(hud().result_detail_key.empty()) << "back closes the popup first";
  click("damage");
  click("result_damage_all");
  shot("14_result_damage_all");
  shows("遗物");
  shows("高阶与联动");
}

TEST_F(RunPagesOnScreen, DepartingOverASavedRunAndAFailedSaveOnQuit) {
  // A run left in the middle by quitting: its checkpoint stays in the profile, and the game starts again on it.
  ASSERT_TRUE(game().start(5, "claw"));
  frame();
  main->request_quit();
  ASSERT_TRUE(main->quitting);
  build();
  ASSERT_TRUE(profile().active_run.has_value());
  ASSERT_TRUE(game().can_resume_checkpoint());

  click("start");
  ASSERT_EQ(hud().page(), PageName::prepare);
  shows_button("resume_expedition");
  click("depart");
  EXPECT_EQ(hud().overlay_kind, OverlayKind::confirm_depart) << "asked before the saved run is replaced";
  EXPECT_EQ(game().state, RunState::title);
  shot("15_confirm_depart");
  shows("放弃进行中的远征？");
  shows_button("confirm_depart");
  click("cancel_depart");
  EXPECT_EQ(hud().overlay_kind, OverlayKind::none);
  EXPECT_EQ(game().state, RunState::title);

  files.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; }, 28);
  profile().dirty = true;
  main->request_quit();
  EXPECT_EQ(hud().overlay_kind, OverlayKind::save_exit);
  frame();
  shot("16_save_exit");
  shows("退出游戏？");
  shows("退出后，未保存的进度会丢失。");
  shows_button("save_exit_back");
  shows_button("save_exit_confirm");
  shows_button("retry_save");
}

TEST_F(RunPagesOnScreen, TheBattleOverlayInItsStates) {
  ASSERT_TRUE(game().start(11, "claw"));
  const ControlLayout& layout = main->controls->layout;
  // A boss at a quarter of its health, a devour cooling down, the skill half charged, a portal just to the right.
  auto boss = std::make_shared<EnemyUnit>();
  boss->kind = game().rules->spec_index(game().boss_order[0]);
  boss->hp = 300;
  boss->max_hp = 1200;
  game().boss_unit = boss;
  game().devour_cooldown = 1.5;
  game().energy = 50;
  game().portal = Portal{game().player_pos + Vec2{60, 0}, 12.2};
  frame();
  shot("17_play_boss_portal");
  const Rect stage = layout.info_rects.stage;
  const Rect hint = BattleReadout::portal_hint_box(BattleHud::local_rect(hud(), stage));
  EXPECT_GT(hint.y, stage.y + stage.h - 1) << "the hint sits under the stage box";
  EXPECT_GT(ink(hint), 40) << "the hint's line";
  // The boss bar across the stage box in its colour, filled a quarter of the way.
  const int bar_y = static_cast<int>(stage.y + 59);
  const int filled_x = static_cast<int>(stage.x + 8 + (stage.w - 16) * 0.12);
  EXPECT_TRUE(target.near(filled_x, bar_y, BattleHud::BOSS, 0.08)) << "the filled part";
  EXPECT_FALSE(target.near(static_cast<int>(stage.x + stage.w - 20), bar_y, BattleHud::BOSS, 0.08)) << "the rest";
  EXPECT_GT(ink(layout.rect(ControlAction::devour).inset(14, 14, 14, 14)), 40) << "the cooldown's seconds";

  // Aiming the skill: the cancel target; the portal within reach: the interact box instead of the notice.
  game().portal->pos = game().player_pos;
  game().aim->active = true;
  frame();
  shot("18_play_aim_interact");
  EXPECT_GT(ink(layout.skill_cancel_rect), 40) << "the cancel target";
  EXPECT_GT(ink(layout.rect(ControlAction::interact).inset(10, 8, 10, 8)), 40) << "the interact box";
}
