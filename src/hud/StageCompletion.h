#pragma once
// The milestone page, after a stage's boss has fallen and the traveler stands: what the stage brought (the boss's
// cores as the run pays them, the heal, whether the rewards are saved, a weapon unlocked by a first clear), what
// the next stage holds, and the two ways on: leave with the rewards, or go on (after the third stage, into the
// endless mode). Back opens the end-expedition dialog over it. A plain page builder over the interface root, made
// at each build (also as the inert underlay of that dialog); holds nothing. On a narrow page (an upright phone)
// the three columns stack in a scrolling body above two footer rows.

#include <string>

class Control;
class Hud;
struct EnemySpec;
struct Rect;

class StageCompletion {
 public:
  explicit StageCompletion(Hud& hud) : h_(hud) {}
  void build();

 private:
  // The stage's boss: its id, its row (null for an id the enemy table lacks) and its "已击败" line.
  std::string boss_id() const;
  const EnemySpec* boss() const;
  std::string boss_name() const;
  void portrait(Control& parent, const Rect& rect);
  // The desktop's three columns: the boss, the gains, the next stage.
  void boss_column(double width, double top, double height);
  void gains_column(double x, double width, double top);
  // On an upright phone: the boss's portrait beside its name, then the gains in rows; each returns its height.
  double boss_row(Control& parent, double width);
  double gains_rows(Control& parent, double top, double width);
  void stage_cores(Control& parent, double x, double top, double width);
  void heal(Control& parent, double x, double top, double width);
  // The save line, and the new weapon's under it; returns the y under them.
  double save_lines(Control& parent, double x, double top, double width);
  // The next stage's picture, title and notes; returns the y under them.
  double next_column(Control& parent, double x, double width, double top, bool final_stage);

  Hud& h_;
};
