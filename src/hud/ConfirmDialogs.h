#pragma once
// The small yes-or-no dialogs: ending the expedition (the page `confirm_end`, over the pause dialog or the
// milestone page), quitting after a failed save (the overlay `save_exit`, which the root opens when saving fails
// on quit), and departing over a saved run that could still be resumed (the overlay `confirm_depart` of the
// departure page). Each is a popup with a line or two and two buttons side by side: the way back at the left, the
// action at the right. Built by the interface root at every rebuild; holds nothing between builds.

#include <functional>
#include <string>

class Hud;
class InkButton;
class InkPanel;

class ConfirmDialogs {
 public:
  explicit ConfirmDialogs(Hud& hud) : h_(hud) {}

  // "结束本次远征？": the cores already earned are kept; "结束远征" ends the run as left ("主动撤离").
  void end_expedition();
  // "退出游戏？": quitting without saving again, or back to the game.
  void save_exit();
  // "放弃进行中的远征？": a new run would replace the saved one; "开始远征" departs all the same.
  void depart_over_saved_run(std::function<void()> depart);

 private:
  // The two buttons, `height` high and each half the panel's width less the margins, 64 above its bottom.
  InkButton& back_button(InkPanel& panel, const std::string& text, const std::string& key, double height, double size);
  InkButton& action_button(InkPanel& panel, const std::string& text, const std::string& key, double height,
                           std::function<void()> run);

  Hud& h_;
};
