/*
 * Builds each dialog as a popup holding text and a pair of buttons. Text rows are shifted down by
 * the panel's `body_offset`, while the buttons are placed from its bottom edge. The left button
 * goes back through the hud; the right one runs the handler the dialog passes in.
 */
#include "hud/ConfirmDialogs.h"

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"

namespace {

// The 64 is a margin of 24 at each side and a gap of 16: a panel 384 wide gives buttons of 160, at
// 24 to 184 and 200 to 360.
double button_width(const InkPanel& panel) {
  return (panel.rect.w - 64.0) / 2.0;
}

}  // namespace

InkButton& ConfirmDialogs::back_button(InkPanel& panel, const std::string& text, const std::string& key, double height,
                                       double size) {
  // The handler captures the hud and not this builder, so it does not depend on how long the
  // builder lives.
  Hud* hud = &h_;
  return h_.action(
      text, {24, panel.rect.h - 64.0, button_width(panel), height}, [hud] { hud->go_back(); }, key, false, false, size,
      &panel);
}

InkButton& ConfirmDialogs::action_button(InkPanel& panel, const std::string& text, const std::string& key,
                                         double height, std::function<void()> run) {
  const double width = button_width(panel);
  return h_.action(text, {40.0 + width, panel.rect.h - 64.0, width, height}, std::move(run), key, true, false, 18,
                   &panel);
}

void ConfirmDialogs::end_expedition() {
  Hud& h = h_;
  InkPanel& panel = h.popup("结束本次远征？", {384, 220});
  const double off = panel.body_offset;
  h.ui->label(panel, "已获得的影核会保留", {24, 62 + off, panel.rect.w - 48.0, 24}, 15, Hud::CREAM);
  h.ui->currency(panel, h.game.earned_cores(), {24, 98 + off, panel.rect.w - 48.0, 40}, 20, "本次累计", true);
  back_button(panel, "取消", "stay", 44, 17);
  Run* game = &h.game;
  action_button(panel, "结束远征", "finish", 44, [game] { game->finish(true, "主动撤离"); });
}

void ConfirmDialogs::save_exit() {
  Hud& h = h_;
  InkPanel& panel = h.popup("退出游戏？", {416, 176});
  // Read once while building, so the message and the button caption agree until the next build.
  const bool saved = !h.profile.dirty;
  h.ui->label(panel, saved ? "进度已保存。" : "退出后，未保存的进度会丢失。",
              {24, 62 + panel.body_offset, panel.rect.w - 48.0, 28}, 16, Hud::CREAM);
  back_button(panel, "返回", "save_exit_back", 48, 17);
  Hud* hud = &h;
  action_button(panel, saved ? "退出游戏" : "仍要退出", "save_exit_confirm", 48, [hud] {
    // With no quit handler set, the press does nothing.
    if (hud->request_quit) hud->request_quit(true);
  });
}

void ConfirmDialogs::depart_over_saved_run(std::function<void()> depart) {
  Hud& h = h_;
  InkPanel& panel = h.popup("放弃进行中的远征？", {384, 220});
  const double off = panel.body_offset;
  h.ui->label(panel, "开始新的远征会替换上次未完成的远征，它将无法再继续。", {24, 62 + off, panel.rect.w - 48.0, 48},
              15, Hud::CREAM);
  h.ui->label(panel, "它已获得的影核都已入账。", {24, 112 + off, panel.rect.w - 48.0, 24}, 13, Hud::DIM);
  back_button(panel, "取消", "cancel_depart", 44, 17);
  action_button(panel, "开始远征", "confirm_depart", 44, std::move(depart));
}
