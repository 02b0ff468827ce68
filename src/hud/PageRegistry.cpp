#include "hud/PageRegistry.h"

#include <array>

#include "hud/CharacterPages.h"
#include "hud/ConfirmDialogs.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/LevelUpPage.h"
#include "hud/PauseDialog.h"
#include "hud/StageCompletion.h"
#include "hud/TitlePage.h"
#include "menus/ExperiencePages.h"

namespace {

using P = PageName;

template <PageName page>
void stand_in(Hud& hud) {
  PageRegistry::placeholder(hud, page);
}

void nothing(Hud&) {}
void title(Hud& hud) {
  TitlePage(hud).build();
}
void prepare(Hud& hud) {
  ExperiencePages(hud).prepare();
}
void upgrade(Hud& hud) {
  LevelUpPage(hud).build();
}
void pause(Hud& hud) {
  PauseDialog(hud).build();
}
void milestone(Hud& hud) {
  StageCompletion(hud).build();
}
void result(Hud& hud) {
  CharacterPages(hud).result();
}
void confirm_end(Hud& hud) {
  ConfirmDialogs(hud).end_expedition();
}

// How each page is reached is said beside it; the run's states reset the stack to their page, everything else is
// opened on top of the current page by `navigate` (or `open_attributes`).
constexpr std::array<PageEntry, 20> PAGES = {{
    {P::title, "影灯", &title},                            // run state "title"; back from an empty trail
    {P::prepare, "出发整备", &prepare},                    // title entry, the result page, the growth guide
    {P::evolve, "成长", &stand_in<P::evolve>},             // title entry, the result and relic pages, the guide
    {P::relics, "整备 · 遗物配置", &stand_in<P::relics>},  // the departure page, the growth guide
    {P::map_guide, "地图手札", &stand_in<P::map_guide>},   // the departure page
    {P::control_layout, "自定义操作布局", &stand_in<P::control_layout>},  // the settings option
    {P::codex, "影之图鉴", &stand_in<P::codex>},                          // title entry
    {P::codex_detail, "图鉴详情", &stand_in<P::codex_detail>},            // a codex entry
    {P::upgrade, "选择强化", &upgrade},                                   // run state "upgrade"
    {P::settings, "设置", &stand_in<P::settings>},                        // title and pause entries, the licences page
    {P::attributes, "本局构筑", &stand_in<P::attributes>},      // Tab, the battle overlay's button, pause entry
    {P::pause, "暂停", &pause},                                 // run state "pause"
    {P::milestone, "阶段完成", &milestone},                     // run state "milestone"
    {P::side_offer, "秘境入口", &stand_in<P::side_offer>},      // run state "side_offer"
    {P::result, "远征结算", &result},                           // run states "win" and "lose"
    {P::confirm_end, "结束本次远征？", &confirm_end},           // pause entry, back on the milestone page
    {P::credits, "关于游戏", &stand_in<P::credits>},            // the settings button
    {P::licenses, "致谢与许可", &stand_in<P::licenses>},        // the about page
    {P::license_text, "许可文本", &stand_in<P::license_text>},  // a licence row
    {P::play, "", &nothing},                                    // run state "play": the battle overlay is painted
}};

}  // namespace

std::span<const PageEntry> PageRegistry::all() {
  return PAGES;
}

const PageEntry& PageRegistry::entry(PageName page) {
  for (const PageEntry& row : PAGES) {
    if (row.page == page) return row;
  }
  return PAGES[0];
}

void PageRegistry::build(Hud& hud, PageName page) {
  entry(page).build(hud);
}

void PageRegistry::build_overlay(Hud& hud, OverlayKind kind) {
  switch (kind) {
    case OverlayKind::none:
      return;
    case OverlayKind::save_exit:
      ConfirmDialogs(hud).save_exit();
      return;
    case OverlayKind::confirm_depart: {
      Hud* root = &hud;
      ConfirmDialogs(hud).depart_over_saved_run([root] { ExperiencePages(*root).depart(); });
      return;
    }
    case OverlayKind::demo: {
      // A stand-in until the practice overlay: a popup with its title and a way back.
      InkPanel& panel = hud.popup("招式演示", {416, 176});
      hud.action(
          "返回", {24, panel.rect.h - 64.0, (panel.rect.w - 64.0) / 2.0, 48}, [&hud] { hud.go_back(); }, "close_demo",
          false, false, 17, &panel);
      return;
    }
  }
}

void PageRegistry::placeholder(Hud& hud, PageName page) {
  const PageFacts& facts = Pages::facts(page);
  if (facts.dialog) {
    InkPanel& panel = hud.popup(entry(page).title, {384, 220});
    hud.action(
        "返回", {24, panel.rect.h - 64.0, (panel.rect.w - 64.0) / 2.0, 44}, [&hud] { hud.go_back(); }, "back", false,
        false, 17, &panel);
    return;
  }
  hud.header(entry(page).title);
  if (!facts.header_back) {
    hud.action(
        "返回", {0, hud.h - 48.0, 168, 48}, [&hud] { hud.go_back(); }, "back");
  }
}
