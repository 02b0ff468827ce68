#pragma once
// The level-up choice: the run's offered upgrades as paper cards (icon, name, kind, what the next rank does),
// the pending choices, a reroll and a confirm button. A first press on a card selects it; a second press, or the
// confirm button, takes it. Every card carries the run's offer token as it was when the page was built, so a press
// left over from an earlier offer (a reroll, a pause, a lost focus) does nothing. Built by the interface root for
// the page `upgrade` (and as the inert underlay of the pause dialog paused from it); holds nothing between builds.
// On an upright phone the cards are rows across the page instead of columns.

#include <string>

#include "base/Vec2.h"

class CardFace;
class Hud;

class LevelUpPage {
 public:
  explicit LevelUpPage(Hud& hud) : h_(hud) {}
  void build();

 private:
  // Fills a card laid out as a row across a narrow page.
  void row_card(CardFace& face, const std::string& id, const std::string& name_text, const std::string& kind_text,
                const std::string& copy, Vec2 size, bool advanced, bool selected);

  Hud& h_;
};
