#pragma once
// The damage a run dealt, by source, for the result page's damage report: the normal attack, the weapon skill,
// the three devour routes, the relics and the advanced builds. Every value is a non-negative real.

#include <string_view>

struct DamageBreakdown {
  double attack = 0.0;
  double skill = 0.0;
  double predator = 0.0;
  double corrosion = 0.0;
  double servant = 0.0;
  double relic = 0.0;
  double linked = 0.0;

  // A source by its key ("attack", "skill", "predator", "corrosion", "servant", "relic", "linked"); 0 for any
  // other key.
  double value(std::string_view key) const {
    if (key == "attack") return attack;
    if (key == "skill") return skill;
    if (key == "predator") return predator;
    if (key == "corrosion") return corrosion;
    if (key == "servant") return servant;
    if (key == "relic") return relic;
    if (key == "linked") return linked;
    return 0.0;
  }
  double total() const { return attack + skill + predator + corrosion + servant + relic + linked; }
};
