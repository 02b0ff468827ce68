#pragma once
// The snapshot of a run that the profile keeps inside its saved run: written at the run's start, at each stage
// entry and at each milestone, and read back to resume. Its 68 saved keys are spelled once, in one table of field
// rows (Checkpoint.cpp) that both directions walk: `to_json` writes every row, `read` takes every row back with
// checked accessors, so a key can never be written under one name and looked for under another. `Run` builds
// one from its fields (`Run::checkpoint`); `valid` judges a saved one (required keys, types, allowed values and
// ranges) before anyone resumes from it. It lives beside the profile's saved run so that both the run's resume
// and the profile's own recovery of an interrupted save judge a checkpoint by the same rules.
//
// Numbers are written as JSON numbers. A whole field reads only a whole number (a fraction is malformed: a stage
// of 1.5 or a difficulty of 2.5 would index tables), held to its type's range; the run seed and the generator
// state are 64-bit integers written as decimal text and read strictly as such.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The devour evolution's totals of the run: damage by bucket, and its counts.
struct EvolutionTotals {
  std::map<std::string, double> damage;
  int live = 0;
  int remnants = 0;
  int captures = 0;
  int attempts = 0;
  bool operator==(const EvolutionTotals&) const = default;
};

// The build runtime's damage total, and whether it covers only part of the run.
struct LinkedDamage {
  double amount = 0.0;
  bool partial = false;
  bool operator==(const LinkedDamage&) const = default;
};

struct CheckpointReading;

struct Checkpoint {
  std::string run_id;
  int64_t seed = 0;
  uint64_t rng_state = 0;
  std::string map_id;
  std::vector<std::string> boss_order;
  std::string weapon;
  int difficulty = 0;
  std::string state = "play";  // "play" or "milestone"
  int stage = 0;
  double session_seconds = 0.0;
  int environment_cycle = 0;
  int elite_index = 0;
  double elapsed = 0.0;
  double stage_elapsed = 0.0;
  int level = 1;
  double xp = 0.0;
  int total_value = 0;
  std::map<std::string, int> ranks;
  int pending_choices = 0;
  int choices_taken = 0;
  int rerolls = 0;
  std::map<std::string, int> meta;
  std::map<std::string, int> training;
  std::vector<std::string> routes;
  std::map<std::string, int> relics;
  double devour_cooldown = 0.0;  // saved under the key "skill_cooldown"
  double dodge_cooldown = 0.0;
  double invincible = 0.0;
  double ritual_time = 0.0;
  nlohmann::json relic_runtime = nlohmann::json::object();
  int ability_casts = 0;
  int attack_serial = 0;
  EvolutionTotals evolution_totals;
  double hp = 0.0;
  double energy = 0.0;
  int kills = 0;
  int devoured = 0;
  int absorbed = 0;
  int elite_kills = 0;
  std::vector<std::string> cleared_bosses;
  int event_cores = 0;
  int event_next = 0;
  int event_completed = 0;
  int side_cores = 0;
  bool portal_enabled = false;
  int portal_stage = 0;
  double portal_at = 0.0;
  bool portal_seen = false;
  bool portal_used = false;
  std::string room_kind;
  uint32_t room_seed = 0;
  std::vector<std::string> elite_order;
  std::map<std::string, double> introduced;
  std::string content_revision;
  int balance_revision = 0;
  int reward_kills = 0;
  int reward_essence = 0;
  int evolution_serial = 0;
  LinkedDamage linked_damage;
  int growth_revision = 0;
  int elite_core_total = 0;
  std::vector<std::string> advanced_queue;
  std::vector<std::string> advanced_seen;
  std::map<std::string, int> advanced_wait;
  bool ceasefire = false;
  bool fleet_seen = false;
  std::map<std::string, int> route_misses;
  std::vector<std::string> new_routes;

  // The saved form: every key of the table.
  nlohmann::json to_json() const;
  // Reads a saved checkpoint: every field the saved value gives in its type, the others at their defaults.
  static CheckpointReading read(const nlohmann::json& saved);
  // The saved keys in the table's order, and those whose absence makes a checkpoint unusable.
  static std::vector<std::string> keys();
  static std::vector<std::string> required_keys();
  // Whether a saved checkpoint can be resumed: every required key present, every key there in its type, the
  // ids known (map, weapon, state, room kind, bosses of the map's pool, elites allowed by the content revision),
  // and the ranges the run relies on (difficulty 0..5, stage 0..2, level 1 or more, health above 0, energy
  // 0..100, a seed of 0 or more, clocks and countdowns within `LONGEST_RUN_SECONDS`). Never throws, whatever the
  // input.
  static bool valid(const nlohmann::json& saved);
  static bool valid(const CheckpointReading& reading);
  // The longest a run's clocks can have run at a checkpoint: 1000 hours. A run is three stages of a few minutes
  // each, and no checkpoint is written in endless mode, so even a game left open on a page for weeks stays far
  // below it; a saved time past it is damage. The run's clocks and countdowns past it are refused: a clock so
  // large that a step no longer changes it would stand still (a sum of doubles loses a 1/60 s step only past
  // about 1.5e14 s), a countdown that large would never end, and the stage clock, which never passes its boss
  // time, is held to the run clock's bound alike. Well below the bound every step still counts in full.
  static constexpr double LONGEST_RUN_SECONDS = 1000.0 * 3600.0;
  // The largest damage figure a resumed run takes back (the relics', the linked and each devour bucket's total);
  // a larger saved one is damage and is held to it. Even a run at the clocks' bound, with the whole crowd hit hard
  // every step, stays below it, and the report's sum of its seven sources stays finite and exact to the point.
  static constexpr double LARGEST_DAMAGE = 1e15;

  // The content revisions whose checkpoints are accepted: none written, the shared roster, the current roster.
  static bool known_revision(const std::string& revision);

  bool operator==(const Checkpoint&) const = default;
};

// What `Checkpoint::read` found. Keys of nested records are named "outer.inner".
struct CheckpointReading {
  Checkpoint checkpoint;
  std::vector<std::string> present;    // keys that were there
  std::vector<std::string> missing;    // required keys that were not
  std::vector<std::string> malformed;  // keys that were there in the wrong type; their fields keep the default

  // Whether a key was there.
  bool has(const std::string& key) const;
};
