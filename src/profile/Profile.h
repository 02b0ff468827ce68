#pragma once
// Everything the player owns and has seen, and the run in progress (the fields of `ProfileData`), with the one
// file the game writes. One profile serves the whole game: the start-up loader or the shell makes it, hands it
// a file system and the user data directory and loads it; the run, the HUD, the pages and the relic engines
// share it by reference. Changes mark it dirty; `save` writes the whole document through a staged, verified
// write that keeps the previous file as a last-good copy; a profile whose file cannot be trusted blocks every
// write until a retry loads it. Every save attempt raises `changed`.
//
// Without a file system (the move preview's sandbox, tests of other parts) the profile lives in memory only:
// `save` stores nothing and succeeds, clearing `dirty`, unless storage is blocked; `load_profile` gives a new
// profile.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/ProfileData.h"
#include "profile/ProfileDocument.h"
#include "profile/ProfileStorage.h"
#include "profile/StageLoot.h"
#include "base/Signal.h"

class FileSystem;
class Rng;
class SystemSource;

class Profile : public ProfileData {
 public:
  // The names the growth page shows for the six permanent upgrades, in the order of `META_LIMITS` of
  // `Progression` ("power", "vitality", "appetite", "reach", "reserve", "agility").
  static constexpr std::array<std::string_view, 6> UPGRADE_NAMES = {"噬力",     "韧衣",     "吞噬本能",
                                                                    "摄魂研习", "凝影研习", "游身研习"};
  // Side-room kinds in the order the room draw walks them.
  static constexpr std::array<std::string_view, 3> ROOM_ORDER = {"parkour", "pinball", "catch"};

  static constexpr std::string_view LOAD_FAILED = "资料读取失败 · 原有资料已保留";
  static constexpr std::string_view BACKUP_FAILED = "旧资料备份失败 · 原资料已保留";
  static constexpr std::string_view SAVE_FAILED = "收益尚未保存 · ";

  Profile();

  // Keeps the profile in `directory` (the user data directory) through `fs`, with `source` for the time that names
  // a damaged copy (absent: a fixed source); the profile outlives none of them.
  void attach_storage(FileSystem& fs, std::string directory, SystemSource* source = nullptr);
  // The profile file's path; empty without a file system.
  std::string path() const;
  // The document came from the last-good copy and has not been saved since.
  bool restoring() const { return storage_.restoring; }
  // The step of the write in progress, or of the last one.
  SaveStep save_step() const { return storage_.step; }

  // --- The document

  // Every saved field to its new-profile default, no unlocks to announce, storage allowed, no error.
  void reset();
  // What the player knows of an enemy (all false for one never recorded).
  BestiaryEntry entry(const std::string& id) const;
  // The file form of the profile, after refreshing the growth mirror.
  ProfileDocument serialized();
  // Takes in a parsed document; false (the profile then holds defaults) when it cannot be taken.
  bool apply_data(const nlohmann::json& document);

  // --- Storage

  // Replaces the whole profile by what is on disk, falling back on the last-good copy; creates a new profile
  // file when there is none (and `allow_create`); blocks saving when the file cannot be trusted.
  void load_profile(bool allow_create = true);
  // Writes the whole profile; false (and `dirty` stays true, `error` tells the step) when it could not.
  bool save();
  // Saves again; after a failed load, loads again without creating instead.
  bool retry_save();

  // --- Purchases

  // Highest rank of a permanent upgrade (0 for an unknown id).
  static int limit(std::string_view id);
  // Cores for the next rank of a permanent upgrade.
  int upgrade_cost(const std::string& id) const;
  // Cores for the next training rank of a weapon's "edge" or "skill".
  int training_cost(const std::string& weapon, const std::string& key) const;
  // Buys one rank of a permanent upgrade; refused or rolled back (false) when it cannot be saved.
  bool purchase(const std::string& id);
  // Buys one training rank ("edge" or "skill") of an unlocked weapon.
  bool purchase_weapon(const std::string& id, const std::string& key);
  // Buys the next rank of a relic whose blueprint is held.
  bool purchase_relic(const std::string& id);
  // Carries a relic (at most two, each of rank above 0), or puts it down when carried; saved at once.
  bool equip_relic(const std::string& id);
  // Copies the growth receipts into the milestone record "growth_r2".
  void mirror_growth_receipts();
  // Grants blueprints and first ranks to relics whose goals are met (nothing while storage is blocked).
  void refresh_relic_blueprints();
  // The relics unlocked since the last call, in order; the list is emptied.
  std::vector<std::string> take_relic_unlocks();

  // --- Draws, records and run-side services

  // Takes the next map of the bag (refilled and shuffled when empty, never the last map twice in a row).
  std::string draw_map(Rng& rng);
  // The side-room kind of a new run: unseen kinds first, then kinds whose reward relic is not owned, then the
  // bag.
  std::string draw_room(Rng& rng);
  // Records an enemy "encountered", "defeated" or "absorbed" (each implying the ones before).
  void record_enemy(const std::string& id, std::string_view event);
  // Adds a devour to the lifetime counters; returns the routes it unlocked (saved when any).
  std::vector<std::string> record_devour(int live, int remnants, bool elite);
  // Adds to a milestone counter, or with `maximum` keeps the larger value.
  void record_stat(const std::string& key, double value = 1.0, bool maximum = false);
  // A portal of a kind opened: the kind is seen and the count of runs without a portal restarts.
  void record_portal(const std::string& kind);
  // A run that cleared at least one boss ended: counts runs without a portal, up to 2.
  void record_portal_run(bool stage_one, bool seen);
  // The first fall of a stage's boss: unlocks the next weapon once. `roll` is unused.
  StageLoot resolve_stage_loot(int stage, double roll = 0.0);
  // The growth guide's state.
  MetaIntroState meta_intro() const;
  // Stores the growth guide's state (step clamped to 0..3); with `persist`, saves and undoes it on failure.
  bool update_meta_intro(MetaIntroStatus status, int step, bool persist = true);
  // The growth guide, when waiting for a result, becomes ready (not saved).
  void arm_meta_intro();

  // --- Views

  bool weapon_unlocked(const std::string& id) const;
  bool whip_unlocked() const { return weapon_unlocked("whip"); }
  // True appends "whip" when missing, false removes it.
  void set_whip_unlocked(bool unlocked);
  // A one-time flag of `tutorials`: set only when saved as the boolean true.
  bool tutorial(const std::string& key) const;
  // Sets a one-time flag.
  void set_tutorial(const std::string& key);
  // A milestone counter (0 when absent or not a number).
  double counter(const std::string& key) const;

  // Raised at the end of every save attempt and of every retry.
  Signal changed;

  bool storage_valid = true;  // false after a failed load: nothing is written
  // Values of the document last taken in that were of the wrong type and took their defaults.
  int repairs = 0;
  bool dirty = false;         // changes not yet on disk
  std::string error;          // the last load or save failure, empty when none

 private:
  void block_load(std::string_view text, int code);
  // `tutorials`, made an object first if code elsewhere left it anything else.
  nlohmann::json& flags();
  int64_t recover_legacy_tmp(const ProfileStorage::Read& primary);
  void enter_purchase(const std::string& key, int rank, int amount);
  // Saves; when that fails, puts the whole record back as it was `before` the change and answers false.
  bool save_or_restore(const ProfileData& before);
  bool buy(const std::string& key, int& rank, int price);

  ProfileStorage storage_;
};
