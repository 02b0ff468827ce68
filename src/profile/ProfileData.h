#pragma once
// Everything the profile saves, with the defaults of a new profile as member initialisers, plus the relic
// unlocks still to be announced. `Profile` is built on it, so that its `reset` is one assignment and a field
// added here can never be forgotten by it. Read and written directly by the run, the HUD and the pages.
//
// `tutorials` and `milestones` are open maps of text to any value, kept as JSON objects exactly as saved:
// read them through `tutorial` and `counter` of `Profile`, write them through `set_tutorial` and `record_stat`.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/ActiveRun.h"
#include "profile/ProfileRecords.h"
#include "profile/Settings.h"

struct ProfileData {
  int64_t cores = 0;                                     // counters are kept up to COUNT_MAX of `ProfileDocument`
  std::map<std::string, int> upgrades = new_upgrades();  // the six permanent upgrades, 0..10
  std::string selected_weapon = "claw";                   // always an unlocked weapon
  std::vector<std::string> unlocked_weapons{"claw"};      // "claw" first, then in the order unlocked
  std::map<std::string, std::map<std::string, int>> weapon_upgrades = new_training();  // "edge", "skill" 0..10
  std::map<std::string, int> loot_failures{{"whip", 0}};  // 0..2, kept from older versions
  nlohmann::json tutorials = {{"unlock_rules_r1", true}};  // one-time flags and two small records
  std::map<std::string, BestiaryEntry> bestiary;
  LifetimeRecords records;
  Settings settings;
  DevourMastery devour_mastery;
  std::map<std::string, int> relic_ranks = new_relic_ranks();  // every relic id, 0..3
  std::vector<std::string> relic_blueprints;
  std::vector<std::string> equipped_relics;  // at most 2, each of rank above 0
  nlohmann::json milestones = nlohmann::json::object();  // lifetime counters, and the growth mirror
  std::map<std::string, RoomRecord> room_records;        // by side-room kind
  std::vector<std::string> map_bag;
  std::string last_map;
  int difficulty = 0;           // 0..unlocked_difficulty
  int unlocked_difficulty = 0;  // 0..5
  std::optional<ActiveRun> active_run;
  int64_t migration_refund = 0;
  int unlock_revision = 1;
  int64_t unlock_refund = 0;
  std::vector<EconomySample> economy_samples;  // the last 100 settled runs, newest last
  int growth_revision = 2;
  int economy_revision = 2;
  int collection_revision = 2;
  // The purchase ledger by ledger key: a row for each of the 32 lines, as after any load (a new profile's rows
  // are empty).
  std::map<std::string, InvestmentRow> investments = new_ledger();
  int64_t price_refund = 0;
  std::vector<std::string> room_bag;
  std::vector<std::string> rooms_seen;
  int portal_misses = 0;  // 0..2

  // Not saved: relic ids that reached rank 1 since they were last taken.
  std::vector<std::string> relic_unlock_events;

  bool operator==(const ProfileData&) const = default;

  static std::map<std::string, int> new_upgrades();
  static std::map<std::string, std::map<std::string, int>> new_training();
  static std::map<std::string, int> new_relic_ranks();
  static std::map<std::string, InvestmentRow> new_ledger();
};
