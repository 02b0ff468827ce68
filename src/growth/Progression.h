#pragma once
// The run's levels, experience and upgrade ranks, and the statistics derived from them. The run builds a new one
// at every start from the profile's permanent ranks, the weapon's form, its training and the unlocked devour
// routes; level-ups leave pending choices that the run turns into the level-up page.

#include <map>
#include <string>
#include <vector>

#include "growth/MovementSnapshot.h"
#include "growth/RunStats.h"

class Progression {
 public:
  // Experience-curve revision of new checkpoints.
  static constexpr int BALANCE_REVISION = 3;

  Progression(std::map<std::string, int> meta = {}, int form = 0, std::map<std::string, int> training = {},
              std::vector<std::string> routes = {"predator", "corrosion", "servant"}, int revision = 2);

  // Recomputes `stats` from the current fields.
  void rebuild();
  // The walking speed with the devour-route and relic factors.
  MovementSnapshot movement_snapshot(double route_factor = 1.0, double relic_factor = 1.0) const;
  // The upgrade ids that may still be offered (none until the upgrade table is in).
  std::vector<std::string> available() const { return {}; }
  // The weapon's growth tier 0..3.
  int weapon_tier() const { return 0; }
  // Hero growth stage of a level: 3 from 26, 2 from 16, 1 from 6, else 0.
  static int hero_stage(int level);

  int revision = 2;
  int weapon = 0;
  int level = 1;
  double xp = 0.0;          // experience within the level
  int total_value = 0;      // experience gained in total
  int pending_choices = 0;
  int choices_taken = 0;
  int rerolls = 0;
  std::map<std::string, int> ranks;  // upgrade ranks taken in this run
  std::map<std::string, int> meta;
  std::map<std::string, int> training;
  std::vector<std::string> unlocked_routes;
  RunStats stats;
};
