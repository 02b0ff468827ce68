#pragma once
// Everything the player owns and has seen, and the run in progress: cores, ranks, weapons, relics, the bestiary,
// records, settings, tutorial flags and the map and side-room draws. One profile serves the whole game; the run,
// the shell and every page share it by reference. Changes mark it dirty; `save` writes it.
//
// This holds what the run uses of the profile. Loading and the staged, verified saving to disk arrive with the
// profile's storage; until then `save` records a successful save in memory only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "profile/ActiveRun.h"
#include "profile/ProfileRecords.h"
#include "profile/Settings.h"
#include "profile/StageLoot.h"
#include "run/Signal.h"

class Rng;

class Profile {
 public:
  // Writes the whole profile; false (and `dirty` stays true) when it could not be written.
  bool save();

  // Takes the next map of the bag (refilled and shuffled when empty, never the last map twice in a row).
  std::string draw_map(Rng& rng);
  // The side-room kind of the next portal: unseen kinds first, then kinds whose reward relic is not owned, then
  // the bag.
  std::string draw_room(Rng& rng);
  // A portal of a kind opened: the kind is seen and the count of runs without a portal restarts.
  void record_portal(const std::string& kind);
  // A run that cleared at least one boss ended: counts runs without a portal, up to 2.
  void record_portal_run(bool stage_one, bool seen);
  // Copies the growth receipts into the milestone record `growth_r2`.
  void mirror_growth_receipts();
  // The one-time growth guide, when waiting for a result, becomes ready.
  void arm_meta_intro();
  // Grants blueprints and first ranks to relics whose unlock conditions now hold.
  void refresh_relic_blueprints();
  // Whether a weapon is unlocked.
  bool weapon_unlocked(const std::string& id) const;

  // Raised at the end of every save attempt.
  Signal changed;

  bool storage_valid = true;
  bool dirty = false;
  std::string error;

  int cores = 0;
  int difficulty = 0;
  int unlocked_difficulty = 0;
  std::string selected_weapon = "claw";
  std::vector<std::string> unlocked_weapons{"claw"};
  std::map<std::string, int> upgrades;
  std::map<std::string, std::map<std::string, int>> weapon_upgrades;
  std::map<std::string, int> relic_ranks;
  std::vector<std::string> equipped_relics;
  DevourMastery devour_mastery;
  std::map<std::string, BestiaryEntry> bestiary;
  LifetimeRecords records;
  std::map<std::string, double> milestones;
  std::map<std::string, bool> tutorials;
  Settings settings;
  std::vector<EconomySample> economy_samples;

  std::optional<ActiveRun> active_run;
  std::vector<std::string> map_bag;
  std::string last_map;
  std::vector<std::string> room_bag;
  std::vector<std::string> rooms_seen;
  std::map<std::string, RoomRecord> room_records;
  int portal_misses = 0;
  std::string meta_intro = "idle";
};
