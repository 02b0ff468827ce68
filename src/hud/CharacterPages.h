#pragma once
// The result page, when a run has ended: how it ended, whether its cores are saved, what was earned, the run's
// key numbers, the damage summary, and four detail popups (reward sources, the build, damage by source, the last
// hits taken). Every way out first returns the run to the title. A plain page builder over the interface root,
// made at each build; the open popup and the damage list's mode live in `result_detail_key` and
// `result_damage_all` of the root. On a narrow page (an upright phone) the columns stack: the stage marks under
// the cores, the key numbers in two rows, the summary and the detail buttons at the full width. (The attributes
// page, also of this builder, is not here yet.)

#include <string>

class Hud;

class CharacterPages {
 public:
  explicit CharacterPages(Hud& hud) : h_(hud) {}

  void result();
  // Opens a detail popup ("rewards", "build", "damage", "history") and rebuilds.
  void open_result_detail(const std::string& key);
  // Closes it (the damage list back to the top three) and rebuilds.
  void close_result_detail();

 private:
  // The banked cores and the stage marks: side by side, or `stacked` with the marks in a row below.
  void reward_line(double x, double y, double width, bool stacked);
  // The run's key numbers: four in a row, or two rows of two.
  void stat_cells(double x, double y, double width, bool two_rows);
  // The three ways out; true when they take two rows.
  bool footer();
  void result_detail(bool dead);

  Hud& h_;
};
