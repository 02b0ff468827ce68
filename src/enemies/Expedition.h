#pragma once
// The expedition's constant tables and static rules: the three maps with their names, obstacle layouts and spawn
// family mixes; the eighteen bosses (six per map) with their specs, their moves and the draw of a run's three
// bosses; the three extra normals; the boss hit-point budget and the difficulty factors; the map-hazard hit
// test; and the seeded shuffle that the run and the profile use for every order drawn from a list. Stateless;
// every lookup hands out a copy.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/BossSpec.h"
#include "enemies/EnemyAction.h"
#include "enemies/Obstacle.h"
#include "run/EnemySpec.h"
#include "run/EnvironmentHazard.h"
#include "base/Vec2.h"

class Rng;

class Expedition {
 public:
  static constexpr std::array<std::string_view, 3> MAP_IDS = {"courtyard", "corridor", "well"};
  static constexpr std::array<std::string_view, 3> MAP_NAMES = {"残灯庭院", "裂石回廊", "井底余响"};
  // Six boss ids per map, in MAP_IDS order; BOSS_IDS is the three pools joined.
  static constexpr std::array<std::array<std::string_view, 6>, 3> POOLS = {{
      {"binder", "courtyard_hunter", "thorn_matron", "brood_lord", "candle_priest", "lantern_maw"},
      {"colossus", "executioner", "chain_beast", "burrower", "mirror_guard", "stone_heart"},
      {"keeper", "bell_priest", "tide_matron", "tide_weaver", "abyss_beast", "well_eye"},
  }};
  static constexpr std::array<std::string_view, 18> BOSS_IDS = {
      "binder",   "courtyard_hunter", "thorn_matron", "brood_lord",  "candle_priest", "lantern_maw",
      "colossus", "executioner",      "chain_beast",  "burrower",    "mirror_guard",  "stone_heart",
      "keeper",   "bell_priest",      "tide_matron",  "tide_weaver", "abyss_beast",   "well_eye"};
  // The three normals whose attacks are built into their behaviours.
  static constexpr std::array<std::string_view, 3> NEW_NORMALS = {"burst_pod", "ward_attendant", "soul_thief"};

  // A boss's base hit points by stage index.
  static constexpr std::array<double, 3> HP_BUDGET = {1400.0, 3600.0, 7600.0};
  // Factors of every monster by difficulty 0..5.
  static constexpr std::array<double, 6> DIFFICULTY_HP = {1.0, 1.1, 1.22, 1.35, 1.5, 1.65};
  static constexpr std::array<double, 6> DIFFICULTY_DAMAGE = {1.0, 1.08, 1.16, 1.24, 1.32, 1.4};
  // Core reward factor per difficulty 0..5 for runs of the older growth revision.
  static constexpr std::array<double, 6> DIFFICULTY_REWARD = {1.0, 1.06, 1.12, 1.18, 1.24, 1.3};
  // Spawn weights of the families 0..3 per map (MAP_IDS order), each summing to 1.
  static constexpr std::array<std::array<double, 4>, 3> MAP_MIX = {{
      {0.42, 0.3, 0.18, 0.1},
      {0.2, 0.18, 0.37, 0.25},
      {0.3, 0.12, 0.23, 0.35},
  }};

  // Position of a map in MAP_IDS, or -1 for an unknown id.
  static int map_index(std::string_view map_id);
  // Whether an id is one of MAP_IDS.
  static bool is_map(std::string_view map_id);
  // Display name of a map ("残灯庭院" for an unknown one).
  static std::string_view map_name(std::string_view map_id);
  // The six boss ids of a map's pool, in table order (the courtyard pool for an unknown map).
  static std::vector<std::string> pool(std::string_view map_id);

  // The map's four family weights for a stage: families 0 and 1 lose 0.025 and 0.015 per stage index, 2 and 3
  // gain 0.015 and 0.025 (courtyard weights for an unknown map).
  static std::array<double, 4> normal_mix(std::string_view map_id, int stage_index);
  // Whether a point lies in a map hazard ("line", "annulus" with its safe opening, else a circle), grown by
  // `padding` px.
  static bool hazard_hits(const EnvironmentHazard& hazard, Vec2 point, double padding = 0.0);

  // A shuffled copy: Fisher-Yates from the end, one whole-number draw per index from the last down to 1, so a
  // list of n takes exactly n - 1 draws.
  static std::vector<std::string> shuffled(const std::vector<std::string>& list, Rng& rng);
  // The run's three stage bosses: the first three of the map's pool after `shuffled` (five draws).
  static std::vector<std::string> boss_order(std::string_view map_id, Rng& rng);

  // One obstacle capsule from its segment ends and radius; a centre piece is drawn taller and at least 80 wide.
  static Obstacle obstacle(Vec2 a, Vec2 b, double radius, bool centre_piece = false);
  // The map's obstacles in layout order (the courtyard layout for an unknown map).
  static std::vector<Obstacle> obstacles(std::string_view map_id);

  // The enemy-table row of a boss; empty for an id that is not a boss.
  static std::optional<BossSpec> spec(std::string_view boss_id);
  // Copies of the three extra normals' rows.
  static std::vector<EnemySpec> normal_specs();

  // The attack record of a boss move key at a stage; an unknown key gives the base 48 px area "震击".
  static EnemyAction move_data(std::string_view key, int stage_index);
  // A boss's next move: the slot of the action index in the stage's slot order, its move built for the stage,
  // the boss's signature variant applied, and the cooldown shortened when enraged.
  static EnemyAction boss_move(const EnemySpec& boss, int64_t action_index, int stage_index, bool enraged);
};
