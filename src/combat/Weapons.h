#pragma once
// The constant catalogue of the four shadow weapons: their ids in form order (claw 0, whip 1, arrow 2, wheel 3),
// their rows (names, texts, skill and normal-attack numbers), the factor tables indexed by the rank of a weapon's
// in-run upgrades, the training limit and the stage whose first clear unlocks each weapon. Static data and
// operations only; combat, the progression, the profile and the pages read it.
//
// The tables are built before `main` and must not be read by other static initialisers.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/WeaponRow.h"

class Weapons {
 public:
  static constexpr std::array<std::string_view, 4> IDS = {"claw", "whip", "arrow", "wheel"};

  // The rows in form order.
  static const std::array<WeaponRow, 4> DATA;

  // Rank tables, indexed by the rank 0..4 of one in-run upgrade (0: not taken).
  // Share dealt again by the claw and whip skill repeats (`aftershock`, `return_blade`), and share of the wheel's
  // normal damage dealt by its return cut (`reaping`).
  static constexpr std::array<double, 5> REPEAT_FACTORS = {0.0, 0.4, 0.6, 0.75, 0.9};
  // Length of the rift past the claw's third step, px (`fissure`).
  static constexpr std::array<double, 5> FISSURE_REACH = {0.0, 36.0, 52.0, 64.0, 80.0};
  // Rift damage as a share of the third step's damage (`fissure`).
  static constexpr std::array<double, 5> FISSURE_FACTORS = {0.0, 0.35, 0.5, 0.65, 0.8};
  // Slow laid by the whip's outer blade (`entangle`).
  static constexpr std::array<double, 5> SNARE_FACTORS = {0.0, 0.15, 0.25, 0.3, 0.35};
  // Damage of each split arrow as a share of the normal arrow's (`split`); rank 4 splits into three, at 0.5.
  static constexpr std::array<double, 5> SPLIT_FACTORS = {0.0, 0.35, 0.5, 0.6, 0.5};
  // Blast at the end of each volley's central skill arrow: share of the skill damage, and radius before the body
  // scale (`detonate`).
  static constexpr std::array<double, 5> BLAST_FACTORS = {0.0, 0.35, 0.5, 0.65, 0.8};
  static constexpr std::array<double, 5> BLAST_RADIUS = {0.0, 36.0, 44.0, 52.0, 60.0};
  // Delays of the follow-up arrows after a normal arrow, s, and the damage share of each (`arrow_power`).
  static const std::array<std::vector<double>, 5> FOLLOW_DELAYS;
  static constexpr std::array<double, 5> FOLLOW_RATIOS = {0.0, 0.1, 0.15, 0.125, 0.15};

  // Highest rank of each of a weapon's two training lines (`edge`, `skill`).
  static constexpr int TRAINING_MAX = 10;
  // The stage whose first clear unlocks each weapon; the claw is always available.
  static constexpr std::array<std::pair<std::string_view, int>, 3> UNLOCK_STAGES = {
      {{"whip", 1}, {"arrow", 2}, {"wheel", 3}}};

  // The weapon id of a form (clamped to 0..3).
  static std::string id(int form);
  // The form of a weapon id (0 for an unknown id).
  static int form(std::string_view id);
  // Same as `form`; the name the run uses.
  static int form_index(std::string_view id) { return form(id); }
  // Whether an id names a weapon.
  static bool is_weapon(std::string_view id);
  // A copy of the row of a form (clamped to 0..3).
  static WeaponRow row(int form);
  // A copy of the row of a weapon id (the claw's for an unknown id, as `form` says).
  static WeaponRow row(std::string_view id) { return row(form(id)); }
  // The stage whose first clear unlocks a weapon: whip 1, arrow 2, wheel 3; 0 for the claw and unknown ids.
  static int unlock_stage(std::string_view id);
  // Price in cores of raising a training line from `rank` to the next, at the current price revision.
  static int training_cost(int rank);
  // A fresh training record: every weapon id with `edge` 0 and `skill` 0.
  static std::map<std::string, std::map<std::string, int>> default_training();
  // How a weapon is obtained.
  static std::string unlock_text(std::string_view id);
  // The unlock text with, for a weapon that a stage unlocks, a second line of progress toward that stage.
  static std::string unlock_progress(std::string_view id, int best_stage);
};
