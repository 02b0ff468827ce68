#pragma once
// Everything the attributes page shows of a run at one moment, copied out of the run by
// `current_effects_snapshot`: the statistics and walking speed, every weapon form's numbers at the run's power,
// the ranks taken, the run's counters, the devour evolution's summary and the skill's numbers. A plain record; the page
// owns its copy.

#include <array>
#include <map>
#include <string>

#include "combat/Forms.h"
#include "combat/SkillRecords.h"
#include "growth/Evolution.h"
#include "growth/MovementSnapshot.h"
#include "growth/RunStats.h"

struct EffectsSnapshot {
  RunStats stats;
  MovementSnapshot movement;
  std::map<std::string, int> meta;   // permanent upgrade ranks
  std::array<FormSummary, 4> forms;  // in form order
  int current = 0;                   // the run's form
  int level = 1;
  int kills = 0;
  int devoured = 0;
  int essence = 0;        // absorbed essence
  int pending_cores = 0;  // earned and not yet banked
  // The level, permanent and in-run parts of the damage bonus, in whole percent.
  int run_bonus = 0;
  int permanent_bonus = 0;
  int local_bonus = 0;
  std::map<std::string, int> ranks;  // upgrade ranks taken
  int next_choice = 2;               // level of the next upgrade choice
  int stage = 0;                     // stage index 0..2
  EvolutionSummary evolution;        // the devour evolution's counts, totals and live parts
  double energy = 0.0;
  std::string skill;  // the skill's display name
  SkillSnapshot skill_effect;
  std::map<std::string, int> specialist;  // the run weapon's training ranks
  int ritual_bonus = 0;                   // percent of power the ritual adds while it lasts, else 0
};
