#pragma once
// The milestone page, after a stage's boss has fallen and the traveler stands: what the stage brought (the boss's
// cores as the run pays them, the heal, whether the rewards are saved, a weapon unlocked by a first clear), what
// the next stage holds, and the two ways on: leave with the rewards, or go on (after the third stage, into the
// endless mode). Back opens the end-expedition dialog over it. A plain page builder over the interface root, made
// at each build (also as the inert underlay of that dialog); holds nothing.

class Hud;

class StageCompletion {
 public:
  explicit StageCompletion(Hud& hud) : h_(hud) {}
  void build();

 private:
  void boss_column(double width, double top, double height);
  void gains_column(double x, double width, double top);
  void next_column(double x, double width, double top, bool final_stage);

  Hud& h_;
};
