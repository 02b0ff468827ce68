#pragma once
// The traveler's growth within one run: level and experience, the permanent ranks and weapon training brought
// from the profile, the ranks of the level-up upgrades taken, the pending level-up choices and the derived
// statistics `stats` that every gameplay part reads. The run builds a new one at every start and on resume, and
// short-lived ones as models for the title page, weapon comparisons and previews. Experience comes through
// `gain`; anything that sets `level` or `ranks` directly calls `rebuild` after.
//
// Id spaces: `ranks` holds upgrade ids (the `Builds` table), `meta` the permanent ids of `META_LIMITS`,
// `training` the two training lines `edge` and `skill`, `unlocked_routes` route ids; the same spelling in two of
// them ("power", "corrosion", "energy") names two different things.
//
// Also the game's one compact number formatter, `number`.

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "growth/Builds.h"
#include "growth/GrowthRules.h"
#include "growth/MovementSnapshot.h"
#include "growth/RunStats.h"
#include "growth/UpgradeRanks.h"

class Rng;

// What taking an offered upgrade gave: whether it was taken, and the health the run restores at once.
struct ChoiceResult {
  bool ok = false;
  double heal = 0.0;
};

// The three additive parts of `power` above 1, for the attributes page.
struct DamageSources {
  double level = 0.0;
  double meta = 0.0;
  double local = 0.0;
};

class Progression {
 public:
  static constexpr int MAX_RANK = 4;
  static constexpr std::array<double, 5> HUNGER = {0.0, 0.1, 0.2, 0.25, 0.3};
  static constexpr std::array<double, 5> WHIP_SPEED = {0.0, 0.08, 0.16, 0.22, 0.28};
  // Highest rank of each permanent upgrade; the profile caps its purchases by it.
  static constexpr std::array<std::pair<std::string_view, int>, 6> META_LIMITS = {
      {{"power", 10}, {"vitality", 10}, {"appetite", 10}, {"reach", 10}, {"reserve", 10}, {"agility", 10}}};
  static constexpr double LEVEL_POWER = 0.015;
  // Experience-curve revision of new checkpoints.
  static constexpr int BALANCE_REVISION = 3;
  static constexpr double BASE_SPEED = 110.0;  // px/s
  static constexpr double WALK_CAP = 1.4;      // walking never exceeds BASE_SPEED x WALK_CAP
  static constexpr double META_POWER = 0.02;
  static constexpr double BASE_HP = 100.0;
  static constexpr double LEVEL_HP = 1.0;
  static constexpr double META_HP = 3.0;          // per `vitality` rank under growth revision 1
  static constexpr double META_HP_CURRENT = 4.0;  // per `vitality` rank from growth revision 2
  static constexpr double MEND_HP = 15.0;
  static constexpr double BASE_COOLDOWN = 4.0;
  static constexpr double MIN_COOLDOWN = 2.0;
  static constexpr double META_APPETITE = 0.02;
  static constexpr double RENEW_HEAL = 2.0;
  static constexpr double BASE_ENERGY = 5.0;
  static constexpr double LOCAL_ENERGY = 0.1;

  // The upgrade table.
  static inline const std::vector<UpgradeDefinition>& UPGRADES = Builds::UPGRADES;

  // Builds the growth of a run from the permanent ranks, the weapon's form, its training ranks (`edge`,
  // `skill`), the unlocked devour routes and the growth revision, all clamped to their ranges; then rebuilds.
  Progression(const std::map<std::string, int>& meta = {}, int form = 0,
              const std::map<std::string, int>& training = {},
              std::vector<std::string> routes = {"predator", "corrosion", "servant"},
              int revision = GrowthRules::REVISION);

