#pragma once
// The pause dialog: the painted pause frame over the inert world (or the inert level-up page when the run was
// paused from the choice), scaled to fit the screen, with "暂停" and four entries: resume, the attributes page, the
// settings and ending the expedition; the save warning with its retry under the frame when the profile could not
// be saved. Built by the interface root for the page `pause`; holds nothing between builds.

class Hud;

class PauseDialog {
 public:
  // The frame's size with its ink margins, in frame units.
  static constexpr double OUTER_W = 824.0;
  static constexpr double OUTER_H = 548.0;

  explicit PauseDialog(Hud& hud) : h_(hud) {}
  void build();
  // The frame's scale on a page: the full screen's height over 841 design units, the page's width over the
  // frame's outer width, the page's height (less the warning's room) over its outer height; the smallest.
  static double factor(double full_height_units, double w, double h, double extra);

 private:
  Hud& h_;
};
