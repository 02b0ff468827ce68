#pragma once
// The result page's damage report as drawn: the summary button's face (the leading source, the total, its share),
// the damage popup's body (the leading source with the share bar, then the sources by size, the top three or all
// seven) and each source's icon. Made with the interface root at each build of the result page; holds nothing.

#include "hud/logic/DamageReport.h"

class Control;
class Hud;
class InkButton;
struct Rect;

class ResultDamage {
 public:
  explicit ResultDamage(Hud& hud) : h_(hud) {}

  // The report of the run as it ended.
  DamageReport snapshot() const;
  // A source's icon: the weapon's or its skill's, a devour route's upgrade icon, or a glyph in its colour.
  void icon(Control& parent, const DamageRow& row, const Rect& rect);
  // Fills the summary button.
  void summary(InkButton& button, const DamageReport& report);
  // Fills the damage popup's body `width` wide; returns the height used.
  double detail(Control& body, double width, const DamageReport& report, bool all_sources);

 private:
  Hud& h_;
};