  // Experience that leaves a level under a balance revision.
  static double experience_needed(int level, int balance_revision = BALANCE_REVISION);
  // Experience saved at a level under an older balance revision, carried to the current curve as the same
  // fraction of the level (below 1); experience of the current revision is kept as it is.
  static double carried_experience(double xp, int level, int balance_revision);
  // Experience that leaves the current level.
  double xp_needed() const;
  // Adds experience; returns the levels gained, each a pending choice. Nothing for 0 or less.
  int gain(int amount);
  // Recomputes `stats` as a whole from the current fields.
  void rebuild();
  // The walking speed with the devour-route and relic factors.
  MovementSnapshot movement_snapshot(double route_factor = 1.0, double relic_factor = 1.0) const;
  // The parts of `power` above 1.
  DamageSources damage_sources() const;
  // Sum of the effective ranks of the run weapon's basic upgrades (0..16).
  int weapon_total() const;
  // The weapon's growth tier 0..3.
  int weapon_tier() const;
  // Hero growth stage of a level: 3 from 26, 2 from 16, 1 from 6, else 0.
  static int hero_stage(int level);
  // Whether the run can hold an upgrade: known, of every weapon or of this one, and advanced only from growth
  // revision 2.
  bool owns_upgrade(std::string_view id) const;
  // The taken rank clamped to the upgrade's maximum when the run owns it, else 0.
  int effective_rank(std::string_view id) const;
  // Highest rank of an upgrade (4 for an id the table lacks).
  static int max_rank(std::string_view id);
  // Whether an upgrade may be offered at all: owned, level reached, requirements met, routes unlocked.
  bool unlocked(std::string_view id) const;
  // Every upgrade, in table order, that is unlocked and below its maximum rank; the run turns the pending choices
  // into healing when it is empty.
  std::vector<std::string> available() const;
  // Whether an upgrade may be taken now: unlocked, below its maximum, and not a skill upgrade at the first choice.
  bool can_choose(std::string_view id) const;
  // Whether an upgrade belongs to a devour route: its own route, or one of the routes a bridge joins.
  static bool covers_route(std::string_view id, std::string_view route);
  // Draws the offers of the pending choice (ProgressionOffers.cpp): a weapon, a route and a general card with
  // their guarantees, then a fill from the whole pool; `avoid` steers every draw away from those ids while its
  // group still has others. Offers still valid are kept; without a pending choice nothing changes and the answer
  // is empty.
  const std::vector<std::string>& roll_choices(Rng& rng, const std::vector<std::string>& avoid = {});
  // Appends one id drawn from the pool (not offered, not avoided when possible); false, without a draw, when
  // every id of the pool is offered already.
  bool offer_pick(const std::vector<std::string>& pool, Rng& rng, const std::vector<std::string>& avoid);
  // Keeps the queued advanced upgrades that can still be chosen and were never offered at a choice, and queues
  // the newly choosable ones (waiting from 0).
  void refresh_advanced_queue();
  // Takes an offered upgrade: the route misses and advanced waits counted, one rank more, one pending choice
  // less, the offers cleared, the statistics rebuilt; refused (nothing changes) without a pending choice, for an
  // id not offered, or one `can_choose` refuses. `mend` restores 15 health.
  ChoiceResult choose(const std::string& id);
  // Spends a reroll: new offers drawn away from the shown ones, the guaranteed cards back in their slots; refused
  // without a pending choice, a reroll left or offers.
  bool reroll(Rng& rng);
  // What taking the next rank of a base upgrade would change, for its level-up card (ProgressionTexts.cpp); empty
  // when the run does not own it or it is at its maximum. `power_scale` is the run's power over the statistics'
  // power, so a passing bonus shows in the numbers.
  std::string preview(std::string_view id, double power_scale = 1.0) const;
  // What an owned upgrade does now, for the attributes page: the row's text for an advanced upgrade, the numbers
  // of a weapon row, empty for a rank of 0 and for any other row.
  std::string upgrade_detail(std::string_view id, double power_scale = 1.0) const;
  // A damage figure with at most two decimals, trailing zeros and the point dropped: "1234.5", "1200".
  static std::string damage_number(double value);
  // Adds routes unlocked in the profile during the run (known route ids only, each once).
  void sync_routes(const std::vector<std::string>& routes);
  // Price of the next permanent rank when `rank` are owned.
  static int meta_cost(int rank);
  // Level of the next choice.
  int next_choice_level() const { return level + 1; }
  // The game's compact number text: "110", "114.4", "1.2万", "-2.5万", "1.2亿", "1.5e12".
  static std::string number(double value);

  int revision = GrowthRules::REVISION;  // growth revision, 1..2
  int weapon = 0;                        // form 0..3
  int level = 1;
  double xp = 0.0;      // experience toward the next level; below `xp_needed` after `gain`
  int total_value = 0;  // experience gained in the whole run
  int pending_choices = 0;
  int choices_taken = 0;
  int rerolls = 2;                      // rerolls of the offers left in this run
  UpgradeRanks ranks;                   // upgrade id to rank taken; every id of the table, from 0
  std::map<std::string, int> meta;      // permanent id to rank, each of META_LIMITS
  std::map<std::string, int> training;  // the run weapon's training: `edge` and `skill`, 0..10
  std::vector<std::string> unlocked_routes;
  std::vector<std::string> new_routes;      // unlocked during the run, core still to be preferred
  std::map<std::string, int> route_misses;  // route id to consecutive choices that showed nothing of it
  std::vector<std::string> offers;
  bool fleet_seen = false;
  std::vector<std::string> advanced_queue;
  std::vector<std::string> advanced_seen;
  std::map<std::string, int> advanced_wait;
  std::vector<std::string> guarantee_ids;
  RunStats stats;

 private:
  int meta_rank(std::string_view id) const;
  // Whether the run can hold the upgrade of a row (none for null), as `owns_upgrade`.
  bool owns(const UpgradeDefinition* row) const {
    if (row == nullptr) return false;
    if (row->weapon != -1 && row->weapon != weapon) return false;
    return row->category == UpgradeCategory::none || revision >= 2;
  }
  // `effective_rank` of a row (0 for null). Here, so that the walking speed, asked every step, makes no call.
  int effective_rank(const UpgradeDefinition* row) const {
    if (!owns(row)) return 0;
    return std::clamp(ranks.row_rank(static_cast<size_t>(row - Builds::UPGRADES.data())), 0, row->max_rank);
  }
  // The walking speed's permanent bonus: the fleet upgrade's and the agility rank's.
  double permanent_speed_bonus() const;
};
