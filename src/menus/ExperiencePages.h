#pragma once
// The departure page "出发整备", where a run begins: the four weapons in a tab row (locked ones too, with why),
// the weapon's still picture and texts, the two carried relics, the difficulty, the map notes, and the footer with
// departure, practice and the resume of a saved run. Also two pieces other pages use: the tab row and the core
// wallet at the right of a header. A plain page builder over the interface root, made at each build; it keeps no
// state of its own (the weapon under view is `prepare_weapon` of the root). On a narrow page (an upright phone)
// the columns stack in a scrolling body and practice and resume take a footer row above the departure.
//
// Departing over a saved run that could still be resumed first asks (the overlay `confirm_depart`), because
// the new run's first checkpoint replaces the saved one for good.

#include <functional>
#include <string>
#include <vector>

class Control;
class Hud;
class Label;
struct Rect;

class ExperiencePages {
 public:
  explicit ExperiencePages(Hud& hud) : h_(hud) {}

  // The page `prepare`.
  void prepare();
  // One row of equal tabs across the page at height `y`, keyed "tab_" + key; the selected one underlined and
  // gold. Pressing one calls `chosen` with its key.
  void tabs(const std::vector<std::string>& names, const std::vector<std::string>& keys, const std::string& selected,
            double y, std::function<void(const std::string&)> chosen);
  // The profile's cores at the right end of the header.
  void wallet();
  // Starts a run with the weapon under view; a refused start puts the selected weapon back and stays.
  void depart();
  // Whether the profile holds a saved run with a checkpoint (the resume button then shows).
  bool has_saved_run() const;

 private:
  // The upright phone's page body under the tabs: the columns stacked in a scroll area.
  void narrow_body(double y0, bool unlocked);
  void still_picture(const Rect& rect, Control& parent, bool unlocked);
  void weapon_column(double x, double y, double width, double height, bool unlocked);
  // The skill's text (the unlock progress while locked), reachable as "prepare_skill_text".
  Label& skill_text(Control& parent, const Rect& rect, bool unlocked);
  void right_column(Control& parent, double x, double y, double width);
  // Whether the page is too narrow for practice, resume and departure in one footer row.
  bool footer_stacked() const;
  void footer(bool unlocked);

  Hud& h_;
};
